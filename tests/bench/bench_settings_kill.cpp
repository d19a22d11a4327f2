// The settings kill soak: a writer process killed at random moments, then every acknowledged
// write and every group checked. One iteration is a whole soak of SPRIG_SOAK_ROUNDS rounds (default
// 100); scripts/soak runs it alone with the rounds asked for and prints its figures.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "../support/SettingsKillSoak.h"

namespace {

int roundsAsked() {
    const char* text = std::getenv("SPRIG_SOAK_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 100;
}

uint32_t seedAsked() {
    const char* text = std::getenv("SPRIG_SOAK_SEED");
    return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 20240611u;
}

void BM_SettingsKillSoak(benchmark::State& state) {
    const int rounds = roundsAsked();
    settings_soak::Figures figures;
    for (auto _ : state) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "sprig-soak-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) {
            state.SkipWithError("no scratch folder");
            return;
        }
        figures = settings_soak::run(folder + "/settings.sqlite", rounds, seedAsked());
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::printf(
        "soak: rounds %d, acknowledged writes %llu, writes lost %llu, half groups %d, "
        "damaged opens %d, unsound files %d\n",
        figures.rounds, static_cast<unsigned long long>(figures.acknowledged),
        static_cast<unsigned long long>(figures.lost), figures.halfGroups, figures.damagedOpens,
        figures.unsoundFiles);
    if (!figures.firstFault.empty()) {
        std::printf("soak: first fault: %s\n", figures.firstFault.c_str());
    }
    std::fflush(stdout);
    state.counters["rounds"] = figures.rounds;
    state.counters["acknowledged"] = static_cast<double>(figures.acknowledged);
    state.counters["lost"] = static_cast<double>(figures.lost);
    if (!figures.firstFault.empty()) {
        state.SkipWithError(figures.firstFault.c_str());
    }
}
BENCHMARK(BM_SettingsKillSoak)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
