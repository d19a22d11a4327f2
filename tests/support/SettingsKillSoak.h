#pragma once

// The settings kill soak: a writer process performs sets on the store, alone and in groups of
// several (as one user action does), and is killed at random moments; after every kill the
// file must open sound, hold every set and group the writer had seen return, and hold a group
// that was under way either whole or not at all. Shared by the unit test (a short run) and
// the benchmark soak (a long one).

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "engine/settings/SettingsStore.h"

namespace settings_soak {

using Kind = engine::SettingsStore::Kind;

// Set number i of the writer: which key it writes, with which kind and value.
struct Step {
    std::string key;
    Kind kind;
    std::string value;  // as the store lists it
};

inline Step stepAt(uint64_t i) {
    const int slot = static_cast<int>(i % 24);
    const std::string key = "field" + std::to_string(slot) + "_state";
    switch (slot % 3) {
        case 0:
            return {key, Kind::INTEGER, std::to_string(i)};
        case 1:
            return {key, Kind::BOOLEAN, (i / 24) % 2 == 1 ? "true" : "false"};
        default:
            return {key, Kind::TEXT, "成長-" + std::to_string(i) + std::string(i % 200, 'w')};
    }
}

inline bool apply(engine::SettingsStore* store, const Step& step) {
    switch (step.kind) {
        case Kind::INTEGER:
            return store->setInteger64ForKey(step.key, std::stoll(step.value));
        case Kind::BOOLEAN:
            return store->setBoolForKey(step.key, step.value == "true");
        case Kind::TEXT:
            return store->setStringForKey(step.key, step.value);
    }
    return false;
}

// The writer's work comes in units, each reported once it has returned: every fourth unit is
// a group of GROUP_SIZE sets (distinct keys), the others one set each. Unit u starts at step
// firstStepOf(u).
constexpr uint64_t GROUP_EVERY = 4;
constexpr uint64_t GROUP_SIZE = 9;

inline bool isGroup(uint64_t unit) {
    return unit % GROUP_EVERY == GROUP_EVERY - 1;
}

inline uint64_t firstStepOf(uint64_t unit) {
    const uint64_t groupsBefore = unit / GROUP_EVERY;
    return unit + groupsBefore * (GROUP_SIZE - 1);
}

inline uint64_t stepCountOf(uint64_t unit) {
    return isGroup(unit) ? GROUP_SIZE : 1;
}

inline bool applyUnit(engine::SettingsStore* store, uint64_t unit) {
    const uint64_t first = firstStepOf(unit);
    if (!isGroup(unit)) {
        return apply(store, stepAt(first));
    }
    engine::SettingsStore::Batch group;
    for (uint64_t i = first; i < first + GROUP_SIZE; ++i) {
        if (!apply(store, stepAt(i))) {
            return false;
        }
    }
    return true;
}

// Every hundred units the writer checkpoints as a trip to the background does, so that kills
// land in checkpoints as well as in sets.
constexpr uint64_t UNITS_PER_BACKGROUND = 100;

// The child: opens the store and performs units from `first` on, reporting each one through
// the pipe only after it has returned.
[[noreturn]] inline void runWriter(const std::string& path, uint64_t first, int reportFd) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->open(path);
    for (uint64_t unit = first; unit < first + 1000000; ++unit) {
        if (!applyUnit(store, unit)) {
            ::_exit(3);
        }
        if (::write(reportFd, &unit, sizeof unit) != static_cast<ssize_t>(sizeof unit)) {
            ::_exit(4);
        }
        if (unit % UNITS_PER_BACKGROUND == UNITS_PER_BACKGROUND - 1) {
            store->checkpoint();
        }
    }
    ::_exit(0);
}

using Contents = std::map<std::string, std::pair<Kind, std::string>>;

inline Contents contentsOf(engine::SettingsStore* store) {
    Contents contents;
    for (const engine::SettingsStore::Entry& entry : store->entries()) {
        contents[entry.key] = {entry.kind, entry.value};
    }
    return contents;
}

// The answer of SQLite's own full check of the file, through a connection of its own.
inline std::string integrityCheck(const std::string& file) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        answer = sqlite3_step(statement) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                     : sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

struct Figures {
    int rounds = 0;
    int roundsWithProgress = 0;  // rounds in which the writer got at least one set done
    uint64_t acknowledged = 0;   // sets the writer saw return
    uint64_t lost = 0;           // acknowledged values missing or changed after a kill
    int halfGroups = 0;          // groups found with some of their sets but not all
    int damagedOpens = 0;        // opens after a kill that found a damaged file or log
    int unsoundFiles = 0;        // files that failed SQLite's integrity check
    std::string firstFault;      // what went wrong first, for the report
};

// Runs the soak on `path` (the store must not have it open). A round that cannot fork or
// wait ends the run with firstFault set.
inline Figures run(const std::string& path, int rounds, uint32_t seed, int maxKillMs = 30) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(1, maxKillMs);
    Figures figures;
    Contents expected;
    uint64_t next = 0;  // the first unit not acknowledged yet
    auto withUnit = [](Contents contents, uint64_t unit) {
        for (uint64_t i = firstStepOf(unit); i < firstStepOf(unit) + stepCountOf(unit); ++i) {
            const Step step = stepAt(i);
            contents[step.key] = {step.kind, step.value};
        }
        return contents;
    };
    auto fault = [&figures](const std::string& what) {
        if (figures.firstFault.empty()) {
            figures.firstFault = what;
        }
    };

    for (int round = 0; round < rounds; ++round) {
        const std::string where = "round " + std::to_string(round) + ": ";
        int fds[2];
        if (::pipe(fds) != 0) {
            fault(where + "no pipe");
            break;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            fault(where + "no fork");
            break;
        }
        if (child == 0) {
            ::close(fds[0]);
            runWriter(path, next, fds[1]);
        }
        ::close(fds[1]);
        // A real bounded wait: the writer runs in its own process for this long.
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) {
            fault(where + "the writer stopped by itself: " + std::to_string(status));
            ::close(fds[0]);
            break;
        }

        std::vector<uint64_t> reported;
        uint64_t index = 0;
        while (::read(fds[0], &index, sizeof index) == sizeof index) {
            reported.push_back(index);
        }
        ::close(fds[0]);
        for (uint64_t unit : reported) {
            if (unit != next) {
                fault(where + "reports out of order");
            }
            expected = withUnit(expected, next);
            figures.acknowledged += stepCountOf(next);
            ++next;
        }
        ++figures.rounds;
        figures.roundsWithProgress += reported.empty() ? 0 : 1;

        store->open(path);
        if (store->lastOpenRecoveredFromDamage()) {
            ++figures.damagedOpens;
            fault(where + "the store found damage after a kill");
        }
        const Contents actual = contentsOf(store);
        store->close();
        if (integrityCheck(path) != "ok") {
            ++figures.unsoundFiles;
            fault(where + "the file failed its integrity check");
        }

        // The one unit after the last report may or may not have landed, but only whole.
        const Contents withUnreported = withUnit(expected, next);
        int landed = 0;
        int changed = 0;
        for (const auto& [key, value] : withUnreported) {
            const auto before = expected.find(key);
            if (before == expected.end() || before->second != value) {
                ++changed;
                const auto found = actual.find(key);
                landed += found != actual.end() && found->second == value ? 1 : 0;
            }
        }
        if (landed > 0 && landed < changed) {
            ++figures.halfGroups;
            fault(where + "group " + std::to_string(next) + " landed with " +
                  std::to_string(landed) + " of its " + std::to_string(changed) + " sets");
            expected = actual;  // count it once
            ++next;
            continue;
        }
        if (actual == withUnreported && actual != expected) {
            expected = actual;
            ++next;
        }
        uint64_t lostNow = 0;
        for (const auto& [key, value] : expected) {
            const auto found = actual.find(key);
            lostNow += found == actual.end() || found->second != value ? 1 : 0;
        }
        if (lostNow > 0) {
            figures.lost += lostNow;
            fault(where + std::to_string(lostNow) + " acknowledged values lost after " +
                  std::to_string(next) + " units");
            expected = actual;  // count each loss once
        }
    }
    return figures;
}

}  // namespace settings_soak
