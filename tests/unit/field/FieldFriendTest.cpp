/*
 * Checks the friend that visits a grown cat: when it arrives, when the chance runs out, how
 * watering restarts the wait and how the friend leaves. Each test stores a grown cat, then loads
 * it through a whole layer or as a loose plot with loadData. The outcome is read from the plot's
 * sprite and from the stored state, where 0 means still waiting, 1 present and -1 no friend for
 * this cat any more.
 */
#include <gtest/gtest.h>

#include "engine/frames/Animation.h"

#include "FieldTestFixture.h"
#include "main/FriendSprite.h"

namespace {

// The friend is a sheet animation.
class FieldFriendTest : public FieldTestFixture {
protected:
    void SetUp() override {
        FieldTestFixture::SetUp();
        loadIntroAssets();
    }
};

TEST_F(FieldFriendTest, TheFriendArrivesJustAfterThreeHundredSeconds) {
    storeGrownCat(1, 64800, 0, 0);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* plot = layer->getFieldByIndex(1);
    runSeconds(300);
    // The limit is strict: at 300 seconds the state is still 0, and the friend comes within the
    // next second.
    EXPECT_EQ(plot->getFriendSprite(), nullptr);
    EXPECT_EQ(user()->getHasFriend(1), 0);
    runSeconds(1);
    ASSERT_NE(plot->getFriendSprite(), nullptr);
    EXPECT_EQ(plot->getFriendSprite()->getFriendId(), FRIEND_ALWAYS);
    EXPECT_EQ(user()->getHasFriend(1), 1);
    EXPECT_TRUE(user()->hasFriend(1));
    // It stands where the cat stands and plays its own cached animation.
    EXPECT_TRUE(plot->getFriendSprite()->getPosition().equals(plot->getCatPosition()));
    EXPECT_TRUE(engine::AnimationCache::getInstance()->hasAnimation("anim_friend_201"));
    runSeconds(1);
    EXPECT_EQ(plot->getFriendSprite()->getOpacity(), 255);
}

TEST_F(FieldFriendTest, TheWaitingLimitEndsTheChance) {
    struct Case {
        long finishedAgo;
        int stateAfter;
    };
    const Case cases[] = {
        {300, 0},     // not yet
        {301, 1},     // arrives
        {18300, 1},   // the last second that still counts
        {18301, -1},  // too late: no friend for this cat
        {-5, -1},     // a finished time in the future
    };
    // Each pass rewrites the stored cat and takes a plot from loosePlot, whose loadData settles
    // the time away at once. The window runs from 301 to 18300 seconds, 18000 in all.
    for (const Case& c : cases) {
        storeGrownCat(1, 64800, c.finishedAgo, 0);
        FieldSprite* plot = loosePlot(1);
        plot->loadData();
        EXPECT_EQ(user()->getHasFriend(1), c.stateAfter) << c.finishedAgo;
        EXPECT_EQ(plot->getFriendSprite() != nullptr, c.stateAfter == 1) << c.finishedAgo;
    }
}

TEST_F(FieldFriendTest, WateringADryPlotRestartsTheWait) {
    struct Case {
        int water;
        long finishedAfter;  // seconds before now
    };
    const Case cases[] = {
        {0, 0},     // dry: the 300 seconds count again from the watering
        {10, 200},  // still wet: nothing changes
    };
    for (const Case& c : cases) {
        storeGrownCat(1, c.water, 200, 0);
        // The dry case began 50 seconds ago. Watering moves the finished time from 200 seconds ago
        // to now, not merely forward by those 50, so the earlier wait is lost.
        user()->setFriendDryTime(1, c.water == 0 ? now() - 50 : 0);
        FieldSprite* plot = loosePlot(1);
        plot->loadData();
        plot->onWaterDropped(FieldSprite::WATER_PER_DROP);
        EXPECT_EQ(user()->getGrowthFinishedTime(1), now() - c.finishedAfter) << c.water;
        EXPECT_EQ(user()->getFriendDryTime(1), 0) << c.water;
        EXPECT_EQ(plot->getWater(), c.water + 3000);
    }
}

TEST_F(FieldFriendTest, ADryFriendLeavesAfterItsLeavingSecondsEvenWhileTheGardenIsClosed) {
    storeGrownCat(1, 0, 400, 1);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* plot = layer->getFieldByIndex(1);
    ASSERT_NE(plot->getFriendSprite(), nullptr);
    const long firstSeenDry = user()->getFriendDryTime(1);
    EXPECT_EQ(firstSeenDry, now());
    closePlotLayer(layer);

    // The dry moment is stored, so reopening does not restart the count: after exactly 7200
    // seconds the friend is still there, after 7201 it is gone. The plot is fetched again from
    // each newly opened layer.
    engine::Clock::getInstance().advance(7200);
    layer = openPlotLayer();
    plot = layer->getFieldByIndex(1);
    EXPECT_NE(plot->getFriendSprite(), nullptr);
    EXPECT_EQ(user()->getFriendDryTime(1), firstSeenDry);
    closePlotLayer(layer);

    engine::Clock::getInstance().advance(1);
    layer = openPlotLayer();
    plot = layer->getFieldByIndex(1);
    EXPECT_EQ(plot->getFriendSprite(), nullptr);
    EXPECT_EQ(user()->getHasFriend(1), -1);
}

TEST_F(FieldFriendTest, AFedFriendComesBackOnlyToLeave) {
    storeGrownCat(1, 64800, 0, 1);
    FieldLayer* layer = openPlotLayer();
    FieldSprite* plot = layer->getFieldByIndex(1);
    FriendSprite* guest = plot->getFriendSprite();
    ASSERT_NE(guest, nullptr);

    plot->onFoodGot(13);
    EXPECT_TRUE(plot->isFriendEating());
    EXPECT_FALSE(guest->isVisible());
    // While it eats elsewhere the plot leaves it alone.
    runSeconds(3);
    EXPECT_EQ(plot->getFriendSprite(), guest);

    plot->onFoodAte(13);
    EXPECT_FALSE(plot->isFriendEating());
    EXPECT_TRUE(guest->isVisible());
    // The stored state turns to -1 as soon as the food is eaten, while the sprite is still shown.
    // It goes within the next second, so guest must not be used after that.
    EXPECT_EQ(user()->getHasFriend(1), -1);
    runSeconds(1);
    EXPECT_EQ(plot->getFriendSprite(), nullptr);
}

}  // namespace
