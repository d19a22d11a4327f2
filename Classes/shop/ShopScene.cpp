/*
 * Builds the shop screen by loading the shop document into a named child layer, and reports the
 * screen view once the entering transition has finished.
 */
#include "shop/ShopScene.h"

#include "engine/core/Scene.h"

#include "common/ScreenFlow.h"
#include "kz/GoogleAnalyticsTracker.h"
#include "shop/ShopLayer.h"
#include "shop/ShopLayerReader.h"

engine::Scene* ShopScene::createScene() {
    return ScreenFlow::sceneOf(ShopScene::create());
}

bool ShopScene::init() {
    if (!kz::DateLayer::init())
        return false;
    ShopLayer* content = ScreenFlow::load<ShopLayer, ShopLayerReader>(ShopLayer::DOCUMENT);
    // A failed load does not fail init(): the scene then exists without its ShopLayer child.
    if (!content)
        return true;
    content->setName(SHOP_LAYER_NAME);
    addChild(content);
    return true;
}

void ShopScene::onEnterTransitionDidFinish() {
    kz::DateLayer::onEnterTransitionDidFinish();
    kz::GoogleAnalyticsTracker::sendScreen(SCREEN_NAME);
}

ShopLayer* ShopScene::getShopLayer() const {
    return getChildByName<ShopLayer*>(SHOP_LAYER_NAME);
}
