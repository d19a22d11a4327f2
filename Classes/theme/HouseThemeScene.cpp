/*
 * Lays the house theme document over the base theme scene when the scene is entered, not when it
 * is created.
 */
#include "theme/HouseThemeScene.h"

#include "engine/core/Scene.h"

#include "common/ScreenFlow.h"
#include "theme/HouseThemeLayer.h"
#include "theme/HouseThemeLayerReader.h"

engine::Scene* HouseThemeScene::createScene() {
    return ScreenFlow::sceneOf(HouseThemeScene::create());
}

void HouseThemeScene::onEnter() {
    ThemeScene::onEnter();
    // A second entry keeps the layer it has.
    if (getHouseThemeLayer())
        return;
    HouseThemeLayer* content =
        ScreenFlow::load<HouseThemeLayer, HouseThemeLayerReader>(HouseThemeLayer::DOCUMENT);
    if (!content)
        return;
    // getHouseThemeLayer() searches by this name; without it a second entry would load another
    // layer.
    content->setName(HOUSE_THEME_LAYER_NAME);
    addChild(content);
}

HouseThemeLayer* HouseThemeScene::getHouseThemeLayer() const {
    return getChildByName<HouseThemeLayer*>(HOUSE_THEME_LAYER_NAME);
}
