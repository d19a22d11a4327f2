/*
 * Exercises the parts of the user data that depend on the game tables: owned items, purchases,
 * plot growth, the user id and the twelve-spot house arrangement. Each test puts state in through
 * the setters or straight into settings(), calls the getters, and compares both the returned
 * values and what is left in the settings. Time is virtual and begins at START_UNIX_SECONDS, so
 * age limits are crossed by moving the clock instead of waiting. The house tests share small
 * helpers that split an arrangement into cats and spots or build its stored text.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"

#include "UserDataTestTables.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

namespace {

class UserDataTablesTest : public UserDataTablesFixture {
protected:
    // Flattens the owned list into (id, number) pairs so that a test can compare content and order
    // in one step. The size check rejects extra keys, while at() throws if "id" or "number" is
    // absent.
    static std::vector<std::pair<int, int>> entries(const engine::ValueVector& owned) {
        std::vector<std::pair<int, int>> out;
        for (const engine::Value& entry : owned) {
            const engine::ValueMap& map = entry.asValueMap();
            EXPECT_EQ(map.size(), 2u);
            out.emplace_back(map.at("id").asInt(), map.at("number").asInt());
        }
        return out;
    }

    static engine::ValueMap record(int itemId) {
        return kz::GameData::getInstance()->getItemData(itemId);
    }

    // Moves the virtual clock to an absolute time in seconds, not by a step, so it can also go
    // backwards.
    static void setClock(int64_t seconds) {
        engine::Clock::getInstance().setVirtualSeconds(seconds);
    }
};

using Owned = std::vector<std::pair<int, int>>;

// The fixture lists its items in the order 3, 1, 14, 2, 13, 17, 20. Seeds therefore come out as 1
// then 2, and foods as 14 then 13, which a sort by id would get wrong. Item 3 heads the table but
// has no count, so it must not appear at all.
TEST_F(UserDataTablesTest, OwnedSeedsAndFoodsFollowTableOrder) {
    // First run owns two of item 1 and five of item 13.
    EXPECT_EQ(entries(user()->getSeeds()), (Owned{{SEED_SLOW, 2}}));
    user()->addItemNumber(SEED_INSTANT, 4);
    user()->addItemNumber(FOOD_SECOND, 1);
    EXPECT_EQ(entries(user()->getSeeds()), (Owned{{SEED_SLOW, 2}, {SEED_INSTANT, 4}}));
    EXPECT_EQ(entries(user()->getFoods()), (Owned{{FOOD_SECOND, 1}, {FOOD_FIRST, 5}}));
    // Bringing both counts to exactly zero has to remove the entries, not leave them listed with
    // number 0.
    user()->addItemNumber(SEED_SLOW, -2);
    user()->addItemNumber(SEED_INSTANT, -4);
    EXPECT_TRUE(user()->getSeeds().empty());
}

// The room item costs 400 silver. Two of them leave 200, so a third is refused, and the refusal
// must change neither the silver nor the item count.
TEST_F(UserDataTablesTest, BuyingPaysInTheRecordsCurrency) {
    EXPECT_TRUE(user()->buyItem(record(ROOM_ITEM), 2));  // 800 of 1000 silver
    EXPECT_EQ(user()->getSilver(), 200);
    EXPECT_EQ(user()->getItemNumber(ROOM_ITEM), 2);
    EXPECT_FALSE(user()->buyItem(record(ROOM_ITEM), 1));
    EXPECT_EQ(user()->getSilver(), 200);
    EXPECT_EQ(user()->getItemNumber(ROOM_ITEM), 2);
}

// A pack costs 3 gold, so two cost 6: with no gold the purchase fails and the silver stays put,
// and with 10 gold it leaves 4. The last check makes sure the pack itself is not counted as owned
// as well.
TEST_F(UserDataTablesTest, TheSilverPackGivesSilverInsteadOfAnItem) {
    EXPECT_FALSE(user()->buyItem(record(SILVER_PACK), 2));  // 6 gold fish needed, none owned
    EXPECT_EQ(user()->getSilver(), 1000);
    user()->addGold(10);
    EXPECT_TRUE(user()->buyItem(record(SILVER_PACK), 2));
    EXPECT_EQ(user()->getGold(), 4);
    EXPECT_EQ(user()->getSilver(), 1000 + 2 * 3000);
    EXPECT_EQ(user()->getItemNumber(SILVER_PACK), 0);
}

// A plot will grow when its water covers the seconds still missing from the first phase, times the
// seed's water rate. The boundary is inclusive: the slow seed needs 2 x 60 = 120, so 120 passes
// and 119 fails. After 10 grown seconds the need drops to 100.
TEST_F(UserDataTablesTest, ASeedWillGrowWhenItsWaterReachesTheFirstPhase) {
    struct Case {
        int seed;
        int cat;
        int water;
        long grown;
        bool grows;
    };
    const std::vector<Case> cases = {
        {SEED_SLOW, 0, 120, 0, true},                                   // 2 x 60
        {SEED_SLOW, 0, 119, 0, false},  {SEED_SLOW, 0, 100, 10, true},  // 2 x (60 - 10)
        {SEED_SLOW, 3, 500, 0, false},                                  // already a cat
        {SEED_INSTANT, 0, 5, 0, true},                           // phase 0 counts as 1 second
        {SEED_INSTANT, 0, 4, 0, false}, {99, 0, 500, 0, false},  // not in the table
        {0, 0, 500, 0, false},                                   // empty plot
    };
    // isSeedWillGrow takes no plot number, so the answer covers the plots together. Each round
    // overwrites all four values of plot 6, which keeps one case from leaking into the next.
    for (const Case& c : cases) {
        user()->setSeedIdForField(6, c.seed);
        user()->setCatIdForField(6, c.cat);
        user()->setWaterForField(6, c.water);
        user()->setGrowthSecondsForField(6, c.grown);
        EXPECT_EQ(user()->isSeedWillGrow(), c.grows)
            << "seed " << c.seed << " water " << c.water << " grown " << c.grown;
    }
    // A plot that cannot grow does not hide a later one that can.
    user()->setSeedIdForField(2, SEED_SLOW);
    // Plot 2 needs 120 water and has none. Plot 6 still has 0 grown seconds from the last case, so
    // its instant seed needs exactly the 5 water given below.
    user()->setWaterForField(2, 0);
    user()->setSeedIdForField(6, SEED_INSTANT);
    user()->setCatIdForField(6, 0);
    user()->setWaterForField(6, 5);
    EXPECT_TRUE(user()->isSeedWillGrow());
}

// The settings must hold the id only in enciphered form, and deciphering that text must give back
// what getUserId returned.
TEST_F(UserDataTablesTest, TheUserIdIsStoredEncipheredAndStable) {
    std::string id = user()->getUserId();
    std::string stored = settings()->getStringForKey("user_id");
    ASSERT_FALSE(stored.empty());
    EXPECT_NE(stored, id);
    EXPECT_EQ(kz::GameData::getInstance()->decrypt(stored), id);

    // An id is the creation time in seconds, an underscore and 16 letters or digits. The size is
    // asserted first because the substr and iterator arithmetic below rely on it.
    const std::string prefix = std::to_string(START_UNIX_SECONDS) + "_";
    ASSERT_EQ(id.size(), prefix.size() + 16);
    EXPECT_EQ(id.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(std::all_of(id.begin() + prefix.size(), id.end(), [](unsigned char ch) {
        return std::isalnum(ch) != 0;
    })) << id;

    // An id made anew at this point would start with a time 100 seconds later, so equality shows
    // that the stored one is reused, both in the same run and after a relaunch.
    setClock(START_UNIX_SECONDS + 100);
    EXPECT_EQ(user()->getUserId(), id);
    relaunch();
    EXPECT_EQ(user()->getUserId(), id);
    EXPECT_EQ(settings()->getStringForKey("user_id"), stored);
}

// A stored text that is present but not valid cipher text still counts as an id: the getter hands
// back whatever decrypt makes of it and leaves the setting as it was.
TEST_F(UserDataTablesTest, AnUndecipherableUserIdIsNotReplaced) {
    settings()->setStringForKey("user_id", "not-a-cipher-text");
    EXPECT_EQ(user()->getUserId(), kz::GameData::getInstance()->decrypt("not-a-cipher-text"));
    EXPECT_EQ(settings()->getStringForKey("user_id"), "not-a-cipher-text");
}

// House arrangement helpers.
std::vector<int> spotsOf(const engine::ValueVector& cats) {
    std::vector<int> spots;
    for (const engine::Value& entry : cats)
        spots.push_back(entry.asValueMap().at("spot").asInt());
    return spots;
}

std::vector<int> catsOf(const engine::ValueVector& cats) {
    std::vector<int> ids;
    for (const engine::Value& entry : cats)
        ids.push_back(entry.asValueMap().at("cat_id").asInt());
    return ids;
}

// Comparing the sorted spots with 1 to 12 catches a missing, repeated or out-of-range spot at
// once, whatever the drawing order.
void expectEverySpotOnce(const engine::ValueVector& cats) {
    std::vector<int> spots = spotsOf(cats);
    std::sort(spots.begin(), spots.end());
    EXPECT_EQ(spots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// With no cat cropped, each of the twelve entries has cat id 0, yet the spots are still shuffled.
// The unsorted check depends on chance, but a uniform shuffle gives the sorted order only once in
// 12! = 479,001,600 draws.
TEST_F(UserDataTablesTest, WithoutCroppedCatsTheHouseIsEmptyInARandomOrder) {
    engine::ValueVector cats = user()->getHouseCats();
    ASSERT_EQ(cats.size(), 12u);
    for (const engine::Value& entry : cats)
        EXPECT_EQ(entry.asValueMap().size(), 2u);
    EXPECT_EQ(catsOf(cats), std::vector<int>(12, 0));
    expectEverySpotOnce(cats);
    std::vector<int> spots = spotsOf(cats);
    EXPECT_FALSE(std::is_sorted(spots.begin(), spots.end()));

    // Stored as twelve "cat,spot" lines in drawing order, with the drawing time.
    std::string expected;
    // The newline goes between lines and not after the last one. That matters, because a stored
    // text with a trailing newline is refused when read back.
    for (size_t i = 0; i < spots.size(); ++i) {
        expected += "0," + std::to_string(spots[i]) + (i + 1 < spots.size() ? "\n" : "");
    }
    EXPECT_EQ(settings()->getStringForKey("house_cats"), expected);
    EXPECT_EQ(user()->getUpdateTimeForHouse(), START_UNIX_SECONDS);
}

// Cats 101 and 103 are cropped and 102 is not, so 102 must stay away in each draw. The limits on
// the other two hold per draw, while the totals are gathered over all 50.
TEST_F(UserDataTablesTest, OnlyCroppedCatsMoveInAndEachAtMostOnce) {
    user()->addCatCropNumber(101);
    user()->addCatCropNumber(103);
    std::map<int, int> seen;
    for (int draw = 0; draw < 50; ++draw) {
        // Steps of 1000 seconds exceed the ten-minute lifetime, so each round gets a new
        // arrangement instead of the stored one.
        setClock(START_UNIX_SECONDS + draw * 1000);
        engine::ValueVector cats = user()->getHouseCats();
        ASSERT_EQ(cats.size(), 12u);
        expectEverySpotOnce(cats);
        std::map<int, int> count;
        for (int id : catsOf(cats))
            ++count[id];
        EXPECT_LE(count[101], 1);
        EXPECT_LE(count[103], 1);
        EXPECT_EQ(count[102], 0);
        // The lookups above insert absent ids with a count of 0, so adding them here changes no
        // total.
        for (const auto& [id, n] : count)
            seen[id] += n;
    }
    // With two cats for twelve spots, each is left out only when its draws give 0 every time.
    EXPECT_GT(seen[101], 40);
    EXPECT_GT(seen[103], 40);
}

TEST_F(UserDataTablesTest, AnArrangementLastsTenMinutesFromItsDrawing) {
    engine::ValueVector first = user()->getHouseCats();
    const std::string stored = settings()->getStringForKey("house_cats");

    // An age of exactly 600 seconds still keeps the arrangement, and 601 is the first that
    // replaces it. Reading it must not renew the time, or frequent reads would keep it alive
    // forever.
    setClock(START_UNIX_SECONDS + 600);
    EXPECT_EQ(user()->getHouseCats(), first);
    EXPECT_EQ(user()->getUpdateTimeForHouse(), START_UNIX_SECONDS);  // not refreshed

    setClock(START_UNIX_SECONDS + 601);
    user()->getHouseCats();
    EXPECT_EQ(user()->getUpdateTimeForHouse(), START_UNIX_SECONDS + 601);
    EXPECT_NE(settings()->getStringForKey("house_cats"), stored);

    // A clock set back makes the elapsed time negative: drawn again.
    setClock(START_UNIX_SECONDS + 500);
    // The stored time is now 601 seconds after the start, so the age is 500 - 601 = -101.
    user()->getHouseCats();
    EXPECT_EQ(user()->getUpdateTimeForHouse(), START_UNIX_SECONDS + 500);
}

// Joins the lines with newlines between them and none at the end, the same form the game stores.
std::string arrangementText(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

// Twelve lines that use each spot once, with spot 12 first so that line order differs from spot
// order. Tests damage a copy of this list, one line at a time.
std::vector<std::string> validLines() {
    return {"101,12", "0,1", "103,2", "0,3", "0,4",  "0,5",
            "0,6",    "0,7", "0,8",   "0,9", "0,10", "0,11"};
}

// An update time 10 seconds back keeps the text within its lifetime, so it is decoded and not
// redrawn. Cats 101 and 103 come back although this test cropped neither: cropping matters when
// drawing, not when reading.
TEST_F(UserDataTablesTest, AStoredArrangementDecodesInLineOrder) {
    settings()->setStringForKey("house_cats", arrangementText(validLines()));
    user()->setUpdateTimeForHouse(START_UNIX_SECONDS - 10);
    engine::ValueVector cats = user()->getHouseCats();
    EXPECT_EQ(catsOf(cats), (std::vector<int>{101, 0, 103, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(spotsOf(cats), (std::vector<int>{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(user()->getUpdateTimeForHouse(), START_UNIX_SECONDS - 10);
}

// Each text has one fault: eleven lines, a line without a comma, spot 13, spot 0, a line of three
// parts, or a trailing newline.
TEST_F(UserDataTablesTest, AnArrangementThatDoesNotDecodeIsRedrawn) {
    std::vector<std::string> elevenLines = validLines();
    elevenLines.pop_back();
    std::vector<std::string> noComma = validLines();
    noComma[3] = "3";
    std::vector<std::string> spotThirteen = validLines();
    spotThirteen[0] = "101,13";
    std::vector<std::string> spotZero = validLines();
    spotZero[5] = "0,0";
    std::vector<std::string> threeParts = validLines();
    threeParts[7] = "0,7,1";
    const std::vector<std::string> broken = {
        arrangementText(elevenLines),  arrangementText(noComma),
        arrangementText(spotThirteen), arrangementText(spotZero),
        arrangementText(threeParts),   arrangementText(validLines()) + "\n",
    };
    for (const std::string& text : broken) {
        settings()->setStringForKey("house_cats", text);
        // The arrangement is given an age of 0, so only the faulty text can cause the redraw. The
        // texts name cats 101 and 103, and getting only zeros back shows that no part of them was
        // kept.
        user()->setUpdateTimeForHouse(START_UNIX_SECONDS);
        engine::ValueVector cats = user()->getHouseCats();
        ASSERT_EQ(cats.size(), 12u);
        expectEverySpotOnce(cats);
        EXPECT_EQ(catsOf(cats), std::vector<int>(12, 0)) << "no cat was ever cropped";
        EXPECT_NE(settings()->getStringForKey("house_cats"), text);
    }
}

}  // namespace
