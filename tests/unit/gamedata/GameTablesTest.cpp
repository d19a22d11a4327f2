// The generated game tables of the build, checked for what the screens rely on, in all four
// languages: an edit of the master that would break a screen fails here.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"

#include "Config/BuildSettings.h"
#include "GameTestFixture.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Code 1 is Japanese, 2 traditional Chinese, 3 simplified Chinese and 4 English, as the search
// path test at the end shows.
constexpr int LANGUAGE_CODES[] = {1, 2, 3, 4};
// These two limits are divided by a cat's water value, which is its use per second, to get the
// seconds that one drop and a full plot last.
constexpr int WATER_PER_DROP = 3000;
constexpr int MAX_WATER = 64800;

// The tables are held by value. load() drops the GameData they come from, so a set loaded earlier,
// such as the Japanese reference, stays usable after another language is loaded.
struct Tables {
    ValueVector items, cats, friends, themes, kitties, houseThemes;
};

// Lists the least each table must contain; further keys are allowed. The names on the left have to
// match those in byName, since the test looks them up with at(), which throws on an unknown name.
const std::map<std::string, std::vector<std::string>> REQUIRED_KEYS = {
    {"items",
     {"id", "type", "name", "detail", "filename", "price", "need_purchase", "phase1", "water",
      "normal_cat_id", "rare_cat_id", "special_cat_id", "rare_percentage", "special_percentage",
      "be_friend_percentage"}},
    {"cats",
     {"id",
      "name",
      "name2",
      "filename",
      "no_picture_filename",
      "rare",
      "character",
      "growth",
      "phase2",
      "phase3",
      "water",
      "phase1_frame_number",
      "phase2_frame_number",
      "phase3_frame_number",
      "reverse_frame_number",
      "animation_pattern",
      "crop_min",
      "crop_max",
      "need_exp",
      "friend_id"}},
    {"friends",
     {"id", "name", "character", "filename", "frame_number", "appearance_percentage",
      "catch_percentage"}},
    {"themes", {"id", "name", "filename", "friend_id", "need_number", "item_id"}},
    {"kitties", {"id", "name", "character", "filename"}},
    {"house_themes", {"id", "name", "filename", "item_id"}},
};

// Texts that differ per language; everything else must be the same in all four.
const std::set<std::string> TEXT_KEYS = {"name", "name2", "detail", "character", "growth"};

// Throws if the key is missing, which ends the running test as failed instead of letting a default
// number pass a check.
int intOf(const ValueMap& record, const char* key) {
    return record.at(key).asInt();
}

// Returns the first record with this id, or a null pointer. The result points into the given table
// and is valid as long as that table lives unchanged.
const ValueMap* findById(const ValueVector& table, int id) {
    for (const Value& record : table) {
        if (intOf(record.asValueMap(), "id") == id)
            return &record.asValueMap();
    }
    return nullptr;
}

// The tests read the tables through GameData, as the game does, then check them as plain records.
// load() brings in one language, and findById follows references from one table to another.
class GameTablesTest : public GameTestFixture {
protected:
    // The language is set first and the old instance dropped after it, so that the new GameData
    // reads its tables in this language. That instance stays in place, and several tests go on to
    // ask it directly after load().
    Tables load(int languageCode) {
        kz::UserData::getInstance()->setLanguageCode(languageCode);
        kz::GameData::destroyInstance();
        kz::GameData* data = kz::GameData::getInstance();
        return {data->getItems(),  data->getCats(),    data->getFriends(),
                data->getThemes(), data->getKitties(), data->getHouseThemes()};
    }

    // The pointers lead into the argument, so it has to outlive the map; passing a temporary would
    // leave them dangling.
    static std::map<std::string, const ValueVector*> byName(const Tables& tables) {
        return {{"items", &tables.items},     {"cats", &tables.cats},
                {"friends", &tables.friends}, {"themes", &tables.themes},
                {"kitties", &tables.kitties}, {"house_themes", &tables.houseThemes}};
    }
};

TEST_F(GameTablesTest, EveryRecordCarriesEveryKeyTheScreensRead) {
    for (int code : LANGUAGE_CODES) {
        const Tables tables = load(code);
        for (const auto& [name, table] : byName(tables)) {
            // A missing table file gives an empty table. Without this check the loop below would
            // have nothing to visit and the test would pass.
            ASSERT_FALSE(table->empty()) << name << " in language " << code;
            for (const Value& record : *table) {
                ASSERT_EQ(record.getType(), Value::Type::MAP) << name;
                for (const std::string& key : REQUIRED_KEYS.at(name)) {
                    EXPECT_EQ(record.asValueMap().count(key), 1u)
                        << name << " " << record.getDescription() << " lacks " << key;
                }
            }
        }
    }
}

// Japanese serves as the reference for the other three. Records are compared by position, so the
// same rows in another order fail as well: orders and pages would differ between languages.
TEST_F(GameTablesTest, TheFourLanguagesAgreeOnRecordsAndNumbers) {
    const Tables japanese = load(1);
    for (int code : {2, 3, 4}) {
        const Tables other = load(code);
        const auto reference = byName(japanese);
        for (const auto& [name, table] : byName(other)) {
            const ValueVector& expected = *reference.at(name);
            // The sizes have to agree before the loop, which uses one index for both tables.
            ASSERT_EQ(table->size(), expected.size()) << name << " in language " << code;
            for (size_t i = 0; i < table->size(); ++i) {
                const ValueMap& record = (*table)[i].asValueMap();
                const ValueMap& base = expected[i].asValueMap();
                // Equal sizes, together with the check below that each reference key is present,
                // mean that both records have the same keys.
                ASSERT_EQ(record.size(), base.size()) << name << "[" << i << "]";
                for (const auto& [key, value] : base) {
                    ASSERT_EQ(record.count(key), 1u) << name << "[" << i << "] " << key;
                    // A text only has to be filled in, as it may be the same in two languages.
                    // Ids, prices, times and file names have to be equal.
                    if (TEXT_KEYS.count(key)) {
                        EXPECT_FALSE(record.at(key).asString().empty())
                            << name << "[" << i << "] " << key << " in language " << code;
                    } else {
                        EXPECT_EQ(record.at(key), value)
                            << name << "[" << i << "] " << key << " in language " << code;
                    }
                }
            }
        }
    }
}

TEST_F(GameTablesTest, TextsAreWrittenInEachLanguage) {
    // Japanese and Chinese texts carry characters beyond ASCII; the English ones do not.
    const auto hasNonAscii = [](const std::string& text) {
        // In UTF-8 each byte of a character beyond ASCII has its top bit set. The mask finds it
        // whether char is signed or not.
        return std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
    };
    for (int code : LANGUAGE_CODES) {
        const Tables tables = load(code);
        for (const auto& [name, table] : byName(tables)) {
            for (const Value& record : *table) {
                const std::string text = record.asValueMap().at("name").asString();
                // The check works both ways: an English name left in another language fails, and
                // so does a foreign character in an English name.
                EXPECT_EQ(hasNonAscii(text), code != 4) << name << " " << text;
            }
        }
    }
    // The check above can't tell the two Chinese languages apart. This seed name can: 种 is the
    // simplified form and 種 the traditional one, so exchanged tables fail here. load() is called
    // for the instance it leaves behind, not for its result.
    load(3);
    EXPECT_EQ(kz::GameData::getInstance()->getItemData(1).at("name").asString(), "嫩芽种子");
    load(2);
    EXPECT_EQ(kz::GameData::getInstance()->getItemData(1).at("name").asString(), "嫩芽種子");
}

TEST_F(GameTablesTest, ItemsHoldTheFixedRolesAndTheShopOrder) {
    const Tables tables = load(3);
    // A lambda that returns a value can't use ASSERT, so a missing item is recorded as a failure
    // and an empty map is returned. Reading a field of that map then throws and ends the test.
    const auto item = [&](int id) {
        const ValueMap* record = findById(tables.items, id);
        EXPECT_NE(record, nullptr) << "item " << id;
        return record ? *record : ValueMap();
    };
    // First-run gift and video rewards.
    EXPECT_EQ(intOf(item(1), "type"), 1);
    for (int food = 13; food <= 16; ++food)
        EXPECT_EQ(intOf(item(food), "type"), 2) << food;
    // The silver pack is bought with gold and is neither seed, food nor room.
    const ValueMap pack = item(17);
    EXPECT_TRUE(pack.at("need_purchase").asBool());
    EXPECT_GT(intOf(pack, "price"), 0);
    // Types 1, 2 and 3 are seed, food and room. A pack with one of them would turn up in that list
    // of the shop.
    EXPECT_TRUE(intOf(pack, "type") < 1 || intOf(pack, "type") > 3);
    // Seed 21 has its seasonal special cat.
    const ValueMap summer = item(21);
    EXPECT_EQ(intOf(summer, "type"), 1);
    EXPECT_NE(findById(tables.cats, intOf(summer, "special_cat_id")), nullptr);
    // The result is not needed, because the lambda itself checks that the item exists. These are
    // the ids that isNewItem answers true for.
    for (int id : {47, 48, 49})
        item(id);

    // The shop opens foods on page 5: forty items come before the first food.
    const auto firstFood =
        std::find_if(tables.items.begin(), tables.items.end(),
                     [](const Value& v) { return intOf(v.asValueMap(), "type") == 2; });
    ASSERT_NE(firstFood, tables.items.end());
    // The distance from the start is the index of the first food. Adding or removing an item in
    // front of the foods shifts it and moves the page.
    EXPECT_EQ(firstFood - tables.items.begin(), 40);
    EXPECT_EQ(kz::GameData::getInstance()->getSeeds().front().asValueMap().at("id").asInt(), 1);
}

// One pass over the items checks seeds and foods and collects each cat that a seed names. The
// second pass needs that set complete, so it can't be merged into the first.
TEST_F(GameTablesTest, SeedsAndFoodsCanDoTheirWork) {
    const Tables tables = load(3);
    std::set<int> grownCats;
    bool randomRareSeed = false;
    for (const Value& value : tables.items) {
        const ValueMap& item = value.asValueMap();
        const int id = intOf(item, "id");
        EXPECT_GT(intOf(item, "price"), 0) << id;
        if (intOf(item, "type") == 1) {
            EXPECT_GE(intOf(item, "phase1"), 1) << id;
            EXPECT_GE(intOf(item, "water"), 1) << id;
            for (const char* key : {"normal_cat_id", "rare_cat_id", "special_cat_id"}) {
                const int cat = intOf(item, key);
                // A cat id of 0 means that the seed has no cat for this role; any other id has to
                // exist in the cat table.
                if (cat != 0) {
                    EXPECT_NE(findById(tables.cats, cat), nullptr) << id << " " << key;
                    grownCats.insert(cat);
                }
            }
            // A seed whose normal cat is 0 draws a cat at random among those of rarity 1. One such
            // seed is enough to make all of them obtainable.
            randomRareSeed = randomRareSeed || intOf(item, "normal_cat_id") == 0;
        } else if (intOf(item, "type") == 2) {
            EXPECT_GT(intOf(item, "be_friend_percentage"), 0) << id;
            EXPECT_LE(intOf(item, "be_friend_percentage"), 100) << id;
        }
    }
    // Every cat can be collected: some seed grows it, or the random-rare seed draws it.
    for (const Value& value : tables.cats) {
        const ValueMap& cat = value.asValueMap();
        EXPECT_TRUE(grownCats.count(intOf(cat, "id")) ||
                    (randomRareSeed && intOf(cat, "rare") == 1))
            << "cat " << intOf(cat, "id") << " grows from no seed";
    }
}

// The cat table has to supply what each animation pattern reads. Patterns 2 and 4 need a reverse
// frame, while 6 and 7 need enough frames in the grown phase for their fixed ranges. Each pattern
// from 0 to 7 has to be used by at least one cat.
TEST_F(GameTablesTest, CatsCoverTheAnimationPatternsAndTheirFrames) {
    const Tables tables = load(3);
    ASSERT_GE(tables.cats.size(), 41u);
    EXPECT_NE(findById(tables.cats, 28), nullptr);
    EXPECT_NE(findById(tables.cats, 46), nullptr);

    std::set<int> patterns;
    int rareOne = 0;
    for (const Value& value : tables.cats) {
        const ValueMap& cat = value.asValueMap();
        const int id = intOf(cat, "id");
        const int pattern = intOf(cat, "animation_pattern");
        patterns.insert(pattern);
        // The comparison adds 1 or 0, so this counts the cats of rarity 1, which the random seed
        // draws from.
        rareOne += intOf(cat, "rare") == 1;
        EXPECT_GE(intOf(cat, "rare"), 1) << id;
        EXPECT_LE(intOf(cat, "rare"), 5) << id;
        for (const char* key :
             {"phase1_frame_number", "phase2_frame_number", "phase3_frame_number"}) {
            EXPECT_GE(intOf(cat, key), 1) << id << " " << key;
        }
        const int grown = intOf(cat, "phase3_frame_number");
        if (pattern == 2 || pattern == 4) {
            EXPECT_GE(intOf(cat, "reverse_frame_number"), 1) << id;
        }
        if (pattern == 6) {
            EXPECT_GE(grown, 5) << id;  // frames 4..5, and 4..1 reversed
        }
        if (pattern == 7) {
            EXPECT_GE(grown, 15) << id;  // frames 8..12 and 13..15
        }
        // The picture name needs "chara" followed by a number of 1 or more.
        const std::string filename = cat.at("filename").asString();
        // The size is checked first because the next line skips five characters. "chara12" is read
        // as 12; with exactly five characters atoi meets the end of the text and gives 0, which
        // fails.
        ASSERT_GE(filename.size(), 5u) << id;
        EXPECT_GE(std::atoi(filename.c_str() + 5), 1) << filename;
        // Equal limits are allowed and mean a fixed crop.
        EXPECT_LE(intOf(cat, "crop_min"), intOf(cat, "crop_max")) << id;
        EXPECT_GT(intOf(cat, "need_exp"), 0) << id;
    }
    for (int pattern = 0; pattern <= 7; ++pattern)
        EXPECT_EQ(patterns.count(pattern), 1u) << pattern;
    EXPECT_GE(rareOne, 1);
}

TEST_F(GameTablesTest, GrowthTakesMinutesForCommonCatsAndHoursForRareOnes) {
    const Tables tables = load(3);
    for (const Value& value : tables.cats) {
        const ValueMap& cat = value.asValueMap();
        const int id = intOf(cat, "id");
        // The first phase is left out because its length belongs to the seed and stands in the
        // item table as phase1.
        const int seconds = intOf(cat, "phase2") + intOf(cat, "phase3");
        const int water = intOf(cat, "water");
        if (intOf(cat, "rare") <= 2) {
            EXPECT_LT(seconds, 3600) << id;
        } else {
            EXPECT_GE(seconds, 3600) << id;
        }
        // One drop lasts at least ten minutes; a full plot at least two hours.
        EXPECT_GE(water, 1) << id;
        // The division drops the remainder. A water value of 5 gives 3000 / 5 = 600 and just
        // passes, while 6 gives 500 and fails. The full plot alone would allow up to 9, as 64800 /
        // 9 is 7200, so the drop sets the tighter limit.
        EXPECT_GE(WATER_PER_DROP / water, 600) << id;
        EXPECT_GE(MAX_WATER / water, 7200) << id;
    }
}

// A cat names its friend through friend_id, but its kitten is found under the cat's own id, so a
// new cat needs a kitty record with the same number.
TEST_F(GameTablesTest, EveryCatHasAFriendAndAKitten) {
    const Tables tables = load(3);
    for (const Value& value : tables.cats) {
        const ValueMap& cat = value.asValueMap();
        const int id = intOf(cat, "id");
        EXPECT_NE(findById(tables.friends, intOf(cat, "friend_id")), nullptr) << id;
        EXPECT_NE(findById(tables.kitties, id), nullptr) << id;
    }
    // Every friend visits some cat, so the friend book can show its rarity.
    kz::GameData* data = kz::GameData::getInstance();
    for (const Value& value : tables.friends) {
        const int id = intOf(value.asValueMap(), "id");
        // The same call gives an empty map for a friend without a cat, and reading a field of that
        // map would throw.
        EXPECT_FALSE(data->getCatDataForFriend(id).empty()) << "friend " << id;
    }
}

TEST_F(GameTablesTest, FieldThemesCoverDefaultPresentSeasonalAndFriendThemes) {
    const Tables tables = load(3);
    // These ids have to exist whatever else the table contains; 0 is the default theme and 37 the
    // one given for the present code.
    for (int id : {0, 32, 37, 40, 43, 49, 56, 64}) {
        EXPECT_NE(findById(tables.themes, id), nullptr) << "theme " << id;
    }
    // The default is owned from the start and tied to no friend.
    const ValueMap* home = findById(tables.themes, 0);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(intOf(*home, "need_number"), 0);
    EXPECT_GE(intOf(*home, "friend_id"), 0);
    // The default theme has a friend_id that is not negative yet matches no friend. The present
    // theme differs from it by a negative friend_id, so the two must not be given the same value.
    EXPECT_EQ(findById(tables.friends, intOf(*home, "friend_id")), nullptr);
    // The present theme needs no friend and no friendships, so it can be chosen once given.
    EXPECT_EQ(kz::GameData::getPresentFieldThemeId(SPRIG_PRESENT_CODE), 37);
    const ValueMap* present = findById(tables.themes, 37);
    ASSERT_NE(present, nullptr);
    EXPECT_LT(intOf(*present, "friend_id"), 0);
    EXPECT_EQ(intOf(*present, "need_number"), 0);

    int friendThemes = 0;
    std::set<int> friendsWithTheme;
    for (const Value& value : tables.themes) {
        const ValueMap& theme = value.asValueMap();
        const int friendId = intOf(theme, "friend_id");
        // Zero and negative values stand for themes without a friend and are left out of the count
        // and the checks.
        if (friendId > 0) {
            ++friendThemes;
            EXPECT_NE(findById(tables.friends, friendId), nullptr) << intOf(theme, "id");
            EXPECT_GT(intOf(theme, "need_number"), 0) << intOf(theme, "id");
            // The announcement looks up one theme per friend.
            EXPECT_TRUE(friendsWithTheme.insert(friendId).second) << friendId;
        }
    }
    EXPECT_GE(friendThemes, 6);
}

// The link is checked from both sides: a theme with an item id must lead to a room item of the
// same name, and each room item must have a theme.
TEST_F(GameTablesTest, HouseThemesComeWithRoomItems) {
    const Tables tables = load(3);
    const ValueMap* home = findById(tables.houseThemes, 0);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(intOf(*home, "item_id"), 0);

    std::set<int> roomsWithTheme;
    for (const Value& value : tables.houseThemes) {
        const ValueMap& theme = value.asValueMap();
        // A house theme never reads as a field theme.
        EXPECT_FALSE(theme.count("friend_id") && theme.count("need_number"));
        const int itemId = intOf(theme, "item_id");
        // Item id 0 marks a theme that comes with no item, such as the default one.
        if (itemId == 0)
            continue;
        const ValueMap* item = findById(tables.items, itemId);
        ASSERT_NE(item, nullptr) << "house theme " << intOf(theme, "id");
        EXPECT_EQ(intOf(*item, "type"), 3);
        EXPECT_EQ(theme.at("name"), item->at("name"));
        roomsWithTheme.insert(itemId);
    }
    for (const Value& value : tables.items) {
        const ValueMap& item = value.asValueMap();
        if (intOf(item, "type") == 3) {
            // The set holds each item once, so this asks for at least one theme; two themes for
            // one room also pass.
            EXPECT_EQ(roomsWithTheme.count(intOf(item, "id")), 1u);
        }
    }
}

TEST_F(GameTablesTest, InitSetsTheSearchPathsOfTheLanguage) {
    // Code 9 stands for an unknown language, which falls back to the English folder.
    const std::pair<int, const char*> folders[] = {
        {1, "res-ja/"}, {2, "res-tc/"}, {3, "res-sc/"}, {4, "res-en/"}, {9, "res-en/"}};
    for (const auto& [code, folder] : folders) {
        kz::UserData::getInstance()->setLanguageCode(code);
        // init() runs again for each code, so it has to replace the search paths. If it added to
        // them, the second round would find more than four entries. The order counts too: the
        // language folder is the last one.
        kz::GameData::getInstance()->init();
        const std::vector<std::string> expected = {"res/", "sounds/", "csb/", folder};
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected) << code;
    }
}

}  // namespace
