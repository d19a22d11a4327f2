#pragma once

#include <functional>
#include <string>

#include "engine/documents/DocumentLoader.h"

#include "menu/MenuBaseLayer.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine

class HouseLayer;

// The house: a wide room in a sideways scroll view where the harvested cats live, a food
// bowl dragged from the footer onto a cat to feed it, camera mode with a whole-room
// picture, and header buttons to the garden, the menu and the house themes.
class HouseScene : public MenuBaseLayer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "house/HouseScene.csb";
    static constexpr const char* HEADER_NODE = "HeaderNode";
    static constexpr const char* FOOTER_NODE = "FooterNode";
    static constexpr const char* SCROLL_VIEW = "ScrollView";
    static constexpr const char* SMALL_BUTTON = "SmallButton";
    static constexpr const char* LARGE_BUTTON = "LargeButton";
    static constexpr const char* THEME_BUTTON = "ThemeButton";
    static constexpr const char* FOOD_BUTTON = "onFoodTouch";
    static constexpr const char* ROOM_NAME = "HouseLayer";
    static constexpr const char* BOWL_IMAGE = "house/gohan.png";
    static constexpr const char* BOWL_NAME = "FoodBowl";
    static constexpr const char* VIDEO_BUTTON_IMAGE = "Zeb/movebtn02.png";
    static constexpr const char* VIDEO_MENU_NAME = "ZebMenu";
    static constexpr int VIDEO_PROMPT_TEXT_SIZE = 28;
    static constexpr float VIDEO_BUTTON_X = 55;
    static constexpr float VIDEO_BUTTON_HEIGHT_SHARE = 0.85f;
    static constexpr int BOWL_Z_ORDER = 1;
    // The bowl is held up and to the left of the finger, so the finger does not hide it.
    static constexpr float BOWL_OFFSET_X = -80;
    static constexpr float BOWL_OFFSET_Y = 80;
    // The whole-room picture waits until the view has kept still this many frames.
    static constexpr int SCROLL_SETTLE_FRAMES = 3;
    static constexpr const char* LARGE_CAPTURE_FORMAT = "cats_house_%ld.png";
    static constexpr const char* ANALYTICS_SCREEN = "HOUSE";

    // The house's own sheets: the cats' eating frames and the kittens.
    static constexpr const char* CATS_SHEET = "house/house_cats";
    static constexpr const char* KITTIES_SHEET = "house/kitties";

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(HouseScene)
    // Loads the house's sheets into the frame cache (once).
    static void loadSpriteSheets();
    // Starts decoding the house's pictures on worker threads, so that entering the house
    // only takes them.
    static void preloadPictures();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    std::function<void(engine::Ref*)> onLocateClickCallback(const std::string& name) override;
    std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& name) override;

    using MenuBaseLayer::showMenu;
    void showMenu(engine::Ref* sender);
    void showFields(engine::Ref* sender);
    void onThemeClick(engine::Ref* sender);
    void takePhotoS(engine::Ref* sender);
    // The whole-room picture; refused while a capture runs or the view is scrolling.
    void takePhotoL(engine::Ref* sender);
    void onFoodTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onScrolling(engine::Ref* sender, int type);
    // Opens the rewarded-video prompt of the feeding boost.
    void showFeedingBoostPrompt(engine::Ref* sender);

    void readyToTakePhoto() override;
    void takePhoto() override;
    void afterCaptured(bool success, const std::string& path) override;
    void cancelTakingPhoto(engine::Ref* sender) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onEnterBackground(engine::EventCustom* event) override;
    void onEnterForeground(engine::EventCustom* event) override;

    void setCameraButtonVisible(bool visible);
    void setThemeButtonVisible(bool visible);

    bool isCameraMode() const { return _cameraMode; }
    bool isScrolling() const { return _scrolling; }
    int getScrollSettleFrames() const { return _scrollSettleFrames; }
    HouseLayer* getHouseLayer() const { return _houseLayer; }
    engine::Sprite* getFoodBowl() const { return _foodBowl; }
    engine::ui::ScrollView* getScrollView() const;

protected:
    HouseScene() = default;

private:
    engine::Node* getHeaderChild(const std::string& name) const;
    void setFooterVisible(bool visible);
    void setScrollTouchEnabled(bool enabled);
    void loadRoom();
    void addVideoButton();
    // The point the bowl rests at and starts from: the food button's place.
    engine::Vec2 foodButtonPosition(engine::Ref* sender) const;
    void renderLargeCapture();

    bool _cameraMode = false;
    bool _scrolling = false;
    int _scrollSettleFrames = 0;
    HouseLayer* _houseLayer = nullptr;
    engine::Sprite* _foodBowl = nullptr;
};
