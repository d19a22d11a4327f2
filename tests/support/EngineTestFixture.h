#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include "LogCapture.h"

// A fresh engine for every test: no scenes, timers, actions or listeners, the virtual
// clock at a fixed time and the shared random source at a fixed seed.
class EngineTestFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;
    static constexpr int64_t START_UNIX_SECONDS = 1767225600;  // 2026-01-01 00:00:00 UTC
    static constexpr uint32_t SEED = 20260101u;

    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Clock& clock = engine::Clock::getInstance();
        clock.setMode(engine::Clock::Mode::VIRTUAL);
        clock.setVirtualSeconds(START_UNIX_SECONDS);
        engine::Random::seed(SEED);
        engine::Device::setLocaleText("zh_CN");
    }

    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::Director::getInstance()->reset();
    }

    // Runs n frames of dt seconds through the director's main loop.
    static void runFrames(int n, float dt = FRAME) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance()->mainLoop(dt);
    }

    engine::Director* director() const { return engine::Director::getInstance(); }
};
