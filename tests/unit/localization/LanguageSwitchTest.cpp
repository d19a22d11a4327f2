/*
 * Checks that the texts Localization returns follow the language code kept in the user data at the
 * moment of each call. A test stores a code, asks for texts and compares them with literal
 * strings, so a result held over from an earlier language shows up as a mismatch. With no code
 * stored, the device's own language decides.
 */
#include <gtest/gtest.h>

#include "LocalizationFixture.h"

namespace {

TEST_F(LocalizationTest, GetTextReadsTheTableOfTheCodeInForce) {
    // Codes 5 and 99 belong to no language here and must read the English table, not give an empty
    // text.
    const struct {
        int code;
        const char* silver;
    } cases[] = {{JA, "銀の魚"},      {TC, "白銀魚"},     {SC, "白银鱼"},
                 {EN, "Silver Fish"}, {5, "Silver Fish"}, {99, "Silver Fish"}};
    for (const auto& c : cases) {
        useLanguage(c.code);
        EXPECT_EQ(Localization::getText(0), c.silver) << "code " << c.code;
    }
}

TEST_F(LocalizationTest, EachCallFollowsTheCodeAtThatMoment) {
    useLanguage(EN);
    // Copied before the switch, so the English result can be compared after the code has changed
    // to Chinese.
    const std::string before = Localization::getLeftMinutes(3);
    useLanguage(TC);
    EXPECT_EQ(before, "about 3 minutes");
    EXPECT_EQ(Localization::getLeftMinutes(3), "大約3分鐘");
    EXPECT_EQ(Localization::getGold(10), "10黃金魚");
    useLanguage(JA);
    EXPECT_EQ(Localization::getText(1), "金の魚");
}

TEST_F(LocalizationTest, ACodeAlreadyStoredOnTheDeviceIsUsed) {
    // Written straight to the settings key, past setLanguageCode, as a value left by an earlier
    // run would be.
    settings()->setIntegerForKey("language_code", JA);
    EXPECT_EQ(Localization::getText(80), " もようがえをしますか？");
}

TEST_F(LocalizationTest, WithoutAStoredCodeTheDeviceLanguageDecides) {
    // The fixture's device reports "zh_CN": simplified Chinese.
    EXPECT_EQ(Localization::getText(29), "万");
    EXPECT_EQ(Localization::getText(0), "白银鱼");
}

TEST_F(LocalizationTest, Text79IsMissingOnlyInJapanese) {
    useLanguage(JA);
    EXPECT_EQ(Localization::getText(79), "");
    useLanguage(EN);
    EXPECT_EQ(Localization::getText(79),
              "When the progress bar is full,\nyou can get the background.");
    useLanguage(SC);
    EXPECT_EQ(Localization::getText(79), "积满进度条将开放新的场景!!");
}

TEST_F(LocalizationTest, Text81IsEmptyInEveryLanguage) {
    for (int code : {JA, TC, SC, EN}) {
        useLanguage(code);
        EXPECT_EQ(Localization::getText(81), "") << "code " << code;
        EXPECT_EQ(Localization::getText(-1), "") << "code " << code;
    }
}

}  // namespace
