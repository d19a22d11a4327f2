#include <map>

#include <gtest/gtest.h>

#include "engine/base/Random.h"

#include "FieldTestFixture.h"
#include "main/CatSprite.h"

namespace {

class FieldGrowthTest : public FieldTestFixture {};

// "phase1" 600 at 2 water a second with 1000 water: 500 seconds of growth, then dry.
TEST_F(FieldGrowthTest, WaterLimitsASeedLiveAndOfflineAlike) {
    storePlot(1, SEED_SLOW, 0, 0, 0, 1000, 0);
    storePlot(2, SEED_SLOW, 0, 0, 0, 1000, 600);
    // 501 seconds left and away, 1001 water: 500 grow, the odd unit left is taken too.
    storePlot(3, SEED_SLOW, 0, 0, 99, 1001, 501);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* live = layer->getFieldByIndex(1);
    FieldSprite* offline = layer->getFieldByIndex(2);
    EXPECT_EQ(offline->getGrowthSeconds(), 500);
    EXPECT_EQ(offline->getWater(), 0);
    EXPECT_EQ(offline->getCatId(), 0);
    FieldSprite* lastSecond = layer->getFieldByIndex(3);
    EXPECT_EQ(lastSecond->getGrowthSeconds(), 599);
    EXPECT_EQ(lastSecond->getWater(), 0);
    EXPECT_EQ(lastSecond->getCatId(), 0);

    // Ten minutes on screen at 60 frames a second.
    runFrames(600 * 60 + 30);
    EXPECT_EQ(live->getGrowthSeconds(), 500);
    EXPECT_EQ(live->getWater(), 0);
    EXPECT_EQ(live->getCatId(), 0);
    EXPECT_EQ(offline->getGrowthSeconds(), 500);
}

TEST_F(FieldGrowthTest, ARateAboveTheWaterLeftGrowsNothingAndTakesTheRest) {
    FieldSprite* plot = loosePlot(1);
    storePlot(1, SEED_SLOW, 0, 0, 0, 1, 0);
    plot->loadData();
    plot->onStep(1.0f);
    EXPECT_EQ(plot->getGrowthSeconds(), 0);
    EXPECT_EQ(plot->getWater(), 0);

    // A zero-length step takes nothing.
    storePlot(1, SEED_SLOW, 0, 0, 0, 1, 0);
    plot->loadData();
    plot->onStep(0);
    EXPECT_EQ(plot->getWater(), 1);
}

TEST_F(FieldGrowthTest, OneCatchUpTakesASeedToAGrownCatFinishedInThePast) {
    // 600 s of seed at 2 a second, then 400 s of cat at 1 a second: 100 s into phase 3.
    storePlot(1, SEED_SLOW, 0, 0, 0, 64800, 1000);
    FieldSprite* plot = loosePlot(1);
    plot->loadData();
    EXPECT_EQ(plot->getCatId(), CAT_NORMAL);
    EXPECT_EQ(plot->getPhase(), 3);
    EXPECT_EQ(plot->getGrowthSeconds(), 100);
    EXPECT_EQ(plot->getWater(), 64800 - 1200 - 400);
    EXPECT_EQ(user()->getCatIdForField(1), CAT_NORMAL);
    EXPECT_EQ(user()->getCatPhaseForField(1), 3);
    EXPECT_EQ(user()->getGrowthFinishedTime(1), now() - 100);
    ASSERT_NE(plot->getCatSprite(), nullptr);
    EXPECT_EQ(plot->getCatSprite()->getCatId(), CAT_NORMAL);
    EXPECT_EQ(plot->getCatSprite()->getPhase(), 3);
}

TEST_F(FieldGrowthTest, TenYearsAwayCostOneStepAndEndAsTheArithmeticSays) {
    const long tenYears = 10L * 365 * 24 * 3600;
    storePlot(1, SEED_SLOW, 0, 0, 0, 64800, tenYears);
    FieldSprite* plot = loosePlot(1);
    plot->loadData();
    // Seed: 600 s for 1200 water. Cat: the other 63600 water at 1 a second; phases 100 + 200.
    EXPECT_EQ(plot->getPhase(), 3);
    EXPECT_EQ(plot->getWater(), 0);
    EXPECT_EQ(plot->getGrowthSeconds(), 63600 - 300);
    EXPECT_EQ(user()->getGrowthFinishedTime(1), now() - (63600 - 300));
    // Far beyond the friend's waiting limit.
    EXPECT_EQ(user()->getHasFriend(1), -1);
}

TEST_F(FieldGrowthTest, PhasesAdvanceOnWateredSecondsOnly) {
    storePlot(1, SEED_SLOW, CAT_NORMAL, 1, 90, 5, 0);
    FieldSprite* plot = loosePlot(1);
    plot->loadData();
    for (int i = 0; i < 5; ++i)
        plot->onStep(1.0f);
    EXPECT_EQ(plot->getPhase(), 1);
    EXPECT_EQ(plot->getGrowthSeconds(), 95);
    plot->onWaterDropped(10);
    for (int i = 0; i < 5; ++i)
        plot->onStep(1.0f);
    EXPECT_EQ(plot->getPhase(), 2);
    EXPECT_EQ(plot->getGrowthSeconds(), 0);
    EXPECT_EQ(user()->getCatPhaseForField(1), 2);
    EXPECT_EQ(user()->getGrowthSecondsForField(1), 0);

    // Stages stored as 0 seconds long still take one watered second each.
    storePlot(2, SEED_SLOW, CAT_INSTANT, 1, 0, 0, 0);
    FieldSprite* instant = loosePlot(2);
    instant->loadData();
    instant->onStep(1.0f);
    EXPECT_EQ(instant->getPhase(), 1);
    instant->onWaterDropped(2);
    instant->onStep(1.0f);
    EXPECT_EQ(instant->getPhase(), 2);
    instant->onStep(1.0f);
    EXPECT_EQ(instant->getPhase(), 3);
}

TEST_F(FieldGrowthTest, ASetBackClockEmptiesThePlotButKeepsTheStoredWater) {
    storePlot(1, SEED_SLOW, CAT_NORMAL, 2, 50, 4000, -100);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* plot = layer->getFieldByIndex(1);
    EXPECT_EQ(plot->getSeedId(), 0);
    EXPECT_EQ(plot->getCatId(), 0);
    EXPECT_EQ(plot->getPhase(), 0);
    EXPECT_EQ(plot->getWater(), 0);
    EXPECT_EQ(plot->getGrowthSeconds(), 0);
    // The stored reset lands at the next turn of the main loop.
    runFrames(1);
    EXPECT_EQ(user()->getSeedIdForField(1), 0);
    EXPECT_EQ(user()->getCatIdForField(1), 0);
    EXPECT_EQ(user()->getHasFriend(1), -1);
    EXPECT_EQ(user()->getWaterForField(1), 4000);
}

// A stored cat the tables do not know could never grow or be cropped: the plot is soil again.
TEST_F(FieldGrowthTest, ACatWithoutRecordGivesThePlotBack) {
    storePlot(1, SEED_SLOW, CAT_UNKNOWN, 3, 50, 4000, 10);
    user()->setHasFriend(1, 0);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* plot = layer->getFieldByIndex(1);
    EXPECT_EQ(plot->getSeedId(), 0);
    EXPECT_EQ(plot->getCatId(), 0);
    EXPECT_EQ(plot->getPhase(), 0);
    // Empty soil from the last save on: ten seconds of evaporation.
    EXPECT_EQ(plot->getWater(), 3990);
    runFrames(1);
    EXPECT_EQ(user()->getSeedIdForField(1), 0);
    EXPECT_EQ(user()->getCatIdForField(1), 0);
    EXPECT_EQ(user()->getCatPhaseForField(1), 0);
    EXPECT_EQ(user()->getHasFriend(1), -1);
    EXPECT_TRUE(plot->plant(SEED_SLOW));
}

// A cat stored without a growth phase (damaged data) neither stops the game on a dry plot nor
// stays: the plot is soil again.
TEST_F(FieldGrowthTest, ACatStoredWithoutAPhaseGivesThePlotBack) {
    for (int phase : {0, 4, -1}) {
        storePlot(1, SEED_SLOW, CAT_NORMAL, phase, 50, 0, 10);
        FieldLayer* layer = openPlotLayer();
        FieldSprite* plot = layer->getFieldByIndex(1);
        EXPECT_EQ(plot->getCatId(), 0) << phase;
        EXPECT_EQ(plot->getPhase(), 0) << phase;
        runFrames(1);
        EXPECT_EQ(user()->getCatIdForField(1), 0) << phase;
        EXPECT_TRUE(plot->plant(SEED_SLOW)) << phase;
        closePlotLayer(layer);
    }
}

TEST_F(FieldGrowthTest, EmptySoilLosesTheTickTime) {
    FieldSprite* plot = loosePlot(1);
    storePlot(1, 0, 0, 0, 0, 100, 0);
    plot->loadData();
    plot->onStep(1.02f);
    EXPECT_EQ(plot->getWater(), 98);

    storePlot(1, 0, 0, 0, 0, 100, 60);
    plot->loadData();
    EXPECT_EQ(plot->getWater(), 40);

    storePlot(1, 0, 0, 0, 0, 100, 3600);
    plot->loadData();
    EXPECT_EQ(plot->getWater(), 0);
}

TEST_F(FieldGrowthTest, SavingKeepsWaterAndGrowthForTheNextCatchUp) {
    storePlot(1, SEED_SLOW, 0, 0, 0, 1000, 0);
    FieldLayer* layer = openPlotLayer();
    runSeconds(10);
    closePlotLayer(layer);
    EXPECT_EQ(user()->getGrowthSecondsForField(1), 10);
    EXPECT_EQ(user()->getWaterForField(1), 980);
    EXPECT_EQ(user()->getUpdateTimeForField(1), now());
}

// --- the cat draw ------------------------------------------------------------------------

class CatDrawTest : public FieldTestFixture {
protected:
    std::map<int, int> drawMany(int seedId, int times) {
        FieldSprite* plot = loosePlot(1);
        plot->plant(seedId);
        const engine::ValueMap seed = kz::GameData::getInstance()->getItemData(seedId);
        std::map<int, int> counts;
        for (int i = 0; i < times; ++i)
            ++counts[plot->getRandomCat(seed)];
        return counts;
    }
};

TEST_F(CatDrawTest, SpecialRareAndNormalShareTheHundred) {
    // Special on 1..3, rare on 4..10, normal on the rest.
    std::map<int, int> counts = drawMany(SEED_SUMMER, 20000);
    EXPECT_NEAR(counts[CAT_SPECIAL] / 20000.0, 0.03, 0.005);
    EXPECT_NEAR(counts[CAT_RARE] / 20000.0, 0.07, 0.006);
    EXPECT_NEAR(counts[CAT_NORMAL] / 20000.0, 0.90, 0.008);
}

TEST_F(CatDrawTest, AMissingSpecialCatLeavesOnlyTheRareShare) {
    std::map<int, int> counts = drawMany(SEED_NO_SPECIAL, 20000);
    EXPECT_EQ(counts.count(0), 0u);
    EXPECT_NEAR(counts[CAT_RARE] / 20000.0, 0.07, 0.006);
    EXPECT_NEAR(counts[CAT_NORMAL] / 20000.0, 0.93, 0.006);
}

TEST_F(CatDrawTest, ASeedWithoutCatsGrowsAnyOneStarCat) {
    std::map<int, int> counts = drawMany(SEED_ANY_ONE_STAR, 400);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[CAT_NORMAL], 150);
    EXPECT_GT(counts[CAT_OTHER_ONE_STAR], 150);
}

TEST_F(CatDrawTest, SeedTwentyOneGivesItsSpecialInItsSeason) {
    struct Case {
        int languageCode;
        int month;  // 1..12, the middle of the month
        bool dateKnown;
        bool alwaysSpecial;
    };
    const Case cases[] = {
        {4, 7, true, true},   // July, English
        {1, 7, true, true},   // July, Japanese
        {3, 7, true, false},  // Chinese waits for August
        {3, 8, true, true},  {2, 8, true, true},
        {4, 8, true, false}, {4, 7, false, false},  // no server date: the ordinary draw
    };
    for (const Case& c : cases) {
        std::tm middle{};
        middle.tm_year = 2026 - 1900;
        middle.tm_mon = c.month - 1;
        middle.tm_mday = 15;
        middle.tm_hour = 12;
        engine::Clock::getInstance().setVirtualSeconds(kz::GameData::my_timegm(&middle));
        user()->setLanguageCode(c.languageCode);
        kz::GameData::getInstance()->setDateString(c.dateKnown ? "20260715" : "");
        std::map<int, int> counts = drawMany(SEED_SUMMER, 300);
        if (c.alwaysSpecial) {
            EXPECT_EQ(counts[CAT_SPECIAL], 300) << c.languageCode << " " << c.month;
        } else {
            EXPECT_LT(counts[CAT_SPECIAL], 30) << c.languageCode << " " << c.month;
        }
    }
}

TEST_F(CatDrawTest, AnEventFriendIsChosenOnlyInsideTheEvent) {
    kz::GameData* data = kz::GameData::getInstance();
    data->setEventFriendId(FRIEND_EVENT);
    data->setEventFriendAppearancePercentage(100);
    data->setEventBeginTime(now() - 10);
    data->setEventEndTime(now() + 10000);

    // Outside the event (no server date), cat 101 draws its own friend.
    storePlot(1, SEED_SLOW, 0, 0, 599, 100, 0);
    FieldSprite* plot = loosePlot(1);
    plot->loadData();
    plot->onStep(1.0f);
    ASSERT_EQ(plot->getCatId(), CAT_NORMAL);
    EXPECT_EQ(user()->getExtraFriend(1), 0);
    EXPECT_EQ(user()->getHasFriend(1), 0);

    // Inside it the event friend comes, although its own record never would.
    data->setDateString("20260101");
    storePlot(2, SEED_NO_SPECIAL, 0, 0, 59, 100, 0);
    FieldSprite* other = loosePlot(2);
    other->loadData();
    other->onStep(1.0f);
    ASSERT_GT(other->getCatId(), 0);
    EXPECT_EQ(user()->getExtraFriend(2), FRIEND_EVENT);
    EXPECT_EQ(user()->getHasFriend(2), 0);
    EXPECT_EQ(user()->getFriendComingSeconds(2), 300);
    const int leaving = user()->getFriendLeavingSeconds(2);
    EXPECT_GE(leaving, 7200);
    EXPECT_LE(leaving, 18000);
}

TEST_F(CatDrawTest, AFriendThatNeverAppearsIsRuledOutAtSprouting) {
    // Seed 6's rare cat 102 brings friend 202, whose chance is 0.
    for (uint32_t s = 1; s < 60; ++s) {
        engine::Random::seed(s);
        storePlot(1, SEED_NO_SPECIAL, 0, 0, 59, 100, 0);
        user()->setHasFriend(1, 0);
        FieldSprite* plot = loosePlot(1);
        plot->loadData();
        plot->onStep(1.0f);
        if (plot->getCatId() == CAT_RARE) {
            EXPECT_EQ(user()->getHasFriend(1), -1);
            return;
        }
    }
    FAIL() << "no seed drew the rare cat";
}

}  // namespace
