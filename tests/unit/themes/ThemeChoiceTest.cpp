/*
 * Checks when a theme counts as owned, what a tap on its banner does, and what an answer in the
 * dialog stores and shows. A test first gives the user friends, items or a present theme, then
 * opens a list and reads the banner image, info panel, marker, dialog and sounds. A choice runs
 * from the banner through the dialog to the stored id, and from there to a delayed change of
 * scene. Tests that open several screens reset the director in between, so layers found before a
 * reset must be looked up again.
 */
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"

#include "ThemeTestFixture.h"
#include "house/HouseLayer.h"
#include "house/HouseScene.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "main/BackgroundLayer.h"
#include "main/MainScene.h"

namespace {

// The picture every theme not yet owned shows, as the assets name it.
constexpr const char* LOCKED_IMAGE = "theme/banner_bg_no.png";

// Field theme 1 ("春之原野", second on page 1) is earned with five friends of kind 1.
constexpr int MEADOW = 1;
// Slots count from 0 within a page, so the second place is 1. That the theme's id is also 1 is a
// matter of this row; slot and id are different numbers.
constexpr int MEADOW_SLOT = 1;
constexpr int MEADOW_FRIEND = 1;
constexpr int MEADOW_NEED = 5;
// Theme 37, first on page 4, is given by a present code only.
constexpr int PRESENT_THEME = 37;
// Pages count from 0 in getPage() and from 1 in the text on the screen, so page 4 is 3 here.
constexpr int PRESENT_PAGE = 3;
// House theme 1 comes with room item 35.
constexpr int CABIN = 1;
constexpr int CABIN_ITEM = 35;

// Compares against the frame the cache holds under that name. A null sprite or an unknown frame
// name gives false, so under EXPECT_TRUE a misspelt name fails the test; under EXPECT_FALSE it
// would pass unnoticed.
bool showsFrame(engine::Sprite* sprite, const std::string& frame) {
    engine::SpriteFrame* wanted =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

}  // namespace

TEST_F(ThemeTest, AFriendThemeIsOwnedFromExactlyItsNeed) {
    struct Case {
        int friends;
        bool owned;
    };
    // Five friends are just enough and four are one too few, which pins the comparison as "at
    // least" and catches a limit that is off by one.
    const Case cases[] = {{MEADOW_NEED, true}, {MEADOW_NEED - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends);
        user()->setFriendNumber(MEADOW_FRIEND, c.friends);
        ThemeLayer* layer = openFieldThemes();
        ASSERT_NE(layer, nullptr);
        ThemeCell* meadow = cell(layer, MEADOW_SLOT);
        engine::Node* panel = meadow->getChildByName(ThemeCell::INFO_PANEL);
        EXPECT_EQ(bannerImage(layer, MEADOW_SLOT), c.owned ? "banner_bg1.png" : LOCKED_IMAGE);
        EXPECT_EQ(textOf(meadow, ThemeCell::NAME_TEXT), c.owned ? "春之原野" : "");
        EXPECT_EQ(isShown(panel), !c.owned);
        // Drops whatever sounded while the screen opened, so that effects() holds just what the
        // tap causes.
        audio()->clear();
        tapBanner(layer, MEADOW_SLOT);
        if (c.owned) {
            EXPECT_NE(dialog(layer), nullptr);
            EXPECT_EQ(effects(), std::vector<std::string>{"decision.mp3"});
        } else {
            // The panel telling how to earn it stays over the banner, and the tap is lost.
            EXPECT_EQ(dialog(layer), nullptr);
            EXPECT_TRUE(effects().empty());
            EXPECT_TRUE(isShown(panel));
        }
        director()->reset();
    }
}

TEST_F(ThemeTest, ThePresentThemeIsLockedUntilItsCodeAddsIt) {
    // The locked case has to come first. Nothing in the loop takes the present theme away again,
    // so in the other order the locked case would run with the theme already given.
    for (bool given : {false, true}) {
        SCOPED_TRACE(given);
        if (given)
            user()->addPresentFieldThemeIds(PRESENT_THEME);
        user()->setThemeId(PRESENT_THEME);  // opens its page; "in use" is set back below
        ThemeLayer* layer = openFieldThemes();
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->getPage(), PRESENT_PAGE);
        // The banner of the theme in use opens no dialog even when it is owned. Without this line
        // the tap in the second pass would be refused for that reason, and the test would say
        // nothing about the present.
        user()->setThemeId(0);
        EXPECT_EQ(bannerImage(layer, 0), given ? "banner_bg37.png" : LOCKED_IMAGE);
        tapBanner(layer, 0);
        EXPECT_EQ(dialog(layer) != nullptr, given);
        director()->reset();
    }
}

TEST_F(ThemeTest, TheThemeInUseIsMarkedAndCannotBeChosenAgain) {
    ThemeLayer* layer = openFieldThemes();
    ASSERT_NE(layer, nullptr);
    // The user has chosen nothing yet, so theme 0 in the first slot is the one in use.
    EXPECT_TRUE(markerShown(layer, 0));
    EXPECT_FALSE(markerShown(layer, MEADOW_SLOT));
    audio()->clear();
    tapBanner(layer, 0);
    EXPECT_EQ(dialog(layer), nullptr);
    // A tap on the theme in use is as silent as one on a locked banner: no dialog and no sound.
    EXPECT_TRUE(effects().empty());
}

TEST_F(ThemeTest, TheInfoButtonOpensThePanelAndAnOwnedBannersPanelCloses) {
    ThemeLayer* layer = openFieldThemes();
    ASSERT_NE(layer, nullptr);
    ThemeCell* home = cell(layer, 0);
    engine::Node* panel = home->getChildByName(ThemeCell::INFO_PANEL);
    audio()->clear();
    // The banner of theme 0 is owned, so its panel starts hidden and needs the button. On a locked
    // banner the panel is up from the start.
    tap(home->getChildByName("InfoButton"));
    EXPECT_TRUE(isShown(panel));
    auto* info = dynamic_cast<engine::Label*>(panel->getChildByName(ThemeCell::INFO_TEXT));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->getString().empty());
    // The tap that closes goes to the panel itself, not to the button that opened it.
    tap(panel);
    EXPECT_FALSE(isShown(panel));
    EXPECT_EQ(effects(), (std::vector<std::string>{"decision.mp3", "return.mp3"}));
}

TEST_F(ThemeTest, AYesStoresTheFieldThemeAtOnceAndTheGardenShowsIt0_3sLater) {
    user()->setFriendNumber(MEADOW_FRIEND, MEADOW_NEED);
    ThemeLayer* layer = openFieldThemes();
    ASSERT_NE(layer, nullptr);
    // Kept so that the check at 0.25 s can tell that this very scene is still running.
    engine::Scene* themes = runningScene();
    tapBanner(layer, MEADOW_SLOT);
    ThemeConfirmLayer* confirm = dialog(layer);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(textOf(confirm, "TextLabel"), Localization::getText(80));
    EXPECT_EQ(textOf(confirm, "NameText"), "春之原野");
    EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(find(confirm, "BannerNode/BannerSprite")),
                           "banner_bg1.png"));

    tap(find(confirm, "onYesClick"));
    // The id is stored within the tap, before any time has run, so the choice does not depend on
    // the scene change that follows.
    EXPECT_EQ(user()->getThemeId(), MEADOW);
    EXPECT_EQ(dialog(layer), nullptr);
    // The marker moves before the screen changes.
    EXPECT_TRUE(markerShown(layer, MEADOW_SLOT));
    EXPECT_FALSE(markerShown(layer, 0));
    EXPECT_TRUE(layer->isLeaving());
    runSeconds(0.25f);
    EXPECT_EQ(runningScene(), themes);
    // 0.25 s and 0.05 s reach the 0.3 s after which the screen changes. The 0.2 s for the change
    // and 0.1 s to spare make 0.6 s in all, the same sum as in the house theme test.
    runSeconds(0.05f + 0.2f + 0.1f);
    MainScene* garden = runningScreen<MainScene>();
    ASSERT_NE(garden, nullptr);
    EXPECT_TRUE(
        showsFrame(dynamic_cast<engine::Sprite*>(find(garden, BackgroundLayer::BACKGROUND_SPRITE)),
                   "bg1.png"));
}

TEST_F(ThemeTest, ANoStoresNothing) {
    user()->setFriendNumber(MEADOW_FRIEND, MEADOW_NEED);
    ThemeLayer* layer = openFieldThemes();
    ASSERT_NE(layer, nullptr);
    tapBanner(layer, MEADOW_SLOT);
    ASSERT_NE(dialog(layer), nullptr);
    // Cleared once the dialog is open, so that the decision.mp3 of the banner tap does not stand
    // before the return.mp3 expected here.
    audio()->clear();
    tap(find(dialog(layer), "onNoClick"));
    EXPECT_EQ(dialog(layer), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
    EXPECT_EQ(user()->getThemeId(), 0);
    EXPECT_FALSE(layer->isLeaving());
}

TEST_F(ThemeTest, CloseGoesBackToTheLastScene) {
    user()->setHouseTutorialDone();
    for (SceneID last : {SceneID::MAIN, SceneID::HOUSE}) {
        SCOPED_TRACE(static_cast<int>(last));
        // Set anew in each pass and before the screen opens: this value alone decides which of the
        // two scenes the close button leads to.
        kz::GameData::getInstance()->setLastSceneID(last);
        ThemeLayer* layer = openFieldThemes();
        ASSERT_NE(layer, nullptr);
        audio()->clear();
        tap(layer->getChildByName("CloseButton"));
        EXPECT_EQ(effects(), std::vector<std::string>{"return.mp3"});
        runSeconds(0.4f);
        if (last == SceneID::HOUSE)
            EXPECT_NE(runningScreen<HouseScene>(), nullptr);
        else
            EXPECT_NE(runningScreen<MainScene>(), nullptr);
        director()->reset();
    }
}

TEST_F(ThemeTest, ABoughtRoomOwnsItsHouseThemeAndChoosingItShowsTheRoom) {
    user()->setHouseTutorialDone();
    HouseThemeLayer* layer = openHouseThemes();
    ASSERT_NE(layer, nullptr);
    // Theme 0 needs no item; the cabin needs its room.
    EXPECT_EQ(bannerImage(layer, 0), "banner_house_bg0.png");
    EXPECT_TRUE(markerShown(layer, 0));
    EXPECT_EQ(bannerImage(layer, CABIN), LOCKED_IMAGE);
    tapBanner(layer, CABIN);
    EXPECT_EQ(dialog(layer), nullptr);
    // Ends the first screen, so the old layer must not be touched until it is assigned again
    // below. The second opening shows the list with the item already bought.
    director()->reset();

    user()->addItemNumber(CABIN_ITEM, 1);
    layer = openHouseThemes();
    ASSERT_NE(layer, nullptr);
    // The same room has two pictures: banner_house1.png in the list and house1.png as the
    // background of the house itself.
    EXPECT_EQ(bannerImage(layer, CABIN), "banner_house1.png");
    tapBanner(layer, CABIN);
    ASSERT_NE(dialog(layer), nullptr);
    tap(find(dialog(layer), "onYesClick"));
    EXPECT_EQ(user()->getHouseThemeId(), CABIN);
    // Field and house themes are stored apart, so choosing a room leaves the garden's theme at 0.
    EXPECT_EQ(user()->getThemeId(), 0);
    runSeconds(0.3f + 0.2f + 0.1f);
    HouseScene* house = runningScreen<HouseScene>();
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->getHouseLayer(), nullptr);
    EXPECT_TRUE(showsFrame(
        house->getHouseLayer()->getChildByName<engine::Sprite*>(HouseLayer::BACKGROUND_SPRITE),
        "house1.png"));
}

TEST_F(ThemeTest, EachLayerSendsItsScreenName) {
    openFieldThemes();
    // The names are read after two frames have run, not directly after the screen is opened.
    runFrames(2);
    std::vector<std::string> names;
    for (const host::Call& call : callsOf("sendScreen"))
        names.push_back(call.args.front().text());
    EXPECT_EQ(names, std::vector<std::string>{"THEME"});

    recordingHost()->clear();
    director()->reset();
    openHouseThemes();
    runFrames(2);
    names.clear();
    for (const host::Call& call : callsOf("sendScreen"))
        names.push_back(call.args.front().text());
    // The host was cleared above, so both names come from opening the house screen.
    // HouseThemeLayer is a ThemeLayer, and the base's THEME is sent ahead of its own name.
    EXPECT_EQ(names, (std::vector<std::string>{"THEME", "HOUSE_THEME"}));
}

TEST_F(ThemeTest, TheHousesThemeButtonOpensTheHouseThemeScreen) {
    user()->setHouseTutorialDone();
    HouseScene* house = openScreen<HouseScene>(HouseScene::createScene(), 2);
    ASSERT_NE(house, nullptr);
    tap(house->getChildByName(HouseScene::HEADER_NODE)->getChildByName(HouseScene::THEME_BUTTON));
    runSeconds(0.4f);
    EXPECT_NE(runningScreen<HouseThemeScene>(), nullptr);
}

TEST_F(ThemeTest, LongNamesAreDrawnSmaller) {
    struct Case {
        int language;
        const char* name;
        float scale;
    };
    const Case cases[] = {
        {1, "あいうえおかきくけ", 8.0f / 9},    // 9 characters, limit 8
        {1, "あいうえおかきく", 1},             // exactly the limit
        {4, "Eighteen letters!!", 16.0f / 18},  // 18 characters, limit 16
        {3, "🐱🐱🐱🐱🐱", 8.0f / 10},                // beyond the plane: two units each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->setLanguageCode(c.language);
        engine::ui::Text* text = engine::ui::Text::create();
        text->setFontSize(36);
        ThemeCell::showFittedName(text, c.name);
        // The name is not cut to fit; just its font size changes.
        EXPECT_EQ(text->getString(), c.name);
        // A name over the limit is scaled by limit / length. From size 36, nine characters with
        // limit 8 give 36 * 8 / 9 = 32, and eighteen letters with limit 16 give 32 as well. The
        // five cats count as ten units, so 36 * 8 / 10 = 28.8. At exactly the limit the size stays
        // 36.
        EXPECT_FLOAT_EQ(text->getFontSize(), 36 * c.scale);
    }
}
