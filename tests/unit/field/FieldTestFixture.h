#pragma once

#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "engine/Scene.h"
#include "engine/TextureContainer.h"
#include "engine/Value.h"

#include "Config/BuildSettings.h"
#include "GameTestFixture.h"
#include "IntroScene.h"
#include "TempFolder.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"

// A device whose game tables are small ones written for the test (the simplified Chinese
// data folder), next to the build's real pictures and sheets, which are loaded as the intro
// loads them.
class FieldTestFixture : public GameTestFixture {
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
    // Friends: 201 always comes to cat 101, 202 never comes by itself, 203 the event friend.
    static constexpr int FRIEND_ALWAYS = 201;
    static constexpr int FRIEND_NEVER = 202;
    static constexpr int FRIEND_EVENT = 203;

    void SetUp() override {
        GameTestFixture::SetUp();
        linkBuiltResources();
        writeTable("items.plist",
                   engine::ValueVector{
                       seed(SEED_SLOW, 600, 2, CAT_NORMAL, CAT_RARE, 0, 0, 0),
                       seed(SEED_SUMMER, 60, 1, CAT_NORMAL, CAT_RARE, CAT_SPECIAL, 8, 3),
                       seed(SEED_ANY_ONE_STAR, 60, 1, 0, 0, 0, 0, 0),
                       seed(SEED_NO_SPECIAL, 60, 1, CAT_NORMAL, CAT_RARE, 0, 8, 3),
                   });
        writeTable("cats.plist", engine::ValueVector{
                                     cat(CAT_NORMAL, "chara1", 1, FRIEND_ALWAYS),
                                     cat(CAT_RARE, "chara2", 3, FRIEND_NEVER),
                                     cat(CAT_SPECIAL, "chara3", 5, FRIEND_NEVER),
                                     cat(CAT_OTHER_ONE_STAR, "chara4", 1, FRIEND_NEVER),
                                 });
        writeTable("friends.plist", engine::ValueVector{
                                        friendRecord(FRIEND_ALWAYS, "friend1", 101),
                                        friendRecord(FRIEND_NEVER, "friend2", 0),
                                        friendRecord(FRIEND_EVENT, "friend2", 0),
                                    });
        for (const char* unused : {"themes.plist", "kitties.plist", "house_themes.plist"}) {
            writeTable(unused, engine::ValueVector{});
        }
        engine::FileUtils::getInstance()->setResourceRoot(_resources.path());
        kz::GameData::getInstance();
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
        IntroScene::loadSpriteSheets();
        IntroScene::buildAnimations();
    }

    static kz::UserData* user() { return kz::UserData::getInstance(); }
    static long now() { return static_cast<long>(engine::Clock::getInstance().nowSeconds()); }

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

    // The garden's plot layer, running in a scene.
    FieldLayer* openGarden() {
        if (!director()->getRunningScene()) {
            director()->runWithScene(engine::Scene::create());
            runFrames(1);
        }
        FieldLayer* layer = FieldLayer::create();
        director()->getRunningScene()->addChild(layer);
        return layer;
    }

    void closeGarden(FieldLayer* layer) { layer->removeFromParent(); }

    // Runs frames of a quarter second (the longest frame) for that much virtual time.
    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 4), 0.25f); }

private:
    static engine::Value seed(int id, int phase1, int water, int normal, int rare, int special,
                              int rarePercentage, int specialPercentage) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"type", engine::Value(1)},
            {"name", engine::Value("seed" + std::to_string(id))},
            {"filename", engine::Value("item" + std::to_string(id))},
            {"price", engine::Value(10)},
            {"need_purchase", engine::Value(false)},
            {"phase1", engine::Value(phase1)},
            {"water", engine::Value(water)},
            {"normal_cat_id", engine::Value(normal)},
            {"rare_cat_id", engine::Value(rare)},
            {"special_cat_id", engine::Value(special)},
            {"rare_percentage", engine::Value(rarePercentage)},
            {"special_percentage", engine::Value(specialPercentage)},
        });
    }

    static engine::Value cat(int id, const std::string& filename, int rare, int friendId) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"name", engine::Value("cat" + std::to_string(id))},
            {"filename", engine::Value(filename)},
            {"rare", engine::Value(rare)},
            {"water", engine::Value(1)},
            {"phase2", engine::Value(100)},
            {"phase3", engine::Value(200)},
            {"phase1_frame_number", engine::Value(3)},
            {"phase2_frame_number", engine::Value(4)},
            {"phase3_frame_number", engine::Value(6)},
            {"reverse_frame_number", engine::Value(3)},
            {"animation_pattern", engine::Value(1)},
            {"crop_min", engine::Value(100)},
            {"crop_max", engine::Value(200)},
            {"need_exp", engine::Value(100)},
            {"friend_id", engine::Value(friendId)},
        });
    }

    static engine::Value friendRecord(int id, const std::string& filename, int appearance) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"name", engine::Value("friend" + std::to_string(id))},
            {"filename", engine::Value(filename)},
            {"frame_number", engine::Value(4)},
            {"appearance_percentage", engine::Value(appearance)},
            {"catch_percentage", engine::Value(30)},
        });
    }

    // Everything the build assembled except the tables, which come from the test.
    void linkBuiltResources() {
#ifdef SPRIG_RESOURCES_DIR
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(SPRIG_RESOURCES_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("data-", 0) == 0)
                continue;
            fs::create_symlink(entry.path(), _resources.path() + name);
        }
#endif
        engine::FileUtils::getInstance()->createDirectory(_resources.path() + "data-sc");
    }

    void writeTable(const std::string& name, const engine::ValueVector& records) {
        ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(records),
                                                    _resources.path() + "data-sc/" + name));
    }

    TempFolder _resources;
};
