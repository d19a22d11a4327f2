#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "EngineTestFixture.h"
#include "SettingsKillSoak.h"
#include "TempFolder.h"

// Opens the process-wide store on a file in a scratch folder, which is also the writable
// folder while the test runs.
class SettingsStoreTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        path = folder / engine::SettingsStore::FILE_NAME;
        ASSERT_TRUE(store->open(path));
    }

    // The answer of SQLite's own full check of the file, through a connection of its own.
    static std::string integrityCheck(const std::string& file) {
        return settings_soak::integrityCheck(file);
    }

    TempFolder folder;
    std::string path;
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
};
