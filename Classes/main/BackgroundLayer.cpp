#include "main/BackgroundLayer.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include "Config/Config.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

BackgroundLayer* BackgroundLayer::create() {
    BackgroundLayer* layer = new BackgroundLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void BackgroundLayer::updateBackground() {
    engine::Sprite* sprite = backgroundSprite();
    const int themeId = kz::UserData::getInstance()->getThemeId();
    engine::ValueMap theme =
        themeId == 0 ? engine::ValueMap() : kz::GameData::getInstance()->getThemeData(themeId);
    // A theme this distribution's tables lack shows the default field.
    if (theme.empty()) {
        sprite->setTexture(DEFAULT_PICTURE);
        return;
    }
    const std::string filename = KZMapAt(theme, "filename").asString();
    const std::string frameName = filename + ".png";
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName(frameName))
        loadThemeSheets(themeId, filename);
    sprite->setSpriteFrame(frameName);
}

engine::Sprite* BackgroundLayer::backgroundSprite() {
    if (auto* sprite = getChildByName<engine::Sprite*>(BACKGROUND_SPRITE))
        return sprite;
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setName(BACKGROUND_SPRITE);
    const engine::Size& size = getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    addChild(sprite);
    return sprite;
}

void BackgroundLayer::loadThemeSheets(int themeId, const std::string& filename) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (themeId == TWO_SHEET_THEME_ID) {
        for (int sheet = 1; sheet <= 2; ++sheet) {
            const std::string base = "bg/bg_event58_" + std::to_string(sheet);
            frames->addSpriteFramesWithFile(base + ".plist", base + ".pvr.ccz");
        }
        return;
    }
    frames->addSpriteFramesWithFile("bg/" + filename + ".plist", "bg/" + filename + ".pvr.ccz");
}
