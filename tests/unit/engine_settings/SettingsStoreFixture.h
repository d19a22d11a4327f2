#pragma once

#include <sqlite3.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

#include "EngineTestFixture.h"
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

    TempFolder folder;
    std::string path;
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
};
