/*
 * Follows the pop-up that shows a kitten's birth, from the meal that triggers it to the tap that
 * closes it. A level 1 cat is stored one meal short of its need, so startEating makes the birth
 * due and the end of the meal opens the pop-up. The pop-up runs on time, with the lines first,
 * then the kitten, then taps. Only one is open at a time, and closing it both shows the cat again
 * and opens a birth that is waiting.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"

#include "HouseTestFixture.h"
#include "house/KittyBirthLayer.h"
#include "kz/Localization.h"

namespace {

class KittyBirthTest : public HouseTestFixture {
protected:
    KittyBirthLayer* birthPopup() const {
        return _house->getChildByName<KittyBirthLayer*>(HouseLayer::BIRTH_LAYER_NAME);
    }

    // Runs frames until a birth pop-up is open (bounded by the longest meal).
    KittyBirthLayer* waitForBirth() const {
        // Returns null if no pop-up came within the limit, so callers assert on the result.
        for (int frame = 0; frame < 600 && !birthPopup(); ++frame)
            runFrames(1);
        return birthPopup();
    }

    static uint8_t lineOpacity(KittyBirthLayer* birth, const char* name) {
        // Reads the opacity of the line itself, not that of the node holding the lines.
        return birth->getChildByName(KittyBirthLayer::TEXT_NODE)
            ->getChildByName(name)
            ->getOpacity();
    }

    // A tap in the middle of the screen, where the pop-up's panel takes it.
    static void tapScreen() { tapAt(engine::Vec2(320, 300)); }
};

TEST_F(KittyBirthTest, TheLinesComeTwoSecondsApartAndTapsWaitForTheKitten) {
    storeHouse({{7, CAT_A}});
    // 60 stored plus 30 for the meal reaches the need of 90 exactly.
    storeCat(CAT_A, 1, NEED_EXP - 30, 1000);
    ASSERT_NE(openHouse(), nullptr);
    const engine::Vec2 mothersFoot =
        room()->convertToWorldSpace(room()->getSpotNode(7)->getPosition());
    catAt(7)->startEating();
    KittyBirthLayer* birth = waitForBirth();
    ASSERT_NE(birth, nullptr);
    EXPECT_FALSE(catAt(7)->isVisible());
    auto* mother = birth->getChildByName(KittyBirthLayer::PANEL)
                       ->getChildByName<HouseCatSprite*>(KittyBirthLayer::CAT_NAME);
    ASSERT_NE(mother, nullptr);
    // The pop-up draws its own mother cat on the very place of the hidden one, so she seems not to
    // move.
    EXPECT_EQ(mother->getPosition(), mothersFoot);

    runSeconds(1.0f);
    EXPECT_GT(lineOpacity(birth, "Text1"), 0);
    EXPECT_EQ(lineOpacity(birth, "Text2"), 0);
    tapScreen();  // during the lines: nothing
    EXPECT_EQ(birthPopup(), birth);
    runSeconds(2.0f);
    EXPECT_GT(lineOpacity(birth, "Text2"), 0);
    EXPECT_EQ(lineOpacity(birth, "Text3"), 0);
    auto* line2 = birth->getChildByName(KittyBirthLayer::TEXT_NODE)
                      ->getChildByName<engine::ui::Text*>("Text2");
    EXPECT_EQ(line2->getString(), Localization::getText(26));

    // The kitten comes two seconds after the third line; the tap waits another 0.6 s.
    runSeconds(3.1f);
    engine::Node* kittyNode = birth->getChildByName(KittyBirthLayer::KITTY_NODE);
    EXPECT_TRUE(kittyNode->isVisible());
    EXPECT_FALSE(birth->getChildByName(KittyBirthLayer::TEXT_NODE)->isVisible());
    EXPECT_FALSE(birth->isClosable());
    tapScreen();
    EXPECT_EQ(birthPopup(), birth);
    runSeconds(0.6f);
    EXPECT_TRUE(birth->isClosable());

    tapScreen();
    EXPECT_EQ(birthPopup(), nullptr);
    EXPECT_TRUE(catAt(7)->isVisible());
    // The room's cat gets its kitten by the time the pop-up has closed.
    EXPECT_NE(catAt(7)->getKitty(), nullptr);
}

TEST_F(KittyBirthTest, ABirthThatHasToWaitOpensAsSoonAsTheFirstCloses) {
    storeHouse({{4, CAT_A}, {9, CAT_B}});
    storeCat(CAT_A, 1, NEED_EXP - 30, 1000);
    storeCat(CAT_B, 1, NEED_EXP - 30, 1000);
    ASSERT_NE(openHouse(), nullptr);
    catAt(4)->startEating();
    catAt(9)->startEating();
    KittyBirthLayer* first = waitForBirth();
    ASSERT_NE(first, nullptr);
    const int firstCat = first->getCatId();
    // Meals differ in length, so either cat may finish first; the waiting spot is worked out from
    // the pop-up.
    const int secondSpot = firstCat == CAT_A ? 9 : 4;

    // The other cat finishes its meal while the first pop-up is open: its birth waits.
    for (int frame = 0; frame < 600 && catAt(secondSpot)->isEating(); ++frame)
        runFrames(1);
    EXPECT_TRUE(catAt(secondSpot)->isLevelUpPending());
    EXPECT_EQ(birthPopup(), first);

    // Seven seconds cover the 6.6 or so after which a tap can close the pop-up.
    runSeconds(7.0f);
    tapScreen();
    // No wait here: the tap that closes the first pop-up must also bring up the second.
    KittyBirthLayer* second = birthPopup();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getCatId(), catAt(secondSpot)->getCatId());
    EXPECT_FALSE(catAt(secondSpot)->isLevelUpPending());
    EXPECT_NE(room()->findCat(firstCat)->getKitty(), nullptr);

    runSeconds(7.0f);
    tapScreen();
    EXPECT_EQ(birthPopup(), nullptr);
    EXPECT_NE(catAt(secondSpot)->getKitty(), nullptr);
    EXPECT_TRUE(catAt(4)->isVisible());
    EXPECT_TRUE(catAt(9)->isVisible());
}

TEST_F(KittyBirthTest, AStoredLevelTwoShowsTheKittenAtOnceAndNeverAPopup) {
    storeHouse({{7, CAT_A}});
    storeCat(CAT_A, 2, NEED_EXP, 1000);
    ASSERT_NE(openHouse(), nullptr);
    ASSERT_NE(catAt(7)->getKitty(), nullptr);
    EXPECT_TRUE(catAt(7)->getKitty()->isVisible());

    catAt(7)->startEating();
    // Longer than the longest meal of 4 seconds, so a pop-up after eating would have shown.
    runSeconds(6.0f);
    EXPECT_FALSE(catAt(7)->isEating());
    EXPECT_EQ(birthPopup(), nullptr);
}

}  // namespace
