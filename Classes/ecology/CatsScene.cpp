/*
 * Builds the encyclopedia's list scene by loading the CatsLayer document and adding it as a named
 * child; the screen view goes to analytics once the enter transition has finished.
 */
#include "ecology/CatsScene.h"

#include "engine/core/Scene.h"

#include "common/ScreenFlow.h"
#include "ecology/CatsLayer.h"
#include "ecology/CatsLayerReader.h"
#include "kz/GoogleAnalyticsTracker.h"

engine::Scene* CatsScene::createScene() {
    return ScreenFlow::sceneOf(CatsScene::create());
}

bool CatsScene::init() {
    if (!kz::DateLayer::init())
        return false;
    CatsLayer* content = ScreenFlow::load<CatsLayer, CatsLayerReader>(CatsLayer::DOCUMENT);
    // init still succeeds without the document, leaving the scene without its list.
    if (!content)
        return true;
    content->setName(CATS_LAYER_NAME);
    addChild(content);
    return true;
}

void CatsScene::onEnterTransitionDidFinish() {
    kz::DateLayer::onEnterTransitionDidFinish();
    kz::GoogleAnalyticsTracker::sendScreen(SCREEN_NAME);
}

CatsLayer* CatsScene::getCatsLayer() const {
    return getChildByName<CatsLayer*>(CATS_LAYER_NAME);
}
