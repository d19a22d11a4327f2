#include <gtest/gtest.h>

#include "SettingsKillSoak.h"
#include "SettingsStoreFixture.h"

namespace {

// Kills a writer at random moments; after every kill the file must be sound, hold every set
// and group that was reported as done, and hold the group under way whole or not at all. The
// long run of the same soak is scripts/soak.
TEST_F(SettingsStoreTest, EverySetThatReturnedSurvivesAKillAndNoGroupLandsHalfWay) {
    store->close();
    const settings_soak::Figures figures = settings_soak::run(path, 40, 20240611);
    EXPECT_EQ(figures.firstFault, "");
    EXPECT_EQ(figures.rounds, 40);
    EXPECT_EQ(figures.lost, 0u);
    EXPECT_EQ(figures.halfGroups, 0);
    EXPECT_EQ(figures.damagedOpens, 0);
    EXPECT_EQ(figures.unsoundFiles, 0);
    // The kills must have landed while the writer was busy, not only during its start-up.
    EXPECT_GE(figures.roundsWithProgress, 10);
}

}  // namespace
