#pragma once

#include <string>

#include "engine/core/EventListener.h"
#include "engine/ui/Widget.h"

#include "menu/MenuBaseLayer.h"

namespace engine {
class Scene;
}

class BackgroundLayer;
class FieldLayer;
class FieldSprite;
class FishSprite;
class HeaderLayer;

// Node names of the garden's pop-ups.
extern const char* const LAYER_NAME_SEED_POP;
extern const char* const LAYER_NAME_FOOD_POP;
extern const char* const LAYER_NAME_WATERING_CAN;
extern const char* const LAYER_NAME_DETAIL_POP;
extern const char* const LAYER_NAME_LOGIN_BONUS;

// The garden: eight plots over the background, the header with the balances, the footer
// with the tools, and the pop-ups opened over them. Every touch that no widget takes goes to
// the plots, or to camera mode while it runs.
class MainScene : public MenuBaseLayer {
public:
    static constexpr int ROOT_Z_ORDER = 0;
    static constexpr int FIELD_Z_ORDER = 1;
    static constexpr int FISH_Z_ORDER = 1;
    static constexpr int HEADER_Z_ORDER = 3;
    static constexpr int FOOTER_Z_ORDER = 4;
    static constexpr float FIELD_ADJUSTMENT = 180;
    static constexpr int VIDEO_GOLD_REWARD = 10;
    static constexpr int HARVEST_GOLD = 5;
    static constexpr float HEADER_RELOAD_DELAY = 0.2f;
    static constexpr float FISH_SPEED = 1000;
    static constexpr float FISH_TARGET_RISE = 20;
    static constexpr int FAN_EVENT_CAT_ID = 28;
    static constexpr int TEXT_RESTORE_DONE = 59;
    static constexpr int TEXT_RESTORE_CANCELLED = 60;
    static constexpr const char* VIDEO_GOLD_EVENT = "ADMove01";
    static constexpr int VIDEO_GOLD_MESSAGE_SIZE = 34;
    static constexpr int VIDEO_FOOD_MESSAGE_SIZE = 28;
    static constexpr const char* VIDEO_MENU_NAME = "ZebMenu";
    static constexpr const char* VIDEO_FOOD_BUTTON_IMAGE = "Zeb/movebtn01.png";
    static constexpr const char* CXX_BUTTON_IMAGE = "Zeb/cxx.png";
    static constexpr const char* CXX_COMMAND = "CXX";

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(MainScene)

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void onEnterBackground(engine::EventCustom* event) override;
    void onEnterForeground(engine::EventCustom* event) override;

    void readyToTakePhoto() override;
    void takePhoto() override;
    void afterCaptured(bool success, const std::string& path) override;
    void cancelTakingPhoto(engine::Ref* sender) override;

    void onFirstFieldHelpDone() override;
    void onReviewGot() override;

    // Widget handlers; the touch ones act on the ended kind only.
    using MenuBaseLayer::showMenu;
    void chargeGold(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showMenu(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onPlant(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onWater(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showHouse(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showNews(engine::Ref* sender);
    // The distribution's own video buttons: a food for a video, and the host's "CXX" page.
    void showFoodVideoPrompt(engine::Ref* sender);
    void callCxx(engine::Ref* sender);

    // What a touch means for the plot under it (null: nothing).
    void onFieldTouchBegan(FieldSprite* plot);
    void onFieldTouchMoved(FieldSprite* plot);
    void onFieldTouchEnded(FieldSprite* plot);
    using CameraLayer::onCameraFocus;
    void onCameraFocus(FieldSprite* plot);

    // Pop-ups of the garden's tools.
    void openSeedPop();
    void closeSeedPop();
    void onSeedSelected(int seedId);
    void onSeedLayerClosed();
    void onSeedPlanted(FieldSprite* plot);
    void updateSeedPop();
    void openFoodPop();
    void closeFoodPop();
    void onFoodLayerClosed();
    void onFoodSelected(int foodId);
    void showFoods();
    void openWateringCan();
    void closeWateringCan();
    void onFriendEatingLayerClose(int friendId, bool becameFriend);

    // The harvest: pays the cat, resets the stored plot and flies the fish to the header.
    void onCatCroppingBegan(FieldSprite* plot, int catId);
    void showFishAnimation(FishSprite* fish);
    void onCatCropped(int plotIndex, int catId);

    void onLoginBonusGot(int kind);
    void checkLoginBonus();
    void showDataTranferring();
    // The seasonal event item; its event is over, so it stays hidden and still.
    void updateEventItem(bool play);
    // The gold video was watched to its end.
    void ZebAD01(engine::EventCustom* event);

    // Silver fish of a harvest, and how far each one makes the header climb.
    static int silverFishCount(int silver);
    static int silverFishAmount(int silver);

    engine::Node* getRootNode() const { return rootNode; }
    BackgroundLayer* getBackgroundLayer() const { return backgroundLayer; }
    FieldLayer* getFieldLayer() const { return fieldLayer; }
    HeaderLayer* getHeaderLayer() const { return headerLayer; }
    engine::Node* getFooterNode() const { return footerNode; }
    int getSelectedSeedId() const { return selectedSeedId; }
    int getSelectedSeedCount() const { return selectedSeedCount; }

protected:
    MainScene() = default;

    engine::Node* rootNode = nullptr;
    BackgroundLayer* backgroundLayer = nullptr;
    HeaderLayer* headerLayer = nullptr;
    engine::Node* footerNode = nullptr;
    engine::EventListenerCustom* dateListener = nullptr;
    FieldLayer* fieldLayer = nullptr;
    int selectedSeedId = 0;
    int selectedSeedCount = 0;

private:
    void loadHeader();
    void loadFooter();
    void bindButtons();
    void bindNewsButton();
    void addVideoButtons();
    void showRestoreResult();
    // A fish at the plot's world position, moved a little at random, faded out.
    FishSprite* createFish(FieldSprite* plot, bool gold, int amount);
    bool isPhotoMode() const;
    void playCatVoice();
    // Back to the normal mode when a cropping stroke was running; true if one was.
    bool endCropStroke();
    void openFieldDetail(FieldSprite* plot);
};
