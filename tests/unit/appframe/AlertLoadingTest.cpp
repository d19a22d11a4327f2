/*
 * Drives the two overlays a screen can carry, the alert and the loading layer, through a running
 * scene and checks what the player sees and can touch. Each test adds the overlay to the scene,
 * moves time on with runFrames or input with tapAt where it needs them, and reads the outcome back
 * from the node tree, since an overlay that has ended leaves its parent.
 */
#include <gtest/gtest.h>

#include "engine/draw/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"

#include "AppFrameFixture.h"
#include "common/AlertLayer.h"
#include "common/LoadingLayer.h"

namespace {

class AlertLoadingTest : public AppFrameTest {};

TEST_F(AlertLoadingTest, EnteringTheAlertPutsALabelInPlaceOfTheMessageText) {
    engine::Scene* scene = runScene();
    AlertLayer* alert = AlertLayer::load();
    ASSERT_NE(alert, nullptr);
    engine::Node* popup = alert->getChildByName("Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->getChildByName<engine::ui::Text*>("MessageText"), nullptr);

    // Entering the running scene triggers the swap, so the Text found above must not be relied on
    // after this line; the same name has to be looked up again, now as a Label.
    scene->addChild(alert, 6);
    auto* label = popup->getChildByName<engine::Label*>("MessageText");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getLineHeight(), AlertLayer::MESSAGE_LINE_HEIGHT);
    alert->showMessage("已完成。", false);
    EXPECT_EQ(label->getString(), "已完成。");
    EXPECT_EQ(alert->getChildByName("Panel")->getOpacity(), 255);
}

TEST_F(AlertLoadingTest, CloseRunsOnceThenTheAlertGoesAfterATenthOfASecond) {
    engine::Scene* scene = runScene();
    AlertLayer* alert = AlertLayer::load();
    ASSERT_NE(alert, nullptr);
    int closed = 0;
    alert->setCloseCallback([&closed] { ++closed; });
    scene->addChild(alert, 6);
    alert->showMessage("一条消息", false);

    // The player presses the document's close button twice.
    auto* button = alert->getChildByName("Popup")->getChildByName<engine::ui::Button*>("close");
    ASSERT_NE(button, nullptr);
    engine::Vec2 centre = button->convertToWorldSpace(
        engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    tapAt(centre);
    // The alert is still in the scene for this second tap, as the parent check below shows, so one
    // call and one sound mean that the alert itself ignores a repeated close.
    tapAt(centre);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(audio()->getEffectNames(), std::vector<std::string>{"return.mp3"});
    EXPECT_EQ(alert->getParent(), scene);
    runFrames(6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

class LoadingLayerTest : public AppFrameTest {
protected:
    void SetUp() override {
        AppFrameTest::SetUp();
        loadIntroAssets();
    }
};

TEST_F(LoadingLayerTest, AnOverlayNobodyRemovesEndsAfterItsThreeHundredthRun) {
    engine::Scene* scene = runScene();
    LoadingLayer* loading = LoadingLayer::create();
    scene->addChild(loading, 10);
    engine::Sprite* sprite = nullptr;
    for (engine::Node* child : loading->getChildren()) {
        if (auto* s = dynamic_cast<engine::Sprite*>(child))
            sprite = s;
    }
    ASSERT_NE(sprite, nullptr) << "the loading frame is missing";
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(320, 568));

    // 300 runs of nine frames of 0.1 s: 270 s. Frames of 0.1 s keep the test short.
    runFrames(2690, 0.1f);
    // 2690 frames of 0.1 s are 269 s, one second short of the end; the 20 below reach 271 s, so
    // rounding in the summed steps cannot tip either check.
    EXPECT_EQ(loading->getParent(), scene);
    runFrames(20, 0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LoadingLayerTest, TheOverlayDimsTheScreenAndKeepsTouchesFromTheScreenBelow) {
    engine::Scene* scene = runScene();
    int taps = 0;
    engine::MenuItem* item = engine::MenuItem::create([&taps](engine::Ref*) { ++taps; });
    item->setContentSize(engine::Size(200, 200));
    item->setPosition(engine::Vec2(320, 300));
    engine::Menu* menu = engine::Menu::createWithArray({item});
    // With the menu at the origin, the item's own position is also its place on the screen, so the
    // tap below would hit it without the overlay.
    menu->setPosition(engine::Vec2::ZERO);
    scene->addChild(menu);
    LoadingLayer* loading = LoadingLayer::create();
    scene->addChild(loading, 10);

    tapAt(engine::Vec2(320, 300));
    EXPECT_EQ(taps, 0);
    auto* dim = dynamic_cast<engine::LayerColor*>(loading->getChildren().front());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 128);
    EXPECT_EQ(dim->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(dim->getContentSize(), engine::Size(640, 1136));
}

}  // namespace
