/*
 * Checks that a player's saved state survives a trip through a backup: exported to a JSON document
 * and photos, packed into a zip, unpacked elsewhere and imported again. The fixture fixes the
 * clock, the server date and the friend list before each test, because the exported text depends
 * on them. playSomeGame then fills the store with values chosen to differ from the defaults, and
 * the export and restore tests compare against exactly those numbers. The last test feeds
 * hand-written documents to importData, giving each a fresh folder and store. A change to a value
 * in playSomeGame therefore has to be repeated in the expected document and in the restore checks.
 */
#include <stdlib.h>
#include <time.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/settings/SettingsStore.h"

#include "TempFolder.h"
#include "UserDataTestTables.h"
#include "ZipTestArchive.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

namespace {

constexpr int FRIEND = 201;
// 2026-01-01 12:00 UTC on the device; the server is eight hours ahead, so the corrected
// now is 2026-01-02 05:00 in Japan but still 2026-01-01 in UTC.
constexpr int64_t DEVICE_NOW = 1767268800;
constexpr long SERVER_AHEAD = 8 * 3600;
constexpr const char* USER_ID = "1767268800_ABCDEFGHIJKLMNOP";

// Sets TZ for the test and puts the old value back.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // no longer be valid once the environment changes. The tzset call makes the C library take up
    // the new zone at once.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = ::getenv("TZ"))
            _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An unset TZ is restored by unsetting it, not by writing an empty text, which the C library
    // may treat as a different zone setting.
    ~ScopedTimeZone() {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from TZ being set to an empty text.
    std::optional<std::string> _old;
};

class UserDataBackupTest : public UserDataTablesFixture {
protected:
    // The friend list is written before any test calls user(), and FRIEND is the one id in it; the
    // export's friends group then holds friend201_number alone. The date string must not be empty,
    // or exportData returns an empty path.
    void SetUp() override {
        UserDataTablesFixture::SetUp();
        engine::ValueVector friends{engine::Value(engine::ValueMap{{"id", engine::Value(FRIEND)}})};
        ASSERT_TRUE(engine::PropertyList::writeFile(
            engine::Value(friends), files()->getResourceRoot() + "data-sc/friends.plist"));
        engine::Clock::getInstance().setVirtualSeconds(DEVICE_NOW);
        kz::GameData::getInstance()->setDateString("20260101");
        kz::GameData::getInstance()->setTimeDiff(SERVER_AHEAD);
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    std::string read(const std::string& name) const {
        return files()->getStringFromFile(writablePath() + name);
    }

    // A garden with one busy plot (2), one photographed cat (102) and a friend.
    void playSomeGame() {
        // The id is kept encrypted in the store, while the exported document carries it in plain
        // form.
        settings()->setStringForKey("user_id", kz::GameData::encrypt(USER_ID));
        // Added to the 1000 silver of a first launch, so the document shows 1234.
        user()->addSilver(234);
        user()->addGold(56);
        user()->addItemNumber(ROOM_ITEM, 1);
        user()->setItemChecked(FOOD_FIRST);
        user()->setTutorialDone();
        user()->setSilence(true);
        user()->setThemeId(4);
        user()->setHouseThemeId(2);
        user()->setLoginDays(7);
        user()->setNewsVersion(3);
        user()->setTimeForShopVideoAd(1767000000);
        user()->addPresentFieldThemeIds(37);
        // Only plot 2 is filled. The other seven stay unwritten, so the export also shows what an
        // absent value looks like: 0 for numbers and an empty text for times.
        user()->setSeedIdForField(2, SEED_SLOW);
        user()->setCatIdForField(2, 102);
        user()->setCatPhaseForField(2, 3);
        user()->setGrowthSecondsForField(2, 120);
        user()->setWaterForField(2, 50);
        user()->setUpdateTimeForField(2, 1767268000);
        user()->setGrowthFinishedTime(2, 1767267000);
        user()->setHasFriend(2, 1);
        // Zero is written on purpose: it exports as the text "0" for plot 2, while plots that were
        // never written export an empty text.
        user()->setFriendDryTime(2, 0);
        user()->setExtraFriend(2, FRIEND);
        user()->setFriendComingSeconds(2, 30);
        user()->setFriendLeavingSeconds(2, 60);
        user()->setCatLevel(102, 3);
        user()->setCatExp(102, 40);
        user()->setCatAteTime(102, 1767260000);
        // Called twice so that the exported count is 2, which a plain flag could not give.
        user()->addCatCropNumber(102);
        user()->addCatCropNumber(102);
        user()->setFriendNumber(FRIEND, 1);
        ASSERT_TRUE(files()->writeStringToFile("photo one", writablePath() + "p1.png"));
        user()->savePhotos(102, {"p1.png", "p2.png"});  // p2.png is not on the disk
        user()->setBestShot(102, "p1.png");
        // Names from another device that are not plain file names.
        user()->savePhotos(103, {"../escape.png", "/abs.png", "settings.sqlite"});
        user()->setLoginBonusGot("20251203");  // a day before the window
        user()->setLoginBonusGot("20251204");
        user()->setLoginBonusGot("20260102");
    }
};

// {"field1<suffix>":others,"field2<suffix>":plot2,...,"field8<suffix>":others}
std::string plots(const std::string& suffix, const std::string& plot2, const std::string& others) {
    std::string text = "{";
    // With single-digit plot numbers, counting order is also the sorted key order of the document.
    for (int field = 1; field <= 8; ++field) {
        text += (field > 1 ? ",\"field" : "\"field") + std::to_string(field) + suffix +
                "\":" + (field == 2 ? plot2 : others);
    }
    return text + "}";
}

// Builds the login_bonus group: 28 days from 4 to 31 December plus two in January, 30 days ending
// on the corrected Japanese date. Only the first and last days are true, so a window shifted by
// one day at either end changes the text.
std::string loginBonusDays() {
    std::string text = "{";
    for (int day = 4; day <= 31; ++day) {
        char date[16];
        // Two digits are forced, so day 4 gives 20251204; the eight characters and the terminator
        // fit the buffer.
        std::snprintf(date, sizeof date, "202512%.2d", day);
        text +=
            std::string(day > 4 ? "," : "") + "\"" + date + "\":" + (day == 4 ? "true" : "false");
    }
    return text + ",\"20260101\":false,\"20260102\":true}";
}

TEST_F(UserDataBackupTest, ExportWritesTheSortedCompactDocumentAndAFlatArchive) {
    // In TZ notation the sign counts westward, so JST-9 means nine hours ahead of UTC. Without it
    // the last day of the login window would depend on the zone of the machine running the test.
    ScopedTimeZone japan("JST-9");
    playSomeGame();

    const std::string archive = user()->exportData();
    ASSERT_EQ(archive, writablePath() + "backup.zip");

    // Keys are sorted by byte, not by number. Digits come before the underscore, so item13_checked
    // precedes item1_checked, while in the items group item_1 comes before item_13 because it is a
    // prefix of it. Slashes are written with a backslash before them. The sound member is true
    // because setSilence(true) stores true under that key. Cats without a stored level export 0,
    // although getCatLevel would answer 1.
    const std::string expected =
        std::string("{") +
        "\"albums\":{\"album101\":\"\",\"album102\":\"p1.png,p2.png\","
        "\"album103\":\"..\\/escape.png,\\/abs.png,settings.sqlite\"}," +
        "\"app_version\":\"v2.3.3\"," +
        "\"best_shot\":{\"cat101_best\":\"\",\"cat102_best\":\"p1.png\",\"cat103_best\":\"\"}," +
        "\"cat_ate_time\":{\"cat101_ate_time\":\"\",\"cat102_ate_time\":\"1767260000\","
        "\"cat103_ate_time\":\"\"}," +
        "\"cat_exp\":{\"cat101_exp\":0,\"cat102_exp\":40,\"cat103_exp\":0}," +
        "\"cat_level\":{\"cat101_level\":0,\"cat102_level\":3,\"cat103_level\":0}," +
        "\"crop_number\":{\"crop101_number\":0,\"crop102_number\":2,\"crop103_number\":0}," +
        "\"extra_friend\":" + plots("_extra_friend", "201", "0") + "," +
        "\"field_cat\":" + plots("_cat", "102", "0") + "," +
        "\"field_cat_phase\":" + plots("_cat_phase", "3", "0") + "," +
        "\"field_seed\":" + plots("_seed", "1", "0") + "," +
        "\"field_time\":" + plots("_update_time", "\"1767268000\"", "\"\"") + "," +
        "\"field_water\":" + plots("_water_percent", "50", "0") + "," +
        "\"friend_coming_time\":" + plots("_friend_coming_seconds", "30", "0") + "," +
        "\"friend_dry_time\":" + plots("_friend_dry", "\"0\"", "\"\"") + "," +
        "\"friend_leaving_time\":" + plots("_friend_leaving_seconds", "60", "0") + "," +
        "\"friends\":{\"friend201_number\":1}," + "\"gold\":56," +
        "\"growth_finish_time\":" + plots("_finished_time", "\"1767267000\"", "\"\"") + "," +
        "\"growth_time\":" + plots("_grow_time", "\"120\"", "\"\"") + "," +
        "\"has_friend\":" + plots("_has_friend", "1", "0") + "," +
        "\"house_cats\":\"\",\"house_theme\":2,\"house_time\":\"\"," +
        "\"item_check\":{\"item13_checked\":true,\"item14_checked\":false,"
        "\"item17_checked\":false,\"item1_checked\":false,\"item20_checked\":false,"
        "\"item2_checked\":false,\"item3_checked\":false}," +
        "\"items\":{\"item_1\":2,\"item_13\":5,\"item_14\":0,\"item_17\":0,\"item_2\":0,"
        "\"item_20\":1,\"item_3\":0}," +
        "\"language_code\":3," + "\"login_bonus\":" + loginBonusDays() + "," +
        "\"login_day\":7,\"news_version\":3,\"notification\":false," +
        "\"present_field_theme_ids\":\"37\",\"review\":false," +
        "\"shop_video_ad_time\":\"1767000000\",\"silver\":1234,\"sound\":true,\"theme\":4," +
        "\"tutorial\":true,\"tutorial_house\":false," + "\"user_id\":\"" + USER_ID + "\"}";
    EXPECT_EQ(read("backup/data.json"), expected);

    // The photos beside it; the missing one as an empty file, the odd names not at all.
    EXPECT_EQ(read("backup/p1.png"), "photo one");
    // p2.png is listed in the album but not on the disk, so existence is checked separately from
    // its empty content.
    EXPECT_TRUE(files()->isFileExist(writablePath() + "backup/p2.png"));
    EXPECT_EQ(read("backup/p2.png"), "");
    EXPECT_FALSE(files()->isFileExist(writablePath() + "escape.png"));
    // The complete listing also proves that none of the three names from album 103 was copied,
    // although the document still lists them.
    EXPECT_EQ(files()->listFilesRecursively(writablePath() + "backup/"),
              (std::vector<std::string>{writablePath() + "backup/data.json",
                                        writablePath() + "backup/p1.png",
                                        writablePath() + "backup/p2.png"}));
    EXPECT_EQ(ZipTestArchive::names(archive),
              (std::vector<std::string>{"data.json", "p1.png", "p2.png"}));
    // Neither the partly written zip nor the partly filled folder may remain after a successful
    // export.
    EXPECT_FALSE(files()->isFileExist(writablePath() + "backup.zip.part"));
    EXPECT_FALSE(files()->isDirectoryExist(writablePath() + "backup.part/"));
}

TEST_F(UserDataBackupTest, NoExportBeforeTheServerDateIsKnown) {
    // Replaces the date given in SetUp; with it empty, exportData stops before it leaves a folder
    // or an archive.
    kz::GameData::getInstance()->setDateString("");
    EXPECT_EQ(user()->exportData(), "");
    EXPECT_FALSE(files()->isFileExist(writablePath() + "backup.zip"));
    EXPECT_FALSE(files()->isDirectoryExist(writablePath() + "backup/"));
}

TEST_F(UserDataBackupTest, AFailedExportLeavesNoArchive) {
    playSomeGame();
    // A first export has to succeed, so that there is an earlier archive and folder for the
    // failing one to remove.
    ASSERT_NE(user()->exportData(), "");
    // A plain name too long for the file system: its copy cannot be written.
    user()->savePhotos(101, {std::string(300, 'p') + ".png"});
    // The name is 304 characters long. Being absent from the disk is not what fails here, since a
    // missing photo with a usable name is exported as an empty file.
    EXPECT_EQ(user()->exportData(), "");
    EXPECT_FALSE(files()->isFileExist(writablePath() + "backup.zip"));
    EXPECT_FALSE(files()->isFileExist(writablePath() + "backup.zip.part"));
    EXPECT_FALSE(files()->isDirectoryExist(writablePath() + "backup.part/"));
    // The document of the earlier, successful export must be gone too, so an old backup cannot be
    // mistaken for the result of the failed one.
    EXPECT_FALSE(files()->isFileExist(writablePath() + "backup/data.json"));
}

TEST_F(UserDataBackupTest, AnExportRestoresOnAFreshDevice) {
    ScopedTimeZone japan("JST-9");
    playSomeGame();
    const std::string archive = user()->exportData();
    ASSERT_FALSE(archive.empty());

    TempFolder deviceB;
    // The path has to change before relaunch, so that the next user() call starts from the new
    // device's empty folder.
    files()->setWritablePath(deviceB.path());
    relaunch();
    // Shows that the new device does not already hold the id, so finding it later proves the
    // import wrote it.
    ASSERT_NE(user()->getUserId(), USER_ID);
    // A file already has the name of a photo in the archive; unzip still has to succeed.
    ASSERT_TRUE(files()->writeStringToFile("old bytes", deviceB.path() + "p1.png"));
    std::string folder = deviceB.path();
    // Drops the trailing slash, because unzip is given the folder without one.
    folder.pop_back();
    ASSERT_TRUE(kz::UserData::unzip(archive, folder, "any auth code"));
    // Read after unzip and just before the import, so the difference counts the commits of
    // importData alone.
    const uint64_t commitsBefore = engine::SettingsStore::getInstance()->commitCount();
    ASSERT_TRUE(user()->importData(files()->getStringFromFile(deviceB.path() + "data.json")));
    // Kept or lost whole: a kill part-way never leaves half of one device and half of another.
    EXPECT_EQ(engine::SettingsStore::getInstance()->commitCount(), commitsBefore + 1);

    EXPECT_EQ(user()->getUserId(), USER_ID);
    EXPECT_EQ(user()->getSilver(), 1234);
    EXPECT_EQ(user()->getGold(), 56);
    EXPECT_EQ(user()->getItemNumber(ROOM_ITEM), 1);
    EXPECT_EQ(user()->getSeedIdForField(2), SEED_SLOW);
    EXPECT_EQ(user()->getCatIdForField(2), 102);
    EXPECT_EQ(user()->getGrowthSecondsForField(2), 120);
    EXPECT_EQ(user()->getUpdateTimeForField(2), 1767268000);
    EXPECT_EQ(user()->getWaterForField(2), 50);
    EXPECT_EQ(user()->getCatLevel(102), 3);
    EXPECT_EQ(user()->getCatCropNumber(102), 2);
    EXPECT_EQ(user()->getFriendNumber(FRIEND), 1);
    EXPECT_TRUE(user()->hasTutorialDone());
    EXPECT_TRUE(user()->isSilence());
    EXPECT_TRUE(user()->isPresentFieldThemeVisible(37));
    // The first day in the window and the days after it are carried over; 20251203 was marked on
    // the old device but lies a day too early to be exported, so it is not restored.
    EXPECT_TRUE(user()->hasLoginBonusGot("20260102"));
    EXPECT_FALSE(user()->hasLoginBonusGot("20251203"));
    EXPECT_EQ(user()->getPhotos(102), (std::vector<std::string>{"p1.png", "p2.png"}));
    EXPECT_EQ(user()->getBestShot(102), "p1.png");
    // The photo path is built from the current device's folder, while the store holds bare file
    // names.
    EXPECT_EQ(user()->getPhotoName(102), deviceB.path() + "p1.png");
    EXPECT_EQ(read("p1.png"), "photo one");  // the old file of that name is replaced
}

TEST_F(UserDataBackupTest, ImportChecksKindsAndClamps) {
    // One document, whether importData should accept it, and what to look at afterwards. The check
    // runs only for accepted documents, so the refused ones carry an empty function.
    struct Case {
        const char* what;
        std::string json;
        bool accepted;
        std::function<void()> check;
    };
    // The checks capture nothing and call user() and settings() when they run, so they see the
    // store of the current pass, not the one present when the table was built.
    const std::vector<Case> cases = {
        {"negative silver leaves 0", R"({"silver":-10})", true,
         [] { EXPECT_EQ(user()->getSilver(), 0); }},
        {"gold becomes the value", R"({"gold":1e400,"silver":77.9,"theme":-1e12})", true,
         [] {
             // 1e400 is beyond the range of a double and ends at the largest 32-bit value, 77.9
             // loses its fraction, and -1e12 ends at the smallest value. That one is written as a
             // subtraction because 2147483648 does not fit an int.
             EXPECT_EQ(user()->getGold(), 2147483647);
             EXPECT_EQ(user()->getSilver(), 77);
             EXPECT_EQ(user()->getThemeId(), -2147483647 - 1);
         }},
        {"tutorial false keeps it done", R"({"tutorial":false,"review":false})", true,
         [] {
             // The loop sets this flag to true beforehand; an imported false does not clear it.
             EXPECT_TRUE(user()->hasTutorialDone());
             EXPECT_FALSE(user()->hasReviewDone());
         }},
        {"an unknown item is stored, a negative count as 0",
         R"({"items":{"item_99":4,"item_1":-3,"item_13":"9"}})", true,
         [] {
             EXPECT_EQ(settings()->getIntegerForKey("item_99"), 4);
             EXPECT_EQ(user()->getItemNumber(1), 0);
             // The count came as a text, not a number, so the member is skipped and the 5 from
             // first launch stays.
             EXPECT_EQ(user()->getItemNumber(13), 5);
         }},
        {"a negative friend count is stored as 0",
         R"({"friends":{"friend1_number":-1,"friend2_number":3}})", true,
         [] {
             EXPECT_EQ(settings()->getIntegerForKey("friend1_number"), 0);
             EXPECT_EQ(user()->getFriendNumber(2), 3);
         }},
        {"members of another kind are skipped",
         R"({"silver":"5","sound":1,"theme":true,"field_seed":{"field1_seed":"3"}})", true,
         [] {
             EXPECT_EQ(user()->getSilver(), 1000);
             EXPECT_FALSE(user()->isSilence());
             EXPECT_EQ(user()->getThemeId(), 0);
             EXPECT_EQ(user()->getSeedIdForField(1), 0);
         }},
        {"a language below 1 is ignored", R"({"language_code":0})", true,
         [] { EXPECT_EQ(user()->getLanguageCode(), 3); }},
        {"an empty user id keeps the device's own", R"({"user_id":""})", true,
         [] { EXPECT_EQ(user()->getUserId(), USER_ID); }},
        {"only the group's own keys are written",
         R"({"field_seed":{"Silver":-5,"field3_seed":2},"albums":{"user_id":"x"}})", true,
         [] {
             // Silver is a real store key placed in the wrong group. Had it been written as found,
             // the balance would no longer be 1000.
             EXPECT_EQ(user()->getSilver(), 1000);
             EXPECT_EQ(user()->getSeedIdForField(3), 2);
             EXPECT_EQ(user()->getUserId(), USER_ID);
         }},
        {"an album keeps only the names that may be photos",
         R"({"albums":{"album101":"..\/x.png,a.png,settings.sqlite,settings.sqlite-wal,b.png"}})",
         true,
         [] {
             EXPECT_EQ(user()->getPhotos(101), (std::vector<std::string>{"a.png", "b.png"}));
         }},
        {"login bonus: true sets, false changes nothing",
         R"({"login_bonus":{"20251220":true,"20251204":false,"20251205":false}})", true,
         [] {
             EXPECT_TRUE(user()->hasLoginBonusGot("20251220"));
             // This day is marked before the import, and the false in the document leaves it
             // marked.
             EXPECT_TRUE(user()->hasLoginBonusGot("20251204"));
             EXPECT_FALSE(user()->hasLoginBonusGot("20251205"));
         }},
        {"an array root", R"([{"silver":5}])", false, [] {}},
        {"not JSON", R"({"silver":5)", false, [] {}},
        {"text after the object", R"({"silver":5} x)", false, [] {}},
        {"nesting past the limit", R"({"silver":5,"a":[[[[[[[[[[]]]]]]]]]]})", false, [] {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder device;  // silver 1000, two of item 1 and five of item 13 at first launch
        files()->setWritablePath(device.path());
        relaunch();
        // Called for its effect: it writes the first-launch values, so the settings below are laid
        // over them.
        user();
        settings()->setStringForKey("user_id", kz::GameData::encrypt(USER_ID));
        settings()->setBoolForKey("tutorial", true);
        settings()->setBoolForKey("bonus20251204_got", true);
        // Taken after all the preparation, so any later difference comes from importData.
        const auto before = settings()->entries();
        EXPECT_EQ(user()->importData(test.json), test.accepted);
        if (test.accepted) {
            test.check();
        } else {
            const auto after = settings()->entries();
            // Stops here on a size mismatch, as the loop indexes both lists. The refused documents
            // contain a silver value of 5, so equal entries show that nothing was applied before
            // the refusal.
            ASSERT_EQ(after.size(), before.size());
            for (size_t i = 0; i < after.size(); ++i) {
                EXPECT_EQ(after[i].key, before[i].key);
                EXPECT_EQ(after[i].value, before[i].value);
            }
        }
    }
    // The last TempFolder has gone out of scope, so the path goes back to the fixture's own folder
    // before the test ends.
    files()->setWritablePath(writablePath());
    relaunch();
}

}  // namespace
