#include <cstdint>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/settings/SettingsStore.h"

#include "GardenTestFixture.h"

namespace {

// The writes of one user action reach the settings file as one transaction.
using GardenCommitsTest = GardenTestFixture;

uint64_t commits() {
    return engine::SettingsStore::getInstance()->commitCount();
}

TEST_F(GardenCommitsTest, EightPlotsGoingAwayAndCatchingUpCommitOnceEachWay) {
    for (int plot = 1; plot <= 4; ++plot)
        storeSeed(plot, SEED_QUICK, 0, FieldSprite::WATER_MAX);
    for (int plot = 5; plot <= 8; ++plot) {
        storeGrownCat(plot, CAT_199);
        user()->setHasFriend(plot, 0);
    }
    MainScene* garden = openGarden();
    runSeconds(2);

    uint64_t before = commits();
    events()->dispatchCustomEvent(engine::lifecycle::EVENT_COME_TO_BACKGROUND);
    EXPECT_EQ(commits() - before, 1u);

    // Seeds sprout and grow, friends arrive: every plot writes on the way back.
    engine::Clock::getInstance().advance(2 * 3600);
    before = commits();
    events()->dispatchCustomEvent(engine::lifecycle::EVENT_COME_TO_FOREGROUND);
    EXPECT_EQ(commits() - before, 1u);
    for (int plot = 1; plot <= 4; ++plot)
        EXPECT_EQ(user()->getCatPhaseForField(plot), 3) << "plot " << plot;
    for (int plot = 5; plot <= 8; ++plot)
        EXPECT_EQ(user()->getHasFriend(plot), 1) << "plot " << plot;
    EXPECT_EQ(garden->getFieldLayer()->getFieldByIndex(1)->getPhase(), 3);
}

// The reward is paid at once and the plot is reset at the next turn; both land together.
TEST_F(GardenCommitsTest, ACropCommitsItsRewardAndThePlotsResetTogether) {
    storeGrownCat(1, CAT_1000);
    MainScene* garden = openGarden();
    FieldSprite* plot = garden->getFieldLayer()->getFieldByIndex(1);
    const int silver = user()->getSilver();

    const uint64_t before = commits();
    events()->touchBegan(0, plotCentre(garden, 1));
    EXPECT_EQ(user()->getSilver(), silver + 1000);
    EXPECT_EQ(user()->getSeedIdForField(1), SEED_QUICK);
    EXPECT_EQ(commits(), before);
    runFrames(1);
    EXPECT_EQ(commits() - before, 1u);
    EXPECT_EQ(user()->getSeedIdForField(1), 0);
    EXPECT_EQ(user()->getCatCropNumber(CAT_1000), 1);
    events()->touchEnded(0, plotCentre(garden, 1));
    runSeconds(2);
    EXPECT_EQ(plot->getCatId(), 0);
}

}  // namespace
