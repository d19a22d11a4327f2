// The longest frame of each scene change: the real game on a fresh device (a child process
// per measurement, so that every change is a first entry with cold caches) is brought to a
// screen by runner commands, the change is started the way a player starts it, and every frame
// until the new screen has settled is timed on the wall clock. Frames come at the device's
// pace, one every 1/60 s of real time, so that work handed to worker threads has the time it
// would have on a device. The time reported is the longest frame. The tap that starts the
// change is two frames timed each on its own, each with the touch that comes in it: the
// finger down, then the finger lifted, in which the new scene is made.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "AppDelegate.h"
#include "Commands.h"
#include "RunnerOptions.h"
#include "ScriptParser.h"
#include "StartUp.h"

namespace {

constexpr int SETTLE_FRAMES = 40;  // the 0.2 s fade and the new screen's entry, twice over
constexpr std::chrono::microseconds FRAME(16667);

// A player who has harvested a few cats and seen both tutorials, in the garden.
constexpr const char* GARDEN =
    "setting tutorial bool true\n"
    "setting tutorial_house bool true\n"
    "setting init bool true\n"
    "setting Silver int 1000\n"
    "setting crop1_number int 1\n"
    "setting crop2_number int 2\n"
    "setting crop3_number int 1\n"
    "setting crop4_number int 3\n"
    "setting cat2_level int 2\n"
    "clock 1767225600\n"
    "launch\n"
    "wait 2\n";

struct Change {
    const char* before;   // commands after the garden that reach the screen the change leaves
    const char* tapped;   // the node whose tap starts the change
    const char* arrival;  // a node of the new screen, present once the change is over
};

std::vector<runner::Command> parsed(const std::string& text) {
    std::vector<runner::Command> commands;
    runner::ScriptError error;
    if (!runner::parseScript(text, &commands, &error))
        engine::log("bench_scenes: %s", error.describe().c_str());
    return commands;
}

// In the child: the game from launch to the change, then the longest frame in milliseconds
// (negative when a command failed).
double longestFrameInChild(const Change& change) {
    engine::setLogSink([](const std::string&) {});
    engine::Clock::getInstance().setMode(engine::Clock::Mode::VIRTUAL);
    runner::RunnerOptions options;
    std::string error;
    startup::StartUp startUp;
    if (!startUp.begin(options, startup::WritableDefault::FRESH_TEMPORARY, &error))
        return -1;
    engine::Random::seed(7);
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    host::setHost(std::make_unique<host::RecordingHost>());
    AppDelegate app;
    runner::CommandRunner commands(app);
    if (commands.run(parsed(std::string(GARDEN) + change.before), &error) !=
        runner::ExitCode::SUCCESS)
        return -1;

    engine::Vec2 point;
    if (!commands.locate(runner::Target{change.tapped, engine::Vec2()}, &point, &error))
        return -1;
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();

    // The tap as tap-node makes it, then the frames until the new screen has settled; each
    // frame is timed with the input that comes in it.
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    auto started = Clock::now();
    auto timeFrame = [&](const std::function<void()>& deliver) {
        std::this_thread::sleep_until(started + FRAME);
        started = Clock::now();
        deliver();
        commands.runFrames(1);
        longest = std::max(
            longest, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    };
    timeFrame([&] { input->touchBegan(0, point); });
    timeFrame([&] { input->touchEnded(0, point); });
    for (int i = 0; i < SETTLE_FRAMES; ++i)
        timeFrame([] {});
    if (commands.run(parsed(std::string("expect-node ") + change.arrival + "\n"), &error) !=
        runner::ExitCode::SUCCESS)
        return -1;
    return longest;
}

// A fresh process for one measurement; its answer comes back through a pipe.
double longestFrame(const Change& change) {
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const double result = longestFrameInChild(change);
        (void)!write(ends[1], &result, sizeof result);
        _exit(0);
    }
    close(ends[1]);
    double result = -1;
    if (child < 0 || read(ends[0], &result, sizeof result) != sizeof result)
        result = -1;
    close(ends[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return result;
}

void measure(benchmark::State& state, const Change& change) {
    for (auto _ : state) {
        const double milliseconds = longestFrame(change);
        if (milliseconds < 0) {
            state.SkipWithError("the change could not be made");
            return;
        }
        state.SetIterationTime(milliseconds / 1000);
    }
}

void BM_GardenToHouse(benchmark::State& state) {
    measure(state, {"", "HouseButton", "@HouseScene"});
}
void BM_HouseToGarden(benchmark::State& state) {
    measure(state, {"tap-node HouseButton\nwait 1\n", "showFields", "@MainScene"});
}
void BM_GardenToShop(benchmark::State& state) {
    measure(state, {"tap-node MenuButton\nframes 20\n", "goShop", "@ShopLayer"});
}
void BM_ShopToGarden(benchmark::State& state) {
    measure(state, {"tap-node MenuButton\nframes 20\ntap-node goShop\nwait 1\n", "@ShopLayer/close",
                    "@MainScene"});
}
void BM_GardenToCats(benchmark::State& state) {
    measure(state, {"tap-node MenuButton\nframes 20\n", "showCats", "@CatsLayer"});
}
void BM_GardenToFriends(benchmark::State& state) {
    measure(state, {"tap-node MenuButton\nframes 20\n", "showFriends", "@FriendListScene"});
}
void BM_GardenToAlbums(benchmark::State& state) {
    measure(state, {"tap-node MenuButton\nframes 20\n", "showAlbums", "@AlbumListScene"});
}
void BM_HouseToCats(benchmark::State& state) {
    measure(state, {"tap-node HouseButton\nwait 1\ntap-node showMenu\nframes 20\n", "showCats",
                    "@CatsLayer"});
}

#define SCENE_CHANGE(name) \
    BENCHMARK(name)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)
SCENE_CHANGE(BM_GardenToHouse);
SCENE_CHANGE(BM_HouseToGarden);
SCENE_CHANGE(BM_GardenToShop);
SCENE_CHANGE(BM_ShopToGarden);
SCENE_CHANGE(BM_GardenToCats);
SCENE_CHANGE(BM_GardenToFriends);
SCENE_CHANGE(BM_GardenToAlbums);
SCENE_CHANGE(BM_HouseToCats);

}  // namespace
