/*
 * Drives the shop's paging, layout, entry and exit through taps, swipes and frames run by hand. A
 * page shows eight items in two cells of four slots, and paging wraps round at both ends. A page
 * change is animated and further paging is refused meanwhile, so tests that turn several pages
 * call waitForSlide() in between. Tests that need known counts or prices install their own item
 * table before openShop(); the others use the game's table, which fills seven pages.
 */
#include "engine/core/Director.h"

#include "ShopTestFixture.h"
#include "house/HouseScene.h"
#include "main/HeaderLayer.h"
#include "main/MainScene.h"

// 21 items split into 8 + 8 + 5, so the last page has a full first cell and one item in the
// second.
TEST_F(ShopTest, TwentyOneItemsMakeThreePagesWithOneItemInTheLastSecondCell) {
    useItemTable(seedTable(21));
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPageCount(), 3);
    EXPECT_EQ(textOf(layer, "PageNumberText"), "1/3");

    // Before the first page comes the last.
    tap(find(layer, "previous"));
    waitForSlide();
    EXPECT_EQ(layer->getPage(), 2);
    EXPECT_EQ(textOf(layer, "PageNumberText"), "3/3");
    ASSERT_TRUE(isShown(layer->getCell(0)));
    ASSERT_TRUE(isShown(layer->getCell(1)));
    // Slots count from 1 while cells count from 0. The last page starts at item index 16, so cell
    // 1 slot 1 holds index 20, the seed with id 21.
    for (int s = 1; s <= 4; ++s)
        EXPECT_TRUE(isShown(slot(0, s))) << "cell 1 slot " << s;
    EXPECT_TRUE(isShown(slot(1, 1)));
    for (int s = 2; s <= 4; ++s)
        EXPECT_FALSE(isShown(slot(1, s))) << "cell 2 slot " << s;
    // seedTable() prices each seed at ten times its id, which makes the price identify the item:
    // id 21 costs 210.
    EXPECT_EQ(textOf(slot(1, 1), "PriceText"), "210");

    // After the last page comes the first.
    tap(find(layer, "next"));
    waitForSlide();
    EXPECT_EQ(layer->getPage(), 0);
    EXPECT_EQ(textOf(slot(0, 1), "PriceText"), "10");
}

// 12 items give pages of 8 and 4, so page 1 fills its first cell and leaves nothing for the
// second.
TEST_F(ShopTest, APageOfExactlyFourItemsHidesTheSecondCell) {
    useItemTable(seedTable(12));
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(isShown(layer->getCell(1)));
    // No frames run after this call, so the new page's cells have to be in place when it returns.
    layer->showPage(1, false, true);
    EXPECT_TRUE(isShown(layer->getCell(0)));
    EXPECT_FALSE(isShown(layer->getCell(1)));
    EXPECT_EQ(textOf(layer, "PageNumberText"), "2/2");
}

// The page count shown does not fall to zero with no items: the text reads "1/1" while both cells
// are hidden.
TEST_F(ShopTest, AnEmptyItemTableStillShowsOnePage) {
    useItemTable({});
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(textOf(layer, "PageNumberText"), "1/1");
    EXPECT_FALSE(isShown(layer->getCell(0)));
    EXPECT_FALSE(isShown(layer->getCell(1)));
}

TEST_F(ShopTest, CellsSitBelowTheTopAtTheirGaps) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    for (int row = 0; row < 2; ++row) {
        ShopCell* cell = layer->getCell(row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getRowIndex(), row);
        EXPECT_EQ(cell->getPageIndex(), 0);
        const float height = cell->getContentSize().height;
        // Each row takes the cell's height plus a gap of 20, below a strip of 200 at the top of a
        // 1136 high screen. With a height of 300, row 0 would sit at 616 and row 1 at 296.
        EXPECT_FLOAT_EQ(cell->getPositionY(), 1136 - (row + 1) * (height + 20) - 200);
        EXPECT_FLOAT_EQ(cell->getPositionX(), 0);
    }
}

TEST_F(ShopTest, TheNextPageSlidesInFromTheRightAndPagingWaitsForIt) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    // Kept to compare with the current page once the slide is over.
    engine::Node* firstPage = layer->getCurrentNode();
    tap(find(layer, "next"));
    ASSERT_TRUE(layer->isPageAnimating());
    // Halfway: the old page is leaving to the left, the new one coming from the right.
    runFrames(8);
    engine::Node* content = layer->getChildByName("ContentNode");
    ASSERT_EQ(content->getChildrenCount(), 2u);
    // The new page is added behind the old one in the child list, so back() is the one arriving
    // and front() the one leaving. A slide takes 0.32 seconds, about 19 frames, so after 8 both
    // are still there.
    engine::Node* incoming = content->getChildren().back();
    EXPECT_GT(incoming->getPositionX(), 0);
    EXPECT_LT(incoming->getPositionX(), 640);
    EXPECT_LT(content->getChildren().front()->getPositionX(), 0);

    // A press while sliding does nothing.
    tap(find(layer, "next"));
    waitForSlide();
    EXPECT_FALSE(layer->isPageAnimating());
    // Page 1 and not 2 shows that the second press was dropped, not queued until the slide ended.
    EXPECT_EQ(layer->getPage(), 1);
    EXPECT_EQ(textOf(layer, "PageNumberText"), "2/7");
    ASSERT_EQ(content->getChildrenCount(), 1u);
    // Only the addresses are compared. Both pages existed at once during the slide, so they differ
    // even if the old page has been freed.
    EXPECT_NE(layer->getCurrentNode(), firstPage);
    EXPECT_EQ(layer->getCurrentNode()->getPosition(), engine::Vec2::ZERO);
}

TEST_F(ShopTest, SwipesTurnPages) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    // A stroke to the left goes to the next page and one to the right goes back. The last stroke
    // starts on page 0 and wraps to page 6, the last of seven.
    swipe(500, 200);
    waitForSlide();
    EXPECT_EQ(layer->getPage(), 1);
    swipe(200, 500);
    waitForSlide();
    EXPECT_EQ(layer->getPage(), 0);
    swipe(200, 500);
    waitForSlide();
    EXPECT_EQ(layer->getPage(), 6);
}

TEST_F(ShopTest, TheFoodPopUpsFlagOpensTheFoodsAndLeavingClearsIt) {
    // Has to be set before the shop opens, because the flag decides which page comes first.
    kz::UserData::getInstance()->setNeedFood(true);
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPage(), ShopLayer::FOOD_PAGE);
    // Items lie in one list across all pages, so a page's first item is at its page number times
    // 8.
    const engine::ValueMap firstOnPage = layer->getItems()[ShopLayer::FOOD_PAGE * 8].asValueMap();
    EXPECT_EQ(firstOnPage.at("type").asInt(), 2);

    tap(find(layer, "close"));
    runFrames(30);
    EXPECT_FALSE(kz::UserData::getInstance()->getNeedFood());
    EXPECT_NE(runningScreen<MainScene>(), nullptr);
    EXPECT_EQ(effects().back(), "return.mp3");

    // Opened again (from the menu): the first page.
    EXPECT_EQ(openShop()->getPage(), 0);
}

TEST_F(ShopTest, ClosingReturnsToTheHouseWhenTheHouseWasLast) {
    kz::GameData::getInstance()->setLastSceneID(SceneID::HOUSE);
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    // Only the end of a touch closes.
    layer->close(layer, engine::ui::Widget::TouchEventType::BEGAN);
    // Long enough for a change of screen to show, had the BEGAN event started one. The same wait
    // follows the real tap below.
    runFrames(30);
    ASSERT_EQ(shopLayer(), layer);
    tap(find(layer, "close"));
    runFrames(30);
    EXPECT_NE(runningScreen<HouseScene>(), nullptr);
}

TEST_F(ShopTest, EnteringSendsTheScreenNameAndHidesTheGoldButton) {
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    // Comparing the whole list also catches a screen name sent twice.
    EXPECT_EQ(screensSent(), std::vector<std::string>{"SHOP"});
    HeaderLayer* header = layer->getHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getLocalZOrder(), 1);
    EXPECT_EQ(header->getPosition(), engine::Vec2(0, -110));
    engine::Node* charge = find(header, HeaderLayer::GOLD_CHARGE_BUTTON);
    ASSERT_NE(charge, nullptr);
    EXPECT_FALSE(charge->isVisible());
}
