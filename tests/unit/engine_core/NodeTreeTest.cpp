/*
 * Checks the tree side of nodes: draw order, child lookup, entering and leaving the running scene,
 * timers that depend on it, cascading opacity and colour, and references held by other nodes. The
 * life-cycle tests let a tracing node write its callbacks into one shared list and compare the
 * whole sequence, so an extra, missing or misplaced call shows up. Nodes from create() belong to
 * the autorelease pool, so tests that run frames keep them in the running scene or in a RefPtr.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Writes its life-cycle calls into a shared trace.
class TracingNode : public Node {
public:
    // Constructs, initialises and autoreleases, so the caller gets a pointer it does not own. The
    // trace has to be set before the node can enter, because the callbacks write through it
    // without a check.
    static TracingNode* create(const std::string& name, Trace* trace) {
        auto* node = new TracingNode();
        node->init();
        node->setName(name);
        node->_trace = trace;
        node->autorelease();
        return node;
    }
    // Records its own line before calling the base, so that it comes ahead of whatever the base
    // call sets off. The extra line for a node that is not running would break every exact
    // comparison of the trace.
    void onEnter() override {
        _trace->push_back(getName() + " enter");
        Node::onEnter();
        if (!isRunning())
            _trace->push_back(getName() + " not running inside onEnter");
        // The hook runs after the base call, when the node already counts as running, so a child
        // added from it joins a running parent.
        if (onEnterHook)
            onEnterHook();
    }
    void onEnterTransitionDidFinish() override {
        _trace->push_back(getName() + " finished");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        _trace->push_back(getName() + " exit");
        Node::onExit();
    }
    std::function<void()> onEnterHook;

private:
    Trace* _trace = nullptr;
};

class NodeTreeTest : public EngineTestFixture {
protected:
    Trace trace;  // outlives the scenes that TearDown ends
    static std::vector<std::string> names(const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (Node* n : nodes)
            out.push_back(n->getName());
        return out;
    }
};

TEST_F(NodeTreeTest, ChildrenDrawByZOrderThenArrival) {
    Node* parent = Node::create();
    const std::pair<const char*, int> children[] = {
        {"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
    for (const auto& c : children) {
        Node* child = Node::create();
        parent->addChild(child, c.second, c.first);
    }
    // Lower z-orders come first and equals keep the order they were added in: b and e at -1, a and
    // d at 0, c at 2.
    EXPECT_EQ(names(parent->getChildrenInDrawOrder()),
              (std::vector<std::string>{"b", "e", "a", "d", "c"}));

    // Reordering counts as a new arrival among equals.
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(names(parent->getChildrenInDrawOrder()),
              (std::vector<std::string>{"b", "e", "d", "a", "c"}));
    parent->reorderChild(parent->getChildByName("c"), -5);
    EXPECT_EQ(names(parent->getChildrenInDrawOrder()),
              (std::vector<std::string>{"c", "b", "e", "d", "a"}));
}

TEST_F(NodeTreeTest, LooksUpDirectChildrenByNameAndTag) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    // The type of the third argument picks the overload: a number sets the tag, a string sets the
    // name.
    parent->addChild(child, 0, 7);
    child->addChild(grandchild, 0, "deep");
    child->setName("child");
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByName("child"), child);
    // The lookup does not descend: "deep" is a grandchild and is found only from its own parent.
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(child->getChildByName<Node*>("deep"), grandchild);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, AddingNullOrATakenChildLogsAndDoesNothing) {
    LogCapture capture;
    Node* parent = Node::create();
    parent->addChild(nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    Node* child = Node::create();
    parent->addChild(child);
    // A child that already has a parent is refused and stays where it is. Each refused call logs
    // one line, hence one after the null and two after this.
    Node::create()->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(NodeTreeTest, LifeCycleFollowsTheRunningTree) {
    Scene* scene = Scene::create();
    TracingNode* a = TracingNode::create("a", &trace);
    TracingNode* b = TracingNode::create("b", &trace);
    a->addChild(b);
    scene->addChild(a);
    // Building a tree outside a running scene triggers no callbacks.
    EXPECT_TRUE(trace.empty());

    director()->runWithScene(scene);
    // Entering takes two passes, each with the parent first: the whole tree enters before any node
    // is told that the transition has finished. Both are done when runWithScene returns, without a
    // frame.
    EXPECT_EQ(trace, (Trace{"a enter", "b enter", "a finished", "b finished"}));
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(b->isTransitionFinished());

    // Added to a running tree whose fade is over: both steps at once, inside addChild.
    trace.clear();
    TracingNode* c = TracingNode::create("c", &trace);
    a->addChild(c);
    EXPECT_EQ(trace, (Trace{"c enter", "c finished"}));

    trace.clear();
    a->removeFromParent();
    // Exit also runs from the parent down, and the children follow in the order they were added.
    EXPECT_EQ(trace, (Trace{"a exit", "b exit", "c exit"}));
    // The pointer is still good after the removal, because no frame has run since c was created
    // and the pool still holds it.
    EXPECT_FALSE(c->isRunning());
    EXPECT_FALSE(c->isTransitionFinished());
}

TEST_F(NodeTreeTest, ChildAddedInsideOnEnterEntersOnce) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    TracingNode* parent = TracingNode::create("parent", &trace);
    // The child is added while its parent is still entering. It enters at once, but its finished
    // call waits for the parent's, since the parent has not finished yet. A second "late enter"
    // would mean that it was entered both by addChild and by the parent's own pass.
    parent->onEnterHook = [&] { parent->addChild(TracingNode::create("late", &trace)); };
    scene->addChild(parent);
    EXPECT_EQ(trace, (Trace{"parent enter", "late enter", "parent finished", "late finished"}));
}

TEST_F(NodeTreeTest, TimersOfANodeWaitUntilItEnters) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    // The RefPtr keeps the node through frames in which it has no parent; the pool's reference
    // goes with the first of them.
    RefPtr<Node> node(Node::create());
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    runFrames(3);
    // The timer is registered but paused, and the frames that pass before the node enters are not
    // made up later: the next three frames give exactly three ticks.
    EXPECT_EQ(ticks, 0);

    scene->addChild(node.get());
    runFrames(3);
    EXPECT_EQ(ticks, 3);

    // Leaving without clean-up pauses; coming back resumes.
    node->removeFromParentAndCleanup(false);
    runFrames(3);
    EXPECT_EQ(ticks, 3);
    scene->addChild(node.get());
    runFrames(1);
    EXPECT_EQ(ticks, 4);

    // Removal with clean-up stops them for good.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    scene->addChild(node.get());
    runFrames(2);
    EXPECT_EQ(ticks, 4);
}

TEST_F(NodeTreeTest, OpacityCascadesOnlyWhenEnabled) {
    // A colour layer does not cascade by default, so the button on the faint veil stays fully
    // opaque.
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 80));
    Node* button = Node::create();
    veil->addChild(button);
    EXPECT_FALSE(veil->isCascadeOpacityEnabled());
    EXPECT_EQ(veil->getDisplayedOpacity(), 80);
    EXPECT_EQ(button->getDisplayedOpacity(), 255);

    Node* popup = Node::create();
    popup->setCascadeOpacityEnabled(true);
    Node* content = Node::create();
    Node* leaf = Node::create();
    content->setCascadeOpacityEnabled(true);
    content->addChild(leaf);
    popup->addChild(content);
    popup->setOpacity(128);
    EXPECT_EQ(content->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    content->setOpacity(128);
    // Displayed opacity multiplies down the chain: 128 * 128 / 255 is about 64.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    // A node's own opacity is kept apart from the displayed one, which is why switching the
    // cascade off can restore it.
    EXPECT_EQ(content->getOpacity(), 128);

    // A child added later picks up the cascade; turning it off restores the children.
    Node* late = Node::create();
    popup->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    popup->setCascadeOpacityEnabled(false);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
    // Content falls back to its own 128 and still cascades, so the leaf shows 128 rather than 255.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
}

TEST_F(NodeTreeTest, ColourTintsAndCascadesLikeOpacity) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setColor(Color3B(0, 0, 0));
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::BLACK);
    child->setColor(Color3B(255, 128, 0));
    // Tinting multiplies each channel, so a black parent turns any child black.
    EXPECT_EQ(child->getDisplayedColor(), Color3B::BLACK);
    parent->setColor(Color3B(255, 255, 255));
    // The child kept its own colour, so a white parent lets it show unchanged.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 0));
}

TEST_F(NodeTreeTest, ANodeMayRemoveItselfFromItsOwnTimer) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    bool after = false;
    // The callback removes the node that owns the running timer. It fires after about six frames,
    // when the pool's reference from creation is long gone and the scene's is dropped by the
    // removal itself, so the scheduler has to hold the node during the call.
    node->scheduleOnce(
        [&, node](float) {
            node->removeFromParent();
            // Still alive: the call keeps it until it returns.
            after = node->getParent() == nullptr && node->getReferenceCount() > 0;
        },
        0.1f, "leave");
    runFrames(10);
    EXPECT_TRUE(after);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, UserObjectIsHeldUntilReplacedOrTheHolderGoes) {
    RefPtr<Node> holder(Node::create());
    RefPtr<Node> object(Node::create());
    holder->setUserObject(object.get());
    runFrames(1);  // drains the creators' references
    // One reference belongs to the RefPtr and one to the holder.
    EXPECT_EQ(object->getReferenceCount(), 2u);
    holder->setUserObject(nullptr);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    holder->setUserObject(object.get());
    // With the pool drained this was the holder's last reference, so it is destroyed here and
    // gives up its user object.
    holder.reset();
    EXPECT_EQ(object->getReferenceCount(), 1u);
}

}  // namespace
