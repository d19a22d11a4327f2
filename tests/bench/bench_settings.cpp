// Stored settings: a cached get, a durable set and a group of sets as one user action makes,
// next to the old way of keeping settings in one XML file that is rewritten on every set and
// parsed on every get. Timed calls report their mean, median, p99, p99.9 and maximum in
// microseconds.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "engine/settings/SettingsStore.h"

namespace {

constexpr int KEY_COUNT = 500;

// A folder that lives as long as the benchmark process.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sprig-bench-XXXXXX").string();
        path = std::string(::mkdtemp(pattern.data())) + "/";
    }
    ~ScratchFolder() {
        engine::SettingsStore::getInstance()->close();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

// Keys shaped like the player state's: short ones and ones past the small-string size.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> made;
        for (int i = 0; i < KEY_COUNT; ++i) {
            made.push_back(i % 2 == 0 ? "item_" + std::to_string(i)
                                      : "field" + std::to_string(i) + "_friend_coming_seconds");
        }
        return made;
    }();
    return all;
}

engine::SettingsStore* filledStore() {
    static engine::SettingsStore* store = [] {
        engine::SettingsStore* opened = engine::SettingsStore::getInstance();
        opened->open(scratchFolder() + "settings.sqlite");
        for (int i = 0; i < KEY_COUNT; ++i) {
            opened->setIntegerForKey(keys()[i], i);
        }
        return opened;
    }();
    return store;
}

void reportFigures(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["mean_us"] =
        std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["max_us"] = micros.back();
}

// Values never stored before in this process, so that no set, in any repetition, finds its
// value already there and returns without writing: `count` of them in a row, the first given.
int64_t freshValues(int count) {
    static int64_t next = KEY_COUNT;
    const int64_t first = next + 1;
    next += count;
    return first;
}

// Every timed set must have been a commit of its own (or, grouped, one per group).
void checkCommits(benchmark::State& state, uint64_t before, uint64_t expected) {
    const uint64_t made = engine::SettingsStore::getInstance()->commitCount() - before;
    if (made != expected) {
        state.SkipWithError("a set did not reach the file");
    }
}

// Times each call of `commit`, which makes exactly one commit on the filled store from the
// `valuesPerCommit` fresh values that start at the one it is given; the values are found
// before the clock starts.
void timeEachCommit(benchmark::State& state, int valuesPerCommit,
                    const std::function<void(int64_t firstValue)>& commit) {
    engine::SettingsStore* store = filledStore();
    std::vector<double> micros;
    micros.reserve(state.max_iterations);
    const uint64_t commits = store->commitCount();
    for (auto _ : state) {
        const int64_t first = freshValues(valuesPerCommit);
        const auto start = std::chrono::steady_clock::now();
        commit(first);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    checkCommits(state, commits, state.iterations());
    reportFigures(state, micros);
}

void BM_StoreGetCached(benchmark::State& state) {
    engine::SettingsStore* store = filledStore();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getIntegerForKey(keys()[i], -1));
        i = (i + 1) % KEY_COUNT;
    }
}
BENCHMARK(BM_StoreGetCached);

void BM_StoreGetCachedLiteral(benchmark::State& state) {
    engine::SettingsStore* store = filledStore();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getIntegerForKey("field7_friend_coming_seconds", -1));
    }
}
BENCHMARK(BM_StoreGetCachedLiteral);

void BM_StoreSetDurable(benchmark::State& state) {
    engine::SettingsStore* store = filledStore();
    size_t i = 0;
    timeEachCommit(state, 1, [&](int64_t value) {
        benchmark::DoNotOptimize(store->setInteger64ForKey(keys()[i], value));
        i = (i + 1) % KEY_COUNT;
    });
}
BENCHMARK(BM_StoreSetDurable)->Iterations(5000);

// Nine sets as one group, as a plot catching up or a crop makes them; the time is the whole
// group's, its commit included.
void BM_StoreSetGroupOfNine(benchmark::State& state) {
    constexpr int SETS = 9;
    engine::SettingsStore* store = filledStore();
    size_t i = 0;
    timeEachCommit(state, SETS, [&](int64_t firstValue) {
        engine::SettingsStore::Batch action;
        for (int set = 0; set < SETS; ++set) {
            benchmark::DoNotOptimize(store->setInteger64ForKey(keys()[i], firstValue + set));
            i = (i + 1) % KEY_COUNT;
        }
    });
}
BENCHMARK(BM_StoreSetGroupOfNine)->Iterations(2000);

// The baseline: the whole store in one XML file.
std::string xmlPath() {
    return scratchFolder() + "settings.xml";
}

void writeXmlBaseline() {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("settings");
    for (int i = 0; i < KEY_COUNT; ++i) {
        root.append_child(keys()[i].c_str()).text().set(i);
    }
    document.save_file(xmlPath().c_str());
}

int xmlGetInteger(const std::string& key, int defaultValue) {
    pugi::xml_document document;
    if (!document.load_file(xmlPath().c_str())) {
        return defaultValue;
    }
    const pugi::xml_node node = document.child("settings").child(key.c_str());
    return node ? node.text().as_int(defaultValue) : defaultValue;
}

bool xmlSetInteger(const std::string& key, int value) {
    pugi::xml_document document;
    document.load_file(xmlPath().c_str());
    pugi::xml_node root = document.child("settings");
    if (!root) {
        root = document.append_child("settings");
    }
    pugi::xml_node node = root.child(key.c_str());
    if (!node) {
        node = root.append_child(key.c_str());
    }
    node.text().set(value);
    return document.save_file(xmlPath().c_str());
}

void BM_XmlBaselineGet(benchmark::State& state) {
    writeXmlBaseline();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xmlGetInteger(keys()[i], -1));
        i = (i + 1) % KEY_COUNT;
    }
}
BENCHMARK(BM_XmlBaselineGet);

void BM_XmlBaselineSet(benchmark::State& state) {
    writeXmlBaseline();
    std::vector<double> micros;
    int value = KEY_COUNT;
    size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool stored = xmlSetInteger(keys()[i], ++value);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stored);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        i = (i + 1) % KEY_COUNT;
    }
    reportFigures(state, micros);
}
BENCHMARK(BM_XmlBaselineSet)->Iterations(2000);

}  // namespace
