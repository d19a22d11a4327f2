/*
 * Checks the easing curves first as plain functions and then as wrappers around running actions.
 * The curve tests need no engine and call easeValue, reversedEaseCurve and easeCurveFromName
 * directly. The action tests put nodes in the running scene and step it at 1/60 s a frame, so
 * elapsed frames over duration give the t that goes into the curve. The last test chains eased and
 * plain actions with callbacks, where each step relies on the state the one before it left.
 */
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"

#include "ActionsFixture.h"

using namespace engine;

namespace {

// The end point test walks this list, so a curve added to the enum is covered there once it is
// entered here too.
const EaseCurve ALL_CURVES[] = {
    EaseCurve::LINEAR,         EaseCurve::IN,         EaseCurve::OUT,
    EaseCurve::IN_OUT,         EaseCurve::QUAD_IN,    EaseCurve::QUAD_OUT,
    EaseCurve::QUAD_IN_OUT,    EaseCurve::CUBIC_IN,   EaseCurve::CUBIC_OUT,
    EaseCurve::CUBIC_IN_OUT,   EaseCurve::SINE_IN,    EaseCurve::SINE_OUT,
    EaseCurve::SINE_IN_OUT,    EaseCurve::EXPO_IN,    EaseCurve::EXPO_OUT,
    EaseCurve::EXPO_IN_OUT,    EaseCurve::BACK_IN,    EaseCurve::BACK_OUT,
    EaseCurve::BACK_IN_OUT,    EaseCurve::BOUNCE_IN,  EaseCurve::BOUNCE_OUT,
    EaseCurve::BOUNCE_IN_OUT,  EaseCurve::ELASTIC_IN, EaseCurve::ELASTIC_OUT,
    EaseCurve::ELASTIC_IN_OUT,
};

}  // namespace

TEST(EaseCurves, TakeTheirKnownValues) {
    struct Point {
        EaseCurve curve;
        float t, param, expected;
    };
    // A param of 0 picks the curve's default. For IN, OUT and IN_OUT the param is the rate: IN at
    // rate 3 gives 0.5^3 = 0.125, and OUT at rate 2 gives the square root of 0.25, which is 0.5.
    // For the elastic curves it is the period. An in curve mirrors its out curve as 1 - out(1 -
    // t): BOUNCE_IN at 0.5 is 1 - 0.765625 = 0.234375. BACK and ELASTIC leave the range 0..1 on
    // the way.
    const Point points[] = {
        {EaseCurve::QUAD_IN, 0.5f, 0, 0.25f},
        {EaseCurve::QUAD_OUT, 0.5f, 0, 0.75f},
        {EaseCurve::QUAD_IN_OUT, 0.25f, 0, 0.125f},
        {EaseCurve::QUAD_IN_OUT, 0.75f, 0, 0.875f},
        {EaseCurve::CUBIC_OUT, 0.5f, 0, 0.875f},
        {EaseCurve::IN, 0.5f, 3, 0.125f},
        {EaseCurve::IN, 0.5f, 0, 0.25f},  // rate 2 by default
        {EaseCurve::OUT, 0.25f, 2, 0.5f},
        {EaseCurve::IN_OUT, 0.25f, 2, 0.125f},
        {EaseCurve::SINE_IN, 0.5f, 0, 1 - std::sqrt(0.5f)},
        {EaseCurve::SINE_OUT, 0.5f, 0, std::sqrt(0.5f)},
        {EaseCurve::SINE_IN_OUT, 0.5f, 0, 0.5f},
        {EaseCurve::EXPO_IN, 0.5f, 0, 0.03125f},
        {EaseCurve::EXPO_OUT, 0.5f, 0, 0.96875f},
        {EaseCurve::BACK_IN, 0.5f, 0, -0.0876975f},
        {EaseCurve::BACK_OUT, 0.5f, 0, 1.0876975f},
        {EaseCurve::BOUNCE_OUT, 0.2f, 0, 0.3025f},
        {EaseCurve::BOUNCE_OUT, 0.5f, 0, 0.765625f},
        {EaseCurve::BOUNCE_OUT, 0.8f, 0, 0.94f},
        {EaseCurve::BOUNCE_IN, 0.5f, 0, 0.234375f},
        {EaseCurve::BOUNCE_IN_OUT, 0.5f, 0, 0.5f},
        {EaseCurve::ELASTIC_OUT, 0.1f, 0.3f, 1.25f},
        {EaseCurve::ELASTIC_IN, 0.9f, 0.3f, -0.25f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << "curve " << static_cast<int>(p.curve) << " at " << p.t);
        // The tolerance is for float rounding in powers and sines; the end points are held to
        // exact values in the next test.
        EXPECT_NEAR(easeValue(p.curve, p.t, p.param), p.expected, 1e-5);
    }
}

TEST(EaseCurves, StartAndEndExactly) {
    for (EaseCurve curve : ALL_CURVES) {
        SCOPED_TRACE(static_cast<int>(curve));
        // Compared without tolerance, so that a finished action lands on its target. An
        // exponential curve needs care here: 2^(10 * (t - 1)) at t = 0 is about 0.001, not 0.
        EXPECT_EQ(easeValue(curve, 0), 0.0f);
        EXPECT_EQ(easeValue(curve, 1), 1.0f);
        // A t outside 0..1 is held to the nearer end, so a step that overshoots the duration
        // cannot carry the value past it.
        EXPECT_EQ(easeValue(curve, -0.5f), 0.0f);
        EXPECT_EQ(easeValue(curve, 1.5f), 1.0f);
        // Reversing swaps in and out, so doing it twice must give the same curve back, also for
        // the curves that are their own mirror.
        EXPECT_EQ(reversedEaseCurve(reversedEaseCurve(curve)), curve);
    }
}

TEST(EaseCurves, AreFoundByTheirDocumentNames) {
    EaseCurve curve = EaseCurve::LINEAR;
    EXPECT_TRUE(easeCurveFromName("bounceOut", &curve));
    EXPECT_EQ(curve, EaseCurve::BOUNCE_OUT);
    EXPECT_TRUE(easeCurveFromName("quadIn", &curve));
    EXPECT_EQ(curve, EaseCurve::QUAD_IN);
    EXPECT_FALSE(easeCurveFromName("wobble", &curve));
    // A failed lookup leaves the output as it was: the value is still the one from "quadIn".
    EXPECT_EQ(curve, EaseCurve::QUAD_IN);
}

TEST_F(ActionsTest, EasedActionFollowsItsCurve) {
    Node* node = addNode();
    node->setScale(1.5f);
    node->runAction(EaseBounceOut::create(ScaleTo::create(0.25f, 1)));
    // Three frames are 0.05 s of 0.25 s. BOUNCE_OUT at 0.2 is 0.3025, so the scale has gone 0.3025
    // of the way from 1.5 to 1, to 1.34875.
    runFrames(3);  // t = 0.2
    EXPECT_NEAR(node->getScaleX(), 1.5f - 0.5f * 0.3025f, 1e-4);

    Node* star = addNode();
    star->runAction(EaseQuadIn::create(MoveTo::create(1, Vec2(100, 0))));
    runFrames(30);
    // Half the time at QUAD_IN is 0.5 squared, a quarter of the 100 units.
    EXPECT_NEAR(star->getPositionX(), 25, 1e-2);
    runFrames(30);
    EXPECT_EQ(star->getPositionX(), 100);
    // The scale ended after 15 frames and must still be exactly 1 long afterwards.
    EXPECT_EQ(node->getScaleX(), 1);
}

TEST_F(ActionsTest, EaseReversesWithTheMirroredCurve) {
    RefPtr<ActionEase> ease = EaseQuadIn::create(MoveBy::create(1, Vec2(8, 0)));
    RefPtr<ActionEase> back = ease->reverse();
    ASSERT_TRUE(back);
    // Played backwards, a slow start becomes a slow end, so QUAD_IN has to turn into QUAD_OUT for
    // the way back to match the way out.
    EXPECT_EQ(back->getCurve(), EaseCurve::QUAD_OUT);
    RefPtr<ActionEase> copy = ease->clone();
    EXPECT_EQ(copy->getCurve(), EaseCurve::QUAD_IN);
    EXPECT_EQ(EaseQuadIn::create(nullptr), nullptr);

    Node* node = addNode();
    // The clone runs in place of ease, so its inner move is tested along with its curve. The two
    // RefPtr variables keep both actions alive up to here.
    node->runAction(Sequence::create(copy.get(), back.get()));
    runFrames(30);
    const float halfway = node->getPositionX();
    EXPECT_NEAR(halfway, 8 * 0.25f, 1e-2);
    // Sixty frames on, the way back is at its own half: QUAD_OUT gives 0.75, and 8 - 8 * 0.75 = 2
    // is where the first half ended.
    runFrames(60);  // halfway back retraces the same point
    EXPECT_NEAR(node->getPositionX(), halfway, 1e-2);
    runFrames(30);
    EXPECT_EQ(node->getPositionX(), 0);
}

// The harvest: stretch, lift, bounce back, fade, then the plot lets the cat go.
TEST_F(ActionsTest, CropAnimationRunsItsStepsInOrderAndRemovesTheCat) {
    Node* cat = addNode();
    cat->setContentSize(Size(40, 60));
    cat->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    // Both are captured by reference in the last callback, so frame must be the counter that the
    // loops below advance, not one local to a loop.
    int frame = 0, croppedAt = 0;
    cat->runAction(Sequence::create(ScaleTo::create(0.5f, 1, 1.5f), CallFunc::create([cat] {
                                        // The stretched cat covers y 0 to 90 from its bottom
                                        // anchor. Moving it up by 60 * 1.5 = 90 and anchoring it
                                        // at the top covers the same span, so nothing jumps. The
                                        // shrink that follows then pulls towards the top.
                                        cat->setPositionY(cat->getPositionY() +
                                                          cat->getContentSize().height * 1.5f);
                                        cat->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
                                    }),
                                    EaseBounceOut::create(ScaleTo::create(0.25f, 1)),
                                    FadeOut::create(0.05f), CallFunc::create([&, cat] {
                                        croppedAt = frame;
                                        cat->removeFromParent();
                                    })));

    // The stretch takes 30 frames, the bounce 15 and the fade 3, so the steps end at frames 30, 45
    // and 48. The loops stop at those points and go on from the same counter.
    for (frame = 1; frame <= 30; ++frame)
        runFrames(1);
    EXPECT_EQ(cat->getPositionY(), 90);
    EXPECT_EQ(cat->getAnchorPoint(), Vec2::ANCHOR_MIDDLE_TOP);
    EXPECT_NEAR(cat->getScaleY(), 1.5f, 1e-4);
    for (; frame <= 45; ++frame)
        runFrames(1);
    EXPECT_EQ(cat->getScaleY(), 1);
    EXPECT_EQ(croppedAt, 0);
    for (; frame <= 48; ++frame)
        runFrames(1);
    // The removal runs from the cat's own action. Afterwards the cat pointer is not used any more;
    // the empty scene shows that it is gone.
    EXPECT_EQ(croppedAt, 48);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
}
