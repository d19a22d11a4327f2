/*
 * Feeds cats in the house and checks what a meal changes on the sprite and in the stored user
 * data. A test writes the arrangement and each cat's record first, then opens the house that reads
 * them, so later store calls would miss the sprites. Meals start from a dragged bowl or from a
 * direct startEating call. Experience, level and feeding time are stored as the meal begins, while
 * the gauge and the birth pop-up follow as frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

#include "HouseTestFixture.h"
#include "house/KittyBirthLayer.h"
#include "zeb/Zebmanager.h"

namespace {

class HouseCatTest : public HouseTestFixture {
protected:
    // Runs frames until the cat's eating animation is over (10 loops of 0.4 s at most).
    static void finishEating(HouseCatSprite* cat) {
        // The frame limit stops a cat that never finishes from hanging the test; the assertion
        // below then reports it.
        for (int frame = 0; frame < 600 && cat->isEating(); ++frame)
            runFrames(1);
        ASSERT_FALSE(cat->isEating());
    }

    KittyBirthLayer* birthPopup() const {
        return _house->getChildByName<KittyBirthLayer*>(HouseLayer::BIRTH_LAYER_NAME);
    }
};

TEST_F(HouseCatTest, FullTimeOnEnteringFollowsTheStoredFeeding) {
    struct Case {
        long fedSecondsAgo;
        int count;
    };
    director()->runWithScene(engine::Scene::create());
    runFrames(1);
    // A feeding time in the future counts as just now.
    for (const Case& c : {Case{299, 1}, Case{300, 0}, Case{301, 0}, Case{-50, 300}}) {
        SCOPED_TRACE(c.fedSecondsAgo);
        // The count is 300 minus the seconds since feeding, held between 0 and 300: 299 leaves 1,
        // 301 gives 0, and -50 gives 300 rather than 350.
        storeCat(CAT_A, 1, 0, c.fedSecondsAgo);
        HouseCatSprite* cat = HouseCatSprite::createWithSpriteFrameName("chara1_c1.png");
        ASSERT_NE(cat, nullptr);
        cat->setCatId(CAT_A);
        director()->getRunningScene()->addChild(cat);
        // No frame has run since the cat was added, so no tick can have lowered the count.
        EXPECT_EQ(cat->getCount(), c.count);
        cat->removeFromParent();
    }
}

TEST_F(HouseCatTest, AFullCatOnlyReactsUntilItsTimeIsUp) {
    storeHouse({{3, CAT_A}, {7, CAT_B}});
    // One second of fullness is left for this cat, while the other one's ran out a second ago.
    storeCat(CAT_A, 1, 10, 299);
    storeCat(CAT_B, 1, 10, 301);
    ASSERT_NE(openHouse(), nullptr);
    HouseCatSprite* full = catAt(3);
    HouseCatSprite* hungry = catAt(7);

    const size_t gaugeParts = full->getChildrenCount();
    dragBowlTo(catCentre(3));
    EXPECT_FALSE(full->isEating());
    EXPECT_EQ(user()->getCatExp(CAT_A), 10);
    // A refused bowl must not renew the feeding time, or offering food would keep a cat full
    // forever.
    EXPECT_EQ(user()->getCatAteTime(CAT_A), now() - 299);
    // The burp and the sigh float up and go again.
    EXPECT_EQ(full->getChildrenCount(), gaugeParts + 2);
    // These two seconds also use up the one second of fullness left, which the last bowl below
    // relies on.
    runSeconds(2.0f);
    EXPECT_EQ(full->getChildrenCount(), gaugeParts);

    dragBowlTo(catCentre(7));
    EXPECT_TRUE(hungry->isEating());
    EXPECT_EQ(user()->getCatExp(CAT_B), 40);
    EXPECT_EQ(user()->getCatAteTime(CAT_B), now());
    EXPECT_EQ(hungry->getCount(), HouseCatSprite::FULL_SECONDS);

    // The room's ticks have taken the last second off; the next bowl is eaten.
    EXPECT_EQ(full->getCount(), 0);
    dragBowlTo(catCentre(3));
    EXPECT_TRUE(full->isEating());
    EXPECT_EQ(user()->getCatExp(CAT_A), 40);
}

TEST_F(HouseCatTest, ExperiencePerMealAndTheGaugeClimbingToIt) {
    struct Case {
        bool boost;
        int exp;
    };
    for (const Case& c : {Case{false, 30}, Case{true, 45}}) {
        SCOPED_TRACE(c.boost);
        // A reward time 60 seconds back turns the boost on and 0 leaves it off: 30 experience
        // becomes 45, half as much again.
        settings()->setIntegerForKey(Zebmanager::KEY_REWARD, c.boost ? int(now()) - 60 : 0);
        storeHouse({{6, CAT_A}});
        storeCat(CAT_A, 1, 0, 1000);
        ASSERT_NE(openHouse(), nullptr);
        HouseCatSprite* cat = catAt(6);
        const float fullWidth = cat->getGaugeBack()->getContentSize().width;

        dragBowlTo(catCentre(6));
        EXPECT_EQ(cat->getExp(), c.exp);
        EXPECT_EQ(user()->getCatExp(CAT_A), c.exp);
        EXPECT_EQ(cat->getGaugeStep(), 1);

        // After the fade the shown figure rises one step per tick, never jumping.
        int shown = cat->getShownExp();
        EXPECT_EQ(shown, 0);
        for (int frame = 0; frame < 60 * 6; ++frame) {
            runFrames(1);
            // A frame without a tick leaves the figure unchanged, so the rise is 0 or 1.
            EXPECT_LE(cat->getShownExp() - shown, 1);
            shown = cat->getShownExp();
        }
        EXPECT_EQ(shown, c.exp);
        // The fill is the share of the need reached: 30 of 90 is a third of the width, 45 of 90 a
        // half. Multiplying the float width first avoids an integer division that would give 0.
        EXPECT_NEAR(cat->getGaugeFill()->getContentSize().width, fullWidth * c.exp / NEED_EXP,
                    0.01);
        // The gauge fades away again once the cat has eaten.
        EXPECT_EQ(cat->getGaugeBack()->getOpacity(), 0);
    }
}

TEST_F(HouseCatTest, ReachingTheNeedCapsExperienceAndTheBirthFollowsTheMeal) {
    storeHouse({{7, CAT_A}});
    // 70 plus a meal of 30 would make 100, so the cap at 90 is really put to use.
    storeCat(CAT_A, 1, NEED_EXP - 20, 1000);
    ASSERT_NE(openHouse(), nullptr);
    HouseCatSprite* cat = catAt(7);

    // Time, experience and level of the meal land in one commit.
    const uint64_t commits = settings()->commitCount();
    // Called directly rather than through the bowl, so that no frame runs between the two commit
    // counts.
    cat->startEating();
    EXPECT_EQ(settings()->commitCount(), commits + 1);
    EXPECT_EQ(cat->getExp(), NEED_EXP);
    EXPECT_EQ(user()->getCatExp(CAT_A), NEED_EXP);
    // The level is stored before the pop-up shows, so the birth itself is only the display of a
    // change already made.
    EXPECT_EQ(user()->getCatLevel(CAT_A), 2);
    EXPECT_TRUE(cat->isLevelUpPending());
    EXPECT_EQ(birthPopup(), nullptr);

    // Still eating a little before the shortest meal (6 loops of 4 frames) is over.
    runSeconds(2.0f);
    EXPECT_TRUE(cat->isEating());
    EXPECT_EQ(birthPopup(), nullptr);

    finishEating(cat);
    KittyBirthLayer* birth = birthPopup();
    ASSERT_NE(birth, nullptr);
    EXPECT_EQ(birth->getCatId(), CAT_A);
    EXPECT_FALSE(cat->isLevelUpPending());
    // The room's cat is hidden while the pop-up is open.
    EXPECT_FALSE(cat->isVisible());
}

TEST_F(HouseCatTest, ALevelTwoCatEatsWithoutGaining) {
    storeHouse({{7, CAT_A}});
    // Already at level 2 with the full need, so the meal can add nothing, yet it still renews the
    // feeding time.
    storeCat(CAT_A, 2, NEED_EXP, 1000);
    ASSERT_NE(openHouse(), nullptr);
    HouseCatSprite* cat = catAt(7);

    dragBowlTo(catCentre(7));
    EXPECT_TRUE(cat->isEating());
    EXPECT_EQ(cat->getCount(), HouseCatSprite::FULL_SECONDS);
    EXPECT_EQ(user()->getCatAteTime(CAT_A), now());
    EXPECT_EQ(user()->getCatExp(CAT_A), NEED_EXP);
    EXPECT_EQ(user()->getCatLevel(CAT_A), 2);
    // Long enough for the gauge to fade in fully, and far shorter than a meal.
    runSeconds(0.3f);
    EXPECT_EQ(cat->getGaugeBack()->getOpacity(), 255);
    EXPECT_NEAR(cat->getGaugeFill()->getContentSize().width,
                cat->getGaugeBack()->getContentSize().width, 0.01);

    finishEating(cat);
    EXPECT_EQ(birthPopup(), nullptr);
    EXPECT_TRUE(cat->isVisible());
}

}  // namespace
