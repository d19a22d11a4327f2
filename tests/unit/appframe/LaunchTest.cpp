/*
 * Drives the app's launch, background and foreground entry points against a recording host, then
 * checks the trace they leave in settings, notifications, music, animation caches and the running
 * scene. The launch is a separate step that a test calls itself, so language, silence or the
 * content address can be set beforehand. Notification tests clear the recorded calls just before
 * the lifecycle step they examine, because the launch itself records cancels. Timing is counted in
 * frames of a sixtieth of a second, and the last test adds a local socket that never replies to
 * show that the garden opens without waiting for the network.
 */
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/frames/Animation.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"

#include "host/HostTable.h"

#include "AppDelegate.h"
#include "AppFrameFixture.h"
#include "IntroScene.h"
#include "common/Animations.h"
#include "kz/DateLayer.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

class LaunchTest : public AppFrameTest {
protected:
    // Returns void because ASSERT_TRUE leaves the function with a bare return when it fails. The
    // one frame run here counts towards the intro's time in the tests that follow it with
    // runFrames.
    void launch() {
        ASSERT_TRUE(engine::lifecycle::launch(_app));
        runFrames(1);
    }

    // (method, id) of every notification call, in order.
    std::vector<std::pair<std::string, int>> notificationCalls() const {
        std::vector<std::pair<std::string, int>> calls;
        for (const host::Call& call : recordingHost()->getCalls()) {
            // The id sits at a different place in the two calls: third in a show, after text and
            // delay, but first in a cancel. Calls to other host methods are passed over, so the
            // result can be compared whole.
            if (call.method == "showLocalNotification")
                calls.emplace_back("show", call.args.at(2).number());
            else if (call.method == "cancelLocalNotification")
                calls.emplace_back("cancel", call.args.at(0).number());
        }
        return calls;
    }

    // Builds the expected list in the shape notificationCalls() returns: sequence("show", {2, 3})
    // gives ("show", 2), ("show", 3). Comparing with it checks kind, ids, order and the absence of
    // extra calls in one step.
    static std::vector<std::pair<std::string, int>> sequence(const char* what,
                                                             std::vector<int> ids) {
        std::vector<std::pair<std::string, int>> calls;
        for (int id : ids)
            calls.emplace_back(what, id);
        return calls;
    }

    // A planted seed with water enough to finish growing.
    static void plantGrowingSeed() {
        // The seed comes from the game's own data, so the id is one the game knows.
        engine::ValueVector seeds = kz::GameData::getInstance()->getSeeds();
        ASSERT_FALSE(seeds.empty());
        int seedId = seeds.front().asValueMap().at("id").asInt();
        kz::UserData::getInstance()->setSeedIdForField(3, seedId);
        kz::UserData::getInstance()->setWaterForField(3, 100000000);
        // Confirms that the setup took effect, since the tests that use it depend on the seed
        // counting as growing.
        ASSERT_TRUE(kz::UserData::getInstance()->isSeedWillGrow());
    }

    AppDelegate _app;
};

TEST_F(LaunchTest, LaunchForcesSimplifiedChineseStartsTheVideoManagerAndClearsNotifications) {
    // Another language is stored first, so the 3 read after the launch must have been written over
    // it.
    settings()->setIntegerForKey("language_code", 1);
    relaunch();
    launch();
    EXPECT_EQ(settings()->getIntegerForKey("language_code"), 3);
    EXPECT_EQ(kz::UserData::getInstance()->getLanguageCode(), 3);
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    // The simplified Chinese resources are expected in the last search path; find gives npos when
    // the text is absent.
    EXPECT_NE(paths.back().find("res-sc"), std::string::npos);

    std::vector<host::Call> calls = recordingHost()->getCalls();
    // One start command and six cancels already make seven. Stopping here on a shorter list also
    // keeps calls[0] from reading past the end.
    ASSERT_GE(calls.size(), 7u);
    EXPECT_EQ(calls[0].className, host::ALT_ACTIVITY_CLASS);
    EXPECT_EQ(calls[0].method, "ZebCallJava");
    EXPECT_EQ(calls[0].args, host::Args{"Start"});
    EXPECT_EQ(notificationCalls(), sequence("cancel", {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(callsOf("showAd").size(), 1u);

    EXPECT_EQ(director()->getDesignResolutionSize(), engine::Size(640, 1136));
    EXPECT_EQ(director()->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director()->isDisplayStats());
}

TEST_F(LaunchTest, BackgroundSchedulesTheCallBacksInTheLanguageInForce) {
    launch();
    // Drops the six cancels recorded by the launch, so that what follows comes from entering the
    // background alone.
    recordingHost()->clear();
    engine::lifecycle::enterBackground(_app);
    EXPECT_EQ(notificationCalls(), sequence("show", {2, 3, 4, 5, 6}));
    std::vector<host::Call> shows = callsOf("showLocalNotification");
    ASSERT_EQ(shows.size(), 5u);
    // The arguments are text, delay in seconds and id: 86400 is one day, and the call with id 2 is
    // first because no seed is growing.
    EXPECT_EQ(shows[0].args, (host::Args{"田里的土都干了！", 86400, 2}));
    // In days these are 1, 3, 5, 14 and 30, in the order of ids 2 to 6.
    const int delays[] = {86400, 259200, 432000, 1209600, 2592000};
    for (size_t i = 0; i < shows.size(); ++i) {
        // Text numbers run alongside the ids, always 14 ahead: id 2 uses text 16, and the last
        // call, at index 4 with id 6, uses text 20.
        EXPECT_EQ(shows[i].args.at(0).text(), Localization::getText(16 + static_cast<int>(i)));
        EXPECT_EQ(shows[i].args.at(1).number(), delays[i]);
    }
    EXPECT_FALSE(director()->isAnimating());

    // Cleared again so that the shows recorded above do not stand in front of the expected
    // cancels.
    recordingHost()->clear();
    engine::lifecycle::enterForeground(_app);
    EXPECT_EQ(notificationCalls(), sequence("cancel", {1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(director()->isAnimating());
}

TEST_F(LaunchTest, AGrowingSeedAddsTheFiveHourCallBack) {
    launch();
    plantGrowingSeed();
    recordingHost()->clear();
    engine::lifecycle::enterBackground(_app);
    // The growing seed puts id 1 in front and leaves the five others as they were. Its delay,
    // checked next, is 18000 seconds, or 5 times 3600.
    EXPECT_EQ(notificationCalls(), sequence("show", {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(callsOf("showLocalNotification")[0].args,
              (host::Args{Localization::getText(15), 18000, 1}));
}

TEST_F(LaunchTest, NotificationsTurnedOffScheduleNothingButForegroundStillCancelsAll) {
    launch();
    plantGrowingSeed();
    // With the seed planted all six would be due, so the empty list below is the work of this
    // setting alone.
    kz::UserData::getInstance()->setNotificationDisable(true);
    recordingHost()->clear();
    engine::lifecycle::enterBackground(_app);
    EXPECT_TRUE(notificationCalls().empty());
    engine::lifecycle::enterForeground(_app);
    // Cancelling does not depend on the setting, so notifications scheduled before it was turned
    // off are withdrawn too.
    EXPECT_EQ(notificationCalls(), sequence("cancel", {1, 2, 3, 4, 5, 6}));
}

TEST_F(LaunchTest, TheLifecyclePausesAndResumesTheMusic) {
    launch();
    // Seventy frames are about 1.17 seconds, enough to pass the intro: the last test of the file
    // still sees it after 55 frames and finds MainScene after 65.
    runFrames(70);
    ASSERT_TRUE(audio()->getMusic().playing);
    EXPECT_EQ(audio()->getMusic().file, "bgm_all.mp3");
    EXPECT_TRUE(audio()->getMusic().loop);
    engine::lifecycle::enterBackground(_app);
    EXPECT_TRUE(audio()->getMusic().paused);
    engine::lifecycle::enterForeground(_app);
    EXPECT_TRUE(audio()->getMusic().playing);
}

TEST_F(LaunchTest, SilencedPlayersGetTheGardenWithoutMusic) {
    // Has to be set before the launch, because the music would otherwise start once the garden
    // opens.
    kz::UserData::getInstance()->setSilence(true);
    launch();
    runFrames(90);
    EXPECT_EQ(runningScreenName(), "MainScene");
    EXPECT_FALSE(audio()->getMusic().playing);
    EXPECT_EQ(audio()->getMusic().file, "");
}

TEST_F(LaunchTest, TheIntroShowsTheSplashAndCreatesTheUserId) {
    // Without this check the last line of the test could pass on an id left from earlier.
    EXPECT_FALSE(settings()->hasKey("user_id"));
    launch();
    ASSERT_EQ(runningScreenName(), "IntroScene");
    // The running scene is a wrapper; its first child is the node that holds the splash.
    engine::Node* intro = director()->getRunningScene()->getChildren().front();
    auto* splash = intro->getChildByName<engine::Sprite*>("SplashSprite");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getAnchorPoint(), engine::Vec2(0.5f, 0));
    // The anchor is the middle of the bottom edge, so x = 320, half of the 640 wide design,
    // centres the picture and y = 0 stands it on the lower border.
    EXPECT_EQ(splash->getPosition(), engine::Vec2(320, 0));
    // Multiplying by the scale checks the width as drawn, whatever size the picture file has.
    EXPECT_FLOAT_EQ(splash->getContentSize().width * splash->getScaleX(), 640);
    EXPECT_TRUE(settings()->hasKey("user_id"));
}

TEST_F(LaunchTest, TheIntroFillsTheCachesTheOtherScreensUse) {
    launch();
    struct Expected {
        const char* name;
        size_t frames;
        float delay;
    };
    // The delay is in seconds per frame, so one pass of LOADING takes 9 times 0.1, or 0.9 seconds.
    const Expected animations[] = {{"ANIMETION_DRY", 2, 0.5f},
                                   {"ANIMETION_EAT", 2, 0.2f},
                                   {"CROP_SILVER", 5, 0.1f},
                                   {"CROP_GOLD", 5, 0.1f},
                                   {"LOADING", 9, 0.1f}};
    for (const Expected& expected : animations) {
        // Adds the animation's name to a failure message, since all rows share the same
        // assertions.
        SCOPED_TRACE(expected.name);
        engine::Animation* animation =
            engine::AnimationCache::getInstance()->getAnimation(expected.name);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->getFrameCount(), expected.frames);
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), expected.delay);
        EXPECT_EQ(animation->getLoops(), 1u);
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("cats/cats3.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("friend/friends1.plist"));
    EXPECT_NE(frames->getSpriteFrameByName("mogu2_zh.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("loading_accounting9.png"), nullptr);
}

TEST_F(LaunchTest, TheEatingFrameFollowsTheLanguage) {
    // Codes 2 and 3 share one picture, code 1 has the name without a suffix, and 9 gets the same
    // name as 4. The 2 passed to eatingFrameName becomes the digit in "mogu2".
    const std::pair<int, const char*> cases[] = {{1, "mogu2.png"},
                                                 {2, "mogu2_zh.png"},
                                                 {3, "mogu2_zh.png"},
                                                 {4, "mogu2_en.png"},
                                                 {9, "mogu2_en.png"}};
    for (const auto& [code, name] : cases) {
        kz::UserData::getInstance()->setLanguageCode(code);
        // The caller supplies the buffer, and it must have FRAME_NAME_SIZE characters.
        char buffer[Animations::FRAME_NAME_SIZE];
        Animations::eatingFrameName(buffer, 2);
        EXPECT_STREQ(buffer, name) << code;
    }
}

// A loopback port that takes connections and never answers them.
class SilentPeer {
public:
    // Listens but never accepts. The kernel completes incoming connections by itself and keeps
    // them in the queue, so a client connects and then waits for data that does not come. If a
    // step fails the port stays 0, which the test checks before going on.
    SilentPeer() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one, so parallel runs do not collide; getsockname
        // then tells which it was.
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(_socket, 8) == 0 &&
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            _port = ntohs(address.sin_port);
    }
    ~SilentPeer() { ::close(_socket); }
    int port() const { return _port; }

private:
    int _socket = -1;
    int _port = 0;
};

TEST_F(LaunchTest, TheGardenFollowsAboutOneSecondLaterWithNoDateReplyYet) {
    SilentPeer peer;
    ASSERT_GT(peer.port(), 0);
    // Must be set before the launch, which leads to the date request. With https the client
    // already waits during the handshake, as the peer sends nothing.
    RuntimeSettings::setContentBaseUrl("https://127.0.0.1:" + std::to_string(peer.port()));
    engine::HttpClient* client = engine::HttpClient::getInstance();
    const int readTimeout = client->getTimeoutForRead();
    // Two seconds keep the wait at the end of the test short. The client is shared by the whole
    // process, so the old value is kept for restoring.
    client->setTimeoutForRead(2);
    int dateEvents = 0;
    director()->getEventDispatcher()->addCustomEventListener(
        kz::DateLayer::EVENT_DATE_GOT, [&dateEvents](engine::EventCustom*) { ++dateEvents; });

    launch();
    // With the frame from launch() this makes 56, about 0.93 seconds; the ten after it bring 66,
    // or 1.1 seconds, so the change falls in between.
    runFrames(55);
    EXPECT_EQ(runningScreenName(), "IntroScene");
    runFrames(10);
    EXPECT_EQ(runningScreenName(), "MainScene");
    runFrames(15);
    // During a transition the running scene is already the new one while the displayed scene may
    // still be the old. Both being equal shows that the fade is over.
    EXPECT_EQ(director()->getDisplayedScene(), director()->getRunningScene());
    EXPECT_FALSE(director()->isInTransition());
    // The request is still open although the garden is fully shown, so the screen did not wait for
    // it.
    EXPECT_EQ(engine::network::inFlightCount(), 1);
    EXPECT_EQ(dateEvents, 0);

    // The answer that never came ends as a failure; the clock stays the device's.
    EXPECT_TRUE(pumpUntil([] { return engine::network::inFlightCount() == 0; }));
    // Restored only after the request has ended, so the short limit applied to it throughout.
    client->setTimeoutForRead(readTimeout);
    EXPECT_EQ(kz::GameData::getInstance()->getDateString(), "");
    EXPECT_EQ(dateEvents, 0);
}

}  // namespace
