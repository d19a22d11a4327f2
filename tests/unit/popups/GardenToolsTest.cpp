/*
 * Plays the garden through simulated touches: planting, feeding, sending a friend away, watering
 * and the news of a new theme. Each test stores its plots and items first, then opens the
 * MainScene and finds the tools as named children of it. An open tool puts the FieldLayer into a
 * mode that decides what a touch on a plot does, and closing the tool brings back
 * FIELD_MODE_NORMAL. Results are checked on the sprites and in the user data, as the two must
 * agree.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/draw/Label.h"

#include "PopupsTestFixture.h"
#include "kz/Localization.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"
#include "main/FoodPopLayer.h"
#include "main/FriendEatingLayer.h"
#include "main/FriendSprite.h"
#include "main/MainScene.h"
#include "main/SeedPopLayer.h"
#include "main/WateringCanLayer.h"

namespace {

// The garden screen with its tools, driven by touches.
class GardenToolsTest : public PopupsTestFixture {
protected:
    void SetUp() override {
        PopupsTestFixture::SetUp();
        loadIntroAssets();
        // Both tutorials are marked as done before any garden opens, so the tests start in
        // ordinary play.
        user()->setTutorialDone();
        user()->setHouseTutorialDone();
        // Nothing answers the news request.
        closeContentServer();
    }

    // The garden with its first frames run.
    MainScene* openGarden() { return PopupsTestFixture::openGarden(2); }

    static FieldSprite* plot(MainScene* garden, int index) {
        return garden->getFieldLayer()->getFieldByIndex(index);
    }

    // A grown cat on the plot with its friend standing by it.
    static void storeFriendPlot(int index) {
        // This must run before openGarden, so that the garden finds the friend in the stored state
        // when it builds the plot.
        user()->setSeedIdForField(index, SEED_FIRST);
        user()->setCatIdForField(index, CAT_WITH_FRIEND);
        user()->setCatPhaseForField(index, 3);
        user()->setWaterForField(index, 64800);
        user()->setUpdateTimeForField(index, now());
        user()->setGrowthFinishedTime(index, now() - 400);
        user()->setHasFriend(index, 1);
        user()->setFriendLeavingSeconds(index, 7200);
    }
};

TEST_F(GardenToolsTest, AStrokeOverThreeEmptyPlotsWithTwoSeedsPlantsTwo) {
    giveItem(SEED_FIRST, 2);
    MainScene* garden = openGarden();
    // Tapping an empty plot opens the seed pop-up.
    tapAt(worldCentreOf(plot(garden, 1)));
    auto* popup = garden->getChildByName<SeedPopLayer*>(LAYER_NAME_SEED_POP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_PLANT);
    // Plot 3 carries a marker although plot 1 was tapped: the mode offers planting beyond the plot
    // that opened it.
    EXPECT_NE(plot(garden, 3)->getChildByName("PlantMarker"), nullptr);

    tap(find(popup, "Node1/onClick"));
    EXPECT_EQ(garden->getSelectedSeedId(), SEED_FIRST);
    EXPECT_EQ(garden->getSelectedSeedCount(), 2);

    // The stroke uses the seeds in the order it meets the plots. With two seeds, plots 1 and 2 are
    // planted and nothing is left for plot 3.
    strokeThrough({worldCentreOf(plot(garden, 1)), worldCentreOf(plot(garden, 2)),
                   worldCentreOf(plot(garden, 3))});
    EXPECT_EQ(plot(garden, 1)->getSeedId(), SEED_FIRST);
    EXPECT_EQ(plot(garden, 2)->getSeedId(), SEED_FIRST);
    EXPECT_EQ(plot(garden, 3)->getSeedId(), 0);
    EXPECT_EQ(user()->getSeedIdForField(2), SEED_FIRST);
    EXPECT_EQ(user()->getItemNumber(SEED_FIRST), 0);
    // The sound plays once for each seed planted, so crossing plot 3 adds none.
    EXPECT_EQ(effectCount("tane_ue.mp3"), 2);
    // The open list keeps the seed at ×0; the pop-up stays open.
    auto* caption = dynamic_cast<engine::Label*>(find(popup, "Node1/TextLabel"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "seed1\n×0");
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_SEED_POP), popup);

    tap(find(popup, "CloseButton"));
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_SEED_POP), nullptr);
    // Closing the pop-up also drops the chosen seed, so later strokes cannot go on planting with
    // it.
    EXPECT_EQ(garden->getSelectedSeedId(), 0);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_NORMAL);
    // Reopened, the list no longer holds the used-up seed.
    tap(find(garden, "PlantButton"));
    popup = garden->getChildByName<SeedPopLayer*>(LAYER_NAME_SEED_POP);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getItems().empty());
    EXPECT_TRUE(find(popup, "NoItemText")->isVisible());
}

TEST_F(GardenToolsTest, TouchingAFriendOpensTheFoodsAndTwoQuickChoicesFeedOnce) {
    storeFriendPlot(1);
    // Two portions are given on purpose: if the second tap also fed, the stock would fall to 0
    // instead of 1.
    giveItem(FOOD_CERTAIN, 2);
    MainScene* garden = openGarden();
    ASSERT_NE(plot(garden, 1)->getFriendSprite(), nullptr);

    tapAt(worldCentreOf(plot(garden, 1)));
    auto* popup = garden->getChildByName<FoodPopLayer*>(LAYER_NAME_FOOD_POP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_FOOD);
    EXPECT_EQ(garden->getFieldLayer()->getHighLightField(), plot(garden, 1));
    // The friend's cat is not pulled out.
    EXPECT_EQ(plot(garden, 1)->getCatId(), CAT_WITH_FRIEND);

    engine::Node* choice = find(popup, "Node1/onClick");
    // The point is worked out once, before the first tap, so the second tap lands on the same spot
    // whatever the first has done to the pop-up.
    const engine::Vec2 at = worldCentreOf(choice);
    tapAt(at);
    tapAt(at);
    EXPECT_EQ(user()->getItemNumber(FOOD_CERTAIN), 1);
    // The eating screen is there right after the taps, while the pop-up is given a quarter of a
    // second to go.
    EXPECT_EQ(childrenOf<FriendEatingLayer>(garden).size(), 1u);
    runSeconds(0.25f);
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_FOOD_POP), nullptr);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_NORMAL);
    FriendEatingLayer* eating = firstChildOf<FriendEatingLayer>(garden);
    ASSERT_NE(eating, nullptr);
    EXPECT_TRUE(eating->isEating());
    EXPECT_EQ(eating->getPlot(), plot(garden, 1));
    EXPECT_EQ(eating->getFoodId(), FOOD_CERTAIN);
    EXPECT_TRUE(plot(garden, 1)->isFriendEating());

    // The eating screen takes every touch: a tap on another plot opens nothing.
    tapAt(worldCentreOf(plot(garden, 4)));
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_SEED_POP), nullptr);
    // By now the meal has run long enough for the skip button to be shown, and the skip brings the
    // result without waiting for the animation.
    tap(eating->getChildByName("SkipButton"));
    EXPECT_EQ(user()->getFriendNumber(FRIEND_CATCH_30), 1);
    runSeconds(1);
    EXPECT_EQ(firstChildOf<FriendEatingLayer>(garden), nullptr);
    EXPECT_EQ(user()->getHasFriend(1), -1);
}

TEST_F(GardenToolsTest, SendingTheFriendAwayUsesNoFood) {
    storeFriendPlot(1);
    giveItem(FOOD_CERTAIN, 1);
    MainScene* garden = openGarden();
    tapAt(worldCentreOf(plot(garden, 1)));
    auto* popup = garden->getChildByName<FoodPopLayer*>(LAYER_NAME_FOOD_POP);
    ASSERT_NE(popup, nullptr);
    tap(find(popup, "onDivide"));
    EXPECT_EQ(user()->getItemNumber(FOOD_CERTAIN), 1);
    EXPECT_EQ(firstChildOf<FriendEatingLayer>(garden), nullptr);
    // The stored state changes with the tap itself; the sprite and the pop-up get 0.6 seconds to
    // disappear.
    EXPECT_EQ(user()->getHasFriend(1), -1);
    EXPECT_FALSE(plot(garden, 1)->isFriendEating());
    runSeconds(0.6f);
    EXPECT_EQ(plot(garden, 1)->getFriendSprite(), nullptr);
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_FOOD_POP), nullptr);
    // A friend that is sent away does not count as a friendship.
    EXPECT_EQ(user()->getFriendNumber(FRIEND_CATCH_30), 0);
}

TEST_F(GardenToolsTest, DropsFromTheHeldCanWaterThePlotTheyLandOn) {
    // Both plots start dry. The second one is there only to show up a drop that strays from the
    // first.
    for (int index : {1, 2}) {
        user()->setSeedIdForField(index, SEED_FIRST);
        user()->setWaterForField(index, 0);
        user()->setUpdateTimeForField(index, now());
    }
    MainScene* garden = openGarden();
    tap(find(garden, "WaterButton"));
    auto* can = garden->getChildByName<WateringCanLayer*>(LAYER_NAME_WATERING_CAN);
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_WATER);

    FieldSprite* target = plot(garden, 1);
    FieldSprite* neighbour = plot(garden, 2);
    struct Landing {
        int before, after, neighbourChange;
    };
    std::vector<Landing> landings;
    // The can's own callback is kept and called from inside the replacement, so the drops water as
    // usual while the levels are read before and after each one.
    const WateringCanLayer::DropCallback water = can->getDropCallback();
    // The lambda holds references to locals of this test, so the last drops have to land before it
    // returns; the extra second after the touch ends gives them time.
    can->setDropCallback([&](const engine::Vec2& point) {
        const int before = target->getWater();
        const int neighbourBefore = neighbour->getWater();
        water(point);
        landings.push_back({before, target->getWater(), neighbour->getWater() - neighbourBefore});
    });

    // The spout sits 65 left of and 50 below the can's centre; the drops fall left and down
    // from it onto the middle of the plot.
    const engine::Vec2 hold = worldCentreOf(target) + engine::Vec2(95, 155);
    // From the plot's centre the can is held at (95, 155), which puts the spout at (30, 105). The
    // drops thus have 30 to travel to the left and 105 down. The touch starts on the can itself,
    // to pick it up.
    events()->touchBegan(0, can->getCanSprite()->getPosition());
    events()->touchMoved(0, hold);
    runSeconds(1.5f);
    events()->touchEnded(0, hold);
    runSeconds(1);

    ASSERT_GE(landings.size(), 28u);
    for (const Landing& landing : landings) {
        // A drop adds its full amount until less room than that is left, and then just the rest.
        // With 1000 left to the maximum it adds 1000, and on a full plot nothing.
        EXPECT_EQ(landing.after - landing.before,
                  std::min(FieldSprite::WATER_PER_DROP, FieldSprite::WATER_MAX - landing.before));
        EXPECT_EQ(landing.neighbourChange, 0);
    }
    // The first drop falls on a dry plot, so the maximum cannot cut it short and its full amount
    // shows.
    EXPECT_EQ(landings.front().after - landings.front().before, 3000);
    // The final level may lie up to 3 below the maximum and still pass.
    EXPECT_GE(target->getWater(), FieldSprite::WATER_MAX - 3);

    // The button that brought the can out also puts it away, and the stored level must then match
    // the one on the plot.
    tap(find(garden, "WaterButton"));
    EXPECT_EQ(garden->getChildByName(LAYER_NAME_WATERING_CAN), nullptr);
    EXPECT_EQ(garden->getFieldLayer()->getMode(), FIELD_MODE_NORMAL);
    EXPECT_EQ(user()->getWaterForField(1), target->getWater());
}

TEST_F(GardenToolsTest, TheNewThemeIsAnnouncedAtTheExactFriendshipCount) {
    storeFriendPlot(1);
    giveItem(FOOD_CERTAIN, 1);
    // The count starts one short, so the single certain meal below brings it exactly to the number
    // the theme needs.
    user()->setFriendNumber(FRIEND_CATCH_30, THEME_NEED_NUMBER - 1);
    MainScene* garden = openGarden();
    tapAt(worldCentreOf(plot(garden, 1)));
    tap(find(garden->getChildByName(LAYER_NAME_FOOD_POP), "Node1/onClick"));
    // The wait takes the meal to the point where its skip button is shown.
    runSeconds(0.25f);
    tap(firstChildOf<FriendEatingLayer>(garden)->getChildByName("SkipButton"));
    runSeconds(1);
    EXPECT_EQ(user()->getFriendNumber(FRIEND_CATCH_30), THEME_NEED_NUMBER);

    // The search starts at the running scene, so the alert is found wherever in it the garden has
    // placed it.
    engine::Node* alert = find(director()->getRunningScene(), "AlertPop");
    ASSERT_NE(alert, nullptr);
    auto* message = dynamic_cast<engine::Label*>(find(alert, "MessageText"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), Localization::getNewTheme(THEME_NAME));
    std::vector<host::Call> events = callsOf("sendEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args, (host::Args{"Friend", "GOT_FRIEND_201", user()->getUserId()}));
    // The first alert is removed by hand, so that finding none further down proves that no second
    // one was opened.
    alert->removeFromParent();

    // One more friendship passes the count: no second announcement, the event still goes.
    user()->addFriend(FRIEND_CATCH_30);
    // The close handler is called directly and is told only the friend and the outcome, so the
    // count has to be raised beforehand, as a real meal would do. It now stands one above the
    // needed number.
    garden->onFriendEatingLayerClose(FRIEND_CATCH_30, true);
    EXPECT_EQ(find(director()->getRunningScene(), "AlertPop"), nullptr);
    EXPECT_EQ(callsOf("sendEvent").size(), 2u);
    // A failed roll reports nothing.
    garden->onFriendEatingLayerClose(FRIEND_CATCH_30, false);
    EXPECT_EQ(callsOf("sendEvent").size(), 2u);
}

}  // namespace
