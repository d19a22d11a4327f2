/*
 * Checks the four text tables directly through their own getters, so the language code in force
 * plays no part. Loops over the whole id range look for gaps, for texts outside the range and for
 * line breaks that differ from English, while literal rows pin down exact wording. The one gap
 * allowed is Japanese 79, which the loops have to treat apart.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Config/BuildSettings.h"
#include "kz/Localization.h"

namespace {

// Pairs a table's getter with a short name, which appears in failure messages and picks out the
// Japanese table.
struct Table {
    const char* language;
    std::function<std::string(int)> text;
};

const std::vector<Table>& tables() {
    // Built on the first call and kept for the whole run, so the reference handed out stays valid.
    static const std::vector<Table> all = {
        {"ja", Localization::getTextJa},
        {"tc", Localization::getTextTc},
        {"sc", Localization::getTextSc},
        {"en", Localization::getTextEn},
    };
    return all;
}

bool isJapaneseGap(const Table& table, int id) {
    return std::string(table.language) == "ja" && id == 79;
}

TEST(TextTables, EveryIdHasATextExceptJapanese79) {
    for (const Table& table : tables()) {
        // Both ends belong to the range, hence <= and not <.
        for (int id = Localization::TEXT_ID_MIN; id <= Localization::TEXT_ID_MAX; ++id) {
            SCOPED_TRACE(std::string(table.language) + " id " + std::to_string(id));
            if (isJapaneseGap(table, id)) {
                // The gap must really be empty: if Japanese 79 gains a text, this fails and the
                // exception has to go.
                EXPECT_EQ(table.text(id), "");
            } else {
                EXPECT_FALSE(table.text(id).empty());
            }
        }
    }
}

TEST(TextTables, IdsOutsideTheRangeAreEmpty) {
    for (const Table& table : tables()) {
        SCOPED_TRACE(table.language);
        // The lowest int is written as a subtraction because 2147483648 does not fit in an int; a
        // literal of a wider type would also stop the braced list from having one element type.
        for (int id : {-1, 81, 82, 1000, -2147483647 - 1, 2147483647}) {
            EXPECT_EQ(table.text(id), "") << "id " << id;
        }
    }
}

// The same meaning in every table: the translations keep the English line breaks (text 79 is
// one line in Chinese as it was given).
TEST(TextTables, TranslationsKeepTheLineBreaksOfEnglish) {
    auto breaks = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n');
    };
    for (int id = Localization::TEXT_ID_MIN; id <= Localization::TEXT_ID_MAX; ++id) {
        // English 79 has one line break, while the Chinese texts have none and the Japanese one is
        // empty, so the comparison cannot hold for this id.
        if (id == 79)
            continue;
        const auto expected = breaks(Localization::getTextEn(id));
        for (const Table& table : tables()) {
            EXPECT_EQ(breaks(table.text(id)), expected) << table.language << " id " << id;
        }
    }
}

// One id with the exact text expected from each of the four tables.
struct TellingRow {
    int id;
    const char* ja;
    const char* tc;
    const char* sc;
    const char* en;
};

TEST(TextTables, TellingRowsAreExact) {
    // The rows take in both ends of the filled range, 0 and 80, and the Japanese gap at 79. Rows
    // 29 and 30 are number units of different size, not translations: 万 is ten thousand and 億 a
    // hundred million, against K and M in English.
    const TellingRow rows[] = {
        {0, "銀の魚", "白銀魚", "白银鱼", "Silver Fish"},
        {1, "金の魚", "黃金魚", "黄金鱼", "Golden Fish"},
        {15, "植えた種が成長してきたよ！", "貓咪長出了哦～", "猫咪长出了哦～",
         "A seed you planted is growing!"},
        {20, "ねこたちが待ってるよー", "貓咪們都在等妳回去哦～", "猫咪们都在等你回去哦～",
         "The cats are waiting for you!"},
        {29, "万", "萬", "万", "K"},
        {30, "億", "億", "億", "M"},
        {75, "音 声", "音 效", "音 效", "Sound"},
        {79, "", "積滿進度條將開放新的場景!!", "积满进度条将开放新的场景!!",
         "When the progress bar is full,\nyou can get the background."},
        {80, " もようがえをしますか？", "確定更換場景嗎？", "确定更换场景吗？",
         "Change to this background?"},
    };
    for (const TellingRow& row : rows) {
        SCOPED_TRACE("id " + std::to_string(row.id));
        EXPECT_EQ(Localization::getTextJa(row.id), row.ja);
        EXPECT_EQ(Localization::getTextTc(row.id), row.tc);
        EXPECT_EQ(Localization::getTextSc(row.id), row.sc);
        EXPECT_EQ(Localization::getTextEn(row.id), row.en);
    }
}

// English texts whose punctuation is easily lost: typographic apostrophes, the trailing space
// of 52, the empty line of 23.
TEST(TextTables, EnglishKeepsItsExactCharacters) {
    EXPECT_EQ(Localization::getTextEn(9), "The soil in the\nplot is dry...\ngive it some water!");
    // The strings are compared byte for byte, so a plain ' in place of ’ fails.
    EXPECT_EQ(Localization::getTextEn(17), "Don’t forget to check on the fields.");
    EXPECT_EQ(Localization::getTextEn(23),
              "Your support motivates us!\nPlease review our app!\n\nYou’ll get 100 golden\n"
              "fish in return.");
    EXPECT_EQ(Localization::getTextEn(52),
              "Failed to connect to server.\nPlease check your network settings and try again. ");
}

TEST(TextTables, ShareTextCarriesTheBuildsStoreLinks) {
    // The first piece is made a std::string because two string literals cannot be joined with +.
    const std::string links = std::string(" URL( iPhone: ") + SPRIG_STORE_LINK_IPHONE +
                              " Android: " + SPRIG_STORE_LINK_ANDROID + " ) #sprigloam";
    // The Chinese texts put an ideographic space before "URL(", the others a plain one.
    EXPECT_EQ(Localization::getTextEn(21),
              "This is a mysterious “cat field” where cats sprout from the soil." + links);
    EXPECT_EQ(Localization::getTextJa(21), "ねこが育つ不思議な「Sprigloam」" + links);
    // substr(1) drops the plain space that links begins with, so the ideographic space takes its
    // place instead of standing beside it.
    EXPECT_EQ(Localization::getTextSc(21),
              "会长出猫咪的神奇田园【Sprigloam】\u3000" + links.substr(1));
    EXPECT_EQ(Localization::getTextTc(21),
              "會長出貓咪的神奇田園【Sprigloam】\u3000" + links.substr(1));
}

}  // namespace
