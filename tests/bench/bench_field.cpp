// A plot's catch-up over time away is one arithmetic step, however long the time. The plot
// holds a planted seed in full soil: ten seconds leave it a seed, an hour grows the cat,
// ten years also dry the soil; the hour and the ten years should cost the same.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureContainer.h"
#include "engine/settings/SettingsStore.h"

#include "Config/BuildSettings.h"
#include "IntroScene.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/FieldSprite.h"

namespace {

// A device folder that lives as long as the benchmark process.
struct ScratchDevice {
    ScratchDevice() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sprig-bench-XXXXXX").string();
        path = std::string(::mkdtemp(pattern.data())) + "/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(path);
        files->setResourceRoot(SPRIG_DEFAULT_RESOURCES_DIR);
        engine::SettingsStore::getInstance()->reopen();
        engine::Clock::getInstance().setMode(engine::Clock::Mode::VIRTUAL);
        kz::GameData::getInstance();
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
        IntroScene::loadSpriteSheets();
        IntroScene::buildAnimations();
    }
    ~ScratchDevice() {
        engine::SettingsStore::getInstance()->close();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

void BM_CatchUpAfterSecondsAway(benchmark::State& state) {
    static const ScratchDevice device;
    const long away = static_cast<long>(state.range(0));
    const int seedId = 1;
    kz::UserData* user = kz::UserData::getInstance();
    FieldSprite* plot = FieldSprite::create();
    plot->retain();
    plot->setTag(1);
    for (auto _ : state) {
        state.PauseTiming();
        const long now = static_cast<long>(engine::Clock::getInstance().nowSeconds());
        user->setSeedIdForField(1, seedId);
        user->setCatIdForField(1, 0);
        user->setCatPhaseForField(1, 0);
        user->setGrowthSecondsForField(1, 0);
        user->setGrowthFinishedTime(1, 0);
        user->setWaterForField(1, FieldSprite::WATER_MAX);
        user->setUpdateTimeForField(1, now - away);
        state.ResumeTiming();
        plot->loadData();
    }
    plot->release();
}
BENCHMARK(BM_CatchUpAfterSecondsAway)
    ->Arg(10)
    ->Arg(3600)
    ->Arg(10L * 365 * 24 * 3600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
