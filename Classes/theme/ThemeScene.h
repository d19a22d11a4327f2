#pragma once

#include "kz/DateLayer.h"

namespace engine {
class Scene;
}

class ThemeLayer;

// The field theme screen: holds "theme/ThemeScene.csb", whose root is the ThemeLayer.
class ThemeScene : public kz::DateLayer {
public:
    static constexpr const char* THEME_LAYER_NAME = "ThemeLayer";

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ThemeScene)

    bool init() override;

    ThemeLayer* getThemeLayer() const;

protected:
    ThemeScene() = default;
};
