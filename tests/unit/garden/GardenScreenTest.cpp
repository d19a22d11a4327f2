/*
 * Drives the garden screen by taps, strokes, lifecycle events and a few direct calls, and checks
 * the pop-ups, the field mode, the stored user data and the calls to the host. A test usually
 * writes its user data first and then opens the garden, because plots, language, theme and pending
 * notices are taken up on entering. Where a case needs other data, the garden is opened again and
 * nodes are looked up anew. Balances and sound counts that a tap might change are noted
 * beforehand, so that the checks compare against them.
 */
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Text.h"

#include "GardenTestFixture.h"
#include "common/Popup.h"
#include "house/HouseScene.h"
#include "kz/Localization.h"
#include "main/BackgroundLayer.h"
#include "main/FieldDetailLayer.h"
#include "main/FishSprite.h"
#include "main/HeaderLayer.h"
#include "menu/MenuLayer.h"
#include "setting/DataTransferLockLayer.h"
#include "zeb/ZebLayer.h"
#include "zeb/ZebLayer2.h"

// Adds look-ups by node name to the garden fixture. A missing button fails with its name, and a
// missing label yields a text that names it, so a failure tells which node was not there.
class GardenScreenTest : public GardenTestFixture {
protected:
    // A failed ASSERT returns from this helper alone; the calling test goes on without the tap.
    void tapButton(MainScene* garden, const std::string& name) {
        engine::Node* button = find(garden, name);
        ASSERT_NE(button, nullptr) << name;
        tapAt(worldCentreOf(button));
    }

    // The "common/new.png" mark sits centred just above the button.
    static bool hasNewMark(engine::Node* button) {
        // The expected place is in the button's own coordinates: a button of 100 by 60 has its
        // mark at (50, 68). The width check passes over a node without a picture.
        const engine::Size& size = button->getContentSize();
        for (engine::Node* child : button->getChildren()) {
            if (child->getPosition() == engine::Vec2(size.width / 2, size.height + 8) &&
                child->getContentSize().width > 0)
                return true;
        }
        return false;
    }

    static std::string labelText(engine::Node* root, const std::string& name) {
        // The cast gives null for a missing node as well as for one that is no label, so both end
        // in the placeholder text.
        auto* label = dynamic_cast<engine::Label*>(find(root, name));
        return label ? label->getString() : "<no label " + name + ">";
    }
};

TEST_F(GardenScreenTest, EnteringSetsUpTheScreen) {
    MainScene* garden = openGarden();
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->getRootNode()->getLocalZOrder(), MainScene::ROOT_Z_ORDER);
    EXPECT_EQ(garden->getFieldLayer()->getLocalZOrder(), MainScene::FIELD_Z_ORDER);
    EXPECT_EQ(garden->getHeaderLayer()->getLocalZOrder(), MainScene::HEADER_Z_ORDER);
    EXPECT_EQ(garden->getFooterNode()->getLocalZOrder(), MainScene::FOOTER_Z_ORDER);

    engine::Node* news = find(garden, "NewsButton");
    ASSERT_NE(news, nullptr);
    EXPECT_TRUE(news->isVisible());
    EXPECT_EQ(news->getLocalZOrder(), 3);
    EXPECT_FALSE(news->getChildByName("NewSprite")->isVisible());
    EXPECT_FALSE(find(garden, "EventItemSprite")->isVisible());

    EXPECT_EQ(kz::GameData::getInstance()->getLastSceneID(), SceneID::MAIN);
    std::vector<host::Call> screens = callsOf("sendScreen");
    // Counted while the garden has been opened once, before the second opening further down: one
    // entering reports one screen.
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].args[0].text(), "MAIN");

    // The house tutorial is still to come: the house button carries the new mark.
    EXPECT_TRUE(hasNewMark(find(garden, "HouseButton")));
    user()->setHouseTutorialDone();
    // Opened anew because the mark is expected to follow the tutorial state found on entering.
    garden = openGarden();
    EXPECT_FALSE(hasNewMark(find(garden, "HouseButton")));
}

TEST_F(GardenScreenTest, FirstVisitOpensTheFieldHelp) {
    // Has to be cleared before the garden opens, as the help is expected right on entering,
    // without a tap.
    settings()->setBoolForKey(USER_DEFAULT_KEY_FOR_TUTORIAL, false);
    MainScene* garden = openGarden();
    EXPECT_NE(find(garden, "HelpLayer"), nullptr);
}

TEST_F(GardenScreenTest, TappingAnEmptyPlotOpensTheSeedPopUp) {
    MainScene* garden = openGarden();
    tapAt(plotCentre(garden, 1));
    EXPECT_NE(garden->getChildByName(LAYER_NAME_SEED_POP), nullptr);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_PLANT);
    // Tapped again before a seed is chosen, the plot acts as the plant button.
    tapAt(plotCentre(garden, 1));
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_SEED_POP), nullptr);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_NORMAL);

    // Plot 2 opens the pop-up again so that the second way of closing it, the plant button, is
    // tried from the same state. Both ways must also bring the mode back to normal.
    tapAt(plotCentre(garden, 2));
    EXPECT_NE(garden->getChildByName(LAYER_NAME_SEED_POP), nullptr);

    tapButton(garden, "PlantButton");
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_SEED_POP), nullptr);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_NORMAL);
}

// In planting mode one stroke plants every empty plot it passes, while seeds last.
TEST_F(GardenScreenTest, PlantingStrokeStopsWhenTheSeedsRunOut) {
    // The call adds a difference, so this leaves exactly two seeds whatever was there: with five
    // in stock it adds -3.
    user()->addItemNumber(SEED_QUICK, 2 - user()->getItemNumber(SEED_QUICK));
    MainScene* garden = openGarden();
    tapButton(garden, "PlantButton");
    garden->onSeedSelected(SEED_QUICK);

    // Three empty plots for two seeds. The order of the stroke decides who goes without: plots 1
    // and 2 take the seeds and plot 4 stays empty.
    strokeThrough({plotCentre(garden, 1), plotCentre(garden, 2), plotCentre(garden, 4)});

    FieldLayer* field = garden->getFieldLayer();
    EXPECT_EQ(field->getFieldByIndex(1)->getSeedId(), SEED_QUICK);
    EXPECT_EQ(field->getFieldByIndex(2)->getSeedId(), SEED_QUICK);
    EXPECT_EQ(field->getFieldByIndex(4)->getSeedId(), 0);
    EXPECT_EQ(user()->getItemNumber(SEED_QUICK), 0);
}

TEST_F(GardenScreenTest, GrownCatsAreLeftAloneWhileWatering) {
    storeGrownCat(1, CAT_199);
    MainScene* garden = openGarden();
    // In normal mode a tap on a grown cat pulls it out and pays silver, so an unchanged balance
    // together with the cat still in its plot shows the tap was not taken as a crop.
    const int silver = user()->getSilver();
    tapButton(garden, "WaterButton");
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_WATER);

    tapAt(plotCentre(garden, 1));

    EXPECT_EQ(user()->getSilver(), silver);
    EXPECT_EQ(garden->getFieldLayer()->getFieldByIndex(1)->getCatId(), CAT_199);
    // The same button ends watering; the can must go together with the mode.
    tapButton(garden, "WaterButton");
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_WATERING_CAN), nullptr);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_NORMAL);
}

TEST_F(GardenScreenTest, DetailOfASeedTellsTheGrowthStillNeeded) {
    // The seed has 600 seconds of growth behind it. The 3000 seconds expected in the text are what
    // remains of the hour, 3600 - 600.
    storeSeed(1, SEED_HOUR, 600, 5000);
    MainScene* garden = openGarden();
    tapAt(plotCentre(garden, 1));

    engine::Node* detail = garden->getChildByName(LAYER_NAME_DETAIL_POP);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getLocalZOrder(), POPUP_Z_ORDER);
    EXPECT_EQ(labelText(detail, "DetailText"),
              Localization::getFieldDetailSeedGrowth(kz::GameData::getTextFromSeconds(3000)));
    auto* title = dynamic_cast<engine::ui::Text*>(find(detail, "TitleText"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "seed2");
    auto* picture = dynamic_cast<engine::Sprite*>(find(detail, "Sprite"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.8f);
    EXPECT_GT(picture->getContentSize().width, 0);

    tapButton(garden, "close");
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_DETAIL_POP), nullptr);

    // A cat still growing opens the detail too; the tap pays nothing and pulls nothing out.
    for (int phase : {1, 2}) {
        SCOPED_TRACE(phase);
        // Stores a fully grown cat and then sets its phase back. Both must happen before the
        // garden opens, since the plot reads its stored data then.
        storeGrownCat(2, CAT_199);
        user()->setCatPhaseForField(2, phase);
        garden = openGarden();
        const int silver = user()->getSilver();
        tapAt(plotCentre(garden, 2));
        EXPECT_NE(garden->getChildByName(LAYER_NAME_DETAIL_POP), nullptr);
        EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_NORMAL);
        EXPECT_EQ(user()->getSilver(), silver);
        // No fish may fly off either, which shows that no reward was even begun.
        EXPECT_TRUE(childrenOf<FishSprite>(garden).empty());
        FieldSprite* plot = garden->getFieldLayer()->getFieldByIndex(2);
        EXPECT_FALSE(plot->isCropping());
        EXPECT_EQ(plot->getCatId(), CAT_199);
        EXPECT_EQ(plot->getPhase(), phase);
    }
}

// One stored plot state and the text its detail must show.
struct DetailCase {
    int catId;  // 0: the seed stage
    // 0 goes with the seed stage, 1 to 3 with a cat; 3 is fully grown.
    int phase;
    // Seconds already grown, not the seconds still to go.
    long growth;
    int water;
    // Also serves as the trace text, so a failure names the case.
    std::string expected;
};

TEST_F(GardenScreenTest, DetailTextFollowsTheStageAndTheWater) {
    // Without water the dry text wins, even for a cat in phase 3. Otherwise the text gives the
    // time left: 40 seconds into phase 1 leave 260, 50 seconds into phase 2 leave 150. A grown cat
    // has its own text, whatever its growth count.
    const DetailCase cases[] = {
        {0, 0, 600, 0, Localization::getText(FieldDetailLayer::TEXT_DRY)},
        {CAT_199, 3, 0, 0, Localization::getText(FieldDetailLayer::TEXT_DRY)},
        {CAT_199, 1, 40, 5000,
         Localization::getFieldDetailCatGrowth(kz::GameData::getTextFromSeconds(260))},
        {CAT_199, 2, 50, 5000,
         Localization::getFieldDetailCatGrowth(kz::GameData::getTextFromSeconds(150))},
        {CAT_199, 3, 10, 5000, Localization::getText(FieldDetailLayer::TEXT_GROWN)},
    };
    for (const DetailCase& item : cases) {
        SCOPED_TRACE(item.expected);
        user()->setSeedIdForField(1, SEED_HOUR);
        user()->setCatIdForField(1, item.catId);
        user()->setCatPhaseForField(1, item.phase);
        user()->setGrowthSecondsForField(1, item.growth);
        user()->setWaterForField(1, item.water);
        // Stamped with the present, so that loading finds no time gone by and the growth stays as
        // the case gives it.
        user()->setUpdateTimeForField(1, now());
        FieldSprite* plot = FieldSprite::create();
        // The tag is what ties this loose sprite to plot 1, so it must be set before the data is
        // loaded.
        plot->setTag(1);
        plot->loadData();
        FieldDetailLayer* detail = FieldDetailLayer::create();
        detail->setField(plot);
        kz::GameData* data = kz::GameData::getInstance();
        // The layer is handed the record that fits the stage: the cat's own, or the seed item's
        // while there is no cat yet.
        engine::ValueMap record =
            item.catId > 0 ? data->getCatData(item.catId) : data->getItemData(SEED_HOUR);
        EXPECT_EQ(detail->getDetail(record), item.expected);
    }
}

TEST_F(GardenScreenTest, BackgroundDropsTheDetailAndForegroundCatchesUp) {
    storeSeed(1, SEED_HOUR, 600, 5000);
    MainScene* garden = openGarden();
    tapAt(plotCentre(garden, 1));
    ASSERT_NE(garden->getChildByName(LAYER_NAME_DETAIL_POP), nullptr);
    // Read from the live plot instead of assuming 600, as the plot may have grown since it was
    // stored.
    const long grown = garden->getFieldLayer()->getFieldByIndex(1)->getGrowthSeconds();

    events()->dispatchCustomEvent(engine::lifecycle::EVENT_COME_TO_BACKGROUND);
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_DETAIL_POP), nullptr);
    // Fifteen minutes bring the seed to about 1500 of its 3600 seconds. It does not sprout, so the
    // growth can be compared as a plain sum.
    engine::Clock::getInstance().advance(900);
    events()->dispatchCustomEvent(engine::lifecycle::EVENT_COME_TO_FOREGROUND);

    EXPECT_EQ(garden->getFieldLayer()->getFieldByIndex(1)->getGrowthSeconds(), grown + 900);
}

TEST_F(GardenScreenTest, LeavingSavesThePlots) {
    storeSeed(1, SEED_HOUR, 600, 5000);
    MainScene* garden = openGarden();
    runSeconds(3);
    const long grown = garden->getFieldLayer()->getFieldByIndex(1)->getGrowthSeconds();
    director()->replaceScene(engine::Scene::create());
    // The old scene leaves during the next turns, not inside the call, so frames must run before
    // the stored values are read.
    runFrames(2);
    EXPECT_EQ(user()->getGrowthSecondsForField(1), grown);
    // The time has to be saved along with the growth: on the next load the time gone by is
    // reckoned from it.
    EXPECT_EQ(user()->getUpdateTimeForField(1), now());
}

TEST_F(GardenScreenTest, WatchedGoldVideoPaysTenWhileTheGardenIsShown) {
    MainScene* garden = openGarden();
    tapButton(garden, HeaderLayer::GOLD_CHARGE_BUTTON);
    ZebLayer* prompt = firstChildOf<ZebLayer>(garden);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getKey(), "ADMove01");
    EXPECT_EQ(prompt->getLocalZOrder(), POPUP_Z_ORDER);

    // The event stands in for the host's word that the video was watched. Gold is compared with 10
    // outright, so the test counts on a user who starts with none.
    events()->dispatchCustomEvent("ADMove01");
    EXPECT_EQ(user()->getGold(), 10);
    EXPECT_EQ(garden->getHeaderLayer()->getShownGold(), 10);

    director()->replaceScene(engine::Scene::create());
    runFrames(2);
    // Once the garden has left, the same event must find no listener that pays: the gold stays at
    // 10 and does not become 20.
    events()->dispatchCustomEvent("ADMove01");
    EXPECT_EQ(user()->getGold(), 10);
}

// The video prompts read the catalogue in the language in force, their note too.
TEST_F(GardenScreenTest, VideoPromptsReadTheLanguageInForce) {
    struct Case {
        int language;
        const char* gold;
        const char* food;
        const char* note;
    };
    // Code 3 expects the Chinese texts and 4 the English ones, line breaks included.
    const Case cases[] = {
        {3, "观看完整广告视频，\n赢取10条黄金鱼。",
         "观看完整广告视频即可\n随机获得伙伴口粮。\nps:天下可没有免费的午餐。。。",
         "中途停止播放，就无法获得奖励。"},
        {4, "Watch a whole video\nto win 10 Gold Fish.",
         "Watch a whole video\nto get a random friend food.\nThere is no free lunch...",
         "Stop the video early and there is no reward."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the garden is opened, so the garden and its prompts are both made under this
        // language.
        user()->setLanguageCode(c.language);
        MainScene* garden = openGarden();
        tapButton(garden, HeaderLayer::GOLD_CHARGE_BUTTON);
        ZebLayer* prompt = firstChildOf<ZebLayer>(garden);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(dynamic_cast<engine::Label*>(find(prompt, ZebLayer::TITLE_LABEL))->getString(),
                  c.gold);
        EXPECT_EQ(dynamic_cast<engine::Label*>(find(prompt, "NoteLabel"))->getString(), c.note);
        // The first prompt must go, or the search for a child of this type below could find it
        // again instead of the food prompt.
        prompt->removeFromParent();

        engine::Node* food = find(garden, "ADMove02");
        ASSERT_NE(food, nullptr);
        // A node's position is given in its parent's coordinates, so the parent converts it to the
        // world point to tap.
        tapAt(food->getParent()->convertToWorldSpace(food->getPosition()));
        prompt = firstChildOf<ZebLayer>(garden);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(dynamic_cast<engine::Label*>(find(prompt, ZebLayer::TITLE_LABEL))->getString(),
                  c.food);
    }
}

TEST_F(GardenScreenTest, NewsMenuAndHouseButtons) {
    MainScene* garden = openGarden();
    tapButton(garden, "NewsButton");
    EXPECT_NE(firstChildOf<ZebLayer2>(garden), nullptr);

    // Each part starts from a fresh garden, so the pop-up of the last one cannot take the next
    // tap.
    garden = openGarden();
    tapButton(garden, "PlantButton");
    // Opening the menu from planting mode must also put away the seed pop-up.
    tapButton(garden, "MenuButton");
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_SEED_POP), nullptr);
    EXPECT_NE(firstChildOf<MenuLayer>(garden), nullptr);

    garden = openGarden();
    tapButton(garden, "WaterButton");
    // The sound may have been played by earlier taps, so only the difference counts: leaving by
    // the house button while the can is out makes it sound exactly once.
    const int decisions = effectCount("decision.mp3");
    tapButton(garden, "HouseButton");
    EXPECT_EQ(effectCount("decision.mp3"), decisions + 1);
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_WATERING_CAN), nullptr);
    // The house does not appear within the tap; half a second is given for the change of scene.
    runSeconds(0.5f);
    EXPECT_NE(firstChildOf<HouseScene>(director()->getRunningScene()), nullptr);
}

TEST_F(GardenScreenTest, VideoButtonsOfferFoodAndCallTheHost) {
    MainScene* garden = openGarden();
    engine::Node* food = find(garden, "ADMove02");
    ASSERT_NE(food, nullptr);
    tapAt(food->getParent()->convertToWorldSpace(food->getPosition()));
    ZebLayer* prompt = firstChildOf<ZebLayer>(garden);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getKey(), "ADMove02");
    // Taken away so that the prompt does not lie over the next button.
    prompt->removeFromParent();

    engine::Node* cxx = find(garden, "CXX");
    ASSERT_NE(cxx, nullptr);
    tapAt(cxx->getParent()->convertToWorldSpace(cxx->getPosition()));
    std::vector<host::Call> commands = callsOf("ZebCallJava");
    // Guards back() below. The last command is the one read, since others may have been sent
    // before the tap.
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().args[0].text(), "CXX");
}

TEST_F(GardenScreenTest, RestoreResultsAreAnnouncedOnce) {
    user()->setDataRestoreState(1);
    MainScene* garden = openGarden();
    engine::Node* alert = garden->getChildByName("AlertPop");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(labelText(alert, "MessageText"), Localization::getText(59));
    // Reading the result puts it back to 0, which is what keeps the next entering from announcing
    // it again.
    EXPECT_EQ(user()->getDataRestoreState(), 0);
    EXPECT_NE(audio()->getMusic().file.find("bgm_all.mp3"), std::string::npos);

    // State 2 has a message of its own, text 60 where state 1 has 59, and must be cleared in the
    // same way.
    user()->setDataRestoreState(2);
    garden = openGarden();
    alert = garden->getChildByName("AlertPop");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(labelText(alert, "MessageText"), Localization::getText(60));
    EXPECT_EQ(user()->getDataRestoreState(), 0);
}

// A pending transfer keeps the garden locked; nothing after the lock runs on entering, but the
// login bonus is not tied to the transfer: a due one opens above the lock.
TEST_F(GardenScreenTest, PendingTransferCoversTheGardenWithTheLock) {
    // A stored id and code are what mark the transfer as pending, so they are set before the
    // garden opens.
    user()->setDataTransferId("123456789");
    user()->setDataTransferCode("abcd");
    user()->setDataRestoreState(1);
    // A login bonus would be due today.
    kz::GameData::getInstance()->setDateString("Thu, 01 Jan 2026 00:00:00 GMT");
    MainScene* garden = openGarden();
    runSeconds(0.5f);
    EXPECT_EQ(garden->getChildByName("AlertPop"), nullptr);
    // The restore result is still 1: its notice was held back by the lock and not used up, so it
    // can be announced later.
    EXPECT_EQ(user()->getDataRestoreState(), 1);
    auto* lock = childOf<DataTransferLockLayer>(garden);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getLocalZOrder(), POPUP_Z_ORDER);
    // Called directly, so the bonus is asked for while the lock is surely in place.
    garden->checkLoginBonus();
    engine::Node* bonus = garden->getChildByName(LAYER_NAME_LOGIN_BONUS);
    ASSERT_NE(bonus, nullptr);
    // Both share one z-order, so the order of arrival decides what is drawn on top; the bonus must
    // have come later.
    EXPECT_EQ(bonus->getLocalZOrder(), lock->getLocalZOrder());
    EXPECT_GT(bonus->getOrderOfArrival(), lock->getOrderOfArrival());
    ASSERT_NE(lock->getResultText(), nullptr);
    EXPECT_EQ(lock->getResultText()->getString(),
              Localization::getDataTransferLock("123456789", "abcd"));
}

TEST_F(GardenScreenTest, CameraModeFocusesAPlotsCatAndReturns) {
    storeGrownCat(3, CAT_199);
    MainScene* garden = openGarden();
    // The cat is grown and would pay silver if pulled out. The balance is compared after the taps
    // to show that camera mode only focuses it.
    const int silver = user()->getSilver();
    FieldLayer* field = garden->getFieldLayer();
    garden->onMenuClicked(MenuBaseLayer::MENU_ITEM_PHOTO);
    EXPECT_EQ(field->getMode(), FIELD_MODE_PHOTO);
    EXPECT_FALSE(garden->getHeaderLayer()->isVisible());
    EXPECT_FALSE(garden->getFooterNode()->isVisible());
    EXPECT_NE(field->getFieldByIndex(3)->getChildByName("PhotoMarker"), nullptr);

    // An empty plot is no subject; the cat's plot is.
    tapAt(plotCentre(garden, 1));
    // 0 means that no cat is in focus.
    EXPECT_EQ(garden->getFocusedCatId(), 0);
    tapAt(plotCentre(garden, 3));
    EXPECT_EQ(garden->getFocusedCatId(), CAT_199);
    ASSERT_NE(garden->getFocusFrame(), nullptr);
    EXPECT_EQ(garden->getFocusFrame()->getPosition(), plotCentre(garden, 3));
    EXPECT_EQ(user()->getSilver(), silver);

    // A tap on the frame takes the picture of the garden.
    tapAt(plotCentre(garden, 3));
    // The picture is not written within the tap, so the file is looked for after a second of
    // frames.
    runSeconds(1);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writablePath() + "screen.png"));
    // Taking a picture does not end camera mode: the markers are there for the next one, and the
    // mode changes back when it is cancelled below.
    EXPECT_NE(field->getFieldByIndex(3)->getChildByName("PhotoMarker"), nullptr);
    EXPECT_EQ(field->getMode(), FIELD_MODE_PHOTO);

    garden->cancelTakingPhoto(nullptr);
    EXPECT_EQ(field->getMode(), FIELD_MODE_NORMAL);
    EXPECT_TRUE(garden->getHeaderLayer()->isVisible());
    EXPECT_TRUE(garden->getFooterNode()->isVisible());
}

// The backdrop shows the chosen field theme the next time the garden is entered.
TEST_F(GardenScreenTest, BackgroundShowsTheChosenTheme) {
    // Opens a new garden at each call, so the sprite it returns must be fetched again after a
    // change of theme.
    auto backdrop = [this]() {
        MainScene* garden = openGarden();
        return dynamic_cast<engine::Sprite*>(find(garden, BackgroundLayer::BACKGROUND_SPRITE));
    };
    engine::Sprite* picture = backdrop();
    ASSERT_NE(picture, nullptr);
    // The first backdrop is a picture file of its own. The texture cache gives one texture per
    // path, so comparing pointers is enough.
    EXPECT_EQ(picture->getTexture(), engine::TextureCache::getInstance()->addImage("bg/bg0.png"));
    EXPECT_EQ(picture->getContentSize(), engine::Size(640, 1136));

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const std::pair<int, const char*> themes[] = {{THEME_MEADOW, "bg1.png"},
                                                  {THEME_PINK_BEAR, "bg58_event_01.png"}};
    // These backdrops are frames of a sheet, so they are compared by frame and not by texture.
    for (const auto& theme : themes) {
        user()->setThemeId(theme.first);
        picture = backdrop();
        // Asked after the garden was entered, when the theme's sheet has to be in the cache. It
        // stops the test on null, since the frame is used in the next check.
        ASSERT_NE(frames->getSpriteFrameByName(theme.second), nullptr) << theme.second;
        EXPECT_TRUE(picture->isFrameDisplayed(frames->getSpriteFrameByName(theme.second)));
    }
    // The bear's second sheet came with the first.
    EXPECT_NE(frames->getSpriteFrameByName("bg58_event_08.png"), nullptr);
}
