/*
 * Tests groups of sets, which last as long as a Batch object is alive, on the store that the
 * fixture has opened at path. The tests set and delete keys inside a scope that holds a Batch and
 * look at the result once the scope has ended, because the end of the outermost Batch commits the
 * group. What the store reads is compared with committedValue, which reads the same file through a
 * second connection and so sees nothing uncommitted. A group is also broken off by a file size
 * limit, an exception, a close or a kill, and must then be whole or absent.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "KilledAtPoint.h"
#include "LogCapture.h"
#include "SettingsStoreFixture.h"

using engine::SettingsStore;
using Batch = engine::SettingsStore::Batch;

namespace {

// What another connection reads for the key: only what has been committed.
std::optional<std::string> committedValue(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // A missing row leaves value empty, and so does a file that cannot be opened, so the tests
        // pair a nullopt check with one on a key that is present.
        if (sqlite3_step(select) == SQLITE_ROW) {
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied first. A number would arrive as its digits, which is why Silver is compared
            // with "250".
            value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        sqlite3_finalize(select);
    }
    // sqlite3_open_v2 can hand back a handle even when it fails, so the close runs on both paths;
    // on a null handle it does nothing.
    sqlite3_close(db);
    return value;
}

TEST_F(SettingsStoreTest, NestedGroupsCommitOnceAtTheOutermostEndAndReadTheirOwnSets) {
    ASSERT_TRUE(store->setIntegerForKey("Silver", 100));
    ASSERT_TRUE(store->setStringForKey("house_cats", "1,2"));
    // Taken after the two sets above, which commit outside any group, so that only the groups
    // below move the count.
    const uint64_t before = store->commitCount();
    {
        Batch action;
        ASSERT_TRUE(store->setIntegerForKey("Silver", 250));
        {
            // Joins the group of action: its end commits nothing, so the count is still unchanged
            // after the inner scope.
            Batch plot;
            ASSERT_TRUE(store->setIntegerForKey("field3_seed", 21));
            ASSERT_TRUE(store->deleteValueForKey("house_cats"));
        }
        EXPECT_EQ(store->getIntegerForKey("Silver"), 250);
        EXPECT_EQ(store->getIntegerForKey("field3_seed"), 21);
        EXPECT_FALSE(store->hasKey("house_cats"));
        EXPECT_EQ(store->commitCount(), before);
        EXPECT_EQ(committedValue(path, "Silver"), "100");
        EXPECT_EQ(committedValue(path, "field3_seed"), std::nullopt);
    }
    // One commit carries all three changes: Silver at 250, field3_seed at 21 and house_cats
    // deleted.
    EXPECT_EQ(store->commitCount(), before + 1);
    EXPECT_EQ(committedValue(path, "Silver"), "250");
    EXPECT_EQ(committedValue(path, "field3_seed"), "21");
    EXPECT_EQ(committedValue(path, "house_cats"), std::nullopt);

    {
        // Silver is already 250, so the group has nothing to write and its end adds no commit.
        Batch nothingNew;
        ASSERT_TRUE(store->setIntegerForKey("Silver", 250));
    }
    EXPECT_EQ(store->commitCount(), before + 1);
}

TEST_F(SettingsStoreTest, AGroupThatCannotCommitIsUndoneWhole) {
    ASSERT_TRUE(store->setIntegerForKey("Silver", 100));
    ASSERT_TRUE(store->setStringForKey("house_cats", "1,2"));
    const uint64_t before = store->commitCount();
    LogCapture log;
    {
        FileSizeLimit diskFull(0);  // outlives the group, whose end writes the log
        Batch action;
        // Inside a group, true means that the change was accepted, not that it is on disk. All
        // three calls succeed under the limit, and the failure comes only at the commit.
        EXPECT_TRUE(store->setIntegerForKey("Silver", 250));
        EXPECT_TRUE(store->setStringForKey("new_key", "value"));
        EXPECT_TRUE(store->deleteValueForKey("house_cats"));
    }
    // The group fails as one, so it logs one line and not one for each of its three changes.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(store->commitCount(), before);
    EXPECT_EQ(store->getIntegerForKey("Silver"), 100);
    EXPECT_FALSE(store->hasKey("new_key"));
    EXPECT_EQ(store->getStringForKey("house_cats"), "1,2");

    // With the limit lifted the store must take sets again. The reopen then shows that the file,
    // too, holds GoldFish and nothing of the undone group.
    ASSERT_TRUE(store->setIntegerForKey("GoldFish", 9));
    store->close();
    EXPECT_EQ(integrityCheck(path), "ok");
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("Silver"), 100);
    EXPECT_EQ(store->getIntegerForKey("GoldFish"), 9);
    EXPECT_FALSE(store->hasKey("new_key"));
}

TEST_F(SettingsStoreTest, ASetThatFailsInsideAGroupUndoesItAndRefusesTheRest) {
    ASSERT_TRUE(store->setIntegerForKey("Silver", 100));
    LogCapture log;
    {
        Batch action;
        ASSERT_TRUE(store->setIntegerForKey("Silver", 250));
        {
            // Larger than SQLite's page cache, so it must reach the disk at once.
            FileSizeLimit diskFull(0);
            // 16 << 20 is 16 * 1,048,576 = 16,777,216 bytes.
            EXPECT_FALSE(store->setStringForKey("album1", std::string(16 << 20, 'p')));
        }
        // The failed set has undone the group while action is still alive, so the read gives 100
        // and not 250.
        EXPECT_EQ(store->getIntegerForKey("Silver"), 100);
        // The limit is already lifted here, so it is the broken group that refuses the set.
        // Accepting it would let the later part of a group land without its start.
        EXPECT_FALSE(store->setIntegerForKey("GoldFish", 3));
        EXPECT_FALSE(store->hasKey("GoldFish"));
    }
    EXPECT_EQ(log.lines().size(), 1u);
    // The refusal ends with the Batch: the same set now succeeds.
    EXPECT_TRUE(store->setIntegerForKey("GoldFish", 3));
    store->close();
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("Silver"), 100);
    EXPECT_EQ(store->getIntegerForKey("GoldFish"), 3);
    EXPECT_FALSE(store->hasKey("album1"));
}

TEST_F(SettingsStoreTest, AGroupLeftByAnExceptionIsUndone) {
    ASSERT_TRUE(store->setIntegerForKey("Silver", 100));
    LogCapture log;
    try {
        Batch action;
        ASSERT_TRUE(store->setIntegerForKey("Silver", 250));
        Batch inner;
        ASSERT_TRUE(store->setIntegerForKey("GoldFish", 3));
        // Unwinding destroys inner and then action, and neither may commit on that way out.
        throw std::runtime_error("the action broke off");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(store->getIntegerForKey("Silver"), 100);
    EXPECT_FALSE(store->hasKey("GoldFish"));
    // The store must not be left inside a group: this set commits at once, as the second
    // connection confirms.
    EXPECT_TRUE(store->setIntegerForKey("GoldFish", 4));
    EXPECT_EQ(committedValue(path, "GoldFish"), "4");
}

// Going to the background inside a group, or closing the store, must lose nothing of it.
TEST_F(SettingsStoreTest, AFoldOrACloseInsideAGroupWaitsForItOrCommitsIt) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    {
        Batch action;
        ASSERT_TRUE(store->setIntegerForKey("Silver", 250));
        // The fold cannot run while the group is open, so the call returns false, but the request
        // is kept until the group's end. The set after it still belongs to the group.
        EXPECT_FALSE(store->checkpoint());
        ASSERT_TRUE(store->setIntegerForKey("GoldFish", 3));
    }
    EXPECT_EQ(files->getFileSize(path + "-wal"), 0) << "the fold did not run at the group's end";
    EXPECT_EQ(committedValue(path, "GoldFish"), "3");

    LogCapture log;
    {
        Batch action;
        ASSERT_TRUE(store->setIntegerForKey("Silver", 300));
        // Closing commits what the group holds so far, here Silver at 300, and logs one line about
        // it.
        store->close();
        EXPECT_EQ(log.lines().size(), 1u);
        ASSERT_TRUE(store->open(path));
        // action is still alive although its group is over, so this Batch must start a group of
        // its own. It is destroyed first and commits GoldFish; the end of action must then change
        // nothing.
        Batch afterReopen;
        ASSERT_TRUE(store->setIntegerForKey("GoldFish", 4));
    }  // the first group ended with the close; only the second one ends here
    EXPECT_EQ(committedValue(path, "Silver"), "300");
    EXPECT_EQ(committedValue(path, "GoldFish"), "4");

    // A group undone by a failed set still folds at its end, as it was asked to.
    ASSERT_GT(files->getFileSize(path + "-wal"), 0);
    {
        Batch action;
        ASSERT_TRUE(store->setIntegerForKey("Silver", 350));
        EXPECT_FALSE(store->checkpoint());
        // Declared after action and so destroyed before it: the limit is gone when the group ends,
        // and the fold can write.
        FileSizeLimit diskFull(0);
        EXPECT_FALSE(store->setStringForKey("album1", std::string(16 << 20, 'p')));
    }
    EXPECT_EQ(files->getFileSize(path + "-wal"), 0) << "the undone group dropped the fold";
    EXPECT_EQ(committedValue(path, "Silver"), "300");
}

// A child that stops inside its second group is killed there: its first group is whole in
// the file, its second not at all.
TEST_F(SettingsStoreTest, AKillInsideAGroupLeavesTheStoreAsBeforeTheGroup) {
    ASSERT_TRUE(store->setIntegerForKey("round", 0));
    // Closed first, because an SQLite connection must not be carried into a child process.
    store->close();
    const std::optional<char> killed = sprigtest::killedAtPoint([&](auto reached) {
        store->open(path);
        for (int round = 1; round <= 2; ++round) {
            Batch catchUp;
            for (int plot = 1; plot <= 8; ++plot) {
                store->setIntegerForKey("field" + std::to_string(plot) + "_grow_time", round);
            }
            store->setIntegerForKey("round", round);
            if (round == 2) {
                // Called while catchUp is alive and after all nine sets of round 2, so the group
                // is complete but not committed.
                reached(1);
            }
        }
    });
    ASSERT_TRUE(killed.has_value());

    ASSERT_TRUE(store->open(path));
    // An unfinished group is a normal thing to find at open and must not count as damage.
    EXPECT_FALSE(store->lastOpenRecoveredFromDamage());
    // The round and the eight grow times were set in one group, so all must read 1; a 2 among them
    // would mean half a group.
    EXPECT_EQ(store->getIntegerForKey("round"), 1);
    for (int plot = 1; plot <= 8; ++plot) {
        EXPECT_EQ(store->getIntegerForKey("field" + std::to_string(plot) + "_grow_time"), 1)
            << "plot " << plot;
    }
    EXPECT_EQ(integrityCheck(path), "ok");
}

}  // namespace
