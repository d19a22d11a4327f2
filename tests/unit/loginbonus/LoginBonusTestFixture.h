#pragma once

#include <memory>
#include <string>

#include "Config/BuildSettings.h"
#include "GameTestFixture.h"
#include "IntroScene.h"
#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/DocumentLoader.h"
#include "engine/EventDispatcher.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureContainer.h"
#include "engine/ui/Text.h"
#include "host/Host.h"
#include "host/RecordingHost.h"
#include "kz/DateLayer.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/HeaderLayer.h"
#include "main/LoginBonusLayer.h"
#include "main/MainScene.h"

// The garden on a device whose field tutorial is done, over the build's real tables, sheets
// and documents; the recording host and the silent audio backend listen. Server dates arrive
// through the real reply handler of the date request.
class LoginBonusTestFixture : public GameTestFixture {
protected:
    static constexpr const char* DAY_ONE = "Thu, 01 Jan 2026 09:00:00 GMT";
    static constexpr const char* DAY_ONE_LATER = "Thu, 01 Jan 2026 21:30:00 GMT";
    static constexpr const char* DAY_TWO = "Fri, 02 Jan 2026 08:00:00 GMT";

    void SetUp() override {
        GameTestFixture::SetUp();
        host::setHost(std::make_unique<host::RecordingHost>());
        engine::AudioEngine::getInstance()->reset();
        engine::DocumentLoader::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::AnimationCache::destroyInstance();
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
        kz::GameData::getInstance();
        IntroScene::loadSpriteSheets();
        IntroScene::buildAnimations();
        user()->setTutorialDone();
    }

    void TearDown() override {
        GameTestFixture::TearDown();
        host::setHost(nullptr);
    }

    static kz::UserData* user() { return kz::UserData::getInstance(); }
    static kz::GameData* data() { return kz::GameData::getInstance(); }

    // The garden running in its own scene, entered and its transition over.
    MainScene* openGarden() {
        engine::Scene* scene = MainScene::createScene();
        director()->runWithScene(scene);
        runFrames(1);
        for (engine::Node* child : scene->getChildren()) {
            if (auto* garden = dynamic_cast<MainScene*>(child))
                return garden;
        }
        return nullptr;
    }

    // A successful news reply whose "Date:" header gives the server's time.
    static void serverDateArrives(const std::string& httpDate) {
        engine::HttpRequest* request = engine::HttpRequest::create();
        auto* response = new engine::HttpResponse(request);
        response->setSucceed(true);
        response->setResponseCode(200);
        response->setResponseHeader("HTTP/1.1 200 OK\r\nDate: " + httpDate +
                                    "\r\nContent-Length: 0\r\n\r\n");
        kz::DateLayer::onHttpRequestCompleted(nullptr, response);
        response->release();
    }

    static LoginBonusLayer* bonusPop(MainScene* garden) {
        return garden->getChildByName<LoginBonusLayer*>(LAYER_NAME_LOGIN_BONUS);
    }

    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    static engine::EventDispatcher* events() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    static void tapAt(const engine::Vec2& point) {
        events()->touchBegan(0, point);
        runFrames(1);
        events()->touchEnded(0, point);
        runFrames(1);
    }
    static engine::Vec2 worldCentreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // Over the pop-up's backdrop, away from the card and the reward.
    static void tapBackdrop() { tapAt(engine::Vec2(320, 1010)); }
    static void tapReward(LoginBonusLayer* pop) {
        tapAt(worldCentreOf(pop->getChildByName(LoginBonusLayer::RESULT_LAYOUT)));
    }

    static int effectCount(const std::string& name) {
        int count = 0;
        for (const std::string& effect :
             engine::AudioEngine::getInstance()->getSilentBackend()->getEffectNames())
            count += effect == name ? 1 : 0;
        return count;
    }

    // The header's figure for silver or gold, as drawn.
    static std::string headerFigure(MainScene* garden, const char* nodeName) {
        engine::Node* node = garden->getHeaderLayer()->getChildByName(nodeName);
        auto* label = node ? node->getChildByName<engine::ui::Text*>(HeaderLayer::VALUE_LABEL)
                           : nullptr;
        return label ? label->getString() : "<no figure>";
    }
};
