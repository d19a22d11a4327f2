/*
 * Tests the scroll view: where its children go, how a finger, inertia, bounce and jumps move the
 * inner container, and which events are told on the way. The container's position is the state
 * nearly all tests read: y is -1400 with the content at its top and rises to 0 at its bottom. A
 * drag moves it directly, releasing may hand it over to automatic scrolling, and running frames
 * carries that on to its end. The child tests add a button and check whether it or the view gets a
 * touch.
 */
#include <gtest/gtest.h>

#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using Strings = std::vector<std::string>;

namespace {

// The recorder counts events as plain ints, hence the casts.
constexpr int SCROLLING = static_cast<int>(ScrollView::EventType::SCROLLING);
constexpr int MOVED = static_cast<int>(ScrollView::EventType::CONTAINER_MOVED);
constexpr int TO_TOP = static_cast<int>(ScrollView::EventType::SCROLL_TO_TOP);
constexpr int TO_BOTTOM = static_cast<int>(ScrollView::EventType::SCROLL_TO_BOTTOM);
constexpr int TO_LEFT = static_cast<int>(ScrollView::EventType::SCROLL_TO_LEFT);
constexpr int BOUNCE_BOTTOM = static_cast<int>(ScrollView::EventType::BOUNCE_BOTTOM);
constexpr int BEGAN = static_cast<int>(ScrollView::EventType::SCROLLING_BEGAN);
constexpr int ENDED = static_cast<int>(ScrollView::EventType::SCROLLING_ENDED);

// A 400 x 600 view at (100, 200) over content 400 x 2000, at its top.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        _view = ScrollView::create();
        _view->setContentSize(Size(400, 600));
        _view->setPosition(100, 200);
        _view->setInnerContainerSize(Size(400, 2000));
        // Watched after the sizes are set, so events from setting them are not counted.
        _recorder.watch(_view);
        scene()->addChild(_view);
    }

    float innerY() const { return _view->getInnerContainerPosition().y; }

    ScrollView* _view = nullptr;
    Recorder _recorder;
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    Node* room = Node::create();
    _view->addChild(room, 2, "Room");
    // The view passes its children on to the inner container, so that they move with the content;
    // removeChild has to look there too.
    EXPECT_EQ(room->getParent(), _view->getInnerContainer());
    EXPECT_EQ(room->getName(), "Room");
    EXPECT_EQ(room->getLocalZOrder(), 2);
    EXPECT_EQ(_view->getChildrenCount(), 1u) << "only the inner container";
    EXPECT_TRUE(room->isRunning());
    _view->removeChild(room);
    EXPECT_EQ(_view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, InnerContainerStartsAtTheTopAndIsNeverSmallerThanTheView) {
    EXPECT_EQ(_view->getInnerContainerSize(), Size(400, 2000));
    EXPECT_FLOAT_EQ(innerY(), 600 - 2000);
    _view->setInnerContainerSize(Size(100, 100));
    // Each side is raised to the view's own. With both equal there is nothing to scroll, and the
    // position is zero.
    EXPECT_EQ(_view->getInnerContainerSize(), Size(400, 600));
    EXPECT_EQ(_view->getInnerContainerPosition(), Vec2::ZERO);
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFingerAndReportsEveryMove) {
    // Without inertia the scrolling ends on release, which the checks after up() rely on.
    _view->setInertiaScrollEnabled(false);
    // The last argument keeps the finger down, so the state during the drag can be read.
    drag(Vec2(300, 300), Vec2(300, 500), 10, false);
    EXPECT_FLOAT_EQ(innerY(), -1400 + 200) << "up by the finger's whole path";
    EXPECT_TRUE(_view->isScrolling());
    // One event for each of the 10 steps.
    EXPECT_EQ(_recorder.countEvent(SCROLLING), 10);
    EXPECT_EQ(_recorder.countEvent(MOVED), 10);
    EXPECT_EQ(_recorder.countEvent(BEGAN), 1);
    up(300, 500);
    EXPECT_FALSE(_view->isScrolling());
    EXPECT_EQ(_recorder.countEvent(ENDED), 1);
}

TEST_F(ScrollViewTest, VerticalViewIgnoresSidewaysMoves) {
    drag(Vec2(200, 300), Vec2(450, 300), 5);
    EXPECT_EQ(_view->getInnerContainerPosition(), Vec2(0, -1400));
    EXPECT_EQ(_recorder.countEvent(SCROLLING), 0);
}

TEST_F(ScrollViewTest, InertiaKeepsMovingAfterReleaseAndReportsEachFrame) {
    drag(Vec2(300, 250), Vec2(300, 550), 6);
    float released = innerY();
    EXPECT_TRUE(_view->isAutoScrolling());
    // Cleared after the release, so the single ENDED counted below comes from the inertia running
    // out, not from the finger lifting.
    _recorder.clear();

    runFrames(1);
    float afterOne = innerY();
    EXPECT_GT(afterOne, released);
    runFrames(1);
    float step2 = innerY() - afterOne;
    EXPECT_GT(step2, 0);
    // Each frame has to cover less than the one before, or the content would not come to rest.
    EXPECT_LT(step2, afterOne - released) << "slowing down";
    EXPECT_EQ(_recorder.countEvent(SCROLLING), 2);

    runFrames(600);
    EXPECT_FALSE(_view->isAutoScrolling());
    EXPECT_FALSE(_view->isScrolling());
    // Bounce is off, so inertia must not carry the content past its bottom at 0.
    EXPECT_LE(innerY(), 0);
    EXPECT_EQ(_recorder.countEvent(ENDED), 1);
    _recorder.clear();
    runFrames(10);
    EXPECT_TRUE(_recorder.events.empty()) << "still once stopped";
}

TEST_F(ScrollViewTest, AFingerThatStopsBeforeLiftingLeavesNoInertia) {
    drag(Vec2(300, 250), Vec2(300, 450), 5, false);
    // Holding still for 30 frames uses up the speed of the drag, so lifting the finger passes none
    // on.
    runFrames(30);
    up(300, 450);
    EXPECT_FALSE(_view->isAutoScrolling());
    float y = innerY();
    runFrames(10);
    EXPECT_FLOAT_EQ(innerY(), y);
}

TEST_F(ScrollViewTest, PressCatchesMovingContent) {
    drag(Vec2(300, 250), Vec2(300, 550), 6);
    runFrames(2);
    down(300, 300);
    // Read after the press and before any release: the touch alone has to stop the content.
    float y = innerY();
    runFrames(10);
    EXPECT_FLOAT_EQ(innerY(), y);
    up(300, 300);
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtTheEdge) {
    _view->jumpToBottom();
    // Drops what the jump itself reported, leaving the drag's events.
    _recorder.clear();
    drag(Vec2(300, 250), Vec2(300, 500), 5);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_EQ(_recorder.countEvent(SCROLLING), 0);
}

TEST_F(ScrollViewTest, BouncedContentSpringsBack) {
    _view->setBounceEnabled(true);
    _view->setInertiaScrollEnabled(false);
    _view->jumpToPercentVertical(100);
    _recorder.clear();
    drag(Vec2(300, 250), Vec2(300, 450), 4, false);
    EXPECT_GT(innerY(), 0) << "pulled past the bottom";
    // The finger goes 200 past the edge, but the content follows by less.
    EXPECT_LT(innerY(), 200) << "against resistance";
    up(300, 450);
    // The bounce is told when the finger lifts and the way back begins.
    EXPECT_EQ(_recorder.countEvent(BOUNCE_BOTTOM), 1);
    runFrames(60);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_FALSE(_view->isScrolling());
}

TEST_F(ScrollViewTest, EdgeEventsWhenTheContentArrives) {
    _view->setInertiaScrollEnabled(false);
    drag(Vec2(300, 220), Vec2(300, 780), 8);  // 560 up each time: 1400 to go
    drag(Vec2(300, 220), Vec2(300, 780), 8);
    EXPECT_EQ(_recorder.countEvent(TO_BOTTOM), 0);
    // After two drags the content is at -1400 + 2 * 560 = -280. The third goes in steps of 70 and
    // arrives at the fourth; the four steps left must not tell the edge again.
    drag(Vec2(300, 220), Vec2(300, 780), 8);
    EXPECT_EQ(_recorder.countEvent(TO_BOTTOM), 1);
    EXPECT_FLOAT_EQ(innerY(), 0);
    _view->jumpToTop();
    EXPECT_EQ(_recorder.countEvent(TO_TOP), 1);
}

TEST_F(ScrollViewTest, PercentJumpsAndAnimatedScrolls) {
    _view->jumpToPercentVertical(50);
    // Percent runs from the top: 0 is -1400, 50 is -700 and 100 is 0.
    EXPECT_FLOAT_EQ(innerY(), -700);
    EXPECT_FLOAT_EQ(_view->getScrolledPercentVertical(), 50);
    _view->jumpToPercentVertical(0);
    EXPECT_FLOAT_EQ(innerY(), -1400);

    _view->scrollToPercentVertical(100, 0.5f, false);
    EXPECT_TRUE(_view->isAutoScrolling());
    runFrames(15);
    // Half of the 0.5 seconds gives half of the way, so the speed is even when the last argument
    // is false. The tolerance of 1 allows for summed frame times.
    EXPECT_NEAR(innerY(), -700, 1);
    // One frame more than the other half needs, so rounding cannot leave the scroll just short of
    // its end.
    runFrames(16);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_FALSE(_view->isAutoScrolling());
    EXPECT_EQ(_recorder.countEvent(static_cast<int>(ScrollView::EventType::AUTOSCROLL_ENDED)), 1);
}

TEST_F(ScrollViewTest, HorizontalRoomAsTheHouseUsesIt) {
    ScrollView* house = ScrollView::create();
    house->setDirection(ScrollView::Direction::HORIZONTAL);
    house->setContentSize(Size(640, 1136));
    house->setScrollBarEnabled(false);
    house->setInnerContainerSize(Size(1920, 1136));
    house->setInnerContainerPosition(Vec2(-960, 0));
    Recorder recorder;
    recorder.watch(house);
    // Added after the fixture's view and lying over it, so the drag below goes to this one.
    scene()->addChild(house);

    drag(Vec2(400, 500), Vec2(100, 520), 6);
    EXPECT_FLOAT_EQ(house->getInnerContainerPosition().y, 0);
    // The finger moved 300 to the left. The bound leaves one unit for rounding, and inertia can
    // only add to the distance.
    EXPECT_LT(house->getInnerContainerPosition().x, -960 - 299);
    // Lets the inertia run out before the jump.
    runFrames(300);
    house->jumpToLeft();
    EXPECT_EQ(recorder.countEvent(TO_LEFT), 1);
    EXPECT_FALSE(house->isScrollBarEnabled());
}

class ScrollViewChildTest : public ScrollViewTest {
protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        writePng("button.png", 100, 60);
        _button = Button::create("button.png");
        // Content to scene: x is 200 + 100 = 300, y is 1700 - 1400 + 200 = 500.
        _button->setPosition(200, 1700);  // in the scene at (300, 500)
        _buttonRecorder.watch(_button);
        _view->addChild(_button);
    }

    Button* _button = nullptr;
    Recorder _buttonRecorder;
};

TEST_F(ScrollViewChildTest, ATapGoesToTheButtonAndScrollsNothing) {
    down(300, 500);
    runFrames(1);
    move(303, 505);  // within the cancel offset
    up(303, 505);
    // A finger that wobbles a little still clicks: the view leaves the touch to the button until
    // the finger has gone further than the cancel offset.
    EXPECT_EQ(_buttonRecorder.touchStory(), (Strings{"began", "moved", "ended", "click"}));
    EXPECT_FLOAT_EQ(innerY(), -1400);
    EXPECT_EQ(_recorder.countEvent(SCROLLING), 0);
}

TEST_F(ScrollViewChildTest, ADragFromTheButtonScrollsAndCancelsTheButton) {
    drag(Vec2(300, 500), Vec2(300, 700), 8);
    // No "moved" here: the first step of 200 / 8 = 25 is already too far for a tap, so the view
    // takes the touch over at once.
    EXPECT_EQ(_buttonRecorder.touchStory(), (Strings{"began", "cancelled"}));
    EXPECT_FALSE(_button->isHighlighted());
    EXPECT_FLOAT_EQ(innerY(), -1400 + 200) << "the content followed the finger up";
    EXPECT_GT(_recorder.countEvent(SCROLLING), 0);
}

TEST_F(ScrollViewChildTest, WithTouchesOffTheViewNeitherScrollsNorTakesTheButtonsTouch) {
    _view->setTouchEnabled(false);
    drag(Vec2(300, 500), Vec2(300, 300), 8);
    // Cancelled because the finger lifts 200 below the button, not because the view took the
    // touch: the button still got its moves.
    EXPECT_EQ(_buttonRecorder.touchStory(), (Strings{"began", "moved", "cancelled"}));
    EXPECT_FLOAT_EQ(innerY(), -1400);
    tap(300, 500);
    EXPECT_EQ(_buttonRecorder.count("click"), 1);
    drag(Vec2(300, 300), Vec2(300, 700), 8);  // on the view itself
    EXPECT_FLOAT_EQ(innerY(), -1400);

    _view->setTouchEnabled(true);
    drag(Vec2(300, 300), Vec2(300, 500), 8);
    EXPECT_GT(innerY(), -1400);
}

TEST_F(ScrollViewChildTest, ButtonScrolledOutOfTheViewIsNotTouchable) {
    _view->jumpToBottom();  // the button is now far above the view's top
    // With the content at its bottom the button is at 1700 + 0 + 200 = 1900, while the view ends
    // at 800.
    tap(300, 1900);
    EXPECT_TRUE(_buttonRecorder.seen.empty());
    _view->jumpToTop();
    _button->setPosition(200, 1300);  // in the scene at (300, 100): below the view's bottom
    // The tap hits the button's own place, 1300 - 1400 + 200 = 100, but the view starts at 200.
    // What the view does not show must not take touches.
    tap(300, 100);
    EXPECT_TRUE(_buttonRecorder.seen.empty()) << "clipped by the view";
}

}  // namespace
