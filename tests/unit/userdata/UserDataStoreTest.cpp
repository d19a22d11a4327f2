/*
 * Pins down how the player's state is held in the settings store: key names, value kinds, starting
 * values, limits and what a relaunch keeps. Tests act through user() and look at the raw keys
 * through settings(), or plant raw keys and read them back through user(). The order matters,
 * because the first user() call after a launch is what writes starting values or updates the
 * version, so any older state has to be planted before it. A relaunch drops what is held in memory
 * and keeps what was stored. The last test covers the text splitter, which needs no store.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Device.h"
#include "engine/core/Clock.h"

#include "GameTestFixture.h"
#include "kz/UserData.h"

namespace {

using Kind = engine::SettingsStore::Kind;

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class UserDataStoreTest : public GameTestFixture {};

TEST_F(UserDataStoreTest, FirstRunGivesTheStartingState) {
    // Checked before user() is called, which shows that the call itself writes the starting state.
    EXPECT_FALSE(settings()->hasKey("init"));
    user();
    EXPECT_TRUE(settings()->getBoolForKey("init"));
    EXPECT_EQ(settings()->kindForKey("init"), Kind::BOOLEAN);
    EXPECT_EQ(settings()->getIntegerForKey("Silver"), 1000);
    EXPECT_EQ(settings()->kindForKey("Silver"), Kind::INTEGER);
    EXPECT_EQ(settings()->getIntegerForKey("item_1"), 2);
    EXPECT_EQ(settings()->getIntegerForKey("item_13"), 5);
    EXPECT_EQ(settings()->getStringForKey("app_version"), "v2.3.3");
    EXPECT_EQ(user()->getGold(), 0);
}

// The new amounts differ from the starting ones: 1000 - 300 leaves 700 and 2 - 2 leaves 0. If the
// starting values were given again, item 1 would be back at 2.
TEST_F(UserDataStoreTest, LaterLaunchesKeepTheStoredState) {
    user()->addSilver(-300);
    user()->addItemNumber(1, -2);
    relaunch();
    EXPECT_EQ(user()->getSilver(), 700);
    EXPECT_EQ(user()->getItemNumber(1), 0);
    EXPECT_EQ(user()->getItemNumber(13), 5);
}

TEST_F(UserDataStoreTest, AnOlderVersionIsUpdatedWithoutNewDefaults) {
    // With init already set, the first user() call takes the store for an existing one. It raises
    // the version text but gives neither the 1000 silver nor the two of item 1.
    settings()->setBoolForKey("init", true);
    settings()->setIntegerForKey("Silver", 5);
    settings()->setStringForKey("app_version", "v2.0.0");
    user();
    EXPECT_EQ(user()->getSilver(), 5);
    EXPECT_EQ(user()->getItemNumber(1), 0);
    EXPECT_EQ(user()->getAppVersion(), "v2.3.3");
}

TEST_F(UserDataStoreTest, BalancesAndCountsNeverGoBelowZero) {
    user()->addSilver(-5000);
    // The default of -1 tells a stored 0 from a missing key; the balance must really have been
    // written as 0.
    EXPECT_EQ(settings()->getIntegerForKey("Silver", -1), 0);
    user()->addGold(7);
    EXPECT_EQ(user()->getGold(), 7);
    user()->addGold(-8);
    EXPECT_EQ(settings()->getIntegerForKey("GoldFish", -1), 0);
    user()->addItemNumber(5, -3);
    // Item 5 had no count before, yet taking three from it writes a 0.
    EXPECT_EQ(settings()->getIntegerForKey("item_5", -1), 0);
    // The stored balance is 32-bit; a huge reward saturates rather than wrapping negative.
    user()->addSilver(1000);
    // The balance is 1000 here, so the exact sum would be 1000 above INT_MAX.
    user()->addSilver(INT_MAX);
    EXPECT_EQ(user()->getSilver(), INT_MAX);
    user()->addSilver(INT_MAX);
    EXPECT_EQ(user()->getSilver(), INT_MAX);
}

TEST_F(UserDataStoreTest, ItemIdsBelowOneHoldNothing) {
    // Planted directly, since addItemNumber refuses ids below 1. The stored 4 is neither reported
    // nor changed.
    settings()->setIntegerForKey("item_0", 4);
    EXPECT_EQ(user()->getItemNumber(0), 0);
    user()->addItemNumber(-1, 3);
    user()->addItemNumber(0, 3);
    EXPECT_FALSE(settings()->hasKey("item_-1"));
    EXPECT_EQ(settings()->getIntegerForKey("item_0"), 4);
    user()->ADGiveFood(13);
    // One more than the five given at first launch.
    EXPECT_EQ(user()->getItemNumber(13), 6);
}

TEST_F(UserDataStoreTest, CountersAndTheDefaultCatLevel) {
    EXPECT_EQ(user()->getCatLevel(42), 1);
    // Reading the level of an unknown cat also stores the default 1, so getCatLevel is not a pure
    // read.
    EXPECT_EQ(settings()->getIntegerForKey("cat42_level"), 1);
    user()->setCatLevel(42, 3);
    EXPECT_EQ(user()->getCatLevel(42), 3);

    user()->addCatCropNumber(7);
    user()->addCatCropNumber(7);
    EXPECT_EQ(settings()->getIntegerForKey("crop7_number"), 2);
    user()->setFriendNumber(4, 9);
    user()->addFriend(4);
    EXPECT_EQ(settings()->getIntegerForKey("friend4_number"), 10);
    // A stored count below zero reads as none, and the next friend makes it one.
    settings()->setIntegerForKey("friend5_number", -1);
    // The negative count is lifted to 0 before adding. Adding to the raw -1 would give 0, and the
    // new friend would not show.
    EXPECT_EQ(user()->getFriendNumber(5), 0);
    user()->addFriend(5);
    EXPECT_EQ(user()->getFriendNumber(5), 1);

    EXPECT_FALSE(user()->didItemCheck(47));
    user()->setItemChecked(47);
    EXPECT_TRUE(settings()->getBoolForKey("item47_checked"));
}

TEST_F(UserDataStoreTest, SoundAndNotificationKeysMeanOff) {
    // The stored flag has the opposite sense of its key name: true under sound means silent, and
    // true under notification means disabled.
    user()->setSilence(true);
    EXPECT_TRUE(user()->isSilence());
    EXPECT_TRUE(settings()->getBoolForKey("sound"));
    user()->setNotificationDisable(true);
    EXPECT_TRUE(settings()->getBoolForKey("notification"));
    user()->setSilence(false);
    EXPECT_FALSE(user()->isSilence());
}

// Each setter must land under its exact key in its kind: other screens, the backup document
// and older devices read those keys.
TEST_F(UserDataStoreTest, SettersWriteTheirKeysInTheirKinds) {
    // One setter call with the key, kind and text it must leave behind. The value is compared as
    // text, so a single table can hold flags, numbers and times.
    struct Case {
        std::function<void(kz::UserData*)> set;
        const char* key;
        Kind kind;
        const char* value;
    };
    const std::vector<Case> cases = {
        {[](kz::UserData* u) { u->setTutorialDone(); }, "tutorial", Kind::BOOLEAN, "true"},
        {[](kz::UserData* u) { u->setHouseTutorialDone(); }, "tutorial_house", Kind::BOOLEAN,
         "true"},
        {[](kz::UserData* u) { u->setReviewDone(); }, "review", Kind::BOOLEAN, "true"},
        {[](kz::UserData* u) { u->setThemeId(4); }, "theme", Kind::INTEGER, "4"},
        {[](kz::UserData* u) { u->setHouseThemeId(5); }, "house_theme", Kind::INTEGER, "5"},
        {[](kz::UserData* u) { u->setLoginDays(6); }, "login_day", Kind::INTEGER, "6"},
        {[](kz::UserData* u) { u->setNewsVersion(7); }, "news_version", Kind::INTEGER, "7"},
        {[](kz::UserData* u) { u->setTimeForShopVideoAd(8); }, "shop_video_ad_time", Kind::TEXT,
         "8"},
        {[](kz::UserData* u) { u->setUpdateTimeForHouse(9); }, "house_time", Kind::TEXT, "9"},
        {[](kz::UserData* u) { u->setDataTransferId("T1"); }, "transfer_id", Kind::TEXT, "T1"},
        {[](kz::UserData* u) { u->setDataTransferCode("A1"); }, "transfer_code", Kind::TEXT, "A1"},
        {[](kz::UserData* u) { u->setLoginBonusGot("20260101"); }, "bonus20260101_got",
         Kind::BOOLEAN, "true"},
        {[](kz::UserData* u) { u->setSeedIdForField(2, 11); }, "field2_seed", Kind::INTEGER, "11"},
        {[](kz::UserData* u) { u->setCatIdForField(2, 12); }, "field2_cat", Kind::INTEGER, "12"},
        {[](kz::UserData* u) { u->setCatPhaseForField(2, 3); }, "field2_cat_phase", Kind::INTEGER,
         "3"},
        {[](kz::UserData* u) { u->setGrowthSecondsForField(2, 14); }, "field2_grow_time",
         Kind::TEXT, "14"},
        {[](kz::UserData* u) { u->setWaterForField(2, 15); }, "field2_water_percent", Kind::INTEGER,
         "15"},
        {[](kz::UserData* u) { u->setUpdateTimeForField(2, 16); }, "field2_update_time", Kind::TEXT,
         "16"},
        {[](kz::UserData* u) { u->setGrowthFinishedTime(2, 17); }, "field2_finished_time",
         Kind::TEXT, "17"},
        {[](kz::UserData* u) { u->setHasFriend(2, -1); }, "field2_has_friend", Kind::INTEGER, "-1"},
        {[](kz::UserData* u) { u->setFriendDryTime(2, 19); }, "field2_friend_dry", Kind::TEXT,
         "19"},
        {[](kz::UserData* u) { u->setExtraFriend(2, 20); }, "field2_extra_friend", Kind::INTEGER,
         "20"},
        {[](kz::UserData* u) { u->setFriendComingSeconds(2, 21); }, "field2_friend_coming_seconds",
         Kind::INTEGER, "21"},
        {[](kz::UserData* u) { u->setFriendLeavingSeconds(2, 22); },
         "field2_friend_leaving_seconds", Kind::INTEGER, "22"},
        {[](kz::UserData* u) { u->setCatExp(3, 23); }, "cat3_exp", Kind::INTEGER, "23"},
        {[](kz::UserData* u) { u->setCatAteTime(3, 24); }, "cat3_ate_time", Kind::TEXT, "24"},
        {[](kz::UserData* u) { u->setBestShot(3, "p.png"); }, "cat3_best", Kind::TEXT, "p.png"},
    };
    // All cases share one store, and the checks after the loop rely on what they leave there.
    for (const Case& c : cases) {
        c.set(user());
        // The kind needs its own check, because a number 9 and a text "9" read back as the same
        // string.
        EXPECT_EQ(settings()->kindForKey(c.key), c.kind) << c.key;
        EXPECT_EQ(settings()->getStringForKey(c.key), c.value) << c.key;
    }
    EXPECT_TRUE(user()->hasLoginBonusGot("20260101"));
    EXPECT_FALSE(user()->hasLoginBonusGot("20260102"));
    // The table left -1 for plot 2, and a value of -1 does not count as having a friend.
    EXPECT_FALSE(user()->hasFriend(2));
    user()->setHasFriend(2, 1);
    EXPECT_TRUE(user()->hasFriend(2));
}

// Times are kept as text and read as numbers with the fraction cut towards zero, so "-7.5" gives
// -7 and not -8. Exponents are understood, and text that is no number reads as 0.
TEST_F(UserDataStoreTest, TimeTextsReadThroughANumberTruncated) {
    struct Case {
        const char* stored;
        long expected;
    };
    const std::vector<Case> cases = {
        {"abc", 0},
        {"", 0},
        {"12.9", 12},
        {"-7.5", -7},
        {"1767225600", 1767225600},
        {"2147483647", 2147483647},
        {"1e3", 1000},
    };
    for (const Case& c : cases) {
        settings()->setStringForKey("field1_update_time", c.stored);
        EXPECT_EQ(user()->getUpdateTimeForField(1), c.expected) << '"' << c.stored << '"';
    }
    EXPECT_EQ(user()->getGrowthFinishedTime(5), 0);     // never written
    settings()->setIntegerForKey("cat9_ate_time", 42);  // another kind reads as its text
    EXPECT_EQ(user()->getCatAteTime(9), 42);
}

TEST_F(UserDataStoreTest, TimeTextsStoreA32BitValue) {
    // The largest 32-bit value has to pass through unchanged, and so does a negative one; unlike
    // balances, seconds are not held at 0.
    user()->setGrowthSecondsForField(4, 2147483647L);
    EXPECT_EQ(settings()->getStringForKey("field4_grow_time"), "2147483647");
    EXPECT_EQ(user()->getGrowthSecondsForField(4), 2147483647L);
    user()->setGrowthSecondsForField(4, -60);
    EXPECT_EQ(user()->getGrowthSecondsForField(4), -60);
}

TEST_F(UserDataStoreTest, LanguageCodeDefaultsFromTheDeviceWithoutStoringIt) {
    struct Case {
        const char* locale;
        int code;
    };
    // Japanese gives 1, Chinese gives 2 for Taiwan with or without a script part and 3 for the
    // other regions listed, and the remaining languages here give 4.
    for (const Case& c : std::vector<Case>{{"ja_JP", 1},
                                           {"zh_TW", 2},
                                           {"zh_Hant_TW", 2},
                                           {"zh_CN", 3},
                                           {"zh_HK", 3},
                                           {"en_US", 4},
                                           {"fr_FR", 4}}) {
        engine::Device::setLocaleText(c.locale);
        // The code is remembered after its first reading, so each locale needs a new launch to be
        // seen.
        relaunch();
        EXPECT_EQ(user()->getLanguageCode(), c.code) << c.locale;
        // The default must stay out of the store, or a later change of the device language would
        // have no effect.
        EXPECT_FALSE(settings()->hasKey("language_code")) << c.locale;
    }
}

TEST_F(UserDataStoreTest, StoredLanguageCodeWinsAndIsCached) {
    engine::Device::setLocaleText("en_US");
    // Stored before the first reading, so it takes precedence over the 4 that en_US would give.
    settings()->setIntegerForKey("language_code", 1);
    EXPECT_EQ(user()->getLanguageCode(), 1);
    settings()->setIntegerForKey("language_code", 2);  // behind the store's back
    EXPECT_EQ(user()->getLanguageCode(), 1);

    // A code below 1 is ignored entirely: the remembered 1 and the stored 2 both stay as they
    // were. The valid code afterwards replaces both.
    user()->setLanguageCode(0);
    EXPECT_EQ(user()->getLanguageCode(), 1);
    EXPECT_EQ(settings()->getIntegerForKey("language_code"), 2);
    user()->setLanguageCode(3);
    EXPECT_EQ(user()->getLanguageCode(), 3);
    EXPECT_EQ(settings()->getIntegerForKey("language_code"), 3);
}

TEST_F(UserDataStoreTest, InMemoryFieldsStartOverAtEveryLaunch) {
    // The values differ from 0 and false, so the checks after relaunch can tell a cleared field
    // from a kept one.
    user()->setDataRestoreState(2);
    user()->setNeedFood(true);
    user()->setLogin(true);
    user()->setSelectedAlbumCatId(5);
    EXPECT_EQ(user()->getDataRestoreState(), 2);
    relaunch();
    EXPECT_EQ(user()->getDataRestoreState(), 0);
    EXPECT_FALSE(user()->getNeedFood());
    EXPECT_FALSE(user()->getLogin());
    EXPECT_EQ(user()->getSelectedAlbumCatId(), 0);
}

TEST_F(UserDataStoreTest, ResetFieldDataWaitsForTheTaskQueue) {
    kz::UserData* u = user();
    // Two plots get the same values, so plot 4 can show that the reset touches nothing but plot 3.
    for (int field : {3, 4}) {
        u->setSeedIdForField(field, 5);
        u->setCatIdForField(field, 7);
        u->setCatPhaseForField(field, 3);
        u->setGrowthFinishedTime(field, 100);
        u->setGrowthSecondsForField(field, 50);
        u->setHasFriend(field, 1);
        u->setExtraFriend(field, 9);
        u->setFriendDryTime(field, 11);
        u->setFriendComingSeconds(field, 20);
        u->setFriendLeavingSeconds(field, 30);
        u->setUpdateTimeForField(field, 1000);
        u->setWaterForField(field, 77);
    }
    u->resetFieldData(3);
    // Right after the call the old values are still readable; code that needs the cleared plot has
    // to wait for the next frame.
    EXPECT_EQ(u->getSeedIdForField(3), 5);
    EXPECT_EQ(u->getHasFriend(3), 1);
    EXPECT_EQ(u->getUpdateTimeForField(3), 1000);

    // The clock moves between the request and the frame that carries it out, so the update time
    // checked below must be taken when the reset runs, not when it was asked for.
    engine::Clock::getInstance().setVirtualSeconds(START_UNIX_SECONDS + 30);
    runFrames(1);
    EXPECT_EQ(u->getSeedIdForField(3), 0);
    EXPECT_EQ(u->getCatIdForField(3), 0);
    EXPECT_EQ(u->getCatPhaseForField(3), 0);
    EXPECT_EQ(u->getGrowthFinishedTime(3), 0);
    EXPECT_EQ(u->getGrowthSecondsForField(3), 0);
    // A reset plot gets -1 here, not 0 as in the other number fields.
    EXPECT_EQ(u->getHasFriend(3), -1);
    EXPECT_EQ(u->getExtraFriend(3), 0);
    EXPECT_EQ(u->getFriendDryTime(3), 0);
    EXPECT_EQ(u->getFriendComingSeconds(3), 0);
    EXPECT_EQ(u->getFriendLeavingSeconds(3), 0);
    EXPECT_EQ(u->getUpdateTimeForField(3), engine::Clock::getInstance().nowSeconds());
    // Water is the one value set above that the reset leaves alone.
    EXPECT_EQ(u->getWaterForField(3), 77);
    // Only the named plot is reset.
    EXPECT_EQ(u->getSeedIdForField(4), 5);
    EXPECT_EQ(u->getUpdateTimeForField(4), 1000);
}

TEST_F(UserDataStoreTest, SeedExistLooksAtEveryPlot) {
    EXPECT_FALSE(user()->isSeedExist());
    // Plot 8 is the last one, so a search that stopped early would miss its seed.
    user()->setSeedIdForField(8, 1);
    EXPECT_TRUE(user()->isSeedExist());
}

TEST(UserDataSplitTest, FieldsBetweenDelimiters) {
    using Parts = std::vector<std::string>;
    struct Case {
        std::string text;
        char delimiter;
        Parts parts;
    };
    // Each delimiter ends one part and starts another, so n delimiters give n + 1 parts, empty
    // ones included: "5," gives "5" and an empty part. The empty text is the exception and gives
    // no parts at all, so callers cannot count on a first element.
    const std::vector<Case> cases = {
        {"", ',', {}},
        {"5,", ',', {"5", ""}},
        {"a,b", ',', {"a", "b"}},
        {"a,,b", ',', {"a", "", "b"}},
        {",a", ',', {"", "a"}},
        {",", ',', {"", ""}},
        {"abc", ',', {"abc"}},
        {"1,2\n3,4", '\n', {"1,2", "3,4"}},
        {"1,2\n", '\n', {"1,2", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kz::UserData::split(c.text, c.delimiter), c.parts) << '"' << c.text << '"';
    }
}

}  // namespace
