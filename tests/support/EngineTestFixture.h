#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/network/Network.h"
#include "engine/testing/EngineReset.h"

#include "LogCapture.h"
#include "NodePath.h"

// A fresh engine for every test, also when a suite's tests share a process (resetEngine):
// no scenes, timers, actions, listeners or cached assets, the virtual clock at a fixed time
// and the shared random source at a fixed seed.
class EngineTestFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;
    static constexpr int64_t START_UNIX_SECONDS = 1767225600;  // 2026-01-01 00:00:00 UTC
    static constexpr uint32_t SEED = 20260101u;
    // The longest pumpUntil waits, in real time.
    static constexpr int PUMP_SECONDS = 20;

    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }

    // Every process-wide object of the engine as a new process has it (what a test can have
    // changed), on the test's virtual clock, seed and locale. Transfers still on their way
    // are waited for first, so that no answer of one test lands in the next.
    static void resetEngine() {
        settleTransfers();
        engine::resetForTests({START_UNIX_SECONDS, SEED, "zh_CN"});
    }

    // Runs frames until no request or download is in flight, their answers delivered.
    static void settleTransfers() {
        if (engine::network::inFlightCount() == 0)
            return;
        EXPECT_TRUE(pumpUntil([] { return engine::network::inFlightCount() == 0; }))
            << "a transfer still runs " << PUMP_SECONDS << " s after the test";
    }

    // Runs n frames of dt seconds through the director's main loop.
    static void runFrames(int n, float dt = FRAME) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance()->mainLoop(dt);
    }

    // Runs frames until done() holds, for what arrives in real time (transfers, servers);
    // false when PUMP_SECONDS of real time pass first.
    static bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(PUMP_SECONDS);
        while (std::chrono::steady_clock::now() < deadline) {
            runFrames(1);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    engine::Director* director() const { return engine::Director::getInstance(); }

    // The node at the path below root (root included), in the runner's path language:
    // "A/B" is a B that is a direct child of an A, "A//B" a B anywhere below an A, "@Class"
    // and "#tag" match by class and tag; the first visible match wins. Null for no match, a
    // null root, or a node that is not a T.
    template <typename T = engine::Node>
    static T* find(engine::Node* root, const std::string& path) {
        runner::NodePath parsed;
        std::string error;
        if (!runner::NodePath::parse(path, &parsed, &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        return dynamic_cast<T*>(parsed.resolve(root));
    }
};
