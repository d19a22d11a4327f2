/*
 * Checks the sentences that tell how a field or house theme is obtained, once for each of the four
 * languages. SetUp stores the language, then takes a friend from the loaded game tables, and the
 * helpers build the expected sentence around that friend's name. The tests change the friendship
 * count or the ids passed in and compare the result with that sentence. Names come from the
 * tables, so the tests do not depend on particular records.
 */
#include <string>

#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "kz/GameData.h"

namespace {

// Theme texts read records from the game tables of the language in force, so each case
// chooses its language before the tables are first loaded.
class ThemeTexts : public LocalizationTest, public ::testing::WithParamInterface<int> {
protected:
    // The base SetUp has to run first, as it prepares the device whose user data receives the
    // language. A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on
    // a friend with a name.
    void SetUp() override {
        LocalizationTest::SetUp();
        useLanguage(GetParam());
        // Kept in a local because the reference taken from its first element must stay valid while
        // the id and name are read.
        const engine::ValueVector friends = kz::GameData::getInstance()->getFriends();
        ASSERT_FALSE(friends.empty());
        const engine::ValueMap& first = friends.front().asValueMap();
        _friendId = first.at("id").asInt();
        _friendName = first.at("name").asString();
        ASSERT_FALSE(_friendName.empty());
    }

    // Holds just the id and the number of friendships needed, the two fields these tests vary.
    static engine::ValueMap themeRecord(int id, int needNumber) {
        return {{"id", engine::Value(id)}, {"need_number", engine::Value(needNumber)}};
    }

    // The sentence while `remaining` more friendships are needed.
    std::string stillNeeded(int remaining) const {
        const std::string n = std::to_string(remaining);
        // The parameter runs from 1 to 4, so default stands for EN.
        switch (GetParam()) {
            case JA:
                return "お友達の「" + _friendName + "」があと " + n +
                       " 匹仲間になることで もらえるよ！";
            case TC:
                return "再有 " + n + " 只【" + _friendName + "】成為同伴就可以領到哦！";
            case SC:
                return "再有 " + n + " 只【" + _friendName + "】成为同伴就可以领到哦！";
            default:
                return "Befriend " + n + " more \"" + _friendName + "\" to get it!";
        }
    }

    // The sentence once the theme has been earned with `need` friendships.
    std::string earned(int need) const {
        const std::string n = std::to_string(need);
        switch (GetParam()) {
            case JA:
                return "お友達の「" + _friendName + "」が " + n +
                       " 匹仲間になることで もらえたよ！";
            case TC:
                return "讓 " + n + " 只【" + _friendName + "】成為同伴而領到的！";
            case SC:
                return "让 " + n + " 只【" + _friendName + "】成为同伴而领到的！";
            default:
                return "You got more than " + n + " \"" + _friendName +
                       "\" became your best friends.";
        }
    }

    int _friendId = 0;
    std::string _friendName;
};

TEST_P(ThemeTexts, FieldThemeCountsDownTheFriendshipsStillNeeded) {
    // Theme 3 asks for 5 friendships. None is recorded yet, so 5 remain; with 4 recorded, 5 - 4
    // leaves 1.
    const engine::ValueMap theme = themeRecord(3, 5);
    EXPECT_EQ(Localization::getFieldThemeInfo(theme, _friendId), stillNeeded(5));
    kz::UserData::getInstance()->setFriendNumber(_friendId, 4);
    EXPECT_EQ(Localization::getFieldThemeInfo(theme, _friendId), stillNeeded(1));
}

TEST_P(ThemeTexts, FieldThemeReachedOrPassedNamesTheNeededNumber) {
    const engine::ValueMap theme = themeRecord(3, 5);
    kz::UserData::getInstance()->setFriendNumber(_friendId, 5);
    EXPECT_EQ(Localization::getFieldThemeInfo(theme, _friendId), earned(5));
    // With 9 friendships the sentence still names the 5 that were needed, not the 9 reached.
    kz::UserData::getInstance()->setFriendNumber(_friendId, 9);
    EXPECT_EQ(Localization::getFieldThemeInfo(theme, _friendId), earned(5));
}

TEST_P(ThemeTexts, FieldThemeWithoutFriendIsSpecialByTheThemeId) {
    const int noFriend = -1;
    // Makes sure that -1 finds no friend; otherwise the calls below would build a friend sentence.
    ASSERT_TRUE(kz::GameData::getInstance()->getFriendData(noFriend).empty());
    EXPECT_EQ(Localization::getFieldThemeInfo(themeRecord(0, 0), noFriend),
              Localization::getSpecialFieldThemeInfo(0));
    // Theme id 17 must give the same text as special info 1, so theme ids and special info numbers
    // do not run in step.
    EXPECT_EQ(Localization::getFieldThemeInfo(themeRecord(17, 0), noFriend),
              Localization::getSpecialFieldThemeInfo(1));
}

TEST_P(ThemeTexts, HouseThemeNamesTheShopItem) {
    const engine::ValueVector items = kz::GameData::getInstance()->getItems();
    ASSERT_FALSE(items.empty());
    // Points into the local items, which therefore has to outlive it. The last item is taken so
    // that no id is written into the test.
    const engine::ValueMap& item = items.back().asValueMap();
    const std::string name = item.at("name").asString();
    std::string expected;
    switch (GetParam()) {
        case JA:
            expected = "「" + name + "」\nお店で販売してるよ！";
            break;
        case TC:
            expected = "【" + name + "】\n商店裏有售哦！";
            break;
        case SC:
            expected = "【" + name + "】\n商店里有售哦！";
            break;
        default:
            expected = "[" + name + "]\nIt sells at the shop!";
    }
    EXPECT_EQ(Localization::getHouseThemeInfo(item.at("id").asInt()), expected);
}

TEST_P(ThemeTexts, HouseThemeWithoutItemIsDefaultOnlyForItemZero) {
    ASSERT_TRUE(kz::GameData::getInstance()->getItemData(0).empty());
    // Neither 0 nor 999999 should find an item, yet they differ: 0 gives the text of special info
    // 0, an unknown id gives an empty string.
    EXPECT_EQ(Localization::getHouseThemeInfo(0), Localization::getSpecialFieldThemeInfo(0));
    EXPECT_EQ(Localization::getHouseThemeInfo(999999), "");
}

// Turns the parameter into the suffix of the test's name, 1 into "ja" and 4 into "en". A value
// outside 1 to 4 would read beyond the array, so a new language needs an entry here too.
std::string languageName(const ::testing::TestParamInfo<int>& info) {
    static const char* const NAMES[] = {"ja", "tc", "sc", "en"};
    return NAMES[info.param - 1];
}

// The codes are written as numbers because JA, TC, SC and EN are protected members of the fixture
// and cannot be named at this scope.
INSTANTIATE_TEST_SUITE_P(Languages, ThemeTexts, ::testing::Values(1, 2, 3, 4), languageName);

}  // namespace
