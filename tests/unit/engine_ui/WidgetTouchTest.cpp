/*
 * Checks how widgets take touches, turn them into clicks and miss them when hidden, clipped,
 * covered or switched off. Two fixtures build a small scene on top of UiTest: one puts a button
 * straight into the scene, the other an image inside a panel inside a plain node. Tests send a
 * finger to scene coordinates with down, move, up and tap, while a Recorder attached to the widget
 * gathers the events it reports. The assertions compare that record, so an empty one means the
 * touch never reached the widget.
 */
#include <gtest/gtest.h>

#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/draw/ClippingRectangleNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using Strings = std::vector<std::string>;

namespace {

class WidgetTouchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The image has to exist before create loads it, and its 100 by 60 pixels give the button
        // its hit area.
        writePng("button.png", 100, 60);
        _button = Button::create("button.png");
        // A fatal failure in SetUp also keeps the test body from running, so no test goes on with
        // a null button.
        ASSERT_NE(_button, nullptr);
        _button->setPosition(200, 300);  // covers (150..250, 270..330)
        _recorder.watch(_button);
        scene()->addChild(_button);
    }

    Button* _button = nullptr;
    Recorder _recorder;
};

TEST_F(WidgetTouchTest, ReleaseInsideEndsAndClicks) {
    down(200, 300);
    EXPECT_TRUE(_button->isHighlighted());
    move(210, 305);
    up(210, 305);
    EXPECT_EQ(_recorder.touchStory(), (Strings{"began", "moved", "ended", "click"}));
    EXPECT_FALSE(_button->isHighlighted());
}

// The story folds a run of equal events into one entry, so three moves read as a single "moved",
// while count gives the raw 3. The release point (600, 900) lies outside the button, which turns
// the end into a cancel and drops the click.
TEST_F(WidgetTouchTest, ReleaseOutsideCancelsWithoutClickAfterMovingOutside) {
    down(200, 300);
    move(400, 300);
    EXPECT_FALSE(_button->isHighlighted()) << "the finger has left the button";
    move(500, 600);
    move(600, 900);
    up(600, 900);
    EXPECT_EQ(_recorder.touchStory(), (Strings{"began", "moved", "cancelled"}));
    EXPECT_EQ(_recorder.count("moved"), 3) << "moves keep coming after the finger left";
}

// Only the release point decides: x goes 200, 400, 200, and the time spent outside neither cancels
// the touch nor costs the click. The highlight is back before the release.
TEST_F(WidgetTouchTest, ComingBackInsideBeforeReleaseStillClicks) {
    down(200, 300);
    move(400, 300);
    move(200, 310);
    EXPECT_TRUE(_button->isHighlighted());
    up(200, 310);
    EXPECT_EQ(_recorder.touchStory(), (Strings{"began", "moved", "ended", "click"}));
}

TEST_F(WidgetTouchTest, TouchOutsideIsNotTaken) {
    tap(260, 300);  // just right of the button
    EXPECT_TRUE(_recorder.seen.empty());
}

// The cancel arrives at the point of the press, inside the button, so it is the kind of event and
// not the position that rules out the click.
TEST_F(WidgetTouchTest, ADispatcherCancelGivesCancelled) {
    down(200, 300);
    dispatcher()->touchCancelled(0, Vec2(200, 300));
    EXPECT_EQ(_recorder.touchStory(), (Strings{"began", "cancelled"}));
}

TEST_F(WidgetTouchTest, FullScreenTouchPanelSwallowsTouchesForWhatIsBeneath) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(640, 1136));
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColorOpacity(0);  // a transparent backdrop still blocks
    panel->setTouchEnabled(true);
    // Added after the button at the same z-order, the panel lies above it and is asked first.
    scene()->addChild(panel);

    tap(200, 300);
    EXPECT_TRUE(_recorder.seen.empty());
    tap(10, 10);
    EXPECT_TRUE(_recorder.seen.empty());
}

TEST_F(WidgetTouchTest, PanelWithoutTouchesLetsTouchesThrough) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(640, 1136));
    scene()->addChild(panel);
    // Switching touches on and then off, rather than leaving the default, shows that nothing of
    // the enabled state stays behind to swallow the tap.
    panel->setTouchEnabled(true);
    panel->setTouchEnabled(false);

    tap(200, 300);
    EXPECT_EQ(_recorder.touchStory(), (Strings{"began", "ended", "click"}));
}

TEST_F(WidgetTouchTest, ATouchEnabledPanelOnTopTakesTheTouchItself) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(640, 1136));
    panel->setTouchEnabled(true);
    Recorder panelRecorder;
    panelRecorder.watch(panel);
    scene()->addChild(panel);

    tap(200, 300);
    EXPECT_TRUE(_recorder.seen.empty());
    EXPECT_EQ(panelRecorder.touchStory(), (Strings{"began", "ended", "click"}));
}

TEST_F(WidgetTouchTest, PlainLayerBeneathGetsNothingTheButtonTook) {
    int below = 0;
    Layer* layer = Layer::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    // A z-order of -1 puts the layer under the button, so its listener is asked after the button.
    // The second tap shows that the listener does work; without it a count of 0 would prove
    // little.
    scene()->addChild(layer, -1);

    tap(200, 300);
    EXPECT_EQ(below, 0);
    tap(500, 500);  // not on the button
    EXPECT_EQ(below, 1);
}

TEST_F(WidgetTouchTest, NotSwallowingLetsTheTouchGoOnBelow) {
    int below = 0;
    Layer* layer = Layer::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    scene()->addChild(layer, -1);
    _button->setSwallowTouches(false);

    tap(200, 300);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(_recorder.count("click"), 1);
}

// The second button covers x 170..270 and the first 150..250, so x = 230 lies in both. At equal
// z-order the one added later is on top and takes the tap alone.
TEST_F(WidgetTouchTest, TheWidgetOnTopIsAskedFirst) {
    Button* above = Button::create("button.png");
    above->setPosition(220, 300);  // overlaps the right part of the first button
    Recorder aboveRecorder;
    aboveRecorder.watch(above);
    scene()->addChild(above);

    tap(230, 300);
    EXPECT_EQ(aboveRecorder.count("click"), 1);
    EXPECT_TRUE(_recorder.seen.empty());
}

TEST_F(WidgetTouchTest, DisabledButtonTakesNoTouchesAndDisabledLookShows) {
    writePng("button_off.png", 100, 60, Color4B(90, 90, 90, 255));
    _button->loadTextureDisabled("button_off.png");
    _button->setEnabled(false);
    EXPECT_EQ(_button->getShownRenderer(), _button->getRendererDisabled());
    tap(200, 300);
    EXPECT_TRUE(_recorder.seen.empty());

    _button->setEnabled(true);
    EXPECT_EQ(_button->getShownRenderer(), _button->getRendererNormal());
    tap(200, 300);
    EXPECT_EQ(_recorder.count("click"), 1);
}

// Unlike setEnabled(false), which changes the look and stops touches, setBright(false) changes the
// look alone.
TEST_F(WidgetTouchTest, NotBrightLooksDisabledButStillClicks) {
    writePng("button_off.png", 100, 60, Color4B(90, 90, 90, 255));
    _button->loadTextureDisabled("button_off.png");
    _button->setBright(false);
    EXPECT_EQ(_button->getShownRenderer(), _button->getRendererDisabled());
    tap(200, 300);
    EXPECT_EQ(_recorder.count("click"), 1);
}

// The callback takes the button out of the scene while its own click is still being delivered.
// After runFrames the button may be freed, so from there on only the scene is used and not
// _button.
TEST_F(WidgetTouchTest, ClickCallbackMayRemoveTheButton) {
    _button->addClickEventListener(
        [](Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); });
    size_t before = scene()->getChildrenCount();
    tap(200, 300);
    runFrames(1);  // the autorelease pool lets the button go
    EXPECT_EQ(scene()->getChildrenCount(), before - 1);
    tap(200, 300);  // nothing is there any more
}

// Where a widget sits below hidden, touch-less and clipping ancestors.
class WidgetAncestryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        _outer = Node::create();
        _panel = Layout::create();
        _panel->setContentSize(Size(300, 300));
        _panel->setPosition(100, 100);
        _image = ImageView::create();
        // No picture is loaded here, so the size is set by hand and must not follow the content.
        _image->ignoreContentAdaptWithSize(false);
        _image->setContentSize(Size(100, 100));
        _image->setTouchEnabled(true);
        // Positions are relative to the parent: the centre is (100 + 250, 100 + 150) = (350, 250),
        // with 50 to each side.
        _image->setPosition(250, 150);  // in the scene: (300..400, 200..300)
        _recorder.watch(_image);
        _panel->addChild(_image);
        _outer->addChild(_panel);
        scene()->addChild(_outer);
    }

    Node* _outer = nullptr;
    Layout* _panel = nullptr;
    ImageView* _image = nullptr;
    Recorder _recorder;
};

TEST_F(WidgetAncestryTest, HiddenSelfOrAncestorTakesNoTouch) {
    for (Node* hidden : std::vector<Node*>{_image, _panel, _outer}) {
        // The second tap of each pass leaves a click in the record, which would spoil the empty
        // check for the next node.
        _recorder.clear();
        hidden->setVisible(false);
        tap(320, 250);
        EXPECT_TRUE(_recorder.seen.empty()) << "hidden: " << hidden->getClassName();
        hidden->setVisible(true);
        tap(320, 250);
        EXPECT_EQ(_recorder.count("click"), 1) << "shown again: " << hidden->getClassName();
    }
}

TEST_F(WidgetAncestryTest, AncestorWidgetTouchFlagDoesNotMatter) {
    _panel->setTouchEnabled(false);
    tap(320, 250);
    EXPECT_EQ(_recorder.count("click"), 1);
}

TEST_F(WidgetAncestryTest, ClippingAncestorHidesThePartOutsideIt) {
    // The image reaches past the panel's right edge at x = 400; the panel ends at 400 too,
    // so shrink the panel to end at x = 350.
    _panel->setContentSize(Size(250, 300));
    // x = 375 is inside the image (300..400) but beyond the panel's new edge at 100 + 250 = 350.
    // The same tap counts before clipping is on and not after, so the flag and not the panel's
    // size cuts the hit area.
    tap(375, 250);
    EXPECT_EQ(_recorder.count("click"), 1) << "without clipping the whole image counts";

    _recorder.clear();
    _panel->setClippingEnabled(true);
    tap(375, 250);
    EXPECT_TRUE(_recorder.seen.empty()) << "clipped away";
    tap(320, 250);
    EXPECT_EQ(_recorder.count("click"), 1) << "inside the clip";
}

TEST_F(WidgetAncestryTest, ClippingNodeAncestorCountsToo) {
    // The clip ends at x = 330, inside the image: a tap at 350 is cut off, one at 320 still lands.
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 330, 1136));
    _outer->removeChild(_panel, false);
    clip->addChild(_panel);
    _outer->addChild(clip);
    tap(350, 250);
    EXPECT_TRUE(_recorder.seen.empty());
    tap(320, 250);
    EXPECT_EQ(_recorder.count("click"), 1);
}

TEST_F(WidgetAncestryTest, ScaledAncestorMovesTheHitArea) {
    _outer->setScale(0.5f);  // the image now covers (150..200, 100..150)
    tap(320, 250);
    EXPECT_TRUE(_recorder.seen.empty());
    tap(175, 125);
    EXPECT_EQ(_recorder.count("click"), 1);
}

TEST_F(WidgetAncestryTest, WidgetOutsideTheRunningSceneGetsNothing) {
    _outer->removeFromParentAndCleanup(false);
    _outer->retain();
    tap(320, 250);
    EXPECT_TRUE(_recorder.seen.empty());
    scene()->addChild(_outer);
    // The extra reference is given up only once the scene holds the node again.
    _outer->release();
    tap(320, 250);
    EXPECT_EQ(_recorder.count("click"), 1);
}

TEST_F(WidgetAncestryTest, WidgetsCascadeOpacityAndColourButPlainNodesDoNot) {
    _panel->setOpacity(128);
    _panel->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(_image->getDisplayedOpacity(), 128);
    EXPECT_EQ(_image->getDisplayedColor(), Color3B(255, 0, 0));
    EXPECT_EQ(_image->getImageRenderer()->getDisplayedOpacity(), 128);

    // If the plain node passed its 0 on, the panel would display 0 instead of 128.
    _outer->setOpacity(0);  // a plain node keeps its opacity to itself
    EXPECT_EQ(_panel->getDisplayedOpacity(), 128);
}

}  // namespace
