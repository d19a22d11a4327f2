#pragma once

#include <string>

#include "engine/base/Value.h"

#include "ScreenTestFixture.h"
#include "TableRecords.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"
#include "main/MainScene.h"

// A device whose game tables are small ones written for the test, next to the build's real
// pictures, sheets and screen documents, loaded as the intro loads them. The recording host
// and the silent audio backend listen.
class GardenTestFixture : public ScreenTestFixture {
public:
    // Seeds.
    static constexpr int SEED_QUICK = 1;  // phase1 60, grows cat CAT_199
    static constexpr int SEED_HOUR = 2;   // phase1 3600
    // Cats paying a fixed silver amount, none of them rare.
    static constexpr int CAT_199 = 101;
    static constexpr int CAT_200 = 102;
    static constexpr int CAT_1000 = 103;
    static constexpr int CAT_5000 = 104;
    // Always pays a gold fish ("rare" 50: a draw of 1..100 is always at most 100).
    static constexpr int CAT_ALWAYS_GOLD = 105;
    static constexpr int CAT_FAN_EVENT = 28;
    // Cats with their table's animation patterns; ids and sheet frames as the game's own.
    static constexpr int CAT_PATTERN_0 = 1;   // chara1: 3, 4, 6 frames, reverse 3
    static constexpr int CAT_PATTERN_1 = 5;   // chara5
    static constexpr int CAT_PATTERN_2 = 3;   // chara3, reverse 3
    static constexpr int CAT_PATTERN_3 = 9;   // chara9: 2, 3, 5 frames, reverse 2
    static constexpr int CAT_PATTERN_4 = 2;   // chara2, reverse 3
    static constexpr int CAT_PATTERN_5 = 11;  // chara11
    static constexpr int CAT_PATTERN_6 = 22;  // chara22: 5 frames a phase
    static constexpr int CAT_PATTERN_7 = 4;   // chara4: 15 frames a phase
    static constexpr int CAT_SLOW = 46;       // chara46, pattern 0
    static constexpr int FRIEND = 201;
    static constexpr int THEME_MEADOW = 1;
    static constexpr int THEME_PINK_BEAR = 64;

protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        useTestTables({
            {"items.plist", {seed(SEED_QUICK, 60), seed(SEED_HOUR, 3600)}},
            {"cats.plist",
             {
                 cat(CAT_199, "chara1", 199, 199, 0, 1),
                 cat(CAT_200, "chara2", 200, 200, 0, 1),
                 cat(CAT_1000, "chara3", 1000, 1000, 0, 1),
                 cat(CAT_5000, "chara5", 5000, 5000, 0, 1),
                 cat(CAT_ALWAYS_GOLD, "chara6", 50, 50, 50, 1),
                 cat(CAT_FAN_EVENT, "chara28", 600, 1000, 4, 1),
                 cat(CAT_PATTERN_0, "chara1", 25, 60, 1, 0, 3, 4, 6, 3),
                 cat(CAT_PATTERN_1, "chara5", 25, 60, 1, 1, 2, 3, 4, 0),
                 cat(CAT_PATTERN_2, "chara3", 35, 80, 1, 2, 2, 3, 4, 3),
                 cat(CAT_PATTERN_3, "chara9", 25, 60, 1, 3, 2, 3, 5, 2),
                 cat(CAT_PATTERN_4, "chara2", 30, 70, 1, 4, 2, 3, 4, 3),
                 cat(CAT_PATTERN_5, "chara11", 35, 80, 1, 5, 2, 3, 4, 0),
                 cat(CAT_PATTERN_6, "chara22", 80, 180, 2, 6, 5, 5, 5, 0),
                 cat(CAT_PATTERN_7, "chara4", 20, 50, 1, 7, 15, 15, 15, 0),
                 cat(CAT_SLOW, "chara46", 30, 70, 1, 0, 2, 3, 4, 0),
             }},
            {"friends.plist",
             {engine::Value(table_records::friendOf(FRIEND, "friend1", 3, 0, 30))}},
            {"themes.plist",
             {theme(0, "bg0"), theme(THEME_MEADOW, "bg1"),
              theme(THEME_PINK_BEAR, "bg58_event_01")}},
        });
        loadIntroAssets();
        // The field help of a first launch would cover the garden.
        user()->setTutorialDone();
    }

    // A fully grown cat on the plot, saved just now, with plenty of water and no friend.
    static void storeGrownCat(int plot, int catId) {
        user()->setSeedIdForField(plot, SEED_QUICK);
        user()->setCatIdForField(plot, catId);
        user()->setCatPhaseForField(plot, 3);
        user()->setGrowthSecondsForField(plot, 0);
        user()->setWaterForField(plot, FieldSprite::WATER_MAX);
        user()->setUpdateTimeForField(plot, now());
        user()->setGrowthFinishedTime(plot, now());
        user()->setHasFriend(plot, -1);
    }

    static void storeSeed(int plot, int seedId, long growth, int water) {
        user()->setSeedIdForField(plot, seedId);
        user()->setGrowthSecondsForField(plot, growth);
        user()->setWaterForField(plot, water);
        user()->setUpdateTimeForField(plot, now());
    }

    // The world point of a plot's centre.
    static engine::Vec2 plotCentre(MainScene* garden, int plot) {
        FieldSprite* field = garden->getFieldLayer()->getFieldByIndex(plot);
        return garden->getFieldLayer()->convertToWorldSpace(field->getPosition());
    }

private:
    static engine::Value seed(int id, int phase1) {
        return engine::Value(table_records::seed(id, phase1, 1, CAT_199));
    }

    static engine::Value cat(int id, const std::string& filename, int cropMin, int cropMax,
                             int rare, int pattern, int phase1Frames = 3, int phase2Frames = 4,
                             int phase3Frames = 6, int reverseFrames = 3) {
        return table_records::with(table_records::cat(id, filename, FRIEND),
                                   {
                                       {"rare", engine::Value(rare)},
                                       {"phase1_frame_number", engine::Value(phase1Frames)},
                                       {"phase2_frame_number", engine::Value(phase2Frames)},
                                       {"phase3_frame_number", engine::Value(phase3Frames)},
                                       {"reverse_frame_number", engine::Value(reverseFrames)},
                                       {"animation_pattern", engine::Value(pattern)},
                                       {"crop_min", engine::Value(cropMin)},
                                       {"crop_max", engine::Value(cropMax)},
                                   });
    }

    static engine::Value theme(int id, const std::string& filename) {
        return table_records::with(
            table_records::theme(id, "theme" + std::to_string(id), filename, 0, 0),
            {{"item_id", engine::Value(0)}});
    }
};
