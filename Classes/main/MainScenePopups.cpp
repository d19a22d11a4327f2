// The garden's side of its tools: the seed, food and watering pop-ups, planting, feeding and

#include "common/Popup.h"
// the friendship result.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/settings/SettingsStore.h"

#include "Config/Config.h"
#include "common/Display.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/GoogleAnalyticsTracker.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"
#include "main/FoodPopLayer.h"
#include "main/FriendEatingLayer.h"
#include "main/MainScene.h"
#include "main/SeedPopLayer.h"
#include "main/WateringCanLayer.h"

namespace {

// Above the plots, below the header.
constexpr int WATERING_CAN_Z_ORDER = 2;
constexpr float TOOL_POPUP_ADJUSTMENT = 8;
constexpr float FRIEND_EATING_DELAY = 0.2f;

}  // namespace

void MainScene::openSeedPop() {
    if (getChildByName(LAYER_NAME_SEED_POP))
        return;
    SeedPopLayer* popup = SeedPopLayer::load();
    if (!popup)
        return;
    popup->setName(LAYER_NAME_SEED_POP);
    showPopup(this, popup);
    popup->setSelectCallback([this](int seedId) { onSeedSelected(seedId); });
    popup->setCloseCallback([this]() { onSeedLayerClosed(); });
    Display::adjustPosition(popup, false, TOOL_POPUP_ADJUSTMENT);
    if (fieldLayer)
        fieldLayer->setMode(FIELD_MODE_PLANT);
}

void MainScene::closeSeedPop() {
    engine::Node* popup = getChildByName(LAYER_NAME_SEED_POP);
    if (!popup)
        return;
    popup->removeFromParent();
    onSeedLayerClosed();
}

void MainScene::onSeedSelected(int seedId) {
    selectedSeedId = seedId;
    selectedSeedCount = kz::UserData::getInstance()->getItemNumber(seedId);
}

void MainScene::onSeedLayerClosed() {
    selectedSeedId = 0;
    if (fieldLayer)
        fieldLayer->setMode(FIELD_MODE_NORMAL);
}

void MainScene::onSeedPlanted(FieldSprite* plot) {
    if (!plot || selectedSeedCount <= 0 || plot->getSeedId() > 0)
        return;
    // The planted plot and the seed it used up are one commit.
    engine::SettingsStore::Batch planting;
    if (!plot->plant(selectedSeedId))
        return;
    selectedSeedCount -= 1;
    kz::Audio::getInstance()->playEffect("tane_ue.mp3");
    kz::UserData::getInstance()->addItemNumber(selectedSeedId, -1);
    updateSeedPop();
}

void MainScene::updateSeedPop() {
    if (auto* popup = getChildByName<SeedPopLayer*>(LAYER_NAME_SEED_POP))
        popup->updateItem(selectedSeedId);
}

void MainScene::openFoodPop() {
    if (getChildByName(LAYER_NAME_FOOD_POP))
        return;
    FoodPopLayer* popup = FoodPopLayer::load();
    if (!popup)
        return;
    popup->setName(LAYER_NAME_FOOD_POP);
    showPopup(this, popup);
    popup->setSelectCallback([this](int foodId) { onFoodSelected(foodId); });
    popup->setCloseCallback([this]() { onFoodLayerClosed(); });
    Display::adjustPosition(popup, false, TOOL_POPUP_ADJUSTMENT);
    if (fieldLayer)
        fieldLayer->setMode(FIELD_MODE_FOOD);
}

void MainScene::closeFoodPop() {
    engine::Node* popup = getChildByName(LAYER_NAME_FOOD_POP);
    if (!popup)
        return;
    popup->removeFromParent();
    onFoodLayerClosed();
}

void MainScene::onFoodLayerClosed() {
    if (fieldLayer)
        fieldLayer->setMode(FIELD_MODE_NORMAL);
}

void MainScene::onFoodSelected(int foodId) {
    FieldSprite* plot = fieldLayer ? fieldLayer->getHighLightField() : nullptr;
    if (!plot || plot->isFriendEating())
        return;
    kz::UserData* user = kz::UserData::getInstance();
    if (foodId >= 1 && user->getItemNumber(foodId) < 1)
        return;
    if (foodId >= 1)
        user->addItemNumber(foodId, -1);
    if (auto* popup = getChildByName<FoodPopLayer*>(LAYER_NAME_FOOD_POP)) {
        popup->updateItem(foodId);
        popup->delayClose();
    }
    if (foodId < 1) {
        // Sent away without food: the friend shows again and leaves.
        plot->setFriendEating(true);
        plot->onFoodAte(foodId);
        return;
    }
    FriendEatingLayer* eating = FriendEatingLayer::create();
    if (!eating)
        return;
    eating->setCloseCallback([this](int friendId, bool becameFriend) {
        onFriendEatingLayerClose(friendId, becameFriend);
    });
    showPopup(this, eating);
    eating->runAction(engine::Sequence::create(
        engine::DelayTime::create(FRIEND_EATING_DELAY),
        engine::CallFunc::create([eating, plot, foodId]() { eating->showFriend(plot, foodId); }),
        nullptr));
}

void MainScene::showFoods() {
    closeSeedPop();
    closeWateringCan();
    openFoodPop();
}

void MainScene::openWateringCan() {
    if (getChildByName(LAYER_NAME_WATERING_CAN))
        return;
    WateringCanLayer* can = WateringCanLayer::create();
    if (!can)
        return;
    can->setName(LAYER_NAME_WATERING_CAN);
    can->setDropCallback([this](const engine::Vec2& point) {
        if (fieldLayer)
            fieldLayer->onWaterDropped(point);
    });
    addChild(can, WATERING_CAN_Z_ORDER);
    if (fieldLayer) {
        fieldLayer->setMode(FIELD_MODE_WATER);
        fieldLayer->onWateringBegan();
    }
}

void MainScene::closeWateringCan() {
    engine::Node* can = getChildByName(LAYER_NAME_WATERING_CAN);
    if (!can)
        return;
    can->removeFromParent();
    if (fieldLayer) {
        fieldLayer->onWateringEnded();
        fieldLayer->setMode(FIELD_MODE_NORMAL);
    }
}

void MainScene::onFriendEatingLayerClose(int friendId, bool becameFriend) {
    if (!becameFriend)
        return;
    engine::ValueMap theme = kz::GameData::getInstance()->getThemeDataForFriend(friendId);
    if (theme.empty())
        return;
    kz::UserData* user = kz::UserData::getInstance();
    // Announced once: at the count the theme asks for, not after.
    if (user->getFriendNumber(friendId) == KZMapAt(theme, "need_number").asInt())
        showAlert(Localization::getNewTheme(KZMapAt(theme, "name").asString()));
    char action[32];
    std::snprintf(action, sizeof action, "GOT_FRIEND_%d", friendId);
    kz::GoogleAnalyticsTracker::sendEvent("Friend", action, user->getUserId());
}
