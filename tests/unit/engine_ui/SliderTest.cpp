/*
 * Drives a slider with synthetic touches and checks its percent, its pictures and the events it
 * sends. The bar starts at x 220 and is 200 points long, so a touch at x stands for (x - 220) / 2
 * percent. Percents set by setPercent stay silent, while touches and setPercentAsMoved reach the
 * recorder as event 0.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using Events = std::vector<int>;

namespace {

// A 200-point bar from x 220 to 420 at y 500, ball 30 x 30.
class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writePng("bar.png", 200, 20);
        writePng("progress.png", 200, 20, Color4B(0, 255, 0, 255));
        writePng("ball.png", 30, 30, Color4B(0, 0, 255, 255));
        writePng("ball_on.png", 30, 30, Color4B(255, 255, 0, 255));
        _slider = Slider::create("bar.png", "ball.png");
        _slider->loadProgressBarTexture("progress.png");
        _slider->loadSlidBallTexturePressed("ball_on.png");
        _slider->setPosition(320, 500);
        _recorder.watch(_slider);
        scene()->addChild(_slider);
    }

    Slider* _slider = nullptr;
    Recorder _recorder;
};

TEST_F(SliderTest, SizeAndSilentPercent) {
    EXPECT_EQ(_slider->getContentSize(), Size(200, 20));
    EXPECT_TRUE(_slider->isTouchEnabled());
    _slider->setPercent(25);
    EXPECT_EQ(_slider->getPercent(), 25);
    // A quarter of the 200-point bar puts the ball at x 50 in the slider's own coordinates, and
    // the progress picture is cut to the same 50 points.
    EXPECT_EQ(_slider->getSlidBallRenderer()->getPosition(), Vec2(50, 10));
    EXPECT_FLOAT_EQ(_slider->getProgressBarRenderer()->getTextureRect().size.width, 50);
    _slider->setPercent(150);
    EXPECT_EQ(_slider->getPercent(), 100);
    _slider->setPercent(-3);
    EXPECT_EQ(_slider->getPercent(), 0);
    EXPECT_TRUE(_recorder.events.empty());
}

TEST_F(SliderTest, DragMovesTheBallAndTellsEachChange) {
    down(240, 500);  // 10 %
    EXPECT_EQ(_slider->getPercent(), 10);
    EXPECT_TRUE(_slider->getSlidBallPressedRenderer()->isVisible());
    EXPECT_FALSE(_slider->getSlidBallNormalRenderer()->isVisible());
    move(320, 505);
    move(320, 530);  // off the bar vertically: still the same percent, no event
    move(380, 700);
    EXPECT_EQ(_slider->getPercent(), 80);
    up(380, 700);
    // One event for each new percent: 10 on the press, then 50 and 80 on the moves. The release
    // adds none.
    EXPECT_EQ(_recorder.events, (Events{0, 0, 0}));
    EXPECT_EQ(_slider->getPercent(), 80) << "released away from the bar it stays where it was";
    EXPECT_TRUE(_slider->getSlidBallNormalRenderer()->isVisible());
}

TEST_F(SliderTest, DraggingPastTheEndsStopsAtTheEnds) {
    down(400, 500);
    // Unclamped, x 600 would give 190 % and x 0 would give -110 %.
    move(600, 500);
    EXPECT_EQ(_slider->getPercent(), 100);
    move(0, 500);
    EXPECT_EQ(_slider->getPercent(), 0);
    up(0, 500);
}

TEST_F(SliderTest, TheBallIsTouchableWhereItOverhangsTheBar) {
    _slider->setPercent(100);
    // At 100 % the ball is centred on (420, 500) and covers x 405 to 435 and y 485 to 515, while
    // the bar ends at x 420 and y 510.
    down(425, 512);  // right of the bar's end and above it, on the ball
    EXPECT_EQ(_recorder.count("began"), 1);
    up(425, 512);
}

TEST_F(SliderTest, RunnerMoveSetsAndTells) {
    _slider->setPercentAsMoved(40);
    EXPECT_EQ(_slider->getPercent(), 40);
    EXPECT_EQ(_recorder.events, (Events{0}));
}

}  // namespace
