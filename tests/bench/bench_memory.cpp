// Memory as a player's tour leaves it: the real game on a fresh device, every frame drawn at
// 640 x 1136 (as the window draws), brought to the garden, then through every screen and back
// to the garden, then through 20 more such rounds. Printed as counters: the resident memory
// (MiB; anon_MiB the part not backed by files, which leaves out the pages of font files read
// for new glyphs) and the textures kept and holding pixels, after start-up (start_*), after the
// first tour (tour_*) and after the 20 rounds (rounds_*); tour_over_start is their ratio (goal
// <= 1.10) and rounds_over_tour the growth over the rounds (goal <= 1.0 and a little noise).
// Time is the whole run.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/render/TextureCache.h"

#include "GameInProcess.h"

namespace {

constexpr int ROUNDS = 20;
constexpr size_t FIGURES = 4;  // of each sample

constexpr const char* TO_GARDEN =
    "setting tutorial bool true\n"
    "setting tutorial_house bool true\n"
    "setting init bool true\n"
    "setting Silver int 1000\n"
    "setting crop1_number int 1\n"
    "setting crop2_number int 2\n"
    "setting cat2_level int 2\n"
    "setting friend201_number int 1\n"
    "clock 1767225600\n"
    "launch\n"
    "wait 2\n";

// Each screen from the garden and back; every step ends in the garden.
constexpr const char* TOUR[] = {
    "tap-node MenuButton\nframes 20\ntap-node goShop\nwait 1\nexpect-node @ShopLayer\n"
    "tap-node @ShopLayer/close\nwait 1\nexpect-node @MainScene\n",
    "tap-node MenuButton\nframes 20\ntap-node showCats\nwait 1\nexpect-node @CatsLayer\n"
    "tap-node @CatsLayer/CloseButton\nwait 1\nexpect-node @MainScene\n",
    "tap-node MenuButton\nframes 20\ntap-node showFriends\nwait 1\n"
    "expect-node @FriendListScene\ntap-node @FriendListScene/close\nwait 1\n"
    "expect-node @MainScene\n",
    "tap-node MenuButton\nframes 20\ntap-node showAlbums\nwait 1\nexpect-node @AlbumListScene\n"
    "tap-node @AlbumListScene/close\nwait 1\nexpect-node @MainScene\n",
    "tap-node MenuButton\nframes 20\ntap-node showThemes\nwait 1\nexpect-node @ThemeScene\n"
    "tap-node @ThemeScene//CloseButton\nwait 1\nexpect-node @MainScene\n",
    "tap-node HouseButton\nwait 1\nexpect-node @HouseScene\ntap-node showFields\nwait 1\n"
    "expect-node @MainScene\n",
};

// A figure of /proc/self/status ("VmRSS:", "RssAnon:") in MiB; negative when missing.
double statusMiB(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    double kib = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0) {
            kib = std::atof(line + length);
            break;
        }
    }
    std::fclose(status);
    return kib < 0 ? -1 : kib / 1024;
}

// Resident MiB, of which not backed by files (the fonts' pages are), textures kept, textures
// holding pixels.
void sample(std::vector<double>* out) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    out->push_back(statusMiB("VmRSS:"));
    out->push_back(statusMiB("RssAnon:"));
    out->push_back(double(textures->getTextureCount()));
    out->push_back(double(textures->getDecodedTextureCount()));
}

std::vector<double> tourInChild() {
    bench::GameInProcess game(true);
    std::vector<double> figures;
    if (!game.run(TO_GARDEN))
        return {};
    sample(&figures);
    for (const char* step : TOUR) {
        if (!game.run(step))
            return {};
    }
    sample(&figures);
    for (int round = 0; round < ROUNDS; ++round) {
        for (const char* step : TOUR) {
            if (!game.run(step))
                return {};
        }
    }
    sample(&figures);
    return figures;
}

void BM_MemoryTour(benchmark::State& state) {
    std::vector<double> figures;
    for (auto _ : state)
        figures = bench::inChild(tourInChild);
    if (figures.size() != 3 * FIGURES) {
        state.SkipWithError("the tour could not be made");
        return;
    }
    const char* stages[] = {"start", "tour", "rounds"};
    for (size_t stage = 0; stage < 3; ++stage) {
        const std::string name = stages[stage];
        state.counters[name + "_MiB"] = figures[stage * FIGURES];
        state.counters[name + "_anon_MiB"] = figures[stage * FIGURES + 1];
        state.counters[name + "_textures"] = figures[stage * FIGURES + 2];
        state.counters[name + "_decoded"] = figures[stage * FIGURES + 3];
    }
    state.counters["tour_over_start"] = figures[FIGURES] / figures[0];
    state.counters["rounds_over_tour"] = figures[2 * FIGURES] / figures[FIGURES];
}
BENCHMARK(BM_MemoryTour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
