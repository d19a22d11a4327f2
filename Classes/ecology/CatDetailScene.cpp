/*
 * Builds the scene of one cat's page: init registers the kitten sprite sheet, loads the detail
 * document through its reader and adds the resulting layer under a fixed name, by which
 * getDetailLayer finds it.
 */
#include "ecology/CatDetailScene.h"

#include "engine/core/Scene.h"
#include "engine/frames/SpriteFrameCache.h"

#include "common/ScreenFlow.h"
#include "ecology/CatDetailLayer.h"
#include "ecology/CatDetailLayerReader.h"

engine::Scene* CatDetailScene::createScene() {
    return ScreenFlow::sceneOf(CatDetailScene::create());
}

bool CatDetailScene::init() {
    if (!kz::DateLayer::init())
        return false;
    const std::string sheet = KITTIES_SHEET;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesDecodedOnUse(sheet + ".plist",
                                                                         sheet + ".pvr.ccz");
    CatDetailLayer* content =
        ScreenFlow::load<CatDetailLayer, CatDetailLayerReader>(CatDetailLayer::DOCUMENT);
    // A document that fails to load leaves the scene without its page, yet init still succeeds.
    if (!content)
        return true;
    content->setName(DETAIL_LAYER_NAME);
    addChild(content);
    return true;
}

CatDetailLayer* CatDetailScene::getDetailLayer() const {
    return getChildByName<CatDetailLayer*>(DETAIL_LAYER_NAME);
}
