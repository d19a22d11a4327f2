/*
 * Runs the theme screens on small tables built in code, to reach edge cases of ownership and page
 * count. A test makes its rows with record(), hands them over with useThemeTables(), and only then
 * opens a screen, since the screen shows what GameData holds at that time. From there on the
 * helpers of ThemeTest apply as usual.
 */
#include "ThemeTestFixture.h"
#include "kz/GameData.h"

// Tables of the test's own, for the cases the build's tables do not hold.
class ThemeTablesTest : public ThemeTest {
protected:
    // The id, filename and name are put into each row; further whole-number columns come from the
    // list. That way a field row can carry friend_id, need_number and item_id, and a house row
    // just item_id.
    static engine::Value record(int id, const std::string& filename,
                                std::initializer_list<std::pair<const char*, int>> numbers) {
        engine::ValueMap map;
        map["id"] = engine::Value(id);
        map["filename"] = engine::Value(filename);
        map["name"] = engine::Value("主题" + std::to_string(id));
        for (const auto& number : numbers)
            map[number.first] = engine::Value(number.second);
        return engine::Value(map);
    }

    void useThemeTables(const engine::ValueVector& themes, const engine::ValueVector& houseThemes) {
        useTestTables({{"themes.plist", themes}, {"house_themes.plist", houseThemes}});
        // GameData is made anew after the test tables are in place, because an existing instance
        // would go on holding the earlier ones. Pointers to the old instance are invalid from here
        // on.
        kz::GameData::destroyInstance();
        kz::GameData::getInstance();
    }
};

TEST_F(ThemeTablesTest, APresentThemeWithANeedShowsOwnedButIsChosenOnlyWithACount) {
    useThemeTables({record(0, "bg0", {{"friend_id", 0}, {"need_number", 0}, {"item_id", 0}}),
                    record(37, "bg37", {{"friend_id", -1}, {"need_number", 2}, {"item_id", 0}})},
                   {});
    user()->addPresentFieldThemeIds(37);
    ThemeLayer* layer = openFieldThemes();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(bannerImage(layer, 1), "banner_bg37.png");
    // The present alone makes the banner look owned, but the tap also compares the count for
    // friend_id -1 with the need of 2. Both taps hit the same open screen, so the count is read
    // when the banner is tapped.
    tapBanner(layer, 1);
    EXPECT_EQ(dialog(layer), nullptr);
    user()->setFriendNumber(-1, 2);
    tapBanner(layer, 1);
    EXPECT_NE(dialog(layer), nullptr);
}

TEST_F(ThemeTablesTest, HouseThemesOnOnePageHideBothArrowsAndDoNotPage) {
    useThemeTables(
        {}, {record(0, "house_bg0", {{"item_id", 0}}), record(1, "house1", {{"item_id", 35}}),
             record(2, "house2", {{"item_id", 36}})});
    HouseThemeLayer* layer = openHouseThemes();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(isShown(layer->getChildByName("PreviousButton")));
    EXPECT_FALSE(isShown(layer->getChildByName("NextButton")));
    EXPECT_EQ(textOf(layer, "PageNumberText"), "1/1");
    // Three themes leave the fourth cell of the page empty, and an empty cell is hidden.
    EXPECT_FALSE(isShown(cell(layer, 3)));
    audio()->clear();
    // Called directly because both arrows are hidden. With a single page the calls do nothing at
    // all, unlike a request during a slide, which still sounds.
    layer->next(nullptr);
    layer->previous(nullptr);
    EXPECT_FALSE(layer->isPageAnimating());
    EXPECT_TRUE(effects().empty());
}

// Eight themes at four a page fill exactly two pages: no empty third page.
TEST_F(ThemeTablesTest, ThemesFillingTheirLastPageExactlyMakeNoExtraPage) {
    engine::ValueVector themes;
    for (int id = 0; id < 8; ++id)
        themes.push_back(record(id, "bg" + std::to_string(id),
                                {{"friend_id", 0}, {"need_number", 0}, {"item_id", 0}}));
    useThemeTables(themes, {});
    ThemeLayer* layer = openFieldThemes();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getPerPage(), 4);
    EXPECT_EQ(textOf(layer, "PageNumberText"), "1/2");
    tap(layer->getChildByName("NextButton"));
    waitForSlide();
    EXPECT_EQ(textOf(layer, "PageNumberText"), "2/2");
    // Eight themes fill slots 0 to 3 on both pages, so the last cell of page 2 is in use.
    EXPECT_TRUE(isShown(cell(layer, 3)));
    // Next from the full last page goes straight round to "1/2", with no empty page in between.
    tap(layer->getChildByName("NextButton"));
    waitForSlide();
    EXPECT_EQ(textOf(layer, "PageNumberText"), "1/2");
}
