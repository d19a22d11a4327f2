// The intro against the real content server over TLS, trusted through the game's bundle.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"

#include "AppDelegate.h"
#include "Config/RuntimeSettings.h"
#include "ScreenTestFixture.h"
#include "ServerDay.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "TlsTestServer.h"
#include "kz/DateLayer.h"
#include "kz/GameData.h"

namespace {

using namespace sprigtest;

// startServer() has to run before launch(), because it sets the address the launched game asks for
// its news. _root holds the news file that the first test's checks expect.
class IntroNewsTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        std::ofstream(_root / "news.json")
            << R"({"version": 7, "news": true, "friend_id": 4, "ap": 50, "cp": 20})"
            << "\n";
        engine::HttpClient::getInstance()->setTimeoutForConnect(10);
        engine::HttpClient::getInstance()->setTimeoutForRead(20);
    }

    void startServer(sprigtest::ServerProcess& server, const std::vector<std::string>& args) {
        std::vector<std::string> all{"--port", "0", "--root", _root.path()};
        // Port 0 lets the system choose the port, so the address is known, and handed to the game,
        // only after the start has succeeded.
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_TRUE(server.start(SPRIG_CONTENT_SERVER, all)) << server.errors();
        RuntimeSettings::setContentBaseUrl(server.url(""));
    }

    // Launches the game and counts the server dates it is told of.
    void launch() {
        // Registered before the launch, so that a date arriving in the first frames is counted
        // too.
        director()->getEventDispatcher()->addCustomEventListener(
            kz::DateLayer::EVENT_DATE_GOT, [this](engine::EventCustom*) { ++_dateEvents; });
        ASSERT_TRUE(engine::lifecycle::launch(_app));
        runFrames(1);
    }

    TempFolder _root;
    AppDelegate _app;
    int _dateEvents = 0;
};

TEST_F(IntroNewsTest, TheIntroTakesTheServerDateAndTheNewsOfTheContentServer) {
    sprigtest::ServerProcess server;
    startServer(server, {"--days", "3"});
    launch();
    ASSERT_TRUE(pumpUntil([this] { return _dateEvents > 0; })) << server.errors();
    kz::GameData* data = kz::GameData::getInstance();
    const long serverNow = systemSeconds() + 3 * DAY;
    // The reply may be from just before midnight UTC and this check from just after. A date taken
    // at 23:59:59 and compared at 00:00:01 names the day before, which the second comparison
    // accepts.
    EXPECT_TRUE(data->getDateString() == utcDate(serverNow) ||
                data->getDateString() == utcDate(serverNow - CLOCK_SLACK))
        << data->getDateString();
    // The difference is taken from the engine's clock, not the system's: with system time S and
    // engine time D it is S + 3 * DAY - D.
    long expectedDiff = serverNow - static_cast<long>(engine::Clock::getInstance().nowSeconds());
    EXPECT_NEAR(data->getTimeDiff(), expectedDiff, CLOCK_SLACK);
    EXPECT_EQ(data->getNewsVersion(), 7);
    EXPECT_TRUE(data->getHasNews());
    EXPECT_EQ(data->getEventFriendId(), 4);

    runFrames(80);
    EXPECT_EQ(runningScreenName(), "MainScene");
}

TEST_F(IntroNewsTest, AServerTheBundleDoesNotVerifyLeavesTheDeviceClock) {
    sprigtest::TestCertificates certificates;
    sprigtest::ServerProcess server;
    startServer(server, {"--cert", certificates.untrustedCertFile(), "--key",
                         certificates.untrustedKeyFile()});
    launch();
    // No date event comes in this case, so the wait is for the requests to end.
    ASSERT_TRUE(pumpUntil([] { return engine::network::inFlightCount() == 0; }));
    kz::GameData* data = kz::GameData::getInstance();
    EXPECT_EQ(data->getDateString(), "");
    EXPECT_EQ(data->getTimeDiff(), 0);
    EXPECT_EQ(data->getNewsVersion(), 0);
    EXPECT_EQ(_dateEvents, 0);

    // The failed request does not hold the intro up: it still reaches the main screen.
    runFrames(80);
    EXPECT_EQ(runningScreenName(), "MainScene");
}

}  // namespace
