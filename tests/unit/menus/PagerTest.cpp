/*
 * Checks Pager's page arithmetic with plain numbers, then its arrow helpers on real nodes. Pages
 * count from zero throughout, and only the label adds one. The arrow test creates engine nodes, so
 * it runs on the menus fixture, while the others are plain tests.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "common/Pager.h"

namespace {

TEST(PagerTest, CountsPagesWithAFullLastPageAddingNone) {
    struct Case {
        size_t items;
        int perPage;
        int pages;
    };
    // No items still make one page. At 4 per page, 8 items fill two pages exactly and a ninth
    // opens the third.
    const Case cases[] = {{0, 4, 1}, {1, 4, 1}, {4, 4, 1},  {5, 4, 2},
                          {8, 4, 2}, {9, 4, 3}, {12, 6, 2}, {13, 6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " at " + std::to_string(c.perPage));
        EXPECT_EQ(Pager(c.perPage).pageCount(c.items), c.pages);
    }
}

TEST(PagerTest, FindsAnItemsPageAndKeepsPagesInRange) {
    const Pager pager(4);
    EXPECT_EQ(pager.pageOf(-1), 0);
    EXPECT_EQ(pager.pageOf(3), 0);
    EXPECT_EQ(pager.pageOf(4), 1);
    // Page 2 starts at item 8, so its slot 3 is item 11.
    EXPECT_EQ(pager.indexOf(2, 3), 11u);
    EXPECT_EQ(pager.clamped(3, 8), 1);
    EXPECT_EQ(pager.clamped(-1, 8), 0);
    EXPECT_EQ(pager.clamped(0, 0), 0);
    // Turning wraps round where clamping stops: one past the last of 3 pages is page 0.
    EXPECT_EQ(Pager::turned(2, 1, 3), 0);
    EXPECT_EQ(Pager::turned(0, -1, 3), 2);
    EXPECT_EQ(Pager::turned(0, 1, 1), 0);
    EXPECT_EQ(Pager::label(0, 1), "1/1");
    EXPECT_EQ(Pager::label(4, 12), "5/12");
}

class PagerNodesTest : public MenusTest {};

TEST_F(PagerNodesTest, ShowsArrowsForSeveralPagesOrForThePagesOnTheirSide) {
    engine::Node* next = engine::Node::create();
    engine::Node* previous = engine::Node::create();
    Pager::showArrows(next, previous, 1);
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(previous->isVisible());
    Pager::showArrows(next, previous, 2);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(previous->isVisible());
    Pager::showArrowsAtEnds(next, previous, 0, 3);
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(previous->isVisible());
    Pager::showArrowsAtEnds(next, previous, 2, 3);
    EXPECT_FALSE(next->isVisible());
    EXPECT_TRUE(previous->isVisible());
    // Missing arrows are accepted; returning without a crash is the whole check.
    Pager::showArrows(nullptr, nullptr, 2);
}

}  // namespace
