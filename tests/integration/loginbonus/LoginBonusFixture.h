#pragma once

// A fresh device with the game launched against a real server on loopback, and the steps of
// collecting a login bonus as a player does.
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/network/HttpClient.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "AppDelegate.h"
#include "GameTestFixture.h"
#include "kz/UserData.h"
#include "main/LoginBonusLayer.h"
#include "main/MainScene.h"

namespace loginbonustest {

constexpr long DAY = 24 * 3600;
// The server reads the system clock; a test may run across a midnight.
constexpr long CLOCK_SLACK = 120;

inline long systemSeconds() {
    return long(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

inline std::string utcDate(long seconds) {
    time_t time = seconds;
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &utc);
    return text;
}

// Whether `date` is the server's day, its clock shifted by whole days.
inline bool isServerDay(const std::string& date, long shiftDays) {
    const long serverNow = systemSeconds() + shiftDays * DAY;
    return date == utcDate(serverNow) || date == utcDate(serverNow - CLOCK_SLACK);
}

class LoginBonusFixture : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        host::setHost(std::make_unique<host::RecordingHost>());
        engine::HttpClient::getInstance()->setTimeoutForConnect(10);
        engine::HttpClient::getInstance()->setTimeoutForRead(20);
        user()->setTutorialDone();
    }

    static kz::UserData* user() { return kz::UserData::getInstance(); }

    static void tapAt(const engine::Vec2& point) {
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        events->touchBegan(0, point);
        runFrames(1);
        events->touchEnded(0, point);
        runFrames(1);
    }

    MainScene* garden() const {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<MainScene*>(scene->getChildren().front());
    }

    LoginBonusLayer* bonusPop() const {
        MainScene* screen = garden();
        return screen ? screen->getChildByName<LoginBonusLayer*>(LAYER_NAME_LOGIN_BONUS) : nullptr;
    }

    // Waits for the pop-up, lets it pay and show its reward, takes the reward and closes.
    // `why` tells what to look at when the pop-up never comes.
    void collectBonus(const std::string& why) {
        ASSERT_TRUE(pumpUntil([this] { return bonusPop() != nullptr; })) << why;
        runFrames(4 * 60);
        LoginBonusLayer* pop = bonusPop();
        ASSERT_NE(pop, nullptr);
        ASSERT_TRUE(pop->isClosable());
        engine::Node* reward = pop->getChildByName(LoginBonusLayer::RESULT_LAYOUT);
        const engine::Size size = reward->getContentSize();
        tapAt(reward->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        runFrames(30);
        tapAt(engine::Vec2(320, 1010));
        EXPECT_EQ(bonusPop(), nullptr);
    }

    AppDelegate _app;
};

}  // namespace loginbonustest
