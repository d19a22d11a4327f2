/*
 * Checks a garden friend's meal from the first bite to the closing of its screen. A plot is stored
 * with a friend on it, the FriendEatingLayer plays the meal, a roll against the summed percentages
 * decides the outcome, and a success or failure layer shows it before the screen closes. Outcomes
 * are read from the user data, and the close callback collects its reports in _closes. Some tests
 * let the time run, while others call becomeFriend directly to skip the wait.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/Animation.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"

#include "PopupsTestFixture.h"
#include "main/BecomeFriendFailureLayer.h"
#include "main/BecomeFriendSuccessLayer.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"
#include "main/FriendEatingLayer.h"
#include "main/FriendSprite.h"

namespace {

class FriendEatingLayerTest : public PopupsTestFixture {
protected:
    void SetUp() override {
        PopupsTestFixture::SetUp();
        loadIntroAssets();
        _scene = runScene();
    }

    void TearDown() override {
        // Each release balances the retain in feed, and it comes before the base class takes the
        // rest down.
        for (FriendEatingLayer* eating : _fed)
            eating->release();
        PopupsTestFixture::TearDown();
    }

    // A plot in a running garden whose grown cat has its friend on it.
    FieldSprite* plotWithFriend(int catId, int extraFriend = 0) {
        // Everything is stored before the FieldLayer is created, so the layer finds the complete
        // state when it builds its plots. The leaving time of 7200 seconds is far longer than any
        // test runs.
        user()->setSeedIdForField(1, SEED_FIRST);
        user()->setCatIdForField(1, catId);
        user()->setCatPhaseForField(1, 3);
        user()->setWaterForField(1, 64800);
        user()->setUpdateTimeForField(1, now());
        user()->setGrowthFinishedTime(1, now() - 400);
        user()->setHasFriend(1, 1);
        user()->setFriendLeavingSeconds(1, 7200);
        // Zero means that no extra friend is set and the cat's usual one comes; the event test
        // passes another id.
        user()->setExtraFriend(1, extraFriend);
        FieldLayer* field = FieldLayer::create();
        _scene->addChild(field, 1);
        runFrames(1);
        FieldSprite* plot = field->getFieldByIndex(1);
        // This is an EXPECT because an ASSERT can only be used in a function that returns void.
        EXPECT_NE(plot->getFriendSprite(), nullptr);
        return plot;
    }

    FriendEatingLayer* feed(FieldSprite* plot, int foodId) {
        FriendEatingLayer* eating = FriendEatingLayer::create();
        // Kept alive past its removal, so that a test can look at it afterwards.
        eating->retain();
        _fed.push_back(eating);
        // The callback is in place before showFriend starts the meal, so no close can go
        // unrecorded.
        eating->setCloseCallback(
            [this](int friendId, bool became) { _closes.emplace_back(friendId, became); });
        _scene->addChild(eating, 6);
        eating->showFriend(plot, foodId);
        return eating;
    }

    // The length is taken from the loaded animation, so the assets must be in the cache. A loop of
    // 0.5 seconds played 4 times, for example, would give 2.2 seconds.
    static float mealSeconds() {
        engine::Animation* eat =
            engine::AnimationCache::getInstance()->getAnimation("ANIMETION_EAT");
        return eat->getDuration() * FriendEatingLayer::EAT_LOOPS + 0.2f;
    }

    engine::Scene* _scene = nullptr;
    std::vector<FriendEatingLayer*> _fed;
    std::vector<std::pair<int, bool>> _closes;
};

TEST_F(FriendEatingLayerTest, TheFriendEatsThenBecomesAFriendAndLeavesThePlot) {
    FieldSprite* plot = plotWithFriend(CAT_WITH_FRIEND);
    FriendEatingLayer* eating = feed(plot, FOOD_CERTAIN);
    EXPECT_TRUE(eating->isEating());
    EXPECT_TRUE(plot->isFriendEating());
    EXPECT_FALSE(plot->getFriendSprite()->isVisible());
    ASSERT_NE(eating->getChildByName("FriendSprite"), nullptr);
    ASSERT_NE(eating->getChildByName("MoguSprite"), nullptr);
    // The friend's position is relative to its plot, while the copy that eats belongs to another
    // layer, so the point is converted to world space before comparing.
    const engine::Vec2 meal = plot->convertToWorldSpace(plot->getFriendSprite()->getPosition());
    EXPECT_TRUE(eating->getChildByName("FriendSprite")->getPosition().equals(meal));
    EXPECT_TRUE(
        eating->getChildByName("MoguSprite")->getPosition().equals(meal + engine::Vec2(10, 70)));

    // The end of the meal is caught from both sides: 0.1 seconds before it the friend still eats,
    // and 0.05 seconds after it the result is there.
    runSeconds(mealSeconds() - 0.1f);
    EXPECT_TRUE(eating->isEating());
    EXPECT_EQ(firstChildOf<BecomeFriendFailureLayer>(eating), nullptr);
    runSeconds(0.15f);
    EXPECT_FALSE(eating->isEating());
    EXPECT_EQ(eating->getChildByName("MoguSprite"), nullptr);
    auto* success = firstChildOf<BecomeFriendSuccessLayer>(eating);
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->getFriendId(), FRIEND_CATCH_30);
    auto* picture = dynamic_cast<engine::Sprite*>(find(success, "FriendSprite"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("friend1_pop.png")));
    EXPECT_EQ(effectCount("friend_ok.mp3"), 1);
    EXPECT_EQ(user()->getFriendNumber(FRIEND_CATCH_30), 1);
    // The fed friend leaves its plot, for good.
    EXPECT_FALSE(plot->isFriendEating());
    // The value -1 marks a friend that has gone; the same value is expected after a failure and
    // after sending the friend away.
    EXPECT_EQ(user()->getHasFriend(1), -1);
    EXPECT_FALSE(eating->getChildByName("SkipButton")->isVisible());

    // 1.5 seconds of result, then 0.3 seconds of fading.
    runSeconds(1.7f);
    // About 0.05 seconds of the result had already passed, so 1.75 of the 1.8 seconds are over
    // here. The next run takes it to 1.95, past the end.
    EXPECT_TRUE(_closes.empty());
    runSeconds(0.2f);
    EXPECT_EQ(_closes, (std::vector<std::pair<int, bool>>{{FRIEND_CATCH_30, true}}));
    // The layer has left the scene, but the reference taken in feed keeps it alive to be asked.
    EXPECT_EQ(eating->getParent(), nullptr);
}

TEST_F(FriendEatingLayerTest, SkippingShowsTheResultAtOnceAndClosesSooner) {
    FieldSprite* plot = plotWithFriend(CAT_SHY_FRIEND);
    FriendEatingLayer* eating = feed(plot, FOOD_NOTHING);
    engine::Node* skip = eating->getChildByName("SkipButton");
    ASSERT_NE(skip, nullptr);
    // The button is hidden when the meal starts and must have appeared after a quarter of a
    // second, so a tap cannot skip at once.
    EXPECT_FALSE(skip->isVisible());
    runSeconds(0.25f);
    ASSERT_TRUE(skip->isVisible());

    tap(skip);
    EXPECT_TRUE(eating->isSkipped());
    EXPECT_FALSE(eating->isEating());
    ASSERT_NE(firstChildOf<BecomeFriendFailureLayer>(eating), nullptr);
    EXPECT_EQ(firstChildOf<BecomeFriendSuccessLayer>(eating), nullptr);
    EXPECT_EQ(effectCount("friend_no.mp3"), 1);
    // A failed roll adds no friendship, yet the friend leaves the plot just as it does after a
    // success.
    EXPECT_EQ(user()->getFriendNumber(FRIEND_CATCH_0), 0);
    EXPECT_EQ(user()->getHasFriend(1), -1);

    // A second press after the result decides nothing again.
    eating->onSkipClick(nullptr);
    EXPECT_EQ(effectCount("friend_no.mp3"), 1);
    runSeconds(0.7f);
    // After a skip the screen closes between 0.7 and 0.9 seconds, against 1.8 for a meal watched
    // to its end.
    EXPECT_TRUE(_closes.empty());
    runSeconds(0.2f);
    EXPECT_EQ(_closes, (std::vector<std::pair<int, bool>>{{FRIEND_CATCH_0, false}}));
    // The meal's own end never comes now.
    runSeconds(mealSeconds());
    // A second entry here would mean that the skipped meal had still reached its own end and
    // reported again.
    EXPECT_EQ(_closes.size(), 1u);
}

TEST_F(FriendEatingLayerTest, TheRollSucceedsUpToTheSumOfBothPercentages) {
    struct Case {
        int beFriend, catchPercentage, successes;
    };
    // Over all rolls from 1 to 100 the number of successes equals the sum, so 20 + 30 gives 50. A
    // sum of 120 still gives 100, and a sum of 0 gives none because the lowest roll is 1.
    const Case cases[] = {{20, 30, 50}, {60, 40, 100}, {70, 50, 100}, {0, 0, 0}, {0, 1, 1}};
    for (const Case& c : cases) {
        int successes = 0;
        for (int roll = 1; roll <= 100; ++roll)
            successes += FriendEatingLayer::isCaught(roll, c.beFriend, c.catchPercentage) ? 1 : 0;
        EXPECT_EQ(successes, c.successes) << c.beFriend << " + " << c.catchPercentage;
    }
}

TEST_F(FriendEatingLayerTest, AFoodOfTwentyAndAFriendOfThirtySucceedOnRollsUpToFifty) {
    FieldSprite* plot = plotWithFriend(CAT_WITH_FRIEND);
    int successes = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // The first seeding only foretells the roll. The same seed is set again after feed, right
        // before becomeFriend, so any random numbers drawn while the meal is set up cannot shift
        // the roll.
        engine::Random::seed(seed);
        const int roll = engine::Random::uniformInt(1, 100);
        FriendEatingLayer* eating = feed(plot, FOOD_TWENTY);
        const int before = user()->getFriendNumber(FRIEND_CATCH_30);
        engine::Random::seed(seed);
        eating->becomeFriend(1, CAT_WITH_FRIEND, FOOD_TWENTY);
        const bool became = user()->getFriendNumber(FRIEND_CATCH_30) == before + 1;
        EXPECT_EQ(became, roll <= 50) << "roll " << roll;
        EXPECT_EQ(firstChildOf<BecomeFriendSuccessLayer>(eating) != nullptr, became);
        successes += became ? 1 : 0;
        // The layer is taken off before its meal can end, so each pass decides exactly once,
        // through the direct call.
        eating->removeFromParent();
    }
    // Both outcomes must occur among the 40 seeds, or the comparison above would have tested only
    // one side of the limit.
    EXPECT_GT(successes, 0);
    EXPECT_LT(successes, 40);
}

TEST_F(FriendEatingLayerTest, AnEventFriendIsCaughtWithTheEventsPercentage) {
    FieldSprite* plot = plotWithFriend(CAT_SHY_FRIEND, FRIEND_EVENT);
    kz::GameData* data = kz::GameData::getInstance();
    // The event friend's own record says 100; the event's figure is the one that counts.
    data->setEventFriendCatchPercentage(0);
    // Twenty tries make it very unlikely that a wrong percentage passes by luck; with the friend's
    // own 100, the first try would already succeed.
    for (int i = 0; i < 20; ++i) {
        FriendEatingLayer* eating = feed(plot, FOOD_NOTHING);
        eating->becomeFriend(1, CAT_SHY_FRIEND, FOOD_NOTHING);
        eating->removeFromParent();
    }
    EXPECT_EQ(user()->getFriendNumber(FRIEND_EVENT), 0);
    data->setEventFriendCatchPercentage(100);
    FriendEatingLayer* eating = feed(plot, FOOD_NOTHING);
    eating->becomeFriend(1, CAT_SHY_FRIEND, FOOD_NOTHING);
    EXPECT_EQ(user()->getFriendNumber(FRIEND_EVENT), 1);
    // The event friend takes the place of the cat's usual friend, whose count stays at zero.
    EXPECT_EQ(user()->getFriendNumber(FRIEND_CATCH_0), 0);
    ASSERT_NE(firstChildOf<BecomeFriendSuccessLayer>(eating), nullptr);
    EXPECT_EQ(firstChildOf<BecomeFriendSuccessLayer>(eating)->getFriendId(), FRIEND_EVENT);
}

TEST_F(FriendEatingLayerTest, AFoodWithoutARecordEndsTheMealWithoutAResult) {
    FieldSprite* plot = plotWithFriend(CAT_WITH_FRIEND);
    // No food has the id 99. The meal still plays for its full length and the friend still leaves,
    // but there is no roll and no result layer.
    FriendEatingLayer* eating = feed(plot, 99);
    runSeconds(mealSeconds() + 0.1f);
    EXPECT_FALSE(eating->isEating());
    EXPECT_EQ(firstChildOf<BecomeFriendFailureLayer>(eating), nullptr);
    EXPECT_EQ(user()->getHasFriend(1), -1);
    runSeconds(0.5f);
    EXPECT_EQ(eating->getParent(), nullptr);
    // The screen removes itself without calling the close callback, so its owner hears nothing of
    // such a meal.
    EXPECT_TRUE(_closes.empty());
}

}  // namespace
