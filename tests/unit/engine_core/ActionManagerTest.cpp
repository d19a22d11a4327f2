/*
 * Checks how actions started with runAction progress over the frames that runFrames drives, using
 * two probe actions. SlideX logs each progress value and whether it was stopped, while Call runs a
 * lambda from inside a step, so a test can change the node's actions mid-frame. Each test starts
 * with one node already in the running scene. The expected positions follow from the default frame
 * step, which works out as 1/60 s.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

// Moves its target's x from wherever it is at start to `to`, recording each t.
class SlideX : public ActionInterval {
public:
    // The result is autoreleased, so a test that reads ts or stopped after the action ends holds
    // it in a RefPtr.
    static SlideX* create(float duration, float to) {
        auto* action = new SlideX();
        action->initWithDuration(duration);
        action->_to = to;
        action->autorelease();
        return action;
    }
    // Copies the duration and end value only; _from, ts and stopped start afresh.
    SlideX* clone() const override { return create(_duration, _to); }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        _from = target->getPositionX();
    }
    // With _from 40, _to 100 and t 0.5 this sets 40 + 60 * 0.5 = 70.
    void update(float t) override {
        ts.push_back(t);
        _target->setPositionX(_from + (_to - _from) * t);
    }
    void stop() override {
        stopped = true;
        ActionInterval::stop();
    }
    std::vector<float> ts;
    bool stopped = false;

private:
    float _from = 0, _to = 0;
};

// Runs a function on its target once.
class Call : public ActionInstant {
public:
    static Call* create(std::function<void(Node*)> fn) {
        auto* action = new Call();
        action->_fn = std::move(fn);
        action->autorelease();
        return action;
    }
    Call* clone() const override { return create(_fn); }
    // Progress is ignored and the function runs on each update, so running once depends on the
    // action being dropped after its first step.
    void update(float) override { _fn(_target); }

private:
    std::function<void(Node*)> _fn;
};

class ActionManagerTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionManagerTest, IntervalFinishesExactlyOnItsEndValue) {
    RefPtr<SlideX> slide(SlideX::create(1.0f, 100));
    node->setPositionX(40);
    node->runAction(slide.get());
    // The start value is the one at start, not at construction.
    node->setPositionX(40);
    // 30 frames are half of the 1 s duration; the tolerance absorbs rounding from adding up 1/60 s
    // steps.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 70, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(slide->ts.back(), 1.0f);
    EXPECT_TRUE(slide->isDone());
    EXPECT_TRUE(slide->stopped);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // One update per frame: the step that reaches 1 is also the last, with no extra closing
    // update.
    EXPECT_EQ(slide->ts.size(), 60u);
}

TEST_F(ActionManagerTest, ProgressIsClampedWhenAFrameOvershoots) {
    RefPtr<SlideX> slide(SlideX::create(0.1f, 10));
    node->runAction(slide.get());
    // 0.25 / 0.1 would be 2.5, yet the single recorded value has to be 1.
    runFrames(1, 0.25f);
    EXPECT_EQ(slide->ts, (std::vector<float>{1.0f}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ZeroDurationFinishesOnItsFirstStep) {
    // With no duration to divide by, progress has to go straight to 1.
    RefPtr<SlideX> slide(SlideX::create(0, 10));
    node->runAction(slide.get());
    runFrames(1);
    EXPECT_EQ(slide->ts, (std::vector<float>{1.0f}));
}

TEST_F(ActionManagerTest, InstantRunsOnceOnTheNextStep) {
    int calls = 0;
    node->runAction(Call::create([&](Node*) { ++calls; }));
    EXPECT_EQ(calls, 0);
    runFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsOfANodeOutsideTheTreeWaitAndExitPauses) {
    RefPtr<Node> loose(Node::create());
    loose->runAction(SlideX::create(0.5f, 50));
    runFrames(60);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose.get());
    // The 60 frames outside the tree did not count: 15 frames are 0.25 s of 0.5 s, which puts x at
    // 25.
    runFrames(15);
    EXPECT_NEAR(loose->getPositionX(), 25, 1e-3);
    // Passing false keeps the node's actions, so the slide can resume from half-way once the node
    // returns.
    loose->removeFromParentAndCleanup(false);
    runFrames(60);
    EXPECT_NEAR(loose->getPositionX(), 25, 1e-3);
    scene->addChild(loose.get());
    runFrames(15);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 50);
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Action* a = node->runAction(SlideX::create(1, 10));
    a->setTag(1);
    node->runAction(SlideX::create(1, 10))->setTag(2);
    node->runAction(SlideX::create(1, 10))->setTag(2);
    EXPECT_EQ(node->getActionByTag(1), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    // Two actions carry tag 2 and this call stops just one of them, leaving 3 - 1 = 2.
    node->stopActionByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ANodeMayRemoveItselfFromItsOwnAction) {
    bool aliveInside = false;
    Node* doomed = Node::create();
    scene->addChild(doomed);
    // A second running action, so the zero count read in the callback shows that removal drops
    // this one as well as the one executing.
    doomed->runAction(SlideX::create(1, 10));
    doomed->runAction(Call::create([&](Node* target) {
        target->removeFromParent();
        aliveInside = target->getReferenceCount() > 0 && target->getNumberOfRunningActions() == 0;
    }));
    runFrames(2);
    EXPECT_TRUE(aliveInside);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node` is left
}

TEST_F(ActionManagerTest, StoppingOwnActionsFromACallbackIsSafe) {
    RefPtr<SlideX> later(SlideX::create(1, 10));
    // Added before later, so it steps first and stops later ahead of its first update.
    node->runAction(Call::create([&](Node* target) { target->stopAllActions(); }));
    node->runAction(later.get());
    runFrames(2);
    EXPECT_TRUE(later->ts.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AnActionStartedByAnotherBeginsNextFrame) {
    // Lasts one frame, so its first step already records 1.
    RefPtr<SlideX> chained(SlideX::create(1.0f / 60, 5));
    node->runAction(Call::create([&](Node* target) { target->runAction(chained.get()); }));
    runFrames(1);
    EXPECT_TRUE(chained->ts.empty());
    runFrames(1);
    EXPECT_EQ(chained->ts, (std::vector<float>{1.0f}));
}

}  // namespace
