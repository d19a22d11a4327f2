/*
 * Checks who receives touches and custom events, in what order, and what happens when listeners or
 * nodes change during a dispatch. The fixture runs a scene, builds named nodes under it and
 * attaches listeners that write each call to a shared trace, which the tests compare as a whole. A
 * touch is first offered through onTouchBegan, and only listeners that claim it by returning true
 * hear its later moves and its end or cancellation. Custom events go by name to their listeners in
 * registration order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

class EventDispatcherTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = Scene::create();
        scene->setName("scene");
        director()->runWithScene(scene);
    }
    EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // The name goes in with addChild, so it is already set when listen reads it.
    Node* child(Node* parent, const std::string& name, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z, name);
        return node;
    }

    // A listener on the node that records each call and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, bool claims = true, bool swallows = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        // The name is copied into the handlers here, so a node has to be named before it is passed
        // in; renaming it later does not change the trace.
        std::string name = node->getName();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch* t, Event*) {
            trace.push_back(name + " began " + std::to_string(t->getId()));
            // The return value is the claim: false means this listener hears nothing more of that
            // touch.
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch* t, Event*) {
            trace.push_back(name + " moved " + std::to_string(t->getId()));
        };
        listener->onTouchEnded = [this, name](Touch* t, Event*) {
            trace.push_back(name + " ended " + std::to_string(t->getId()));
        };
        listener->onTouchCancelled = [this, name](Touch* t, Event*) {
            trace.push_back(name + " cancelled " + std::to_string(t->getId()));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    Scene* scene = nullptr;
    Trace trace;
};

TEST_F(EventDispatcherTest, TheNodeDrawnOnTopIsAskedFirst) {
    Node* a = child(scene, "a");
    Node* aUnder = child(a, "a-under", -1);
    Node* aFirst = child(a, "a-first");
    Node* aTop = child(a, "a-top", 1);
    Node* b = child(scene, "b");
    Node* cBack = child(scene, "c-back", -1);
    // Registration order must not matter.
    for (Node* node : {cBack, aFirst, static_cast<Node*>(scene), a, aTop, b, aUnder})
        listen(node);
    dispatcher()->touchBegan(0, Vec2(1, 1));
    // This is the drawing order reversed. Children with negative z are drawn beneath their parent,
    // so a-under comes after a, and c-back comes last, even after the scene. Among equal z the
    // child added later is on top, so b and its whole branch precede a.
    EXPECT_EQ(trace, (Trace{"b began 0", "a-top began 0", "a-first began 0", "a began 0",
                            "a-under began 0", "scene began 0", "c-back began 0"}));
}

TEST_F(EventDispatcherTest, ASwallowingClaimStopsTheTouchFromGoingLower) {
    Node* bottom = child(scene, "bottom");
    Node* middle = child(scene, "middle");
    Node* top = child(scene, "top");
    listen(bottom);
    listen(middle, true, true);
    listen(top, false, true);  // refuses: swallowing only counts for a claim
    // top refuses, so its swallow flag has no effect and middle is asked next; middle claims and
    // swallows, so bottom never hears of the touch and only middle gets the move and the end.
    dispatcher()->touchBegan(0, Vec2(5, 5));
    dispatcher()->touchMoved(0, Vec2(6, 6));
    dispatcher()->touchEnded(0, Vec2(6, 6));
    EXPECT_EQ(trace, (Trace{"top began 0", "middle began 0", "middle moved 0", "middle ended 0"}));
}

TEST_F(EventDispatcherTest, EveryClaimerOfATouchHearsItsMovesAndEnd) {
    Node* lower = child(scene, "lower");
    Node* upper = child(scene, "upper");
    listen(lower);
    listen(upper);
    // Neither listener swallows, so both claim the same touch, and later calls keep the top-first
    // order of the began calls.
    dispatcher()->touchBegan(0, Vec2(5, 5));
    dispatcher()->touchMoved(0, Vec2(7, 5));
    dispatcher()->touchCancelled(0, Vec2(7, 5));
    EXPECT_EQ(trace, (Trace{"upper began 0", "lower began 0", "upper moved 0", "lower moved 0",
                            "upper cancelled 0", "lower cancelled 0"}));
    // A cancelled touch is forgotten just like an ended one.
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, HiddenNodesStillListenButNodesOutOfTheTreeDoNot) {
    Node* hidden = child(scene, "hidden");
    hidden->setVisible(false);
    listen(hidden);
    RefPtr<Node> loose(Node::create());
    loose->setName("loose");
    listen(loose.get());
    Node* leaving = child(scene, "leaving");
    listen(leaving);
    // The extra reference keeps the node alive after removal, so its silence comes from being out
    // of the tree and not from having been destroyed. It is given back at the end.
    leaving->retain();
    leaving->removeFromParent();
    dispatcher()->touchBegan(0, Vec2::ZERO);
    EXPECT_EQ(trace, (Trace{"hidden began 0"}));
    leaving->release();
}

TEST_F(EventDispatcherTest, TouchesAreTrackedByTheirIds) {
    auto* left = listen(child(scene, "left"));
    // Swallows what it claims, so left can only get a touch that right refuses.
    auto* right = listen(child(scene, "right"), true, true);
    // The right one takes every touch; refuse the second finger there.
    right->onTouchBegan = [this](Touch* t, Event*) {
        trace.push_back("right began " + std::to_string(t->getId()));
        // Claims touch 0 and refuses touch 1, which sends each finger to a different listener.
        return t->getId() == 0;
    };
    Vec2 moved;
    // Replaces the recording handler, which is why the expected trace has no moved line.
    left->onTouchMoved = [&](Touch* t, Event*) {
        moved = t->getDelta();
        // The start location stays where the touch began, even after a move.
        EXPECT_EQ(t->getStartLocation(), Vec2(100, 100));
    };
    dispatcher()->touchBegan(0, Vec2(10, 10));
    dispatcher()->touchBegan(1, Vec2(100, 100));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 2u);
    dispatcher()->touchMoved(1, Vec2(104, 97));
    dispatcher()->touchEnded(0, Vec2(10, 10));
    dispatcher()->touchEnded(1, Vec2(104, 97));
    // Each end goes only to the listener that claimed that id, although both touches were down
    // together.
    EXPECT_EQ(trace, (Trace{"right began 0", "right began 1", "left began 1", "right ended 0",
                            "left ended 1"}));
    // The delta is the step from the previous position: (104 - 100, 97 - 100) = (4, -3).
    EXPECT_TRUE(moved.equals(Vec2(4, -3)));
    EXPECT_FALSE(left->hasClaimed(nullptr));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    listen(child(scene, "node"));
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            trace.push_back(name);
            // Refusing lets the touch travel on, so one touch can show the complete order.
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    fixed("after", 1);
    fixed("first", -10);
    fixed("before", -1);
    dispatcher()->touchBegan(0, Vec2::ZERO);
    // Lower numbers come first, negative ones ahead of the scene graph and positive ones after it,
    // whatever the order of registration. The node claims without swallowing, so "after" is still
    // asked.
    EXPECT_EQ(trace, (Trace{"first", "before", "node began 0", "after"}));
}

TEST_F(EventDispatcherTest, ANodeMayRemoveItselfWhileHandlingATouch) {
    Node* button = child(scene, "button");
    auto* listener = listen(button);
    listener->onTouchEnded = [this](Touch*, Event* event) {
        event->getCurrentTarget()->removeFromParent();
        // Uses the handler's captures after the node has been removed, so the listener has to
        // outlive the callback that is running.
        trace.push_back("removed");
    };
    dispatcher()->touchBegan(0, Vec2::ZERO);
    dispatcher()->touchEnded(0, Vec2::ZERO);
    runFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Its listener went with it.
    trace.clear();
    dispatcher()->touchBegan(1, Vec2::ZERO);
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventDispatcherTest, InputOffDropsNewTouchesAndCancelsClaimedOnes) {
    listen(child(scene, "n"));
    dispatcher()->touchBegan(0, Vec2::ZERO);
    dispatcher()->setTouchEnabled(false);
    dispatcher()->touchBegan(1, Vec2::ZERO);
    // Touch 0 was already cancelled when input went off, so this end reaches nobody; touch 1 was
    // dropped and leaves no claim behind after input is switched on again.
    dispatcher()->touchEnded(0, Vec2::ZERO);
    dispatcher()->setTouchEnabled(true);
    EXPECT_EQ(trace, (Trace{"n began 0", "n cancelled 0"}));
}

TEST_F(EventDispatcherTest, CustomEventsGoInRegistrationOrderWithTheirPayload) {
    int payload = 42;
    for (const char* name : {"one", "two", "three"}) {
        // Each handler captures its own copy, so the trace shows which registration was called.
        std::string n = name;
        dispatcher()->addCustomEventListener("event_date_got", [this, n, &payload](EventCustom* e) {
            // Compares addresses: the pointer given to the dispatch arrives unchanged.
            EXPECT_EQ(e->getUserData(), &payload);
            trace.push_back(n);
        });
    }
    // Listens for another name, so its absence from the trace shows that events are matched by
    // name.
    dispatcher()->addCustomEventListener("other",
                                         [this](EventCustom*) { trace.push_back("other"); });
    dispatcher()->dispatchCustomEvent("event_date_got", &payload);
    EXPECT_EQ(trace, (Trace{"one", "two", "three"}));
}

TEST_F(EventDispatcherTest, ListenersChangedDuringADispatchTakeEffectSafely) {
    // Declared ahead because the first handler captures it by reference; it is assigned below,
    // before the dispatch that reads it.
    EventListenerCustom* second = nullptr;
    dispatcher()->addCustomEventListener("e", [&](EventCustom*) {
        trace.push_back("first");
        dispatcher()->removeEventListener(second);
        dispatcher()->addCustomEventListener("e",
                                             [this](EventCustom*) { trace.push_back("added"); });
    });
    second = dispatcher()->addCustomEventListener(
        "e", [this](EventCustom*) { trace.push_back("second"); });
    dispatcher()->addCustomEventListener("e", [&](EventCustom*) {
        trace.push_back("third");
        dispatcher()->removeCustomEventListeners("e");
    });
    dispatcher()->dispatchCustomEvent("e");
    // A listener removed during the dispatch is skipped even though its turn had not come, and one
    // added during it is not called in the same pass.
    EXPECT_EQ(trace, (Trace{"first", "third"}));
    dispatcher()->dispatchCustomEvent("e");
    // The third handler removed all listeners of "e", including the one just added, so the second
    // dispatch adds nothing.
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(EventDispatcherTest, CustomListenersOfANodeIgnoreRunningStateAndDieWithIt) {
    int heard = 0;
    {
        // The owner is never added to the scene. A touch listener would stay silent there, but
        // custom events still reach it.
        RefPtr<Node> owner(Node::create());
        auto* listener = EventListenerCustom::create("ping", [&](EventCustom*) { ++heard; });
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, owner.get());
        dispatcher()->dispatchCustomEvent("ping");
        EXPECT_EQ(heard, 1);
        runFrames(1);
    }
    dispatcher()->dispatchCustomEvent("ping");
    // Once the owner is gone its listener is gone too, so the count stays at 1.
    EXPECT_EQ(heard, 1);
}

TEST_F(EventDispatcherTest, StopPropagationEndsACustomDispatch) {
    dispatcher()->addCustomEventListener("e", [this](EventCustom* e) {
        trace.push_back("first");
        // The listener registered second is still in place, but this dispatch ends before its
        // turn.
        e->stopPropagation();
    });
    dispatcher()->addCustomEventListener("e", [this](EventCustom*) { trace.push_back("second"); });
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(trace, (Trace{"first"}));
}

}  // namespace
