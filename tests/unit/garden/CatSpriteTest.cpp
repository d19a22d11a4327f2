/*
 * Plays cat animations in a running scene and checks which sheet frame, animation state or count
 * of running actions results. Each test puts a cat of one pattern on stage through the class
 * below, then either inspects the animation it loads or starts it and steps the engine frame by
 * frame, sampling after each step. The frame on show is found by asking the shared frame cache for
 * names, so a test must pass the file name its cat was created with. Random patterns are checked
 * by ranges and by variety over a long run, not by an exact sequence.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/frames/Animation.h"
#include "engine/frames/SpriteFrameCache.h"

#include "GardenTestFixture.h"
#include "main/CatSprite.h"

namespace {

// The sheet frame the cat shows, among its phase and reverse frames; empty for none.
std::string shownFrame(CatSprite* cat, const std::string& filename) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* letter : {"a", "b", "c", "d"}) {
        for (int number = 1; number <= 15; ++number) {
            // Builds names such as "chara3_a1.png", up to "chara3_d15.png".
            const std::string name = filename + "_" + letter + std::to_string(number) + ".png";
            engine::SpriteFrame* frame = frames->getSpriteFrameByName(name);
            // Sheets need not hold each of the sixty names tried, so a name absent from the cache
            // is skipped before the cat is asked.
            if (frame && cat->isFrameDisplayed(frame))
                return name;
        }
    }
    return "";
}

}  // namespace

class CatSpriteTest : public GardenTestFixture {
protected:
    // A cat standing in a running scene, showing its first picture of the phase.
    CatSprite* standingCat(int catId, const std::string& filename, int phase) {
        // The scene is made once per test; a second cat joins the first one in it.
        if (!director()->getRunningScene()) {
            director()->runWithScene(engine::Scene::create());
            runFrames(1);
        }
        const char letters[] = {'a', 'b', 'c'};
        // The phase picks the letter, so it must be 1 to 3: "chara3" in phase 3 starts on
        // "chara3_c1.png".
        CatSprite* cat =
            CatSprite::createWithSpriteFrameName(filename + "_" + letters[phase - 1] + "1.png");
        cat->setCatId(catId);
        cat->setPhase(phase);
        director()->getRunningScene()->addChild(cat);
        return cat;
    }

    // The frame shown at every frame for that long, with repeats folded.
    std::vector<std::string> watch(CatSprite* cat, const std::string& filename, float seconds) {
        std::vector<std::string> shown;
        // Counts sixty frames to the second, so 26 seconds are 1560 samples, the first taken one
        // frame after the call.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            runFrames(1);
            std::string name = shownFrame(cat, filename);
            // Folding drops only neighbours: a1, a1, a2, a2, a1 becomes a1, a2, a1, so the length
            // tells how often the picture changed.
            if (shown.empty() || shown.back() != name)
                shown.push_back(name);
        }
        return shown;
    }
};

TEST_F(CatSpriteTest, PhaseAnimationsAreBuiltOnceAndNamedByCatAndPhase) {
    CatSprite* cat = standingCat(CAT_PATTERN_0, "chara1", 2);
    engine::Animation* first = cat->loadAnimation();
    ASSERT_NE(first, nullptr);
    // The same pointer, not just an equal animation, shows that the second call was served from
    // the cache.
    EXPECT_EQ(cat->loadAnimation(), first);
    EXPECT_TRUE(engine::AnimationCache::getInstance()->hasAnimation("anim1_2"));
    // Pattern 0 rests on its first picture: b1..b4, then b1 again.
    EXPECT_EQ(first->getFrameCount(), 5u);
    EXPECT_FLOAT_EQ(first->getDelayPerUnit(), 0.1f);

    EXPECT_EQ(cat->loadReverseAnimation(), nullptr);  // pattern 0 has none
    // Frames 2 to 3 are two pictures, yet three are expected below. The range is part of the cache
    // name, which keeps it apart from the full "anim1_2".
    engine::Animation* range = cat->loadAnimation(2, 3, true);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->getFrameCount(), 3u);
    EXPECT_TRUE(engine::AnimationCache::getInstance()->hasAnimation("anim1_2_begin2_end3"));
}

TEST_F(CatSpriteTest, SlowCatAlwaysTakesTwelveHundredthsPerFrame) {
    for (int phase = 1; phase <= 3; ++phase) {
        CatSprite* cat = standingCat(CAT_SLOW, "chara46", phase);
        engine::Animation* animation = cat->loadAnimation();
        ASSERT_NE(animation, nullptr);
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.12f);
    }
}

TEST_F(CatSpriteTest, PatternFiveKeepsTheSlowRateItDrewFirst) {
    CatSprite* cat = standingCat(CAT_PATTERN_5, "chara11", 3);
    engine::Animation* animation = cat->loadAnimation();
    ASSERT_NE(animation, nullptr);
    const float delay = animation->getDelayPerUnit();
    // The delay is drawn at random between 2 and 3 seconds, so only its range can be checked.
    EXPECT_GE(delay, 2.0f);
    EXPECT_LE(delay, 3.0f);
    // Two separate draws would hardly ever agree; an equal delay means the second cat got the
    // animation already built for this id and phase.
    CatSprite* other = standingCat(CAT_PATTERN_5, "chara11", 3);
    EXPECT_FLOAT_EQ(other->loadAnimation()->getDelayPerUnit(), delay);
}

TEST_F(CatSpriteTest, CatWithoutRecordOrIdStaysStill) {
    // Id 0 stands for no cat and 999 has no record; starting either must leave the sprite without
    // an action instead of failing.
    CatSprite* none = standingCat(0, "chara1", 1);
    none->startAnimation();
    EXPECT_EQ(none->getNumberOfRunningActions(), 0u);
    CatSprite* unknown = standingCat(999, "chara1", 1);
    unknown->startAnimation();
    EXPECT_EQ(unknown->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(unknown->loadAnimation(), nullptr);
}

TEST_F(CatSpriteTest, PatternOneLoopsWithoutPause) {
    CatSprite* cat = standingCat(CAT_PATTERN_1, "chara5", 1);
    cat->startAnimation();
    std::vector<std::string> shown = watch(cat, "chara5", 1.0f);
    // Two frames of 0.1 s each, back to back: about ten changes a second.
    EXPECT_GE(shown.size(), 9u);
    // The first sample comes a sixtieth of a second after the start, well within the first
    // picture's 0.1 s.
    EXPECT_EQ(shown[0], "chara5_a1.png");
}

// Forward half and reverse half take turns; the reverse frames show only while the reverse
// half is due.
TEST_F(CatSpriteTest, PatternTwoAlternatesItsHalves) {
    CatSprite* cat = standingCat(CAT_PATTERN_2, "chara3", 3);
    cat->startAnimation();
    int reverseRuns = 0;
    int forwardRuns = 0;
    bool wasReversed = cat->isReversed();
    for (int frame = 0; frame < 150 * 60; ++frame) {
        runFrames(1);
        const std::string name = shownFrame(cat, "chara3");
        // Checked one way only: a "_d" picture demands the reverse half, while the reverse half
        // may also show other pictures.
        if (name.find("_d") != std::string::npos) {
            ASSERT_TRUE(cat->isReversed()) << "reverse frame " << name << " in the forward half";
        }
        // A half is counted when it ends: turning reversed closes a forward run, turning back
        // closes a reverse one. The half still playing at the end is not counted.
        if (cat->isReversed() != wasReversed) {
            (cat->isReversed() ? forwardRuns : reverseRuns) += 1;
            wasReversed = cat->isReversed();
        }
    }
    EXPECT_GE(forwardRuns, 3);
    EXPECT_GE(reverseRuns, 3);
    EXPECT_LE(forwardRuns - reverseRuns, 1);
}

TEST_F(CatSpriteTest, PatternTwoBelowPhaseThreePlaysOnceThenRests) {
    CatSprite* cat = standingCat(CAT_PATTERN_2, "chara3", 1);
    cat->startAnimation();
    std::vector<std::string> shown = watch(cat, "chara3", 26);
    // The exact list proves that nothing else was shown in 26 seconds; a loop would have brought
    // a1 back as a third entry.
    EXPECT_EQ(shown, (std::vector<std::string>{"chara3_a1.png", "chara3_a2.png"}));
    EXPECT_EQ(cat->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cat->isReversed());
}

// The phase animation plays two to eight times between reverse animations.
TEST_F(CatSpriteTest, PatternFourRepeatsTwoToEightTimes) {
    CatSprite* cat = standingCat(CAT_PATTERN_4, "chara2", 3);
    cat->startAnimation();
    std::vector<std::string> shown = watch(cat, "chara2", 120);
    std::vector<int> runs;
    int plays = 0;
    for (const std::string& name : shown) {
        // Repeats are folded, so c2 counts once per showing however long it is held. With c2, c1,
        // c2, d1 the run recorded is 2; plays after the last d1 are dropped.
        if (name == "chara2_c2.png") {
            ++plays;
        } else if (name == "chara2_d1.png") {
            runs.push_back(plays);
            plays = 0;
        }
    }
    // Must stop the test when no run was found, as the set's first and last elements are read
    // below.
    ASSERT_GE(runs.size(), 8u);
    std::set<int> counts(runs.begin(), runs.end());
    EXPECT_GE(*counts.begin(), 2);
    EXPECT_LE(*counts.rbegin(), 8);
    // Three different lengths show that the number of plays is drawn again for each run.
    EXPECT_GE(counts.size(), 3u);
}

TEST_F(CatSpriteTest, PatternThreeBuildsItsSpecialAnimationAnewEachTime) {
    CatSprite* cat = standingCat(CAT_PATTERN_3, "chara9", 3);
    std::set<size_t> lengths;
    for (int build = 0; build < 10; ++build) {
        engine::Animation* special = cat->loadAnimationSpecial1();
        ASSERT_NE(special, nullptr);
        // c1..c5, five to ten (c4, c5) pairs, d1, d2 and c1.
        EXPECT_GE(special->getFrameCount(), 5u + 10u + 3u);
        EXPECT_LE(special->getFrameCount(), 5u + 20u + 3u);
        lengths.insert(special->getFrameCount());
    }
    // Five to ten pairs allow six lengths, from 18 to 28 frames. Ten equal ones would point to an
    // animation that is kept instead of rebuilt.
    EXPECT_GT(lengths.size(), 1u);
}

// Pattern 6: the phase animation, then either frames 4-5 and back down 4-3, or down 2-1.
TEST_F(CatSpriteTest, PatternSixCyclesThroughItsSteps) {
    CatSprite* cat = standingCat(CAT_PATTERN_6, "chara22", 3);
    cat->startAnimation();
    std::vector<int> states{cat->getAnimState()};
    for (int frame = 0; frame < 200 * 60; ++frame) {
        runFrames(1);
        // Only changes are recorded, so neighbours in the list always differ. The list starts with
        // the state right after the start, which keeps back() valid.
        if (cat->getAnimState() != states.back())
            states.push_back(cat->getAnimState());
    }
    ASSERT_GE(states.size(), 12u);
    EXPECT_EQ(states[0], 2);
    std::set<int> seen;
    // Starts at 1, so the opening 2 is not put into the set; a 2 found there proves the cat came
    // back to it.
    for (size_t i = 1; i < states.size(); ++i) {
        seen.insert(states[i]);
        if (states[i - 1] == 2)
            EXPECT_TRUE(states[i] == 1 || states[i] == 3) << "after 2 came " << states[i];
        else
            EXPECT_EQ(states[i], 2) << "after " << states[i - 1];
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

// Pattern 7: the full animation a few times, frames 8-12, frames 13-15 with a rest, again.
TEST_F(CatSpriteTest, PatternSevenRunsItsBootsCycle) {
    CatSprite* cat = standingCat(CAT_PATTERN_7, "chara4", 3);
    cat->startAnimation();
    std::vector<int> states{cat->getAnimState()};
    std::set<std::string> frames;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        runFrames(1);
        frames.insert(shownFrame(cat, "chara4"));
        if (cat->getAnimState() != states.back())
            states.push_back(cat->getAnimState());
    }
    ASSERT_GE(states.size(), 9u);
    // The step must be 1, 2, 3 and then 1 again: 3 % 3 + 1 is 1. Nine entries cover the round
    // three times.
    for (size_t i = 1; i < states.size(); ++i)
        EXPECT_EQ(states[i], states[i - 1] % 3 + 1) << "step " << i;
    // Picture 8 opens the second step and 15 closes the third, so both ranges were really shown.
    EXPECT_EQ(frames.count("chara4_c8.png"), 1u);
    EXPECT_EQ(frames.count("chara4_c15.png"), 1u);
}

TEST_F(CatSpriteTest, StartingAgainStopsTheRunningAnimation) {
    CatSprite* cat = standingCat(CAT_PATTERN_1, "chara5", 1);
    cat->startAnimation();
    cat->startAnimation();
    // A second start that did not stop the first would leave two actions changing the picture at
    // once.
    EXPECT_EQ(cat->getNumberOfRunningActions(), 1u);
}
