#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

class HouseCatSprite;
class HouseScene;

// The room inside the house's scroll view: the theme's background and twelve spot nodes
// ("Node1" to "Node12") where the house cats sit, each with its photo marker. It ticks the
// cats once a second and opens the kitten-birth pop-ups one after another.
class HouseLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DEFAULT_DOCUMENT = "house/HouseLayer.csb";
    static constexpr const char* THEME_DOCUMENT_FORMAT = "house/HouseExtraLayer%d.csb";
    static constexpr const char* DEFAULT_BACKGROUND = "house/house_bg0.png";
    static constexpr const char* BACKGROUND_SPRITE = "BGSprite";
    static constexpr const char* SPOT_NODE_FORMAT = "Node%d";
    static constexpr const char* CAT_NAME = "CAT";
    static constexpr const char* PHOTO_MARKER = "PhotoMarker";
    static constexpr const char* PHOTO_MARKER_IMAGE = "common/marker_shooting.png";
    static constexpr const char* BIRTH_LAYER_NAME = "KittyBornLayer";
    static constexpr int SPOT_COUNT = 12;
    static constexpr float TICK_SECONDS = 1.0f;

    ENGINE_CREATE_FUNC(HouseLayer)
    // The theme a room is drawn with: the theme itself, or 0 (the default room) for one
    // below 1 or without a record in the tables, as the garden falls back to its field.
    static int roomThemeId(int themeId);
    // The room document of a house theme (the default room as roomThemeId says).
    static std::string documentForTheme(int themeId);
    // Registers the reader and loads the theme's room; null when that fails.
    static HouseLayer* load(int themeId);
    // The file of the theme's background picture (a picture, or the texture of the theme's
    // frame list); the default room's for a theme without a record.
    static std::string themeTexture(int themeId);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void loadTheme();
    void loadCats();

    // The cat whose picture, standing on its spot, holds the world point; null for none.
    HouseCatSprite* getCat(const engine::Vec2& worldPoint) const;
    // Offers the bowl at the world point to the first cat (in spot order) under it.
    void giveFood(const engine::Vec2& worldPoint);
    void setPhotoMarkersVisible(bool visible);
    // Hides the markers of every cat but the focused one.
    void onCameraFocus(HouseCatSprite* cat);

    // A cat reached its need (0: the next cat whose birth is waiting).
    void onCatLevelUp(int catId);
    // The birth pop-up of the cat was closed.
    void onKittyBorn(int catId);

    void onEnterBackground();
    void onEnterForeground();

    engine::Node* getSpotNode(int spot) const;
    // The cat sitting on the spot (1 to 12), or null.
    HouseCatSprite* getCatAtSpot(int spot) const;
    HouseCatSprite* findCat(int catId) const;

    std::function<void(engine::Ref*)> onLocateClickCallback(const std::string& name) override;
    std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& name) override;
    std::function<void(engine::Ref*, int)> onLocateEventCallback(const std::string& name) override;

    void onClick(engine::Ref* sender);
    void onTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onEvent(engine::Ref* sender, int type);

protected:
    HouseLayer() = default;

private:
    void tick(float dt);
    void addCat(int catId, int spot);
    // The screen the room belongs to: room, inner container, scroll view, screen.
    HouseScene* findHouseScene() const;
};
