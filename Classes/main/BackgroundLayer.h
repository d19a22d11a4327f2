#pragma once

#include <string>

#include "engine/Layer.h"

namespace engine {
class Sprite;
}

// The garden's backdrop behind the plots: the picture of the field theme the player chose.
class BackgroundLayer : public engine::Layer {
public:
    static constexpr const char* BACKGROUND_SPRITE = "BackgroundSprite";
    static constexpr const char* DEFAULT_PICTURE = "bg/bg0.png";
    // This theme's frames come in two sheets of their own.
    static constexpr int TWO_SHEET_THEME_ID = 64;

    static BackgroundLayer* create();

    // Shows the theme in force; a changed theme shows the next time the garden is entered.
    virtual void updateBackground();

protected:
    BackgroundLayer() = default;

private:
    engine::Sprite* backgroundSprite();
    static void loadThemeSheets(int themeId, const std::string& filename);
};
