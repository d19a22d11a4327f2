// Table lookups on small tables of the test's own, the singleton and the number texts.

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

#include "GameTestFixture.h"
#include "TempFolder.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Builds one table row. A key given twice keeps the later value, since each pair is assigned in
// turn.
ValueMap record(std::initializer_list<std::pair<const char*, Value>> fields) {
    ValueMap map;
    for (const auto& [key, value] : fields)
        map[key] = value;
    return map;
}

// The rows keep the order in which they are written. The lookups under test depend on it, both for
// the position of a record and for which of two equal ids is found.
Value table(std::initializer_list<ValueMap> records) {
    ValueVector vector;
    for (const ValueMap& map : records)
        vector.emplace_back(map);
    return Value(vector);
}

// Lists the ids with order and duplicates kept, so a test can compare a whole selection at once. A
// record without "id" makes at() throw and fails the test.
std::vector<int> idsOf(const ValueVector& records) {
    std::vector<int> ids;
    for (const Value& value : records)
        ids.push_back(value.asValueMap().at("id").asInt());
    return ids;
}

// The game on a resource root holding only the tables written by the test.
class GameDataLookupTest : public GameTestFixture {
protected:
    // The base class sets up first, and its resource root is then replaced by the test's folder.
    // Language code 4 goes with the folder "data-en" used below. The tables contain repeated ids
    // whose records differ in another field, so a test can tell which of them a lookup returned.
    // GameData is not asked for here, which lets a test still change the files before its first
    // lookup.
    void SetUp() override {
        GameTestFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(_resources.path());
        kz::UserData::getInstance()->setLanguageCode(4);
        write("data-en", "items",
              table({record({{"id", Value(5)}, {"type", Value(1)}, {"name", Value("Seed A")}}),
                     record({{"id", Value(7)}, {"type", Value(2)}, {"name", Value("Food A")}}),
                     record({{"id", Value(5)}, {"type", Value(2)}, {"name", Value("Twin")}}),
                     record({{"id", Value(9)}, {"type", Value(1)}, {"name", Value("Seed B")}}),
                     record({{"id", Value(3)}, {"type", Value(3)}, {"name", Value("Room")}})}));
        write(
            "data-en", "cats",
            table({record({{"id", Value(2)}, {"friend_id", Value(4)}, {"name", Value("First")}}),
                   record({{"id", Value(8)}, {"friend_id", Value(4)}, {"name", Value("Next")}}),
                   record({{"id", Value(2)}, {"friend_id", Value(1)}, {"name", Value("Twin")}})}));
        write("data-en", "friends",
              table({record({{"id", Value(4)}}), record({{"id", Value(1)}})}));
        write("data-en", "themes",
              table({record({{"id", Value(0)}, {"friend_id", Value(0)}}),
                     record({{"id", Value(12)}, {"friend_id", Value(4)}}),
                     record({{"id", Value(12)}, {"friend_id", Value(5)}})}));
        write("data-en", "kitties", table({record({{"id", Value(2)}})}));
        write(
            "data-en", "house_themes",
            table({record({{"id", Value(0)}}), record({{"id", Value(3)}, {"filename", Value("a")}}),
                   record({{"id", Value(3)}, {"filename", Value("b")}})}));
    }

    // The folder has to exist before the file is written. ASSERT_TRUE needs a function returning
    // void, and on failure it leaves only this function; the caller goes on, with the failure
    // recorded.
    void write(const std::string& folder, const std::string& name, const Value& value) {
        engine::FileUtils::getInstance()->createDirectory(_resources / folder);
        ASSERT_TRUE(
            engine::PropertyList::writeFile(value, _resources / (folder + "/" + name + ".plist")));
    }

    static kz::GameData* data() { return kz::GameData::getInstance(); }

    // GoogleTest makes a new fixture object for each test, so no test sees the tables another one
    // has changed.
    TempFolder _resources;
};

// An order is the zero-based position of the first match. Cat 2 stands at positions 0 and 2 and
// gives 0; theme 12 stands at 1 and 2 and gives 1. The data lookups have to pick the same record,
// or order and data would describe different rows.
TEST_F(GameDataLookupTest, TheFirstRecordOfAnIdWins) {
    EXPECT_EQ(data()->getItemData(5).at("name").asString(), "Seed A");
    EXPECT_EQ(data()->getCatData(2).at("name").asString(), "First");
    EXPECT_EQ(data()->getCatOrder(2), 0);
    EXPECT_EQ(data()->getCatOrder(8), 1);
    EXPECT_EQ(data()->getThemeOrder(12), 1);
    EXPECT_EQ(data()->getThemeData(12).at("friend_id").asInt(), 4);
    EXPECT_EQ(data()->getHouseThemeOrder(3), 1);
    EXPECT_EQ(data()->getHouseThemeData(3).at("filename").asString(), "a");
    EXPECT_EQ(data()->getFriendOrder(1), 1);
}

// A missing id is an ordinary answer, not an error. Callers have to check for the empty map before
// they use at(), and for -1 before they use an order as an index.
TEST_F(GameDataLookupTest, MissingIdsGiveTheEmptyMapAndOrderMinusOne) {
    EXPECT_EQ(data()->getCatOrder(99), -1);
    EXPECT_EQ(data()->getFriendOrder(-1), -1);
    EXPECT_EQ(data()->getThemeOrder(7), -1);
    EXPECT_EQ(data()->getHouseThemeOrder(9), -1);
    EXPECT_TRUE(data()->getItemData(99).empty());
    EXPECT_TRUE(data()->getKittyData(8).empty());
    EXPECT_TRUE(data()->getFriendData(0).empty());
    EXPECT_TRUE(data()->getCatDataForFriend(99).empty());
    EXPECT_TRUE(data()->getThemeDataForFriend(-1).empty());
}

// These lookups compare friend_id, not id, and again take the first match. Friend 4 has cats 2 and
// 8 and gets cat 2. Friend 1 leads to the second record of cat 2, which the lookup by id does not
// return. A friend_id of 0 is matched like any other number.
TEST_F(GameDataLookupTest, FriendLookupsWalkTheFriendIds) {
    EXPECT_EQ(data()->getCatDataForFriend(4).at("name").asString(), "First");
    EXPECT_EQ(data()->getCatDataForFriend(1).at("name").asString(), "Twin");
    EXPECT_EQ(data()->getThemeDataForFriend(5).at("id").asInt(), 12);
    EXPECT_EQ(data()->getThemeDataForFriend(0).at("id").asInt(), 0);
}

// Type 1 makes a seed and type 2 a food; the room of type 3 is in neither list. The choice is made
// for each record, not for each id, so item 5 appears among the seeds and, through its second
// record, among the foods.
TEST_F(GameDataLookupTest, SeedsAndFoodsKeepTableOrder) {
    EXPECT_EQ(idsOf(data()->getSeeds()), (std::vector<int>{5, 9}));
    EXPECT_EQ(idsOf(data()->getFoods()), (std::vector<int>{7, 5}));
    EXPECT_EQ(idsOf(data()->getItems()), (std::vector<int>{5, 7, 5, 9, 3}));
}

TEST_F(GameDataLookupTest, AMissingTableFileGivesAnEmptyTable) {
    // The file has to go before the test first calls data(), because tables already loaded would
    // not notice its removal.
    engine::FileUtils::getInstance()->removeFile(_resources / "data-en/kitties.plist");
    EXPECT_TRUE(data()->getKitties().empty());
    EXPECT_TRUE(data()->getKittyData(2).empty());
    EXPECT_EQ(data()->getCats().size(), 3u);
}

// A change of the language code is followed by init(), which has to replace all tables rather than
// add to them, while the values of the running game stay as they are.
TEST_F(GameDataLookupTest, InitReadsTheTablesOfTheStoredLanguageAnew) {
    data()->setDateString("20171225");
    data()->setTimeDiff(42);
    data()->setLastSceneID(SceneID::HOUSE);
    // This makes sure that the English tables are loaded before the language changes; otherwise
    // the test would show a first reading, not a second one.
    ASSERT_EQ(data()->getItems().size(), 5u);

    // A restored backup brings another language.
    write("data-ja", "items", table({record({{"id", Value(1)}, {"type", Value(1)}})}));
    kz::UserData::getInstance()->setLanguageCode(1);
    EXPECT_TRUE(data()->init());

    EXPECT_EQ(idsOf(data()->getItems()), std::vector<int>{1});
    // "data-ja" holds no cats file, so the table becomes empty; the English cats must not remain.
    EXPECT_TRUE(data()->getCats().empty());
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().back(), "res-ja/");
    // The clock and the scene belong to the run, not to the tables.
    EXPECT_EQ(data()->getDateString(), "20171225");
    EXPECT_EQ(data()->getTimeDiff(), 42);
    EXPECT_EQ(data()->getLastSceneID(), SceneID::HOUSE);
}

class GameDataTest : public GameTestFixture {};

// Until destroyInstance the same object is returned. The next getInstance makes a new one with the
// starting values, so the scene is MAIN again. The pointer in first must not be used after the
// drop.
TEST_F(GameDataTest, OneInstanceUntilDropped) {
    kz::GameData* first = kz::GameData::getInstance();
    EXPECT_EQ(kz::GameData::getInstance(), first);
    EXPECT_EQ(first->getLastSceneID(), SceneID::MAIN);
    EXPECT_TRUE(first->getDateString().empty());
    EXPECT_EQ(first->getTimeDiff(), 0);
    EXPECT_EQ(first->getEventBeginTime(), 0);
    EXPECT_EQ(first->getEventFriendId(), 0);
    EXPECT_FALSE(first->getHasNews());
    first->setLastSceneID(SceneID::HOUSE);

    kz::GameData::destroyInstance();
    EXPECT_EQ(kz::GameData::getInstance()->getLastSceneID(), SceneID::MAIN);
}

// The ids are fixed numbers and not derived from the item table. The false cases are the direct
// neighbours 46 and 50, then 0 and the negated -47.
TEST_F(GameDataTest, NewItemsAreTheLastThree) {
    for (int id : {46, 50, 0, -47})
        EXPECT_FALSE(kz::GameData::isNewItem(id)) << id;
    for (int id : {47, 48, 49})
        EXPECT_TRUE(kz::GameData::isNewItem(id)) << id;
}

// One count in one language, with the exact text expected for it.
struct NumberCase {
    int languageCode;
    long number;
    const char* text;
};

TEST_F(GameDataTest, ConvertNumToStrShortensLargeCounts) {
    const NumberCase cases[] = {
        {4, 0, "0"},
        {4, 998, "998"},
        {4, 999, "1.00K"},
        {4, 1500, "1.50K"},
        {4, 999998, "1000.00K"},
        {4, 999999, "1.00M"},
        {4, 12345678, "12.35M"},
        // Only code 4 counts in thousands; another code takes the ten-thousand steps with
        // the English unit texts.
        {7, 1500, "1500"},
        {7, 25000, "2.5K"},
        {1, 9998, "9998"},
        {1, 9999, "1.0万"},
        {1, 99999998, "10000.0万"},
        {1, 99999999, "1.0億"},
        {3, 25000, "2.5万"},
        {2, 25000, "2.5萬"},
        {2, 150000000, "1.5億"},
    };
    for (const NumberCase& c : cases) {
        kz::UserData::getInstance()->setLanguageCode(c.languageCode);
        EXPECT_EQ(kz::GameData::convertNumToStr(c.number), c.text)
            << c.number << " in language " << c.languageCode;
    }
}

}  // namespace
