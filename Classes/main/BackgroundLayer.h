#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"

namespace engine {
class Animation;
class Node;
class Sprite;
}  // namespace engine

// The garden's backdrop behind the plots: the picture of the field theme the player chose
// and, for the seasonal themes, small endless animations over it. Every effect reschedules
// itself through actions and timers of its pieces, so all of them end with the layer.
class BackgroundLayer : public engine::Layer {
public:
    static constexpr const char* BACKGROUND_SPRITE = "BackgroundSprite";
    static constexpr const char* DEFAULT_PICTURE = "bg/bg0.png";

    // Themes with effects.
    static constexpr int THEME_SHOOTING_STAR = 32;
    static constexpr int THEME_CLOUDS_AND_FIGURE = 37;
    static constexpr int THEME_WALKING_CAT = 40;
    static constexpr int THEME_FANS = 43;
    static constexpr int THEME_ILLUMINATIONS = 49;
    static constexpr int THEME_PURE_LIGHT = 56;
    // Its frames come in two sheets of their own.
    static constexpr int THEME_PINK_BEAR = 64;

    // Piece names.
    static constexpr const char* STAR_SPRITE = "StarSprite";
    static constexpr const char* CLOUD_SPRITE_FORMAT = "CloudSprite%d";
    static constexpr const char* HAKU_SPRITE = "HakuSprite";
    static constexpr const char* CAT_SPRITE = "CatSprite";
    static constexpr const char* LIGHT_SPRITE_FORMAT = "LightSprite%d";
    static constexpr const char* FAN_SPRITE_FORMAT = "BgFanSprite%d";
    static constexpr const char* FANS_CAT_SPRITE = "BgFansCatSprite";
    static constexpr const char* ILLUMINATION_NODE = "IlluminationNode";
    static constexpr const char* ILLUMINATION_LIGHT_FORMAT = "Light%d";
    static constexpr const char* PURE_LIGHT_NODE = "PureLight";
    static constexpr const char* STORK_NODE = "Stork";

    // Documents.
    static constexpr const char* ILLUMINATION_DOCUMENT = "bg/IlluminationLayer.csb";
    static constexpr const char* PURE_LIGHT_DOCUMENT = "bg/PureLightLayer.csb";
    static constexpr const char* STORK_DOCUMENT = "bg/Stork.csb";

    static constexpr int MAX_CLOUDS = 3;
    static constexpr int MAX_PURE_LIGHT_CLOUDS = 2;
    static constexpr int LIGHT_SLOTS = 3;
    static constexpr int ILLUMINATION_LIGHTS = 14;
    static constexpr int STORK_FLIGHT_TAG = 1;

    ENGINE_CREATE_FUNC(BackgroundLayer)
    bool init() override;

    // Shows the theme in force and starts its effects; a changed theme shows the next time
    // the garden is entered.
    virtual void updateBackground();

    // The effects, in the order of the themes that use them.
    void showBgEffect1();
    void showClouds(engine::Node* parent, int maxClouds, const std::string& bigFrame,
                    const std::string& smallFrame);
    void showHukuAnimation();
    // The figure's animation of that index, built once; null when none of its frames exist.
    engine::Animation* getHakuAnimation(int index);
    void showManeki();
    void showLights();
    void showFansAndCats();
    void showIlluminations();
    void showPureLightTheme();
    void showStorkAnimation();
    void showPinkBearTheme();

    // The figure's next animation after `previous`: 4 and 5 lead on to their endings.
    static int nextHakuIndex(int previous);

    bool isFirstRun() const { return firstRun; }
    int getHakuIndex() const { return hakuIndex; }

protected:
    BackgroundLayer() = default;

    bool firstRun = true;
    int hakuIndex = 0;

private:
    engine::Sprite* backgroundSprite();
    static void loadThemeSheets(int themeId, const std::string& filename);
    void startEffects(int themeId);
    // Runs `effect` after `seconds`; a pending run under the same key is replaced, so an
    // effect started twice still runs once.
    void rescheduleEffect(const std::string& key, float seconds,
                          const std::function<void()>& effect);
    void launchLight(engine::Sprite* light, int slot);
};
