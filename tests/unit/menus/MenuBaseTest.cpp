/*
 * Checks what the pop-ups of a menu base screen lead to: the menu and its entries, the choice of
 * help, and the review prompt. Tests open a pop-up on a fresh RecordingScreen, tap its children by
 * name, then look at the screen's children, the running scene, the sounds played and the URLs
 * handed to the host. Recorded host calls add up within a test, so loops compare counts from
 * before and after.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/draw/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "Config/BuildSettings.h"
#include "MenusFixture.h"
#include "help/HelpHouseLayer.h"
#include "help/HelpLayer.h"
#include "help/HelpSelectionLayer.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "menu/MenuLayer.h"
#include "menu/ReviewLayer.h"
#include "setting/SettingLayer.h"

namespace {

#if __has_include("ecology/CatsScene.h")
// These constants follow the headers the compiler can find. Once a screen's header is on the
// include path, the scene test expects its menu entry to open it, so the entry must be connected
// in the same change. A header outside the include path counts as absent.
constexpr bool HAS_CATS = true;
#else
constexpr bool HAS_CATS = false;
#endif
#if __has_include("friend/FriendListScene.h")
constexpr bool HAS_FRIENDS = true;
#else
constexpr bool HAS_FRIENDS = false;
#endif
#if __has_include("album/AlbumListScene.h")
constexpr bool HAS_ALBUMS = true;
#else
constexpr bool HAS_ALBUMS = false;
#endif
#if __has_include("shop/ShopScene.h")
constexpr bool HAS_SHOP = true;
#else
constexpr bool HAS_SHOP = false;
#endif
#if __has_include("theme/ThemeScene.h")
constexpr bool HAS_THEMES = true;
#else
constexpr bool HAS_THEMES = false;
#endif

class MenuBaseTest : public MenusTest {
protected:
    // The menu belongs to the screen, so the pointer must not be used after an entry has closed
    // it.
    MenuLayer* openMenu(RecordingScreen* screen) {
        screen->showMenu();
        runFrames(1);
        return childOf<MenuLayer>(screen);
    }
};

// What each menu item leaves on the screen: the pop-up's class, or the camera's close menu.
TEST_F(MenuBaseTest, EveryItemOpensItsOwnPopupAndOthersDoNothing) {
    struct Case {
        int item;
        const char* expected;  // the new child's class name; empty for none
    };
    const Case cases[] = {
        {0, "Menu"},
        {1, "HelpLayer"},
        {2, "HelpHouseLayer"},
        {3, "SettingLayer"},
        {4, "ReviewLayer"},
        {5, ""},
        {6, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        RecordingScreen* screen = runScreen();
        // The screen may have children of its own, so the test looks at growth: one more child for
        // a pop-up, none otherwise.
        size_t before = screen->getChildrenCount();
        size_t urlsBefore = callsOf("openUrl").size();
        screen->onMenuClicked(c.item);
        runFrames(1);
        if (*c.expected) {
            // Stops the test before back() is read on a list that did not grow. The pop-up is
            // expected to be the last child.
            ASSERT_EQ(screen->getChildrenCount(), before + 1);
            EXPECT_EQ(screen->getChildren().back()->getClassName(), c.expected);
        } else {
            EXPECT_EQ(screen->getChildrenCount(), before);
        }
        // Item 5 adds no child but opens one URL, while items 6 and -1 must do neither.
        EXPECT_EQ(callsOf("openUrl").size() - urlsBefore, c.item == 5 ? 1u : 0u);
    }
    // Over all eight cases exactly one URL was opened. The assertion also guards the index below.
    ASSERT_EQ(callsOf("openUrl").size(), 1u);
    EXPECT_EQ(callsOf("openUrl")[0].args.at(0), SPRIG_OTHER_APP_STORE_URL);
}

TEST_F(MenuBaseTest, MenuHidesReviewAndOtherAppAndSwallowsTouches) {
    RecordingScreen* screen = runScreen();
    MenuLayer* menu = openMenu(screen);
    ASSERT_NE(menu, nullptr);
    // The buttons are hidden, not removed, so looking them up by name still works.
    EXPECT_FALSE(menu->getChildByName("ReviewButton")->isVisible());
    EXPECT_FALSE(menu->getChildByName("HouseAdButton")->isVisible());

    // A touch on the menu's backdrop reaches nothing below it.
    tapAt(engine::Vec2(40, 40));
    // RecordingScreen counts a touch as it begins, so zero means the menu kept it. The tap must
    // not close the menu either.
    EXPECT_EQ(screen->touchesReceived, 0);
    EXPECT_EQ(childOf<MenuLayer>(screen), menu);
}

TEST_F(MenuBaseTest, MenuEntriesReportTheirItemsAndClose) {
    struct Case {
        const char* button;
        const char* opened;  // class of the child the screen gains
    };
    const Case cases[] = {{"takePhoto", "Menu"}, {"showSettings", "SettingLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        RecordingScreen* screen = runScreen();
        MenuLayer* menu = openMenu(screen);
        ASSERT_NE(menu, nullptr);
        // Drops the sounds from opening the menu, so that front() is the first one caused by the
        // tap.
        audio()->clear();
        tap(menu->getChildByName(c.button));
        EXPECT_EQ(childOf<MenuLayer>(screen), nullptr);
        // The entries end where onMenuClicked does for items 0 and 3, with the menu itself gone.
        EXPECT_EQ(screen->getChildren().back()->getClassName(), c.opened);
        EXPECT_EQ(effects().front(), "decision.mp3");
    }
}

// The screens a menu entry leads to; an entry whose screen is not part of the game yet only
// sounds.
TEST_F(MenuBaseTest, ScreenEntriesReplaceTheSceneAndCloseOnlyCloses) {
    struct Case {
        const char* entry;
        const char* screen;
        bool exists;
    };
    // The showNews entry is fixed to false, so its screen name is never read.
    const Case cases[] = {
        {"showCats", "CatsScene", HAS_CATS},
        {"showFriends", "FriendListScene", HAS_FRIENDS},
        {"showAlbums", "AlbumListScene", HAS_ALBUMS},
        {"goShop", "ShopScene", HAS_SHOP},
        {"showThemes", "ThemeScene", HAS_THEMES},
        {"showNews", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        RecordingScreen* screen = runScreen();
        // Kept to tell afterwards whether the entry replaced the scene.
        engine::Scene* garden = director()->getRunningScene();
        MenuLayer* menu = openMenu(screen);
        audio()->clear();
        tap(menu->getChildByName(c.entry));
        // Gives the scene change time to take place before the running scene is read.
        runSeconds(0.5f);
        ASSERT_FALSE(effects().empty());
        EXPECT_EQ(effects().front(), "decision.mp3");
        engine::Scene* running = director()->getRunningScene();
        if (c.exists) {
            ASSERT_NE(running, garden);
            ASSERT_FALSE(running->getChildren().empty());
            EXPECT_EQ(running->getChildren().front()->getClassName(), c.screen);
        } else {
            EXPECT_EQ(running, garden);
            // With no screen to go to, the same menu stays open and the garden keeps running.
            EXPECT_EQ(childOf<MenuLayer>(screen), menu);
        }
    }

    RecordingScreen* screen = runScreen();
    MenuLayer* menu = openMenu(screen);
    audio()->clear();
    tap(menu->getChildByName("close"));
    // Comparing the whole list proves that closing plays this sound once and no decision sound
    // with it.
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
    EXPECT_EQ(childOf<MenuLayer>(screen), nullptr);
}

TEST_F(MenuBaseTest, HelpSelectionOpensTheChosenTutorial) {
    struct Case {
        const char* choice;
        const char* opened;
    };
    const Case cases[] = {{"onFieldClick", "HelpLayer"}, {"onHouseClick", "HelpHouseLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        RecordingScreen* screen = runScreen();
        MenuLayer* menu = openMenu(screen);
        tap(menu->getChildByName("showHelp"));
        // The selection is a child of the menu, not of the screen, so it goes when the menu goes.
        // Neither pointer may be used after the choice is tapped.
        HelpSelectionLayer* selection = childOf<HelpSelectionLayer>(menu);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->getChildByName<engine::ui::Text*>("FieldTitle")->getString(),
                  Localization::getText(73));
        EXPECT_EQ(selection->getChildByName<engine::ui::Text*>("RoomTitle")->getString(),
                  Localization::getText(74));
        tap(selection->getChildByName(c.choice));
        EXPECT_EQ(childOf<MenuLayer>(screen), nullptr);
        EXPECT_EQ(screen->getChildren().back()->getClassName(), c.opened);
    }
}

TEST_F(MenuBaseTest, HelpSelectionCloseIgnoresLaterChoices) {
    RecordingScreen* screen = runScreen();
    MenuLayer* menu = openMenu(screen);
    tap(menu->getChildByName("showHelp"));
    HelpSelectionLayer* selection = childOf<HelpSelectionLayer>(menu);
    ASSERT_NE(selection, nullptr);
    // Both handlers are called directly, with no frames between them, so the choice arrives while
    // the close is still under way. The null sender means that neither may rely on it.
    selection->close(nullptr);
    selection->onFieldClick(nullptr);
    // Lets the close finish, and gives a choice that was wrongly accepted time to open its help.
    runSeconds(0.2f);
    EXPECT_EQ(childOf<HelpSelectionLayer>(menu), nullptr);
    // Only the selection closes, and the player is back in the menu.
    EXPECT_EQ(childOf<MenuLayer>(screen), menu);
    EXPECT_EQ(childOf<HelpLayer>(screen), nullptr);
}

TEST_F(MenuBaseTest, ReviewRewardIsGivenOnce) {
    RecordingScreen* screen = runScreen();
    kz::UserData* user = kz::UserData::getInstance();
    // The reward is measured against the starting gold: from 500, say, it must be 600 after both
    // taps and still 600 after the later prompt.
    int gold = user->getGold();
    screen->showReviewPop();
    runFrames(1);
    ReviewLayer* review = childOf<ReviewLayer>(screen);
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->getChildByName<engine::Label*>("MessageText")->getString(),
              Localization::getText(23));
    auto* button = review->getChildByName<engine::ui::Button*>("ReviewButton");
    tap(button);
    // The second tap comes before the pop-up has had its time to close and must not pay, call the
    // hook or open the store again. The button has to outlive the first tap for this.
    tap(button);
    runSeconds(0.2f);
    EXPECT_EQ(user->getGold(), gold + 100);
    EXPECT_TRUE(user->hasReviewDone());
    EXPECT_EQ(screen->reviewGotCount, 1);
    // Two taps, one URL. The assertion also protects the index below.
    ASSERT_EQ(callsOf("openUrl").size(), 1u);
    EXPECT_EQ(callsOf("openUrl")[0].args.at(0), SPRIG_REVIEW_STORE_URL);
    EXPECT_EQ(childOf<ReviewLayer>(screen), nullptr);

    // A later prompt gives nothing more.
    screen->showReviewPop();
    runFrames(1);
    tap(childOf<ReviewLayer>(screen)->getChildByName("ReviewButton"));
    runSeconds(0.2f);
    EXPECT_EQ(user->getGold(), gold + 100);
    EXPECT_EQ(screen->reviewGotCount, 1);
    // With the reward already taken, the tap leaves the prompt open, whereas the rewarded tap
    // closed it.
    EXPECT_NE(childOf<ReviewLayer>(screen), nullptr);
}

}  // namespace
