// The login bonus against the real content server: its "Date:" header is the server day, and
// moving that day (the --days flag, the admin request) offers the next bonus.
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/EventDispatcher.h"
#include "engine/HttpClient.h"
#include "engine/Network.h"
#include "engine/Scene.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "AppDelegate.h"
#include "Config/RuntimeSettings.h"
#include "GameTestFixture.h"
#include "ServerProcess.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/LoginBonusLayer.h"
#include "main/MainScene.h"

namespace {

constexpr long DAY = 24 * 3600;
// The server reads the system clock; a test may run across a midnight.
constexpr long CLOCK_SLACK = 120;

long systemSeconds() {
    return long(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

std::string utcDate(long seconds) {
    time_t time = seconds;
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &utc);
    return text;
}

bool isServerDay(const std::string& date, long shiftDays) {
    const long serverNow = systemSeconds() + shiftDays * DAY;
    return date == utcDate(serverNow) || date == utcDate(serverNow - CLOCK_SLACK);
}

class LoginBonusServerTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        host::setHost(std::make_unique<host::RecordingHost>());
        engine::HttpClient::getInstance()->setTimeoutForConnect(10);
        engine::HttpClient::getInstance()->setTimeoutForRead(20);
        user()->setTutorialDone();
    }

    static kz::UserData* user() { return kz::UserData::getInstance(); }

    void startServer(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--port", "0"};
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_TRUE(_server.start(SPRIG_CONTENT_SERVER, all)) << _server.errors();
        RuntimeSettings::setContentBaseUrl(_server.url(""));
    }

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
    void collectBonus() {
        ASSERT_TRUE(pumpUntil([this] { return bonusPop() != nullptr; })) << _server.errors();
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

    // The admin request that moves the server's day; its HTTP status.
    long moveServerDays(int days) {
        long status = 0;
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setRequestType(engine::HttpRequest::Type::HTTP_POST);
        request->setUrl(_server.url("/admin/days?d=" + std::to_string(days)));
        request->setResponseCallback([&status](engine::HttpClient*, engine::HttpResponse* answer) {
            status = answer ? answer->getResponseCode() : -1;
        });
        engine::HttpClient::getInstance()->send(request);
        EXPECT_TRUE(pumpUntil([&status] { return status != 0; }));
        return status;
    }

    sprigtest::ServerProcess _server;
    AppDelegate _app;
};

TEST_F(LoginBonusServerTest, EachServerDayPaysTheNextBonusOfTheCycle) {
    startServer({"--days", "3"});
    const int silver = user()->getSilver();
    ASSERT_TRUE(engine::lifecycle::launch(_app));
    collectBonus();
    kz::GameData* data = kz::GameData::getInstance();
    const std::string firstDay = data->getDateString();
    EXPECT_TRUE(isServerDay(firstDay, 3)) << firstDay;
    EXPECT_TRUE(user()->hasLoginBonusGot(firstDay));
    EXPECT_EQ(user()->getSilver(), silver + 100);
    EXPECT_EQ(user()->getLoginDays(), 1);

    // Back from the background on the same server day: the date is fetched again, no bonus.
    engine::lifecycle::enterBackground(_app);
    engine::lifecycle::enterForeground(_app);
    ASSERT_TRUE(pumpUntil([] { return engine::network::inFlightCount() == 0; }));
    runFrames(60);
    EXPECT_EQ(bonusPop(), nullptr);
    EXPECT_EQ(user()->getLoginDays(), 1);

    // The server moves on a day; the next return from the background offers day 2.
    ASSERT_EQ(moveServerDays(4), 200);
    engine::lifecycle::enterBackground(_app);
    engine::lifecycle::enterForeground(_app);
    collectBonus();
    const std::string secondDay = data->getDateString();
    EXPECT_TRUE(isServerDay(secondDay, 4)) << secondDay;
    EXPECT_NE(secondDay, firstDay);
    EXPECT_TRUE(user()->hasLoginBonusGot(secondDay));
    EXPECT_EQ(user()->getSilver(), silver + 100 + 200);
    EXPECT_EQ(user()->getLoginDays(), 2);
}

}  // namespace
