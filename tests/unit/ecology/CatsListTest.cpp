/*
 * Checks the cats list: its paging, the look of harvested and unharvested cats, and the way to a
 * cat's detail and back. The selected cat id in the user data links the screens: opening a detail
 * sets it, the list opens on the page of that cat, and closing the list puts it back to 0. getPage
 * counts from 0 while the page text counts from 1, with four slots to a page. After a tap that
 * changes screens, screenAfterFade runs half a second before it reads which screen is there.
 */
#include <string>

#include "engine/draw/Sprite.h"
#include "engine/render/Texture2D.h"

#include "EcologyTestFixture.h"
#include "kz/GameData.h"
#include "kz/Localization.h"

TEST_F(EcologyTest, FortySixCatsMakeTwelvePagesThatWrapAroundByButtonsAndSwipes) {
    CatsLayer* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(kz::GameData::getInstance()->getCats().size(), static_cast<size_t>(CAT_COUNT));
    // Four cats a page: 11 full pages take 44 of the 46, and the twelfth holds the last two.
    EXPECT_EQ(list->getPageCount(), 12);
    EXPECT_EQ(textOf(list, "PageNumberText"), "1/12");

    // Before the first page comes the last, which shows two cats.
    tap(list->getChildByName("PreviousButton"));
    EXPECT_EQ(list->getPage(), 11);
    EXPECT_EQ(textOf(list, "PageNumberText"), "12/12");
    EXPECT_TRUE(isShown(list->getSlotNode(0)));
    EXPECT_TRUE(isShown(list->getSlotNode(1)));
    EXPECT_FALSE(isShown(list->getSlotNode(2)));
    EXPECT_FALSE(isShown(list->getSlotNode(3)));

    // After the last comes the first again, with every slot back.
    tap(list->getChildByName("NextButton"));
    EXPECT_EQ(list->getPage(), 0);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(isShown(list->getSlotNode(slot))) << slot;
    // One sound for each of the two button taps; the swipes come after this count.
    EXPECT_EQ(effectCount("decision.mp3"), 2);

    // A leftward swipe turns forward, a rightward one back.
    strokeThrough({{500, 600}, {400, 600}, {300, 600}, {200, 600}, {100, 600}});
    EXPECT_EQ(list->getPage(), 1);
    // The same points in reverse order, 400 to the right, undo the swipe before.
    strokeThrough({{100, 600}, {200, 600}, {300, 600}, {400, 600}, {500, 600}});
    EXPECT_EQ(list->getPage(), 0);
}

TEST_F(EcologyTest, UnharvestedCatsAreSilhouettesAndHarvestedOnesShowTheirNames) {
    harvest(2);
    CatsLayer* list = openList();
    ASSERT_NE(list, nullptr);
    const engine::ValueMap second = kz::GameData::getInstance()->getCatData(2);
    // name2 marks a line break with a backslash, and the label has to show a newline there: A\B is
    // expected as A above B.
    std::string name = second.at("name2").asString();
    for (char& c : name)
        c = c == '\\' ? '\n' : c;

    // Slot n of the first page holds cat n + 1, so slot 0 is the unharvested cat 1 and slot 1 the
    // harvested cat 2.
    engine::Node* unknown = list->getSlotNode(0);
    engine::Node* known = list->getSlotNode(1);
    EXPECT_EQ(textOf(unknown, "TopTextLabel"), Localization::getText(7));
    EXPECT_EQ(textOf(known, "TopTextLabel"), name);
    auto* black =
        dynamic_cast<engine::Sprite*>(unknown->getChildByName(CatsLayer::SILHOUETTE_NAME));
    ASSERT_NE(black, nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(unknown->getChildByName("CatSprite"));
    ASSERT_NE(picture, nullptr);
    // Sharing the texture and the position of the cat's picture gives the silhouette that cat's
    // own outline.
    EXPECT_EQ(black->getTexture(), picture->getTexture());
    EXPECT_EQ(black->getPosition(), picture->getPosition());
    EXPECT_FLOAT_EQ(black->getScaleX(), 1.2f);
    EXPECT_EQ(black->getOpacity(), 200);
    // A harvested cat must have no silhouette child at all; a hidden one would fail here too.
    EXPECT_EQ(known->getChildByName(CatsLayer::SILHOUETTE_NAME), nullptr);

    // Paging away and back leaves one silhouette, not two.
    list->showPage(1);
    // The slot nodes stay the same from page to page and are filled again, so a silhouette added
    // without regard to the earlier one would pile up under the same node.
    list->showPage(0);
    int silhouettes = 0;
    for (engine::Node* child : unknown->getChildren())
        silhouettes += child->getName() == CatsLayer::SILHOUETTE_NAME ? 1 : 0;
    EXPECT_EQ(silhouettes, 1);
}

TEST_F(EcologyTest, OnlyAHarvestedCatOpensItsDetailAndClosingComesBackToItsPage) {
    harvest(6);
    CatsLayer* list = openList();
    ASSERT_NE(list, nullptr);

    // Cat 1, never harvested: nothing at all.
    tap(find(list->getSlotNode(0), "showDetail"));
    // The time of a fade is given here too, so a screen change that only started late would still
    // be noticed.
    EXPECT_EQ(screenAfterFade(), "CatsScene");
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(user()->getSelectedEcologyCatId(), 0);

    // Cat 6 is the second of page 2.
    tap(list->getChildByName("NextButton"));
    audio()->clear();
    // Page index 1 and slot 1 give cat 1 * 4 + 1 + 1 = 6.
    tap(find(list->getSlotNode(1), "showDetail"));
    EXPECT_EQ(user()->getSelectedEcologyCatId(), 6);
    EXPECT_EQ(effects(), std::vector<std::string>{"decision.mp3"});
    EXPECT_EQ(screenAfterFade(), "CatDetailScene");

    // The tap replaced the scene, so the layers are fetched from the running one; list belongs to
    // the scene that was left.
    CatDetailScene* detail = runningScreen<CatDetailScene>();
    ASSERT_NE(detail, nullptr);
    audio()->clear();
    tap(find(detail->getDetailLayer(), "CloseButton"));
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
    EXPECT_EQ(screenAfterFade(), "CatsScene");
    CatsScene* again = runningScreen<CatsScene>();
    ASSERT_NE(again, nullptr);
    // The page comes from the id that is still selected: (6 - 1) / 4 = 1, shown as 2/12.
    EXPECT_EQ(again->getCatsLayer()->getPage(), 1);
    EXPECT_EQ(textOf(again->getCatsLayer(), "PageNumberText"), "2/12");

    // Leaving the list forgets the cat: the next visit starts on page 1.
    tap(find(again->getCatsLayer(), "CloseButton"));
    // Read straight after the tap: the selection is cleared before the fade is over.
    EXPECT_EQ(user()->getSelectedEcologyCatId(), 0);
    EXPECT_EQ(screenAfterFade(), "MainScene");
    CatsLayer* fresh = openList();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getPage(), 0);
}

TEST_F(EcologyTest, LeavingTheListGoesToTheHouseWhenItWasTheLastScene) {
    // Set before the list is closed, since the close button chooses its target by it; the test
    // above, which sets nothing, ends on MainScene.
    kz::GameData::getInstance()->setLastSceneID(SceneID::HOUSE);
    CatsLayer* list = openList();
    ASSERT_NE(list, nullptr);
    tap(list->getChildByName("CloseButton"));
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
    EXPECT_EQ(screenAfterFade(), "HouseScene");
}

TEST_F(EcologyTest, TheListSendsItsScreenNameOnce) {
    openList();
    // Half a second of frames gives a repeated sending the time to happen; comparing the whole
    // list then makes a second name fail.
    runSeconds(0.5f);
    std::vector<std::string> names;
    for (const host::Call& call : callsOf("sendScreen"))
        names.push_back(call.args.front().text());
    EXPECT_EQ(names, std::vector<std::string>{"CATS_INFO"});
}
