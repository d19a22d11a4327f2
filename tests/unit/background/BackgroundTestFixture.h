#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"

#include "ScreenTestFixture.h"
#include "kz/UserData.h"
#include "main/BackgroundLayer.h"

// The garden background on its own in a running scene, over the build's real theme table,
// sheets and documents.
class BackgroundTestFixture : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        loadIntroAssets();
        _scene = runScene();
    }

    // A new background showing the theme, as a garden entered with it would.
    BackgroundLayer* showTheme(int themeId) {
        user()->setThemeId(themeId);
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

    static size_t childrenNamed(const engine::Node* parent, const std::string& name) {
        size_t count = 0;
        for (engine::Node* child : parent->getChildren())
            count += child->getName() == name ? 1 : 0;
        return count;
    }

    static bool running(const engine::Node* node) {
        return node && node->getNumberOfRunningActions() > 0;
    }

    engine::Scene* _scene = nullptr;
};
