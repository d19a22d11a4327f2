#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "SettingsStoreFixture.h"

using engine::SettingsStore;
using Kind = engine::SettingsStore::Kind;

namespace {

// Set number i of the writer: which key it writes, with which kind and value.
struct Step {
    std::string key;
    Kind kind;
    std::string value;  // as the store lists it
};

Step stepAt(uint64_t i) {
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

bool apply(SettingsStore* store, const Step& step) {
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

// The child: opens the store and performs sets from `first` on, reporting each one through
// the pipe only after it has returned.
[[noreturn]] void runWriter(const std::string& path, uint64_t first, int reportFd) {
    SettingsStore* store = SettingsStore::getInstance();
    store->open(path);
    for (uint64_t i = first; i < first + 1000000; ++i) {
        if (!apply(store, stepAt(i))) {
            ::_exit(3);
        }
        if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            ::_exit(4);
        }
    }
    ::_exit(0);
}

using Contents = std::map<std::string, std::pair<Kind, std::string>>;

Contents contentsOf(SettingsStore* store) {
    Contents contents;
    for (const SettingsStore::Entry& entry : store->entries()) {
        contents[entry.key] = {entry.kind, entry.value};
    }
    return contents;
}

// Kills a writer at random moments; after every kill the file must be sound and hold every set
// that was reported as done. The one set after the last report may or may not have landed.
TEST_F(SettingsStoreTest, EverySetThatReturnedSurvivesAKill) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfterMs(1, 30);
    Contents expected;
    uint64_t next = 0;
    int roundsWithProgress = 0;
    store->close();

    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runWriter(path, next, fds[1]);
        }
        ::close(fds[1]);
        // A real bounded wait: the writer runs in its own process for this long.
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        std::vector<uint64_t> reported;
        uint64_t index = 0;
        ssize_t got = 0;
        while ((got = ::read(fds[0], &index, sizeof index)) == sizeof index) {
            reported.push_back(index);
        }
        ::close(fds[0]);
        ASSERT_EQ(got, 0);

        for (uint64_t i : reported) {
            ASSERT_EQ(i, next) << "reports out of order";
            const Step step = stepAt(next++);
            expected[step.key] = {step.kind, step.value};
        }
        roundsWithProgress += reported.empty() ? 0 : 1;

        ASSERT_TRUE(store->open(path));
        ASSERT_FALSE(store->lastOpenRecoveredFromDamage());
        Contents actual = contentsOf(store);
        store->close();
        ASSERT_EQ(integrityCheck(path), "ok") << "round " << round;

        const Step unreported = stepAt(next);
        Contents withUnreported = expected;
        withUnreported[unreported.key] = {unreported.kind, unreported.value};
        if (actual == withUnreported && actual != expected) {
            expected = actual;  // the set in flight had committed
            ++next;
        }
        ASSERT_EQ(actual, expected) << "round " << round << " after " << next << " sets";
    }
    // The kills must have landed while the writer was busy, not only during its start-up.
    EXPECT_GE(roundsWithProgress, 10);
}

}  // namespace
