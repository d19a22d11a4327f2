#pragma once

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

#include "ScreenTestFixture.h"
#include "theme/HouseThemeLayer.h"
#include "theme/HouseThemeScene.h"
#include "theme/ThemeCell.h"
#include "theme/ThemeConfirmLayer.h"
#include "theme/ThemeContentLayer.h"
#include "theme/ThemeLayer.h"
#include "theme/ThemeScene.h"

// A device with the build's game tables and sheets (18 field themes, 10 house themes), no
// server answering, and helpers to open the theme screens and touch their banners.
class ThemeTest : public ScreenTestFixture {
protected:
    // Comes to 0.32 s. waitForSlide() adds 0.05 s so that the slide is over when it returns.
    static constexpr float SLIDE_SECONDS = 640.0f / 2000.0f;

    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        closeContentServer();
        loadIntroAssets();
    }

    ThemeLayer* openFieldThemes() {
        ThemeScene* scene = openScreen<ThemeScene>(ThemeScene::createScene());
        return scene ? scene->getThemeLayer() : nullptr;
    }

    HouseThemeLayer* openHouseThemes() {
        HouseThemeScene* scene = openScreen<HouseThemeScene>(HouseThemeScene::createScene());
        return scene ? scene->getHouseThemeLayer() : nullptr;
    }

    // Gives null during a slide even though cells are on the screen, because the layer then has no
    // current content.
    static ThemeCell* cell(ThemeLayer* layer, int slot) {
        ThemeContentLayer* content = layer ? layer->getCurrentContent() : nullptr;
        return content ? content->getCell(slot) : nullptr;
    }

    static engine::ui::Button* banner(ThemeLayer* layer, int slot) {
        ThemeCell* shown = cell(layer, slot);
        return shown ? shown->getChildByName<engine::ui::Button*>(ThemeCell::BANNER_BUTTON)
                     : nullptr;
    }

    static std::string bannerImage(ThemeLayer* layer, int slot) {
        engine::ui::Button* button = banner(layer, slot);
        return button ? button->getNormalFile() : "<none>";
    }

    static bool markerShown(ThemeLayer* layer, int slot) {
        ThemeCell* shown = cell(layer, slot);
        // False stands for a hidden marker and for a missing cell alike, so EXPECT_FALSE on this
        // does not prove that the cell exists.
        return shown && isShown(shown->getChildByName(ThemeCell::MARKER_SPRITE));
    }

    static ThemeConfirmLayer* dialog(ThemeLayer* layer) {
        return childOf<ThemeConfirmLayer>(layer);
    }

    static void tapBanner(ThemeLayer* layer, int slot) { tap(banner(layer, slot)); }

    static void waitForSlide() { runSeconds(SLIDE_SECONDS + 0.05f); }
};
