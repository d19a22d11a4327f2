#pragma once

#include "theme/ThemeScene.h"

class HouseThemeLayer;

// The house theme screen: the field theme screen's document with, over it, the house one
// ("theme/HouseThemeScene.csb"), whose root is the HouseThemeLayer.
class HouseThemeScene : public ThemeScene {
public:
    static constexpr const char* HOUSE_THEME_LAYER_NAME = "HouseThemeLayer";

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(HouseThemeScene)

    void onEnter() override;

    HouseThemeLayer* getHouseThemeLayer() const;

protected:
    HouseThemeScene() = default;
};
