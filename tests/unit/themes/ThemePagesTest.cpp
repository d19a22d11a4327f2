/*
 * Checks how the theme lists are divided into pages, which page a list opens on, and how a tap or
 * swipe slides one page out and another in. While a slide runs the layer has no current content,
 * so the fixture's cell() finds nothing; tests therefore call waitForSlide() before they look at
 * banners or markers. The field list goes round at its ends, while the house list hides the arrow
 * that would lead past them.
 */
#include "ThemeTestFixture.h"

namespace {

// Picks the pages out of the layer's children by type: one at rest, two during a slide. Their
// order does not tell which is coming in, so a caller has to go by the page's name.
std::vector<ThemeContentLayer*> pagesOf(ThemeLayer* layer) {
    std::vector<ThemeContentLayer*> pages;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* page = dynamic_cast<ThemeContentLayer*>(child))
            pages.push_back(page);
    }
    return pages;
}

}  // namespace

TEST_F(ThemeTest, EighteenFieldThemesMakeFivePagesAndNextOnTheLastSlidesTheFirstIn) {
    ThemeLayer* layer = openFieldThemes();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getItems().size(), 18u);
    EXPECT_EQ(layer->getPerPage(), 4);
    EXPECT_EQ(textOf(layer, "PageNumberText"), "1/5");
    for (int page = 2; page <= 5; ++page) {
        tap(layer->getChildByName("NextButton"));
        waitForSlide();
        EXPECT_EQ(textOf(layer, "PageNumberText"), std::to_string(page) + "/5");
    }
    // Eighteen themes at four a page fill four pages and leave 18 - 16 = 2 for the fifth, so its
    // last two cells are hidden.
    EXPECT_TRUE(isShown(cell(layer, 0)));
    EXPECT_TRUE(isShown(cell(layer, 1)));
    EXPECT_FALSE(isShown(cell(layer, 2)));
    EXPECT_FALSE(isShown(cell(layer, 3)));

    tap(layer->getChildByName("NextButton"));
    // The number changes as the slide starts; the first page comes in from the left.
    EXPECT_EQ(layer->getPage(), 0);
    EXPECT_EQ(textOf(layer, "PageNumberText"), "1/5");
    std::vector<ThemeContentLayer*> pages = pagesOf(layer);
    ASSERT_EQ(pages.size(), 2u);
    // The page going out is no longer the current one; it leaves to the right.
    ThemeContentLayer* incoming = pages[0]->getName() == "previous" ? pages[1] : pages[0];
    ThemeContentLayer* outgoing = incoming == pages[0] ? pages[1] : pages[0];
    // No time has run since the tap, and both pages are already off their resting place at 0.
    EXPECT_GT(outgoing->getPositionX(), 0);
    EXPECT_LT(incoming->getPositionX(), 0);
    EXPECT_EQ(layer->getCurrentContent(), nullptr);
    waitForSlide();
    // The page that went out is removed when the slide ends, and the one that came in becomes the
    // current content.
    ASSERT_EQ(pagesOf(layer).size(), 1u);
    EXPECT_EQ(layer->getCurrentContent(), incoming);
    EXPECT_FLOAT_EQ(incoming->getPositionX(), 0);
    EXPECT_EQ(bannerImage(layer, 0), "banner_bg0.png");
    EXPECT_FALSE(layer->isPageAnimating());
}

TEST_F(ThemeTest, APageRequestDuringASlideOnlySounds) {
    ThemeLayer* layer = openFieldThemes();
    ASSERT_NE(layer, nullptr);
    audio()->clear();
    tap(layer->getChildByName("NextButton"));
    ASSERT_TRUE(layer->isPageAnimating());
    tap(layer->getChildByName("PreviousButton"));
    tap(layer->getChildByName("NextButton"));
    // All three taps sound, but the two made during the slide start no slide of their own; the
    // layer is on page 1 once the first is over.
    EXPECT_EQ(effectCount("decision.mp3"), 3);
    waitForSlide();
    EXPECT_EQ(layer->getPage(), 1);
    EXPECT_EQ(textOf(layer, "PageNumberText"), "2/5");
    // Previous from the first page goes to the last.
    tap(layer->getChildByName("PreviousButton"));
    waitForSlide();
    tap(layer->getChildByName("PreviousButton"));
    waitForSlide();
    EXPECT_EQ(textOf(layer, "PageNumberText"), "5/5");
}

TEST_F(ThemeTest, ASwipeTurnsThePage) {
    ThemeLayer* layer = openFieldThemes();
    ASSERT_NE(layer, nullptr);
    // The finger moves left from x 560 to 80 at one height, which brings the next page. The same
    // points in reverse lead back.
    strokeThrough({{560, 560}, {460, 560}, {320, 560}, {160, 560}, {80, 560}});
    waitForSlide();
    EXPECT_EQ(layer->getPage(), 1);
    strokeThrough({{80, 560}, {160, 560}, {320, 560}, {460, 560}, {560, 560}});
    waitForSlide();
    EXPECT_EQ(layer->getPage(), 0);
}

TEST_F(ThemeTest, TheListOpensOnThePageOfTheThemeInUse) {
    struct Case {
        int themeId;
        int page;
        int markedSlot;  // -1: none on that page
    };
    // Theme 49 is the 16th of the table; 999 is none of it.
    const Case cases[] = {{0, 0, 0}, {49, 3, 3}, {999, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.themeId);
        user()->setThemeId(c.themeId);
        if (c.themeId == 49)
            user()->setFriendNumber(14, 3);
        ThemeLayer* layer = openFieldThemes();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getPage(), c.page);
        EXPECT_EQ(textOf(layer, "PageNumberText"), std::to_string(c.page + 1) + "/5");
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(markerShown(layer, slot), slot == c.markedSlot) << "slot " << slot;
        director()->reset();
    }
}

TEST_F(ThemeTest, TheHouseScreenShowsOnlyTheArrowsThatLeadSomewhere) {
    struct Case {
        int houseThemeId;
        bool previous;
        bool next;
    };
    // Ten house themes: pages 1 to 3, theme 9 on the last.
    const Case cases[] = {{0, false, true}, {5, true, true}, {9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.houseThemeId);
        user()->setHouseThemeId(c.houseThemeId);
        HouseThemeLayer* layer = openHouseThemes();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(isShown(layer->getChildByName("PreviousButton")), c.previous);
        EXPECT_EQ(isShown(layer->getChildByName("NextButton")), c.next);
        director()->reset();
    }
}
