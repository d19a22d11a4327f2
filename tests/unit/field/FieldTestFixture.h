#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/core/Scene.h"

#include "ScreenTestFixture.h"
#include "TableRecords.h"
#include "kz/GameData.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"

// A device whose game tables are small ones written for the test, next to the build's real
// pictures and sheets; suites that show the plots load the sheets as the intro does.
class FieldTestFixture : public ScreenTestFixture {
protected:
    // Seeds.
    static constexpr int SEED_SLOW = 1;          // phase1 600, 2 water a second, always cat 101
    static constexpr int SEED_SUMMER = 21;       // special 103 (3 %), rare 102 (8 %), normal 101
    static constexpr int SEED_ANY_ONE_STAR = 5;  // no cat of its own
    static constexpr int SEED_NO_SPECIAL = 6;    // special id 0 with 3 %, rare 102 at 8 %
    // Cats: 101 and 104 one-star; 101 grows 100 s then 200 s at 1 water a second.
    static constexpr int CAT_NORMAL = 101;
    static constexpr int CAT_RARE = 102;
    static constexpr int CAT_SPECIAL = 103;
    static constexpr int CAT_OTHER_ONE_STAR = 104;
    // Phases 2 and 3 stored as 0 seconds long, at 1 water a second.
    static constexpr int CAT_INSTANT = 105;
    // A cat id the tables do not know.
    static constexpr int CAT_UNKNOWN = 999;
    // Friends: 201 always comes to cat 101, 202 never comes by itself, 203 the event friend.
    static constexpr int FRIEND_ALWAYS = 201;
    static constexpr int FRIEND_NEVER = 202;
    static constexpr int FRIEND_EVENT = 203;

    void SetUp() override {
        ScreenTestFixture::SetUp();
        useTestTables({
            {"items.plist",
             {
                 seed(SEED_SLOW, 600, 2, CAT_NORMAL, CAT_RARE, 0, 0, 0),
                 seed(SEED_SUMMER, 60, 1, CAT_NORMAL, CAT_RARE, CAT_SPECIAL, 8, 3),
                 seed(SEED_ANY_ONE_STAR, 60, 1, 0, 0, 0, 0, 0),
                 seed(SEED_NO_SPECIAL, 60, 1, CAT_NORMAL, CAT_RARE, 0, 8, 3),
             }},
            {"cats.plist",
             {
                 cat(CAT_NORMAL, "chara1", 1, FRIEND_ALWAYS),
                 cat(CAT_RARE, "chara2", 3, FRIEND_NEVER),
                 cat(CAT_SPECIAL, "chara3", 5, FRIEND_NEVER),
                 cat(CAT_OTHER_ONE_STAR, "chara4", 1, FRIEND_NEVER),
                 table_records::with(table_records::cat(CAT_INSTANT, "chara5", FRIEND_NEVER),
                                     {{"rare", engine::Value(2)},
                                      {"phase2", engine::Value(0)},
                                      {"phase3", engine::Value(0)}}),
             }},
            {"friends.plist",
             {
                 friendRecord(FRIEND_ALWAYS, "friend1", 101),
                 friendRecord(FRIEND_NEVER, "friend2", 0),
                 friendRecord(FRIEND_EVENT, "friend2", 0),
             }},
        });
        // The tables as a launch reads them, in the device's language.
        kz::GameData::getInstance();
    }

    // A plot stored as a device would hold it, last saved `secondsAgo` before now.
    static void storePlot(int plot, int seedId, int catId, int phase, long growth, int water,
                          long secondsAgo) {
        user()->setSeedIdForField(plot, seedId);
        user()->setCatIdForField(plot, catId);
        user()->setCatPhaseForField(plot, phase);
        user()->setGrowthSecondsForField(plot, growth);
        user()->setWaterForField(plot, water);
        user()->setUpdateTimeForField(plot, now() - secondsAgo);
    }

    // A grown cat whose friend is due (state 0) or present (1).
    static void storeGrownCat(int plot, int water, long finishedAgo, int friendState) {
        storePlot(plot, SEED_SLOW, CAT_NORMAL, 3, 0, water, 0);
        user()->setGrowthFinishedTime(plot, now() - finishedAgo);
        user()->setHasFriend(plot, friendState);
        user()->setFriendComingSeconds(plot, FieldSprite::FRIEND_COMING_SECONDS);
        user()->setFriendLeavingSeconds(plot, 7200);
    }

    // A plot that is not in any scene: its steps are driven by hand.
    static FieldSprite* loosePlot(int plot) {
        FieldSprite* field = FieldSprite::create();
        field->setTag(plot);
        return field;
    }

    // The garden's plot layer on its own, in the running scene (a plain one if none runs).
    FieldLayer* openPlotLayer() {
        if (!director()->getRunningScene())
            runScene();
        FieldLayer* layer = FieldLayer::create();
        director()->getRunningScene()->addChild(layer);
        return layer;
    }

    void closePlotLayer(FieldLayer* layer) { layer->removeFromParent(); }

    // Runs frames of a quarter second (the longest frame) for that much virtual time.
    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 4), 0.25f); }

private:
    static engine::Value seed(int id, int phase1, int water, int normal, int rare, int special,
                              int rarePercentage, int specialPercentage) {
        return table_records::with(table_records::seed(id, phase1, water, normal),
                                   {
                                       {"need_purchase", engine::Value(false)},
                                       {"rare_cat_id", engine::Value(rare)},
                                       {"special_cat_id", engine::Value(special)},
                                       {"rare_percentage", engine::Value(rarePercentage)},
                                       {"special_percentage", engine::Value(specialPercentage)},
                                   });
    }

    static engine::Value cat(int id, const std::string& filename, int rare, int friendId) {
        return table_records::with(table_records::cat(id, filename, friendId),
                                   {{"rare", engine::Value(rare)}});
    }

    static engine::Value friendRecord(int id, const std::string& filename, int appearance) {
        return engine::Value(table_records::friendOf(id, filename, 4, appearance, 30));
    }
};
