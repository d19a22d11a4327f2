/*
 * Checks the services around the node tree: log capture, the clock, random numbers, the device
 * language and the application's life-cycle calls. Clock, random source and locale are reached
 * through global access, so a test sets the state it needs before checking it. Virtual time starts
 * at START_UNIX_SECONDS and moves by explicit calls or by running frames, which lets the tests
 * compare exact times.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

class PlatformServicesTest : public EngineTestFixture {};

TEST_F(PlatformServicesTest, LogLinesGoToTheSinkWithTheirTag) {
    LogCapture capture;
    log("plain %d", 7);
    logTagged("debug info", "value %s", "x");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "plain 7");
    EXPECT_EQ(capture.lines()[1], "debug info: value x");
}

TEST_F(PlatformServicesTest, VirtualClockMovesOnlyWhenTold) {
    Clock& clock = Clock::getInstance();
    EXPECT_EQ(clock.nowSeconds(), START_UNIX_SECONDS);
    clock.advance(1.5);
    EXPECT_EQ(clock.nowMicros(), START_UNIX_SECONDS * 1000000 + 1500000);
    // Whole seconds are cut off, not rounded: 1.5 seconds on reads as one second later.
    EXPECT_EQ(clock.nowSeconds(), START_UNIX_SECONDS + 1);
    // This sets the time outright; it is not an offset from the start.
    clock.setVirtualSeconds(100);
    EXPECT_EQ(clock.nowSeconds(), 100);
}

TEST_F(PlatformServicesTest, FramesMoveTheVirtualClock) {
    double before = Clock::getInstance().monotonicSeconds();
    runFrames(60);
    EXPECT_NEAR(Clock::getInstance().monotonicSeconds() - before, 1.0, 1e-6);
    // The sum of sixty small steps must not end just short of the full second, or the cut-off
    // reading would still show the start.
    EXPECT_EQ(Clock::getInstance().nowSeconds(), START_UNIX_SECONDS + 1);
}

TEST_F(PlatformServicesTest, SystemClockFollowsTheSystem) {
    Clock& clock = Clock::getInstance();
    clock.setMode(Clock::Mode::SYSTEM);
    // Any real date after the virtual default's year has begun.
    EXPECT_GT(clock.nowSeconds(), 1700000000);
    double a = clock.monotonicSeconds();
    // Two readings in a row may be equal, so the check only rules out going backwards.
    EXPECT_GE(clock.monotonicSeconds(), a);
    // The clock is a shared instance, so virtual mode is put back before the test ends.
    clock.setMode(Clock::Mode::VIRTUAL);
}

TEST_F(PlatformServicesTest, RandomIsReproducibleAndInclusive) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::uniformInt(1, 6));
    Random::seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::uniformInt(1, 6), first[i]);

    std::set<int> seen;
    // With 500 draws, missing one of three values is practically impossible. Comparing the whole
    // set also shows that nothing outside 0 to 2 was drawn.
    for (int i = 0; i < 500; ++i)
        seen.insert(Random::uniformInt(0, 2));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // A range of a single value is valid and returns that value.
    EXPECT_EQ(Random::uniformInt(5, 5), 5);
    for (int i = 0; i < 500; ++i) {
        float f = Random::uniformFloat(10, 150);
        ASSERT_GE(f, 10.0f);
        ASSERT_LE(f, 150.0f);
    }
}

TEST_F(PlatformServicesTest, RandomEngineIsTheStandardMersenneTwister) {
    // 5489 is the default seed of std::mt19937. Matching its first output ties seeded sequences to
    // the standard engine.
    Random::seed(5489u);
    std::mt19937 reference(5489u);
    EXPECT_EQ(Random::engine()(), reference());
}

TEST_F(PlatformServicesTest, DeviceLanguageFollowsTheLocaleText) {
    EXPECT_EQ(Device::getLocaleText(), "zh_CN");
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::CHINESE);
    Device::setLocaleText("ja_JP");
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::JAPANESE);
    Device::setLocaleText("en");
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::ENGLISH);
    // The region is optional, as "en" shows, and a language without its own entry maps to OTHER.
    Device::setLocaleText("pt_BR");
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::OTHER);
}

// Writes each hook into a list that it does not own, so the list has to outlive the app.
class RecordingApp : public Application {
public:
    std::vector<std::string>* trace;
    explicit RecordingApp(std::vector<std::string>* t) : trace(t) {}
    bool applicationDidFinishLaunching() override {
        trace->push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { trace->push_back("background hook"); }
    void applicationWillEnterForeground() override { trace->push_back("foreground hook"); }
};

TEST_F(PlatformServicesTest, LifecycleRunsTheHookThenTheEvent) {
    std::vector<std::string> trace;
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->addCustomEventListener("event_come_to_background",
                                       [&](EventCustom*) { trace.push_back("background event"); });
    dispatcher->addCustomEventListener("event_come_to_foreground",
                                       [&](EventCustom*) { trace.push_back("foreground event"); });
    RecordingApp app(&trace);
    EXPECT_TRUE(lifecycle::launch(app));
    lifecycle::enterBackground(app);
    lifecycle::enterForeground(app);
    // Launching adds its own line and no foreground event; on each later change the app's hook
    // comes before the listeners.
    EXPECT_EQ(trace, (std::vector<std::string>{"launch", "background hook", "background event",
                                               "foreground hook", "foreground event"}));
}

}  // namespace
