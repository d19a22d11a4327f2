// Game-table look-ups: every look-up walks its table from the start, so the last record of
// the largest table is the dearest; and a full reload of the six tables (a data restore).

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "kz/GameData.h"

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
    }
    ~ScratchDevice() {
        engine::SettingsStore::getInstance()->close();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

kz::GameData* gameData() {
    static const ScratchDevice device;
    return kz::GameData::getInstance();
}

int lastCatId() {
    const engine::ValueVector cats = gameData()->getCats();
    return cats.empty() ? 0 : cats.back().asValueMap().at("id").asInt();
}

void BM_CatDataOfTheLastCat(benchmark::State& state) {
    const int id = lastCatId();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gameData()->getCatData(id));
    }
}
BENCHMARK(BM_CatDataOfTheLastCat);

void BM_CatOrderOfAMissingCat(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(gameData()->getCatOrder(-1));
    }
}
BENCHMARK(BM_CatOrderOfAMissingCat);

void BM_Seeds(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(gameData()->getSeeds());
    }
}
BENCHMARK(BM_Seeds);

void BM_ReloadAllTables(benchmark::State& state) {
    for (auto _ : state) {
        gameData()->init();
    }
}
BENCHMARK(BM_ReloadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace
