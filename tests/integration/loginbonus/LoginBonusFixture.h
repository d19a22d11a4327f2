#pragma once

// A fresh device with the game launched against a real server on loopback, and the steps of
// collecting a login bonus as a player does.
#include <string>

#include <gtest/gtest.h>

#include "engine/network/HttpClient.h"

#include "AppDelegate.h"
#include "ScreenTestFixture.h"
#include "ServerDay.h"
#include "main/LoginBonusLayer.h"
#include "main/MainScene.h"

namespace loginbonustest {

using namespace sprigtest;

class LoginBonusFixture : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        engine::HttpClient::getInstance()->setTimeoutForConnect(10);
        engine::HttpClient::getInstance()->setTimeoutForRead(20);
        user()->setTutorialDone();
    }

    LoginBonusLayer* bonusPop() const {
        MainScene* screen = runningScreen<MainScene>();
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
        tap(pop->getChildByName(LoginBonusLayer::RESULT_LAYOUT));
        runFrames(30);
        tapAt(engine::Vec2(320, 1010));
        EXPECT_EQ(bonusPop(), nullptr);
    }

    AppDelegate _app;
};

}  // namespace loginbonustest
