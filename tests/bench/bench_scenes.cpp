// The longest frame of each scene change: the real game on a fresh device (a child process
// per measurement, so that every change is a first entry with cold caches) is brought to a
// screen by runner commands, the change is started the way a player starts it, and every frame
// until the new screen has settled is timed on the wall clock, drawing included (a renderer is
// attached at 640 x 1136, as the window has). Frames come at the device's pace, one every
// 1/60 s of real time, so that work handed to worker threads has the time it would have on a
// device. The time reported is the longest frame. The tap that starts the change is two frames
// timed each on its own, each with the touch that comes in it: the finger down, then the finger
// lifted, in which the new scene is made. The "Again" changes enter a screen a second time,
// after its pictures were let go on the way back to the garden.

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/core/EventDispatcher.h"

#include "GameInProcess.h"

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

// In the child: the game from launch to the change, then the longest frame in milliseconds
// (negative when a command failed).
double longestFrameInChild(const Change& change) {
    bench::GameInProcess game(true);
    if (!game.run(std::string(GARDEN) + change.before))
        return -1;
    runner::CommandRunner& commands = game.commands();
    std::string error;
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
    if (!game.run(std::string("expect-node ") + change.arrival + "\n"))
        return -1;
    return longest;
}

void measure(benchmark::State& state, const Change& change) {
    for (auto _ : state) {
        const std::vector<double> answer =
            bench::inChild([&change] { return std::vector<double>{longestFrameInChild(change)}; });
        if (answer.size() != 1 || answer[0] < 0) {
            state.SkipWithError("the change could not be made");
            return;
        }
        state.SetIterationTime(answer[0] / 1000);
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
void BM_GardenToThemes(benchmark::State& state) {
    measure(state, {"tap-node MenuButton\nframes 20\n", "showThemes", "@ThemeScene"});
}
// Second entries: the screen was left for the garden, which let go of its pictures; the menu
// is open again for the tap.
void measureAgain(benchmark::State& state, const std::string& tapped, const std::string& arrival,
                  const std::string& close) {
    const std::string MENU = "tap-node MenuButton\nframes 20\n";
    const std::string before = MENU + "tap-node " + tapped + "\nwait 1\ntap-node " + arrival + "/" +
                               close + "\nwait 1\n" + MENU;
    measure(state, {before.c_str(), tapped.c_str(), arrival.c_str()});
}
void BM_GardenToShopAgain(benchmark::State& state) {
    measureAgain(state, "goShop", "@ShopLayer", "close");
}
void BM_GardenToCatsAgain(benchmark::State& state) {
    measureAgain(state, "showCats", "@CatsLayer", "CloseButton");
}
void BM_GardenToFriendsAgain(benchmark::State& state) {
    measureAgain(state, "showFriends", "@FriendListScene", "close");
}
void BM_GardenToAlbumsAgain(benchmark::State& state) {
    measureAgain(state, "showAlbums", "@AlbumListScene", "close");
}
void BM_GardenToHouseAgain(benchmark::State& state) {
    measure(state, {"tap-node HouseButton\nwait 1\ntap-node showFields\nwait 1\n", "HouseButton",
                    "@HouseScene"});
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
SCENE_CHANGE(BM_GardenToThemes);
SCENE_CHANGE(BM_GardenToShopAgain);
SCENE_CHANGE(BM_GardenToCatsAgain);
SCENE_CHANGE(BM_GardenToFriendsAgain);
SCENE_CHANGE(BM_GardenToAlbumsAgain);
SCENE_CHANGE(BM_GardenToHouseAgain);

}  // namespace
