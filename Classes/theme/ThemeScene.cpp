/*
 * Builds the theme scene around a ThemeLayer loaded from its document and added under a fixed
 * name, by which getThemeLayer() finds it again.
 */
#include "theme/ThemeScene.h"

#include "engine/core/Scene.h"

#include "common/ScreenFlow.h"
#include "theme/ThemeLayer.h"
#include "theme/ThemeLayerReader.h"

engine::Scene* ThemeScene::createScene() {
    return ScreenFlow::sceneOf(ThemeScene::create());
}

bool ThemeScene::init() {
    if (!kz::DateLayer::init())
        return false;
    ThemeLayer* content = ScreenFlow::load<ThemeLayer, ThemeLayerReader>(ThemeLayer::DOCUMENT);
    // A failed load still counts as success: the scene opens without its content.
    if (!content)
        return true;
    content->setName(THEME_LAYER_NAME);
    addChild(content);
    return true;
}

ThemeLayer* ThemeScene::getThemeLayer() const {
    return getChildByName<ThemeLayer*>(THEME_LAYER_NAME);
}
