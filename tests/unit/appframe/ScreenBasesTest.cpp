/*
 * Tests the base classes that screens build on: how long a layer hears lifecycle events, how a
 * popup closes and stacks its alerts, how a blocking layer takes touches, and how positions are
 * adjusted. Two small layer classes count events, one in its own fields and one in a tally owned
 * by the test, which can still be read after the layer is destroyed. Delays are checked by running
 * frames to just before and just after the expected moment.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/draw/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"

#include "AppFrameFixture.h"
#include "common/AlertLayer.h"
#include "common/Display.h"
#include "common/KZLayer.h"
#include "common/TouchLayer.h"
#include "kz/BaseLayer.h"

namespace {

class ScreenBasesTest : public AppFrameTest {};

// Counts the lifecycle events it hears.
class ListeningLayer : public kz::BaseLayer {
public:
    // After autorelease the pool holds the only reference, so a caller that wants the layer beyond
    // the current frame has to add it to a parent or keep it in a RefPtr.
    static ListeningLayer* create() {
        auto* layer = new ListeningLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onEnterBackground(engine::EventCustom*) override { ++backgrounds; }
    void onEnterForeground(engine::EventCustom*) override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// Sends one background and then one foreground event, so a listening layer gains one on each
// counter per call.
void sendLifecycleEvents() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent(engine::lifecycle::EVENT_COME_TO_BACKGROUND);
    events->dispatchCustomEvent(engine::lifecycle::EVENT_COME_TO_FOREGROUND);
}

TEST_F(ScreenBasesTest, ABaseLayerHearsTheLifecycleFromInitUntilItIsLeft) {
    engine::Scene* scene = runScene();
    // The reference keeps the layer alive without a parent, both before addChild and after
    // removeFromParent, so its counters stay readable.
    engine::RefPtr<ListeningLayer> layer(ListeningLayer::create());
    // Heard before it is in any tree: the listeners come with initialisation.
    sendLifecycleEvents();
    EXPECT_EQ(layer->backgrounds, 1);
    scene->addChild(layer.get());
    sendLifecycleEvents();
    EXPECT_EQ(layer->foregrounds, 2);
    layer->removeFromParent();
    sendLifecycleEvents();
    // The third round changed neither counter: leaving the tree ended the listening although the
    // object still exists.
    EXPECT_EQ(layer->backgrounds, 2);
    EXPECT_EQ(layer->foregrounds, 2);
}

// Counts into a tally that outlives it.
class TallyingLayer : public kz::BaseLayer {
public:
    struct Tally {
        int heard = 0;
        bool destroyed = false;
    };
    static TallyingLayer* create(Tally* tally) {
        auto* layer = new TallyingLayer(tally);
        layer->init();
        layer->autorelease();
        return layer;
    }
    ~TallyingLayer() override { _tally->destroyed = true; }
    void onEnterBackground(engine::EventCustom*) override { ++_tally->heard; }
    void onEnterForeground(engine::EventCustom*) override { ++_tally->heard; }

private:
    explicit TallyingLayer(Tally* tally) : _tally(tally) {}
    // Not owned. It must outlive the layer, whose destructor sets a flag in it.
    Tally* _tally;
};

TEST_F(ScreenBasesTest, ABaseLayerDestroyedUnenteredLeavesNoListenerBehind) {
    TallyingLayer::Tally tally;
    {
        // The inner block limits the life of this reference, so the layer can die before the test
        // ends.
        engine::RefPtr<TallyingLayer> layer(TallyingLayer::create(&tally));
        // A frame empties the autorelease pool, which leaves the RefPtr as the last holder.
        runFrames(1);
        sendLifecycleEvents();
        ASSERT_EQ(tally.heard, 2);
    }
    runFrames(1);
    // The check after it would prove nothing if the layer were still alive.
    ASSERT_TRUE(tally.destroyed);
    // A listener left behind would still be asked, and call into the destroyed layer.
    sendLifecycleEvents();
    EXPECT_EQ(tally.heard, 2);
}

TEST_F(ScreenBasesTest, DelayCloseTwiceRemovesTheLayerOnceAfterATenthOfASecond) {
    engine::Scene* scene = runScene();
    KZLayer* popup = KZLayer::create();
    scene->addChild(popup, 6);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    popup->delayClose();
    // The wait of 0.1 seconds is six frames, so the second call arrives halfway through it.
    runFrames(3);
    popup->delayClose();
    // The second call added no further action beside the first.
    EXPECT_EQ(popup->getNumberOfRunningActions(), 1u);
    runFrames(2);
    // Five frames, about 0.083 seconds, have passed since the first call: not yet due.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    runFrames(3);
    // Now eight have passed, beyond the six needed. Had the second call restarted the wait, it
    // would run until the ninth frame and the popup would still be here.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Gives a second removal, if there were one, time to show itself.
    runFrames(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ScreenBasesTest, TheSecondAlertOfAPopupHasATransparentBackdrop) {
    engine::Scene* scene = runScene();
    KZLayer* popup = KZLayer::create();
    scene->addChild(popup, 6);
    popup->showAlert("第一条", false);
    popup->showAlert("第二条", false);

    std::vector<AlertLayer*> alerts;
    // Alerts are added beside the popup, not inside it, so they are looked for among the scene's
    // children; the cast skips the popup itself.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* alert = dynamic_cast<AlertLayer*>(child)) {
            EXPECT_EQ(alert->getName(), KZLayer::ALERT_NAME);
            EXPECT_EQ(alert->getLocalZOrder(), 6);
            alerts.push_back(alert);
        }
    }
    ASSERT_EQ(alerts.size(), 2u);
    auto message = [](AlertLayer* alert) {
        return alert->getChildByName("Popup")->getChildByName<engine::Label*>("MessageText");
    };
    ASSERT_NE(message(alerts[0]), nullptr);
    EXPECT_EQ(message(alerts[0])->getString(), "第一条");
    EXPECT_EQ(message(alerts[1])->getString(), "第二条");
    EXPECT_EQ(alerts[0]->getChildByName("Panel")->getOpacity(), 255);
    // Opacity runs from 0 to 255: the first backdrop is drawn in full, the second not at all, so
    // the two do not add up on screen.
    EXPECT_EQ(alerts[1]->getChildByName("Panel")->getOpacity(), 0);
    // Transparent, the second backdrop still keeps touches from what lies below.
    auto* panel = dynamic_cast<engine::ui::Layout*>(alerts[1]->getChildByName("Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isTouchEnabled());
}

TEST_F(ScreenBasesTest, ATouchLayerTakesEveryTouchFromWhatLiesBelow) {
    engine::Scene* scene = runScene();
    int taps = 0;
    engine::MenuItem* item = engine::MenuItem::create([&taps](engine::Ref*) { ++taps; });
    item->setContentSize(engine::Size(200, 200));
    item->setPosition(engine::Vec2(320, 568));
    engine::Menu* menu = engine::Menu::createWithArray({item});
    // With the menu at the origin, the item's position is also its position in the scene, where
    // the taps are aimed.
    menu->setPosition(engine::Vec2::ZERO);
    scene->addChild(menu);
    tapAt(engine::Vec2(320, 568));
    // Shows that the item reacts at all, without which the unchanged count under the blocker would
    // mean nothing.
    ASSERT_EQ(taps, 1);

    TouchLayer* blocker = TouchLayer::create();
    scene->addChild(blocker, 6);
    tapAt(engine::Vec2(320, 568));
    tapAt(engine::Vec2(10, 10));
    EXPECT_EQ(taps, 1);
    blocker->removeFromParent();
    tapAt(engine::Vec2(320, 568));
    // The item works again once the blocker is gone, so the blocker alone had held the tap back.
    EXPECT_EQ(taps, 2);
}

TEST_F(ScreenBasesTest, DisplayCentresOnTheVisibleAreaAndMovesNothingHere) {
    // Sets the size the centre is derived from: half of 640 by 1136 is (320, 568).
    director()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(Display::getCenter(), engine::Vec2(320, 568));
    EXPECT_FALSE(Display::isiOS3p5Inch());
    engine::Node* node = engine::Node::create();
    node->setPosition(engine::Vec2(10, 20));
    Display::adjustPosition(node, true, 0);
    // Tried with both values of the flag and with a zero and a nonzero offset; on a display of
    // this shape the node keeps its place.
    Display::adjustPosition(node, false, 180);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 20));
}

}  // namespace
