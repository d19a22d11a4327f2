#pragma once

#include <string>
#include <vector>

#include "Config/BuildSettings.h"
#include "GameTestFixture.h"
#include "engine/Animation.h"
#include "engine/DocumentLoader.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureContainer.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/BackgroundLayer.h"

// The garden background on its own in a running scene, over the build's real theme table,
// sheets and documents.
class BackgroundTestFixture : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        engine::SpriteFrameCache::destroyInstance();
        engine::AnimationCache::destroyInstance();
        engine::DocumentLoader::destroyInstance();
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
        kz::GameData::getInstance();
        _scene = engine::Scene::create();
        director()->runWithScene(_scene);
        runFrames(1);
    }

    // A new background showing the theme, as a garden entered with it would.
    BackgroundLayer* showTheme(int themeId) {
        kz::UserData::getInstance()->setThemeId(themeId);
        BackgroundLayer* layer = BackgroundLayer::create();
        _scene->addChild(layer);
        layer->updateBackground();
        return layer;
    }

    static void runSeconds(float seconds, float dt = FRAME) {
        runFrames(static_cast<int>(seconds / dt + 0.5f), dt);
    }

    static engine::Sprite* picture(BackgroundLayer* layer) {
        return layer->getChildByName<engine::Sprite*>(BackgroundLayer::BACKGROUND_SPRITE);
    }

    static bool shows(engine::Sprite* sprite, const std::string& frameName) {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        return frame && sprite && sprite->isFrameDisplayed(frame);
    }

    // The children named by the pattern with 1..count that exist.
    static std::vector<engine::Node*> numbered(engine::Node* parent, const char* pattern,
                                               int count) {
        std::vector<engine::Node*> found;
        for (int i = 1; i <= count; ++i) {
            char name[32];
            std::snprintf(name, sizeof(name), pattern, i);
            if (engine::Node* node = parent->getChildByName(name))
                found.push_back(node);
        }
        return found;
    }

    static bool running(const engine::Node* node) {
        return node && node->getNumberOfRunningActions() > 0;
    }

    engine::Scene* _scene = nullptr;
};
