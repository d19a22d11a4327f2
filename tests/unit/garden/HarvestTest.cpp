/*
 * Checks what pulling grown cats out of their plots pays and how that pay reaches the header. The
 * garden tests store plot state through user(), open the garden on it, send touches at plot
 * centres, then compare the stored balance, the fish among the scene's children and the header's
 * figures. The balance is booked at once while the header catches up with the fish, so the header
 * is checked after some seconds of frames.
 */
#include <string>
#include <vector>

#include "engine/ui/Text.h"

#include "GardenTestFixture.h"
#include "main/FishSprite.h"
#include "main/HeaderLayer.h"

namespace {

// A missing label reads as an empty string, so the caller's comparison fails with a message; the
// node itself must exist.
std::string shownText(HeaderLayer* header, const char* node) {
    auto* label =
        header->getChildByName(node)->getChildByName<engine::ui::Text*>(HeaderLayer::VALUE_LABEL);
    return label ? label->getString() : "";
}

// The amount is what one fish carries, not their sum: a cat of 1000 sends 5 fish of 201, together
// 1005.
struct FishCase {
    int catId;
    int silver;
    int fishCount;
    int amount;
};

}  // namespace

class HarvestFishTest : public GardenTestFixture, public ::testing::WithParamInterface<FishCase> {};

// One touch on a grown cat pays its silver, resets the plot, and the fish bring the header
// exactly to the new balance.
TEST_P(HarvestFishTest, FishCarryTheSilverToTheHeader) {
    const FishCase& expected = GetParam();
    storeGrownCat(1, expected.catId);
    MainScene* garden = openGarden();
    ASSERT_NE(garden, nullptr);
    const int before = user()->getSilver();
    const engine::Vec2 plot = plotCentre(garden, 1);

    events()->touchBegan(0, plot);
    runFrames(1);

    // The finger is still down: the touch alone crops the cat, without waiting for the release,
    // and the fish are caught near the plot before they fly off.
    std::vector<FishSprite*> fish = childrenOf<FishSprite>(garden);
    ASSERT_EQ(static_cast<int>(fish.size()), expected.fishCount);
    for (FishSprite* one : fish) {
        EXPECT_FALSE(one->getIsGold());
        EXPECT_EQ(one->getAmount(), expected.amount);
        EXPECT_NEAR(one->getPositionX(), plot.x, 60);
        EXPECT_NEAR(one->getPositionY(), plot.y, 40);
    }
    // The whole reward is booked while the fish are still on their way; cat id 0 means the plot is
    // empty again.
    EXPECT_EQ(user()->getSilver(), before + expected.silver);
    EXPECT_EQ(user()->getGold(), 0);
    EXPECT_EQ(user()->getCatCropNumber(expected.catId), 1);
    EXPECT_EQ(user()->getCatIdForField(1), 0);

    events()->touchEnded(0, plot);
    runSeconds(4);
    EXPECT_TRUE(childrenOf<FishSprite>(garden).empty());
    HeaderLayer* header = garden->getHeaderLayer();
    EXPECT_EQ(header->getShownSilver(), before + expected.silver);
    EXPECT_EQ(shownText(header, HeaderLayer::SILVER_NODE),
              kz::GameData::convertNumToStr(before + expected.silver));
}

// The amounts fit silver / fishCount + 1 in whole numbers: 199 / 1 + 1 = 200, 1000 / 5 + 1 = 201.
// With the added 1 the fish together carry more than the reward, so the header can reach the
// balance and has to stop there.
INSTANTIATE_TEST_SUITE_P(SilverAmounts, HarvestFishTest,
                         ::testing::Values(FishCase{GardenTestFixture::CAT_199, 199, 1, 200},
                                           FishCase{GardenTestFixture::CAT_200, 200, 1, 201},
                                           FishCase{GardenTestFixture::CAT_1000, 1000, 5, 201},
                                           FishCase{GardenTestFixture::CAT_5000, 5000, 5, 1001}));

// The counts fit silver / 200 in whole numbers, held between 1 and 5: 399 gives 1, 400 gives 2,
// and 1200 would give 6 but stays at 5. Zero silver still gets one fish. For 1199 the amount is
// 239 + 1 = 240.
TEST(HarvestFishCount, BoundariesOfTheSilverBands) {
    EXPECT_EQ(MainScene::silverFishCount(0), 1);
    EXPECT_EQ(MainScene::silverFishCount(399), 1);
    EXPECT_EQ(MainScene::silverFishCount(400), 2);
    EXPECT_EQ(MainScene::silverFishCount(1199), 5);
    EXPECT_EQ(MainScene::silverFishCount(1200), 5);
    EXPECT_EQ(MainScene::silverFishAmount(1199), 240);
}

using HarvestTest = GardenTestFixture;

TEST_F(HarvestTest, RareCatAddsAGoldFishOfFive) {
    storeGrownCat(1, CAT_ALWAYS_GOLD);
    MainScene* garden = openGarden();
    tapAt(plotCentre(garden, 1));

    // The indexes below rely on the silver fish being added to the scene before the gold one. The
    // silver fish carries 50 + 1 = 51, the gold one exactly 5.
    std::vector<FishSprite*> fish = childrenOf<FishSprite>(garden);
    ASSERT_EQ(fish.size(), 2u);
    EXPECT_FALSE(fish[0]->getIsGold());
    EXPECT_EQ(fish[0]->getAmount(), 51);
    EXPECT_TRUE(fish[1]->getIsGold());
    EXPECT_EQ(fish[1]->getAmount(), 5);
    EXPECT_EQ(user()->getGold(), 5);

    runSeconds(4);
    EXPECT_EQ(garden->getHeaderLayer()->getShownGold(), 5);
    EXPECT_EQ(shownText(garden->getHeaderLayer(), HeaderLayer::GOLD_NODE), "5");
}

// A stroke that starts on a grown cat pulls out every grown cat it passes over, each paying
// its own reward; lifting the finger ends the cropping.
TEST_F(HarvestTest, OneStrokeCropsFourCats) {
    const int cats[] = {CAT_199, CAT_200, CAT_5000, CAT_1000};
    for (int plot = 1; plot <= 4; ++plot)
        storeGrownCat(plot, cats[plot - 1]);
    MainScene* garden = openGarden();
    FieldLayer* field = garden->getFieldLayer();
    const int before = user()->getSilver();

    events()->touchBegan(0, plotCentre(garden, 1));
    runFrames(1);
    EXPECT_EQ(field->getMode(), FIELD_MODE_CROP);
    for (int plot : {2, 4, 3}) {
        events()->touchMoved(0, plotCentre(garden, plot));
        runFrames(1);
        // Passing over a cropped plot again takes nothing more.
        events()->touchMoved(0, plotCentre(garden, plot) + engine::Vec2(4, 0));
        runFrames(1);
    }
    events()->touchEnded(0, plotCentre(garden, 3));
    runFrames(1);

    EXPECT_EQ(field->getMode(), FIELD_MODE_NORMAL);
    EXPECT_EQ(user()->getSilver(), before + 199 + 200 + 5000 + 1000);
    // One fish each for 199 and 200 silver, five each for 5000 and 1000, counted before the longer
    // wait lets them land.
    EXPECT_EQ(childrenOf<FishSprite>(garden).size(), 1u + 1u + 5u + 5u);
    for (int plot = 1; plot <= 4; ++plot) {
        EXPECT_EQ(user()->getCatCropNumber(cats[plot - 1]), 1);
        EXPECT_EQ(user()->getSeedIdForField(plot), 0);
        EXPECT_EQ(user()->getCatIdForField(plot), 0);
    }

    runSeconds(4);
    // One event per cropped cat, in the order of cropping, so the first names id 101, the CAT_199
    // of plot 1.
    std::vector<host::Call> sent = callsOf("sendEvent");
    ASSERT_EQ(sent.size(), 4u);
    for (const host::Call& call : sent) {
        EXPECT_EQ(call.args[0].text(), "Event2");
        EXPECT_EQ(call.args[2].text(), user()->getUserId());
    }
    EXPECT_EQ(sent[0].args[1].text(), "CROPPED_CAT_101");
    EXPECT_EQ(garden->getHeaderLayer()->getShownSilver(), user()->getSilver());
    for (int plot = 1; plot <= 4; ++plot)
        EXPECT_EQ(field->getFieldByIndex(plot)->getCatId(), 0);
}

TEST_F(HarvestTest, CatWithAFriendIsNotPulledOut) {
    storeGrownCat(1, CAT_199);
    // storeGrownCat writes -1 for no friend, so the friend has to be set after it.
    user()->setHasFriend(1, 1);
    user()->setFriendDryTime(1, 0);
    storeGrownCat(2, CAT_200);
    MainScene* garden = openGarden();
    FieldSprite* visited = garden->getFieldLayer()->getFieldByIndex(1);
    const int before = user()->getSilver();

    // A cropping stroke passes over it and takes only the cat it began on.
    strokeThrough({plotCentre(garden, 2), plotCentre(garden, 1)});
    EXPECT_EQ(user()->getSilver(), before + 200);
    EXPECT_EQ(visited->getCatId(), CAT_199);
    EXPECT_FALSE(visited->isCropping());
    EXPECT_EQ(user()->getCatIdForField(1), CAT_199);

    tapAt(plotCentre(garden, 1));

    EXPECT_EQ(user()->getSilver(), before + 200);
    EXPECT_EQ(visited->getCatId(), CAT_199);
    // This is the fish from plot 2, still flying; the tap on plot 1 adds none and opens the food
    // pop-up instead.
    EXPECT_EQ(childrenOf<FishSprite>(garden).size(), 1u);
    EXPECT_NE(garden->getChildByName(LAYER_NAME_FOOD_POP), nullptr);
    EXPECT_NE(visited->getChildByName("PlantMarker"), nullptr);
}

// However the stroke ends, lifted off every plot or taken away by the system, the garden is
// back in its normal mode: the next stroke from an empty plot pulls nothing out, and a tap
// on an empty plot opens the seed pop-up.
TEST_F(HarvestTest, ACroppingStrokeEndsWhereverItEnds) {
    for (bool cancelled : {false, true}) {
        for (bool thenStroke : {false, true}) {
            SCOPED_TRACE(std::string(cancelled ? "cancelled" : "lifted off the plots") +
                         (thenStroke ? ", then a stroke" : ", then a tap"));
            // The round before has emptied plot 1, so the cats are stored again before the garden
            // is reopened.
            storeGrownCat(1, CAT_199);
            storeGrownCat(3, CAT_1000);
            MainScene* garden = openGarden();
            FieldLayer* field = garden->getFieldLayer();
            const engine::Vec2 offThePlots(plotCentre(garden, 1).x, 900);
            // Guards the test's own premise: if a plot reached up to y 900, the stroke would not
            // end off the plots.
            ASSERT_EQ(field->getField(offThePlots), nullptr);

            events()->touchBegan(0, plotCentre(garden, 1));
            runFrames(1);
            events()->touchMoved(0, offThePlots);
            runFrames(1);
            if (cancelled)
                events()->touchCancelled(0, offThePlots);
            else
                events()->touchEnded(0, offThePlots);
            runSeconds(1);
            EXPECT_EQ(field->getMode(), FIELD_MODE_NORMAL);

            const int silver = user()->getSilver();
            if (thenStroke) {
                // Plot 4 has no cat, so a stroke from there must not crop; had the mode lingered,
                // the cat of plot 3 would be pulled out.
                strokeThrough({plotCentre(garden, 4), plotCentre(garden, 3)});
                EXPECT_EQ(field->getFieldByIndex(3)->getCatId(), CAT_1000);
                EXPECT_EQ(user()->getSilver(), silver);
            } else {
                tapAt(plotCentre(garden, 4));
                EXPECT_NE(garden->getChildByName(LAYER_NAME_SEED_POP), nullptr);
            }
        }
    }
}

// The shown figure climbs by each fish but never past the balance read last.
TEST_F(HarvestTest, HeaderCountUpStopsAtTheBalance) {
    user()->addSilver(900 - user()->getSilver());
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    HeaderLayer* header = HeaderLayer::load();
    ASSERT_NE(header, nullptr);
    scene->addChild(header);
    runFrames(1);
    EXPECT_EQ(header->getShownSilver(), 900);

    // reloadData takes in 1000 as the new limit but leaves the shown 900 alone. The climb by 201
    // would reach 1101, so it stops at 1000.
    user()->addSilver(100);
    header->reloadData();
    EXPECT_EQ(header->getShownSilver(), 900);
    EXPECT_EQ(shownText(header, HeaderLayer::SILVER_NODE), "900");
    header->climbSilver(201);
    EXPECT_EQ(header->getShownSilver(), 1000);
    EXPECT_EQ(shownText(header, HeaderLayer::SILVER_NODE), "1000");

    user()->addGold(7);
    header->reloadData();
    // 5 + 5 would be 10, so the second climb adds just 2 and ends at 7.
    header->climbGold(5);
    header->climbGold(5);
    EXPECT_EQ(header->getShownGold(), 7);
    EXPECT_EQ(shownText(header, HeaderLayer::GOLD_NODE), "7");
}
