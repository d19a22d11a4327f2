/*
 * Pages through the field and house help as a player would, by button and by swipe, and reads back
 * the page number, the visible buttons, the picture path and the flags in UserData. Both helps
 * answer to the same helpers and child names. A page turn slides for a while, so the tests run
 * half a second after it, except where two swipes are meant to overlap.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/draw/Sprite.h"
#include "engine/render/Texture2D.h"

#include "MenusFixture.h"
#include "help/HelpHouseLayer.h"
#include "help/HelpLayer.h"
#include "kz/UserData.h"

namespace {

class HelpTest : public MenusTest {
protected:
    // The returned help belongs to the screen and is gone once closed, so fetch it again after
    // each close.
    HelpLayer* openFieldHelp(RecordingScreen* screen) {
        screen->showFieldHelp();
        runFrames(1);
        return childOf<HelpLayer>(screen);
    }

    static bool isShown(HelpLayer* help, const char* name) {
        // The name must exist in the layer, since the result is used without a null check.
        return help->getChildByName(name)->isVisible();
    }
    // The picture file the page on show was drawn from.
    static std::string shownPicture(HelpLayer* help) {
        // A missing sprite or texture is caught here, so the caller gets a failed expectation
        // instead of a crash.
        auto* current = help->getChildByName<engine::Sprite*>(HelpLayer::CURRENT_PAGE);
        return current && current->getTexture() ? current->getTexture()->getPath() : "";
    }
    // Next by its button, and the slide to its end.
    void pressNext(HelpLayer* help) {
        tap(help->getChildByName(HelpLayer::NEXT_BUTTON));
        // The slide has to end before the next turn, because a swipe made during a slide is
        // dropped.
        runSeconds(0.5f);
    }
    // A leftward swipe of 200 points across the middle of the screen.
    void swipeLeft() { strokeThrough({engine::Vec2(500, 600), engine::Vec2(300, 600)}); }
};

TEST_F(HelpTest, FirstRunShowsCloseOnlyOnTheLastPageAndReportsOnce) {
    RecordingScreen* screen = runScreen();
    HelpLayer* help = openFieldHelp(screen);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getCurrentPage(), 1);
    // Searching for the tail of the path keeps the check independent of the directory in front of
    // it.
    EXPECT_NE(shownPicture(help).find("help/garden/help1.png"), std::string::npos);
    EXPECT_FALSE(isShown(help, HelpLayer::CLOSE_BUTTON));
    EXPECT_FALSE(isShown(help, HelpLayer::PREVIOUS_BUTTON));
    EXPECT_TRUE(isShown(help, HelpLayer::NEXT_BUTTON));

    // Seven presses lead from page 1 to page 8, the last page that must still hide the close
    // button.
    for (int page = 2; page <= 8; ++page)
        pressNext(help);
    EXPECT_EQ(help->getCurrentPage(), 8);
    EXPECT_FALSE(isShown(help, HelpLayer::CLOSE_BUTTON));
    pressNext(help);
    EXPECT_EQ(help->getCurrentPage(), 9);
    EXPECT_NE(shownPicture(help).find("help/garden/help9.png"), std::string::npos);
    EXPECT_TRUE(isShown(help, HelpLayer::CLOSE_BUTTON));
    EXPECT_FALSE(isShown(help, HelpLayer::NEXT_BUTTON));
    EXPECT_TRUE(isShown(help, HelpLayer::PREVIOUS_BUTTON));

    tap(help->getChildByName(HelpLayer::CLOSE_BUTTON));
    EXPECT_EQ(childOf<HelpLayer>(screen), nullptr);
    // Closing from the last page stores the flag, and that flag is what lets the next opening show
    // the close button at once.
    EXPECT_TRUE(kz::UserData::getInstance()->hasTutorialDone());
    EXPECT_EQ(screen->firstFieldHelpDoneCount, 1);

    // Afterwards the close button shows from page 1 and closing reports nothing.
    help = openFieldHelp(screen);
    EXPECT_TRUE(isShown(help, HelpLayer::CLOSE_BUTTON));
    tap(help->getChildByName(HelpLayer::CLOSE_BUTTON));
    EXPECT_EQ(childOf<HelpLayer>(screen), nullptr);
    EXPECT_EQ(screen->firstFieldHelpDoneCount, 1);
}

TEST_F(HelpTest, SwipesTurnPagesButNotWhileASlideRuns) {
    RecordingScreen* screen = runScreen();
    HelpLayer* help = openFieldHelp(screen);
    swipeLeft();
    EXPECT_TRUE(help->isSliding());
    // This one lands while the first slide is running. Were it accepted or queued, the page below
    // would be 3 instead of 2.
    swipeLeft();
    runSeconds(0.5f);
    EXPECT_FALSE(help->isSliding());
    EXPECT_EQ(help->getCurrentPage(), 2);
    EXPECT_NE(shownPicture(help).find("help/garden/help2.png"), std::string::npos);
    // Only the arrived picture remains.
    EXPECT_EQ(childrenOf<engine::Sprite>(help).size(), 1u);

    strokeThrough({engine::Vec2(300, 600), engine::Vec2(500, 600)});
    runSeconds(0.5f);
    EXPECT_EQ(help->getCurrentPage(), 1);
    EXPECT_FALSE(isShown(help, HelpLayer::PREVIOUS_BUTTON));
    // Nothing before the first page.
    strokeThrough({engine::Vec2(300, 600), engine::Vec2(500, 600)});
    runSeconds(0.5f);
    EXPECT_EQ(help->getCurrentPage(), 1);
}

TEST_F(HelpTest, HouseHelpHasFivePagesAndItsOwnFlag) {
    RecordingScreen* screen = runScreen();
    screen->showHouseHelp();
    runFrames(1);
    auto* help = childOf<HelpHouseLayer>(screen);
    ASSERT_NE(help, nullptr);
    EXPECT_NE(shownPicture(help).find("help/house/help1.png"), std::string::npos);
    EXPECT_FALSE(help->getChildByName(HelpLayer::CLOSE_BUTTON)->isVisible());
    // Four presses, from page 1 to page 5.
    for (int page = 2; page <= 5; ++page)
        pressNext(help);
    EXPECT_EQ(help->getCurrentPage(), 5);
    EXPECT_FALSE(help->getChildByName(HelpLayer::NEXT_BUTTON)->isVisible());
    tap(help->getChildByName(HelpLayer::CLOSE_BUTTON));
    EXPECT_EQ(childOf<HelpHouseLayer>(screen), nullptr);
    EXPECT_TRUE(kz::UserData::getInstance()->hasHouseTutorialDone());
    // The two flags are independent. If the house help also set the field flag, a player's first
    // field help could be closed from page 1.
    EXPECT_FALSE(kz::UserData::getInstance()->hasTutorialDone());
    // The hook belongs to the field help alone, so finishing the house help must not call it.
    EXPECT_EQ(screen->firstFieldHelpDoneCount, 0);
}

}  // namespace
