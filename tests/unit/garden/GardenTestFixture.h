#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/DocumentLoader.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureContainer.h"
#include "engine/Value.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "Config/BuildSettings.h"
#include "GameTestFixture.h"
#include "IntroScene.h"
#include "TempFolder.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"
#include "main/MainScene.h"

// A device whose game tables are small ones written for the test (the simplified Chinese data
// folder), next to the build's real pictures, sheets and screen documents, loaded as the intro
// loads them. The recording host and the silent audio backend listen.
class GardenTestFixture : public GameTestFixture {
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
        GameTestFixture::SetUp();
        auto recording = std::make_unique<host::RecordingHost>();
        _host = recording.get();
        host::setHost(std::move(recording));
        engine::AudioEngine::getInstance()->reset();
        engine::DocumentLoader::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::AnimationCache::destroyInstance();

        linkBuiltResources();
        writeTable("items.plist", engine::ValueVector{seed(SEED_QUICK, 60, CAT_199),
                                                      seed(SEED_HOUR, 3600, CAT_199)});
        writeTable("cats.plist", engine::ValueVector{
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
                                 });
        writeTable("friends.plist", engine::ValueVector{friendRecord(FRIEND, "friend1")});
        writeTable("themes.plist", engine::ValueVector{theme(0, "bg0"), theme(THEME_MEADOW, "bg1"),
                                                       theme(THEME_PINK_BEAR, "bg58_event_01")});
        writeTable("kitties.plist", engine::ValueVector{});
        writeTable("house_themes.plist", engine::ValueVector{});
        engine::FileUtils::getInstance()->setResourceRoot(_resources.path());
        kz::GameData::getInstance();
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
        IntroScene::loadSpriteSheets();
        IntroScene::buildAnimations();
        // The field help of a first launch would cover the garden.
        user()->setTutorialDone();
    }

    void TearDown() override {
        GameTestFixture::TearDown();
        host::setHost(nullptr);
    }

    static kz::UserData* user() { return kz::UserData::getInstance(); }
    static long now() { return static_cast<long>(engine::Clock::getInstance().nowSeconds()); }

    // The garden running in its own scene, entered and its transition over.
    MainScene* openGarden() {
        engine::Scene* scene = MainScene::createScene();
        director()->runWithScene(scene);
        runFrames(1);
        for (engine::Node* child : scene->getChildren()) {
            if (auto* garden = dynamic_cast<MainScene*>(child))
                return garden;
        }
        return nullptr;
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

    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    static engine::EventDispatcher* events() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    // The world point of a plot's centre.
    static engine::Vec2 plotCentre(MainScene* garden, int plot) {
        FieldSprite* field = garden->getFieldLayer()->getFieldByIndex(plot);
        return garden->getFieldLayer()->convertToWorldSpace(field->getPosition());
    }
    static void tapAt(const engine::Vec2& point) {
        events()->touchBegan(0, point);
        runFrames(1);
        events()->touchEnded(0, point);
        runFrames(1);
    }
    // A finger drawn along the points, one frame between each.
    static void strokeThrough(const std::vector<engine::Vec2>& points) {
        events()->touchBegan(0, points.front());
        runFrames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            events()->touchMoved(0, points[i]);
            runFrames(1);
        }
        events()->touchEnded(0, points.back());
        runFrames(1);
    }
    static engine::Vec2 worldCentreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // The first node of that name anywhere below `root`.
    static engine::Node* find(engine::Node* root, const std::string& name) {
        if (!root)
            return nullptr;
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == name)
                return child;
            if (engine::Node* found = find(child, name))
                return found;
        }
        return nullptr;
    }

    static engine::SilentAudioBackend* audio() {
        return engine::AudioEngine::getInstance()->getSilentBackend();
    }
    static int effectCount(const std::string& name) {
        int count = 0;
        for (const std::string& effect : audio()->getEffectNames())
            count += effect == name ? 1 : 0;
        return count;
    }

    std::vector<host::Call> callsOf(const std::string& method) const {
        std::vector<host::Call> calls;
        for (const host::Call& call : _host->getCalls()) {
            if (call.method == method)
                calls.push_back(call);
        }
        return calls;
    }

private:
    static engine::Value seed(int id, int phase1, int catId) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"type", engine::Value(1)},
            {"name", engine::Value("seed" + std::to_string(id))},
            {"filename", engine::Value("item" + std::to_string(id))},
            {"price", engine::Value(10)},
            {"phase1", engine::Value(phase1)},
            {"water", engine::Value(1)},
            {"normal_cat_id", engine::Value(catId)},
            {"rare_cat_id", engine::Value(0)},
            {"special_cat_id", engine::Value(0)},
            {"rare_percentage", engine::Value(0)},
            {"special_percentage", engine::Value(0)},
        });
    }

    static engine::Value cat(int id, const std::string& filename, int cropMin, int cropMax,
                             int rare, int pattern, int phase1Frames = 3, int phase2Frames = 4,
                             int phase3Frames = 6, int reverseFrames = 3) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"name", engine::Value("cat" + std::to_string(id))},
            {"filename", engine::Value(filename)},
            {"rare", engine::Value(rare)},
            {"water", engine::Value(1)},
            {"phase2", engine::Value(100)},
            {"phase3", engine::Value(200)},
            {"phase1_frame_number", engine::Value(phase1Frames)},
            {"phase2_frame_number", engine::Value(phase2Frames)},
            {"phase3_frame_number", engine::Value(phase3Frames)},
            {"reverse_frame_number", engine::Value(reverseFrames)},
            {"animation_pattern", engine::Value(pattern)},
            {"crop_min", engine::Value(cropMin)},
            {"crop_max", engine::Value(cropMax)},
            {"need_exp", engine::Value(100)},
            {"friend_id", engine::Value(FRIEND)},
        });
    }

    static engine::Value friendRecord(int id, const std::string& filename) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"name", engine::Value("friend" + std::to_string(id))},
            {"filename", engine::Value(filename)},
            {"frame_number", engine::Value(3)},
            {"appearance_percentage", engine::Value(0)},
            {"catch_percentage", engine::Value(30)},
        });
    }

    static engine::Value theme(int id, const std::string& filename) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"name", engine::Value("theme" + std::to_string(id))},
            {"filename", engine::Value(filename)},
            {"friend_id", engine::Value(0)},
            {"need_number", engine::Value(0)},
            {"item_id", engine::Value(0)},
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

    host::RecordingHost* _host = nullptr;
    TempFolder _resources;
};
