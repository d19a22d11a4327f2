/*
 * Tests sets and reads made outside any group: defaults, kinds, conversion between kinds, lasting
 * over a reopen, and files or folders that the store cannot use. The fixture has the store open at
 * path when a test begins. Tests that damage the file close the store first, change the bytes on
 * disk and open it again, so that open is what meets the damage. Return values, captured log lines
 * and the recovery flag tell a refused set, a failed open and a replaced file apart.
 */
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "SettingsStoreFixture.h"

using engine::SettingsStore;
using Kind = engine::SettingsStore::Kind;

namespace {

// On an empty store a getter returns the default passed to it, or zero for an integer when none is
// passed. kindForKey returns an empty optional, which is how a caller can tell an absent key from
// a stored zero.
TEST_F(SettingsStoreTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_EQ(store->getIntegerForKey("Silver"), 0);
    EXPECT_EQ(store->getIntegerForKey("cat3_level", 1), 1);
    EXPECT_EQ(store->getInteger64ForKey("big", -9), -9);
    EXPECT_TRUE(store->getBoolForKey("init", true));
    EXPECT_EQ(store->getStringForKey("user_id"), "");
    EXPECT_EQ(store->getStringForKey("user_id", "none"), "none");
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("house_time", 2.5), 2.5);
    EXPECT_FALSE(store->hasKey("Silver"));
    EXPECT_FALSE(store->kindForKey("Silver").has_value());
    // Deleting an absent key succeeds, since the key is gone afterwards either way.
    EXPECT_TRUE(store->deleteValueForKey("Silver"));
    // Reading with a default must not store that default, so there are still no entries.
    EXPECT_TRUE(store->entries().empty());
}

// The kind is stored with the value and replaced along with it: theme is set as text and then as
// an integer, and ends as one integer entry. Entries give their values as text whatever the kind,
// so the boolean is listed as "true" and not as 1.
TEST_F(SettingsStoreTest, EachValueKeepsTheKindItWasLastSetWith) {
    ASSERT_TRUE(store->setIntegerForKey("Silver", 1000));
    ASSERT_TRUE(store->setBoolForKey("init", true));
    ASSERT_TRUE(store->setStringForKey("app_version", "v2.3.3"));
    ASSERT_TRUE(store->setStringForKey("theme", "7"));
    ASSERT_TRUE(store->setIntegerForKey("theme", 7));  // another kind replaces the old one

    EXPECT_EQ(store->kindForKey("Silver"), Kind::INTEGER);
    EXPECT_EQ(store->kindForKey("init"), Kind::BOOLEAN);
    EXPECT_EQ(store->kindForKey("app_version"), Kind::TEXT);
    EXPECT_EQ(store->kindForKey("theme"), Kind::INTEGER);

    const std::vector<SettingsStore::Entry> entries = store->entries();
    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::string> listed;
    for (const SettingsStore::Entry& entry : entries) {
        listed.push_back(entry.key + " " + SettingsStore::kindName(entry.kind) + " " + entry.value);
    }
    // The order is by the bytes of the key, so the capital S of Silver comes before the small a of
    // app_version.
    EXPECT_EQ(listed, (std::vector<std::string>{"Silver int 1000", "app_version text v2.3.3",
                                                "init bool true", "theme int 7"}));

    EXPECT_TRUE(store->deleteValueForKey("Silver"));
    EXPECT_FALSE(store->hasKey("Silver"));
    // The default of -1 shows that the deleted 1000 is gone and that no zero was left in its
    // place.
    EXPECT_EQ(store->getIntegerForKey("Silver", -1), -1);
}

// One row of the conversion table: set stores a value under the key "k", and the fields after it
// are what each getter must then return. asDouble serves the float getter too, after a cast.
struct Conversion {
    const char* name;
    std::function<bool(SettingsStore*)> set;
    int asInt;
    int64_t asInt64;
    bool asBool;
    const char* asText;
    double asDouble;
};

// Reading a value as another kind never falls back on the default once the key exists. Numbers are
// taken from the start of the text, and what cannot be read as a number gives 0. An integer
// outside the range of int is clamped to its nearest end, while the 64-bit getter returns it
// whole.
TEST_F(SettingsStoreTest, ReadsOfAnotherKindConvertAsTheTextWould) {
    // Some rows traced: " -7px" skips the space, reads -7 and stops at the p. "3.9" is 3 as an
    // integer but 3.9 as a double, and true as a boolean because it is not zero. 5000000000 is
    // above 2147483647, so the int getter gives INT_MAX. A stored boolean true reads as 1, but the
    // text "TRUE" reads as 0 through the number getters and as true only through the boolean one.
    const std::vector<Conversion> table = {
        {"int", [](SettingsStore* s) { return s->setIntegerForKey("k", 12); }, 12, 12, true, "12",
         12},
        {"zero", [](SettingsStore* s) { return s->setIntegerForKey("k", 0); }, 0, 0, false, "0", 0},
        {"negative", [](SettingsStore* s) { return s->setIntegerForKey("k", -5); }, -5, -5, true,
         "-5", -5},
        {"int64 above int",
         [](SettingsStore* s) { return s->setInteger64ForKey("k", 5000000000LL); }, INT_MAX,
         5000000000LL, true, "5000000000", 5e9},
        {"int64 below int",
         [](SettingsStore* s) { return s->setInteger64ForKey("k", -5000000000LL); }, INT_MIN,
         -5000000000LL, true, "-5000000000", -5e9},
        {"true", [](SettingsStore* s) { return s->setBoolForKey("k", true); }, 1, 1, true, "true",
         1},
        {"false", [](SettingsStore* s) { return s->setBoolForKey("k", false); }, 0, 0, false,
         "false", 0},
        {"numeric text", [](SettingsStore* s) { return s->setStringForKey("k", "12"); }, 12, 12,
         true, "12", 12},
        {"word", [](SettingsStore* s) { return s->setStringForKey("k", "abc"); }, 0, 0, false,
         "abc", 0},
        {"empty text", [](SettingsStore* s) { return s->setStringForKey("k", ""); }, 0, 0, false,
         "", 0},
        {"leading integer", [](SettingsStore* s) { return s->setStringForKey("k", " -7px"); }, -7,
         -7, true, " -7px", -7},
        {"decimal text", [](SettingsStore* s) { return s->setStringForKey("k", "3.9"); }, 3, 3,
         true, "3.9", 3.9},
        {"zero text", [](SettingsStore* s) { return s->setStringForKey("k", "0"); }, 0, 0, false,
         "0", 0},
        {"true text", [](SettingsStore* s) { return s->setStringForKey("k", "TRUE"); }, 0, 0, true,
         "TRUE", 0},
        {"false text", [](SettingsStore* s) { return s->setStringForKey("k", "false"); }, 0, 0,
         false, "false", 0},
        {"time text", [](SettingsStore* s) { return s->setStringForKey("k", "99999999999"); },
         INT_MAX, 99999999999LL, true, "99999999999", 99999999999.0},
    };
    // The rows share one key, so each set also has to replace the value and kind left by the row
    // before.
    for (const Conversion& row : table) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.set(store));
        // No row expects 42, so a getter that wrongly returned its default would be caught: "abc"
        // must give 0 here.
        EXPECT_EQ(store->getIntegerForKey("k", 42), row.asInt);
        EXPECT_EQ(store->getInteger64ForKey("k", 42), row.asInt64);
        // The default is the opposite of the expected answer, for the same reason.
        EXPECT_EQ(store->getBoolForKey("k", !row.asBool), row.asBool);
        EXPECT_EQ(store->getStringForKey("k", "default"), row.asText);
        EXPECT_DOUBLE_EQ(store->getDoubleForKey("k", 42), row.asDouble);
        EXPECT_FLOAT_EQ(store->getFloatForKey("k", 42), static_cast<float>(row.asDouble));
    }
}

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopen) {
    // The quote and the semicolon would end the literal and start a new statement if the key were
    // pasted into the SQL text. It must come back as an ordinary key.
    const std::string awkwardKey = "x'); DROP TABLE settings; --";
    // Holds a control character, a newline and the byte 0xff, which never occurs in valid UTF-8,
    // so the text has to be kept byte for byte.
    const std::string bytes = std::string("猫の写真,a\x01\xff\n\"q\"", 19);
    ASSERT_TRUE(store->setIntegerForKey("Silver", 1000));
    // The lowest 64-bit value has no positive counterpart in int64_t, so reading its digits first
    // and negating them afterwards would overflow.
    ASSERT_TRUE(store->setInteger64ForKey("big", INT64_MIN));
    ASSERT_TRUE(store->setBoolForKey("sound", true));
    ASSERT_TRUE(store->setStringForKey("album3", bytes));
    ASSERT_TRUE(store->setStringForKey(awkwardKey, ""));
    ASSERT_TRUE(store->setIntegerForKey("gone", 1));
    ASSERT_TRUE(store->deleteValueForKey("gone"));
    store->close();

    ASSERT_TRUE(store->open(path));
    EXPECT_FALSE(store->lastOpenRecoveredFromDamage());
    EXPECT_EQ(store->getIntegerForKey("Silver"), 1000);
    EXPECT_EQ(store->getInteger64ForKey("big"), INT64_MIN);
    EXPECT_TRUE(store->getBoolForKey("sound"));
    EXPECT_EQ(store->getStringForKey("album3"), bytes);
    EXPECT_TRUE(store->hasKey(awkwardKey));
    EXPECT_EQ(store->kindForKey(awkwardKey), Kind::TEXT);
    EXPECT_FALSE(store->hasKey("gone"));
    // Six keys were set and one of them deleted: Silver, big, sound, album3 and awkwardKey remain.
    EXPECT_EQ(store->entries().size(), 5u);
    EXPECT_EQ(integrityCheck(path), "ok");
}

TEST_F(SettingsStoreTest, OpensLazilyInTheCurrentWritableFolder) {
    store->close();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(folder / "device");
    // No call to open comes first: the set itself opens the store, in the folder made writable
    // just before.
    ASSERT_TRUE(store->setIntegerForKey("GoldFish", 3));
    EXPECT_EQ(store->getPath(), folder / "device/settings.sqlite");
    EXPECT_TRUE(files->isFileExist(folder / "device/settings.sqlite"));

    files->setWritablePath(folder / "other");
    // reopen follows the writable folder to "other", where a different file is used, so GoldFish
    // is absent.
    ASSERT_TRUE(store->reopen());
    EXPECT_EQ(store->getPath(), folder / "other/settings.sqlite");
    EXPECT_FALSE(store->hasKey("GoldFish"));

    // An explicit path goes back to the first file, which still holds its set.
    ASSERT_TRUE(store->open(folder / "device/settings.sqlite"));
    EXPECT_EQ(store->getIntegerForKey("GoldFish"), 3);
}

// A store file whose contents SQLite cannot use as ours.
void writeForeignDatabase(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // A sound SQLite file with a table of the expected name but without the key and value columns,
    // so its header gives nothing away and only the table's layout shows that it is unusable.
    sqlite3_exec(db, "CREATE TABLE settings (x); INSERT INTO settings VALUES (1);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

// Each kind of unusable file must be kept under a new name with its bytes unchanged, be reported
// in one log line, and make way for an empty store that works.
TEST_F(SettingsStoreTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The lambdas run later, in the loop, once the store is closed. The torn header needs its
    // explicit length of 18 because the text contains a zero byte, at which a plain C string would
    // end; the file then stops far short of SQLite's 100-byte header.
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"not a database", [&] { files->writeStringToFile("garbage, not SQLite", path); }},
        {"torn header",
         [&] { files->writeStringToFile(std::string("SQLite format 3\0\x10", 18), path); }},
        {"foreign table", [&] { writeForeignDatabase(path); }},
        // SQLite would take it for a new database; ours is never empty once created.
        {"empty file", [&] { files->writeStringToFile("", path); }},
    };
    // Counts the files moved aside. Earlier ones stay in the folder, so the names run from
    // .damaged-1 to .damaged-4.
    int n = 0;
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        store->close();
        // Without this, writeForeignDatabase would find the store's own settings table, its CREATE
        // TABLE would fail, and the file would stay usable.
        files->removeFile(path);
        damage();
        // Read before the open, which moves the file, so that the copy can be compared with it.
        const std::string before = files->getStringFromFile(path);

        LogCapture log;
        ASSERT_TRUE(store->open(path));
        EXPECT_TRUE(store->lastOpenRecoveredFromDamage());
        EXPECT_EQ(log.lines().size(), 1u);
        const std::string aside = path + ".damaged-" + std::to_string(++n);
        EXPECT_TRUE(files->getStringFromFile(aside) == before) << "the file was changed";
        EXPECT_TRUE(store->entries().empty());

        ASSERT_TRUE(store->setIntegerForKey("Silver", n));
        store->close();
        ASSERT_TRUE(store->open(path));
        // The flag speaks of the latest open only: the fresh store opens normally and clears it.
        EXPECT_FALSE(store->lastOpenRecoveredFromDamage());
        EXPECT_EQ(store->getIntegerForKey("Silver"), n);
    }
}

TEST_F(SettingsStoreTest, MalformedPagesAreDetectedAtOpen) {
    // The values alone take 400 * 40 = 16,000 bytes, more than the 3 * 4096 = 12,288 checked
    // below, so the table spreads over several pages.
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(store->setStringForKey("album" + std::to_string(i), std::string(40, 'p')));
    }
    store->close();
    ASSERT_EQ(integrityCheck(path), "ok");

    // Scribble over the second page, the root of the table.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string contents = files->getStringFromFile(path);
    ASSERT_GT(contents.size(), 3 * 4096u);
    // Offset 4096 is where the second page starts. The first page, with the file header and the
    // schema, stays intact, so the damage shows only when the table itself is read.
    contents.replace(4096, 4096, std::string(4096, '\x5a'));
    ASSERT_TRUE(files->writeStringToFile(contents, path));

    LogCapture log;
    ASSERT_TRUE(store->open(path));
    EXPECT_TRUE(store->lastOpenRecoveredFromDamage());
    EXPECT_TRUE(files->isFileExist(path + ".damaged-1"));
    // The way to the rows leads through the root page, so none of the 400 is carried over.
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->setBoolForKey("init", true));
}

TEST_F(SettingsStoreTest, AFolderThatCannotHoldTheFileFailsEverySetCleanly) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A plain file in the place of the parent folder means that the settings file can be neither
    // found nor created.
    files->writeStringToFile("a file where a folder should be", folder / "blocker");
    LogCapture log;
    EXPECT_FALSE(store->open(folder / "blocker/settings.sqlite"));
    // The store must not fall back on the file that the fixture had opened before.
    EXPECT_FALSE(store->isOpen());
    // Failing to open is not damage: there was no settings file to move aside.
    EXPECT_FALSE(store->lastOpenRecoveredFromDamage());
    EXPECT_EQ(log.lines().size(), 1u);

    EXPECT_FALSE(store->setIntegerForKey("Silver", 5));
    EXPECT_FALSE(store->setStringForKey("user_id", "x"));
    // One line from the open and one from each of the two refused sets.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(store->getIntegerForKey("Silver", -1), -1);
    EXPECT_FALSE(store->hasKey("user_id"));
    EXPECT_EQ(files->getStringFromFile(folder / "blocker"), "a file where a folder should be");
}

// Outside a group each call is a commit of its own, so under the limit each fails by itself,
// returns false and leaves the old value readable. This differs from a group, where the calls
// succeed and only the end fails.
TEST_F(SettingsStoreTest, ASetThatCannotBeWrittenChangesNothing) {
    ASSERT_TRUE(store->setIntegerForKey("Silver", 100));
    ASSERT_TRUE(store->setStringForKey("house_cats", "1,2"));
    LogCapture log;
    {
        FileSizeLimit diskFull(0);
        EXPECT_FALSE(store->setIntegerForKey("Silver", 250));
        EXPECT_FALSE(store->setStringForKey("new_key", "value"));
        EXPECT_FALSE(store->deleteValueForKey("house_cats"));
    }
    // Two sets and one delete failed separately, hence three lines.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(store->getIntegerForKey("Silver"), 100);
    EXPECT_FALSE(store->hasKey("new_key"));
    EXPECT_EQ(store->getStringForKey("house_cats"), "1,2");

    // With room again the store carries on, and the file holds exactly the sets that returned.
    EXPECT_TRUE(store->setIntegerForKey("GoldFish", 9));
    // Closing and opening again makes the checks below read what reached the file and not what the
    // open store remembered.
    store->close();
    EXPECT_EQ(integrityCheck(path), "ok");
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("Silver"), 100);
    EXPECT_EQ(store->getIntegerForKey("GoldFish"), 9);
    EXPECT_FALSE(store->hasKey("new_key"));
    EXPECT_EQ(store->getStringForKey("house_cats"), "1,2");
}

}  // namespace
