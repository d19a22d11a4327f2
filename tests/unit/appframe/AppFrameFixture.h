#pragma once

#include "ScreenTestFixture.h"
#include "kz/GameData.h"

// A fresh device with the recording host, the silent audio backend and empty caches; no
// server answers unless a test starts one (the content address points at a closed port).
class AppFrameTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        closeContentServer();
        // The game's search paths, for the device language.
        kz::GameData::getInstance();
    }
};
