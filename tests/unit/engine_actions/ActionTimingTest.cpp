/*
 * Checks when actions act and where they leave their node: sequences, spawns, repeats, fades,
 * instant actions, reversing and stopping. Mostly a node runs the action while runFrames moves
 * time on; a frame is a sixtieth of a second unless a length is given, so 30 frames are half a
 * second. Where a single step has to span several rounds, or hours have to pass, the test calls
 * startWithTarget and step itself and holds the action in a RefPtr, as no node keeps it. Values in
 * mid-course are compared with a tolerance, while many end values must match exactly.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"

#include "ActionsFixture.h"

using namespace engine;

namespace {

// Frames of a jittery device: short, long and capped ones, more than one second in all.
const std::vector<float> UNEVEN_FRAMES = {0.013f, 0.2f,   0.0071f, 0.09f,
                                          0.25f,  0.041f, 0.25f,   0.25f};

}  // namespace

TEST_F(ActionsTest, SequenceRunsMembersInTurnAndEndsOnTheLastValue) {
    Node* node = addNode();
    // The callback captures this counter by reference and so records the frame it ran in. It has
    // to outlive the loops, which carry on counting where the one before stopped.
    int frame = 0;
    std::vector<int> calledAt;
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                     CallFunc::create([&] { calledAt.push_back(frame); }),
                                     MoveTo::create(0.5f, Vec2(0, 20)), nullptr));

    for (frame = 1; frame <= 15; ++frame)
        runFrames(1);
    // 15 frames are 0.25 s, half of the first move: x is 5 of 10.
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    EXPECT_TRUE(calledAt.empty());
    for (; frame <= 30; ++frame)
        runFrames(1);
    // The callback runs in frame 30, in the same step that ends the first move and not a frame
    // later.
    EXPECT_EQ(calledAt, std::vector<int>{30});
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    for (; frame <= 60; ++frame)
        runFrames(1);

    // The MoveTo sets both coordinates, so the x of 10 left by the first move goes back to 0.
    EXPECT_EQ(node->getPosition(), Vec2(0, 20));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestMember) {
    Node* node = addNode();
    int frame = 0, doneAt = 0;
    auto* spawn = Spawn::create(MoveTo::create(1.0f, Vec2(100, 0)), FadeTo::create(0.5f, 0));
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    // The callback after the spawn tells when the whole spawn is over.
    node->runAction(Sequence::create(spawn, CallFunc::create([&] { doneAt = frame; })));

    for (frame = 1; frame <= 30; ++frame)
        runFrames(1);
    // At frame 30 the shorter fade has ended and the move is half way; the callback must still
    // wait for the move.
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-2);
    EXPECT_EQ(doneAt, 0);
    for (; frame <= 60; ++frame)
        runFrames(1);
    EXPECT_EQ(doneAt, 60);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionsTest, EveryIntervalActionEndsExactlyOnItsEndValueWithUnevenFrames) {
    struct Case {
        const char* name;
        // A function and not an action, so each case makes a fresh action when its turn comes.
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    };
    // Values other than 0 and 1, so an action that ignored where the node stands would miss its
    // end.
    const float startX = 1.1f, startY = 2.2f, startScale = 0.9f, startRotation = 10;
    // The ends are compared with EXPECT_EQ, so being off by the last bit of a float fails.
    // RotateTo has to stop at 725 and not at the equal angle of 5. Repeat adds its four steps one
    // by one in the expected value too, because each float addition rounds.
    const std::vector<Case> cases = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(33.3f, -7.7f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(33.3f, -7.7f)); }},
        {"MoveBy", [] { return MoveBy::create(1, Vec2(0.1f, 0.7f)); },
         [&](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(startX + 0.1f, startY + 0.7f)); }},
        {"ScaleTo", [] { return ScaleTo::create(1, 0.3f, 1.7f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.3f);
             EXPECT_EQ(n->getScaleY(), 1.7f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(1, 1.5f); },
         [&](Node* n) { EXPECT_EQ(n->getScaleY(), startScale * 1.5f); }},
        {"RotateTo", [] { return RotateTo::create(1, 725); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 725); }},
        {"RotateBy", [] { return RotateBy::create(1, -33.3f); },
         [&](Node* n) { EXPECT_EQ(n->getRotation(), startRotation - 33.3f); }},
        {"FadeTo", [] { return FadeTo::create(1, 77); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"TintTo", [] { return TintTo::create(1, 1, 2, 3); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(1, 2, 3)); }},
        {"EaseBounceOut", [] { return EaseBounceOut::create(ScaleTo::create(1, 1)); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.0f); }},
        {"EaseElasticOut", [] { return EaseElasticOut::create(MoveTo::create(1, Vec2(9, 9))); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(9, 9)); }},
        {"Sequence",
         [] {
             // 0.3 and 0.7 make one second, so the sequence ends within the same frames as the
             // other cases.
             return Sequence::create(MoveTo::create(0.3f, Vec2(4, 4)), RotateBy::create(0.7f, 5));
         },
         [&](Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(4, 4));
             EXPECT_EQ(n->getRotation(), startRotation + 5);
         }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.25f, Vec2(1, 0)), 4); },
         [&](Node* n) { EXPECT_EQ(n->getPositionX(), startX + 1 + 1 + 1 + 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        // The start values must be on the node before the action runs, since the relative actions
        // add to or multiply them.
        node->setPosition(startX, startY);
        node->setScale(startScale);
        node->setRotation(startRotation);
        node->runAction(c.make());
        // The frames add up to 1.1011 s and stand at 0.8511 before the last one. Each action
        // therefore ends inside a frame that goes past its end, and must stop at its end value.
        for (float dt : UNEVEN_FRAMES)
            runFrames(1, dt);
        c.check(node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, FadesStartFromTheOpacityTheNodeHasWhenTheyStart) {
    Node* fadingOut = addNode();
    Node* fadingIn = addNode();
    fadingIn->setOpacity(0);
    fadingOut->runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.5f)));
    fadingIn->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.5f)));

    // 0.25 s, half of the delay: the fades are waiting in their sequences but have not begun.
    runFrames(15);
    fadingOut->setOpacity(100);  // changed before the fades begin
    fadingIn->setOpacity(200);
    // The first 15 frames finish the delay and the next 15 are half of the fade: 100 falls to 50,
    // and 200 rises half of the 55 left to 255, to about 227. Opacities taken at creation would
    // give about 127 for both.
    runFrames(15 + 15);
    EXPECT_NEAR(fadingOut->getOpacity(), 50, 1);
    EXPECT_NEAR(fadingIn->getOpacity(), 227, 1);
    runFrames(15);
    EXPECT_EQ(fadingOut->getOpacity(), 0);
    EXPECT_EQ(fadingIn->getOpacity(), 255);
}

TEST_F(ActionsTest, RepeatRunsEveryRoundEvenWhenOneStepSpansSeveral) {
    Node* node = addNode();
    int rounds = 0;
    auto* round =
        Sequence::create(MoveBy::create(0.25f, Vec2(1, 0)), CallFunc::create([&] { ++rounds; }));
    // No node runs this repeat, so the RefPtr keeps it alive while the test steps it.
    RefPtr<Repeat> repeat = Repeat::create(round, 4);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.0f);

    repeat->startWithTarget(node);
    // 0.6 s hold two rounds of 0.25 s and 0.1 s of the third: two callbacks, and x at 2 + 0.1 /
    // 0.25 = 2.4.
    repeat->step(0.6f);
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(node->getPositionX(), 2.4f, 1e-4);
    EXPECT_FALSE(repeat->isDone());
    // 1.2 s in all is past the end at 1.0 s: the two rounds left both run their callback, and the
    // extra time starts no fifth.
    repeat->step(0.6f);
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(node->getPositionX(), 4);
    EXPECT_TRUE(repeat->isDone());
}

TEST_F(ActionsTest, RepeatOfTheLargestCountNeitherOverflowsNorDrifts) {
    Node* turning = addNode();
    auto* turns = Repeat::create(RotateBy::create(3, 90), 2147483647u);
    ASSERT_NE(turns, nullptr);
    // The float duration only has to be finite; the product, 6442450941, is more than a 32-bit
    // integer holds and more digits than a float keeps, so the exact one is read as a double.
    EXPECT_TRUE(std::isfinite(turns->getDuration()));
    EXPECT_DOUBLE_EQ(turns->getExactDuration(), 3.0 * 2147483647.0);
    turning->runAction(turns);
    runFrames(600);  // ten seconds: three turns and a third
    // Three rounds of 3 s give 270 degrees and the tenth second adds 30.
    EXPECT_NEAR(turning->getRotation(), 300, 1e-3);
    EXPECT_EQ(turns->getCompletedRounds(), 3u);
    EXPECT_EQ(turning->getNumberOfRunningActions(), 1u);

    // A breathing cat for most of a day, in small steps: whole rounds stay whole.
    Node* breathing = addNode();
    RefPtr<Repeat> breath = Repeat::create(
        Sequence::create(ScaleTo::create(0.5f, 0.98f), ScaleTo::create(0.5f, 1.02f)), 2147483647u);
    breath->startWithTarget(breathing);
    // 300000 steps of 0.1 s are 30000 s, one round a second. 0.1f lies slightly above 0.1, so the
    // sum ends just past round 30000, at the scale of 1.02. A running sum kept in a float would
    // move in steps of about 0.002 there and drift.
    for (int i = 0; i < 300000; ++i)
        breath->step(0.1f);
    EXPECT_EQ(breath->getCompletedRounds(), 30000u);
    EXPECT_NEAR(breathing->getScaleX(), 1.02f, 1e-3);
    EXPECT_FALSE(breath->isDone());
}

TEST_F(ActionsTest, RepeatForeverRunsRoundAfterRoundUntilStopped) {
    Node* node = addNode();
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; }))));
    runFrames(60);
    // 60 frames are ten rounds of six frames each, so no frame may be lost between rounds.
    EXPECT_EQ(rounds, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    runFrames(60);
    EXPECT_EQ(rounds, 10);
}

TEST_F(ActionsTest, NodeMayRemoveItselfOrStopItsActionsFromItsOwnCallback) {
    // The scene holds the only reference: the nodes die once their dispatch has returned.
    Node* removing = addNode();
    // The node is removed in the middle of its sequence, so the MoveBy behind the callback must
    // not run on it.
    removing->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([removing] { removing->removeFromParent(); }),
        MoveBy::create(1, Vec2(5, 5))));
    Node* stopping = addNode();
    // The callback stops the repeat it is part of during its first round; the delay and the rounds
    // left must be dropped.
    stopping->runAction(Repeat::create(
        Sequence::create(CallFunc::create([stopping] { stopping->stopAllActions(); }),
                         DelayTime::create(0.2f)),
        3));
    Node* selfRemoving = addNode();
    // RemoveSelf comes at 0.05 s, while the fade beside it in the spawn still has half its time to
    // go.
    selfRemoving->runAction(RepeatForever::create(Spawn::create(
        FadeOut::create(0.1f), Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()))));
    Node* lastCall = addNode();
    // Here the callback is the whole action: it stops itself and then removes its node, both while
    // it is being called.
    lastCall->runAction(CallFunc::create([lastCall] {
        lastCall->stopAllActions();
        lastCall->removeFromParent();
    }));

    runFrames(30);
    EXPECT_EQ(_scene->getChildrenCount(), 1u);  // only the node that stopped its actions
    // Only stopping may be used from here on; the other three pointers belong to nodes that left
    // the scene.
    ASSERT_EQ(_scene->getChildren().front(), stopping);
    EXPECT_EQ(stopping->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, StopActionByTagStopsOnlyThatAction) {
    Node* node = addNode();
    Action* move = MoveBy::create(1, Vec2(100, 0));
    move->setTag(7);
    node->runAction(move);
    Action* fade = FadeOut::create(1);
    fade->setTag(8);
    node->runAction(fade);
    EXPECT_EQ(node->getActionByTag(7), move);

    runFrames(30);
    // Half way through both actions: the move stays where it is, near 50, while the fade goes on
    // to 0.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    float stoppedAt = node->getPositionX();
    EXPECT_NEAR(stoppedAt, 50, 1e-2);
    runFrames(30);
    // Compared exactly, since a stopped move may not shift the node at all.
    EXPECT_EQ(node->getPositionX(), stoppedAt);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, InstantActionsActInTheirTurn) {
    Node* node = addNode();
    Node* parked = addNode();
    node->runAction(Sequence::create(
        Hide::create(), DelayTime::create(0.1f), Show::create(), Place::create(Vec2(5, 6)),
        ToggleVisibility::create(), ToggleVisibility::create(),
        CallFunc::create([parked] { parked->runAction(RemoveSelf::create(false)); })));
    // The first frame runs Hide and enters the delay; nothing behind the delay may have acted yet.
    runFrames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    // Six frames make the 0.1 s of the delay, and all the instant actions behind it run in that
    // same step. The two toggles cancel each other, so the node ends visible.
    runFrames(5);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));

    // Taken before the frame that removes parked: this reference keeps the node alive so that its
    // parent can still be read.
    RefPtr<Node> keep(parked);
    runFrames(1);
    EXPECT_EQ(parked->getParent(), nullptr);
}

TEST_F(ActionsTest, ReverseRunsBackAndCloneRunsAnewOnAnotherNode) {
    Node* node = addNode();
    RefPtr<Sequence> there = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                              RotateBy::create(0.5f, 90), FadeOut::create(0.5f));
    // The clone runs forward for 1.5 s. The reverse then undoes the members from last to first:
    // the fade, the turn, the move.
    node->runAction(Sequence::create(there->clone(), there->reverse()));
    runFrames(90);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getRotation(), 90);
    runFrames(90);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_EQ(node->getRotation(), 0);
    EXPECT_EQ(node->getOpacity(), 255);

    // A MoveTo knows only its target and not where it came from, so it has no reverse, and neither
    // has a sequence that contains one.
    EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
    EXPECT_EQ(
        Sequence::create(MoveBy::create(1, Vec2(1, 1)), MoveTo::create(1, Vec2(1, 1)))->reverse(),
        nullptr);
}

TEST_F(ActionsTest, SequencesSkipNullMembersAndSayWhenOneIsInTheMiddle) {
    LogCapture log;
    // The closing nullptr ends the argument list and is no skipped member, so nothing is logged.
    auto* variadic = Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.5f), nullptr);
    ASSERT_NE(variadic, nullptr);
    EXPECT_EQ(variadic->getActions().size(), 2u);
    EXPECT_TRUE(log.lines().empty());

    // In a vector the null stands between members: it is left out, the rest last 0.25 + 0.5 = 0.75
    // s, and one line is logged.
    std::vector<FiniteTimeAction*> members = {DelayTime::create(0.25f), nullptr,
                                              DelayTime::create(0.5f)};
    auto* fromVector = Sequence::create(members);
    ASSERT_NE(fromVector, nullptr);
    EXPECT_FLOAT_EQ(fromVector->getDuration(), 0.75f);
    EXPECT_EQ(log.lines().size(), 1u);

    // With no action to repeat, create gives null, so callers have to check the result before
    // running it.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}
