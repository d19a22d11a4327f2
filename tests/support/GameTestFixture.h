#pragma once

#include <string>

#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "host/Host.h"

#include "AppDelegate.h"
#include "Config/RuntimeSettings.h"
#include "EngineTestFixture.h"
#include "TempFolder.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

// A fresh device for every test: a new writable folder with its own settings file, the
// game's singletons gone, no host, no native callbacks and the build's server addresses, on
// top of EngineTestFixture's fresh engine (virtual clock, fixed seed, locale "zh_CN").
// Resources come from the build's assembled assets unless a test points the resource root
// elsewhere before the game singletons are first used.
class GameTestFixture : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        resetGame();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(_device.path());
#ifdef SPRIG_RESOURCES_DIR
        files->setResourceRoot(SPRIG_RESOURCES_DIR);
#endif
        files->setSearchPaths({});
        engine::SettingsStore::getInstance()->reopen();
        // Screens open one another through the factories the launch registers.
        AppDelegate::registerScenes();
    }

    void TearDown() override {
        settleTransfers();  // answers still reach the game they were sent for
        resetGame();
        EngineTestFixture::TearDown();
    }

    // The next launch of the game on the same device: singletons and in-memory state start
    // over, the settings file is read again from disk.
    void relaunch() {
        dropGameSingletons();
        engine::Director::getInstance()->reset();
        engine::SettingsStore::getInstance()->reopen();
    }

    static engine::SettingsStore* settings() {
        return engine::SettingsStore::getInstance();
    }
    static kz::UserData* user() {
        return kz::UserData::getInstance();
    }
    // The writable folder; ends with "/".
    const std::string& writablePath() const {
        return _device.path();
    }

private:
    static void dropGameSingletons() {
        kz::UserData::destroyInstance();
        kz::GameData::destroyInstance();
    }

    // The game's process-wide state as a new process has it.
    static void resetGame() {
        dropGameSingletons();
        host::setHost(nullptr);
        host::clearNativeCallbacks();
        RuntimeSettings::reset();
    }

    TempFolder _device;
};
