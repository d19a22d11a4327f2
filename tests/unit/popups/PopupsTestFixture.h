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
#include "engine/ui/Widget.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "Config/BuildSettings.h"
#include "GameTestFixture.h"
#include "IntroScene.h"
#include "TempFolder.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

// A device with small game tables written for the test (the simplified Chinese data folder)
// next to the build's real pictures, sheets and screen documents; the recording host and the
// silent audio backend listen.
class PopupsTestFixture : public GameTestFixture {
protected:
    // Seeds 1 to 5; foods with the friendship chance they add.
    static constexpr int SEED_FIRST = 1;
    static constexpr int SEED_COUNT = 5;
    static constexpr int FOOD_TWENTY = 13;   // be_friend_percentage 20
    static constexpr int FOOD_NOTHING = 14;  // 0
    static constexpr int FOOD_CERTAIN = 15;  // 100
    // Cat 101 draws friend 201 (catch 30, theme at 2 friendships); 102 draws 202 (catch 0).
    static constexpr int CAT_WITH_FRIEND = 101;
    static constexpr int CAT_SHY_FRIEND = 102;
    static constexpr int FRIEND_CATCH_30 = 201;
    static constexpr int FRIEND_CATCH_0 = 202;
    static constexpr int FRIEND_EVENT = 203;  // its own record says 100
    static constexpr int THEME_NEED_NUMBER = 2;
    static constexpr const char* THEME_NAME = "Meadow";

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
        engine::ValueVector items;
        for (int id = SEED_FIRST; id < SEED_FIRST + SEED_COUNT; ++id)
            items.push_back(seed(id));
        items.push_back(food(FOOD_TWENTY, 20));
        items.push_back(food(FOOD_NOTHING, 0));
        items.push_back(food(FOOD_CERTAIN, 100));
        writeTable("items.plist", items);
        writeTable("cats.plist",
                   engine::ValueVector{cat(CAT_WITH_FRIEND, "chara1", FRIEND_CATCH_30),
                                       cat(CAT_SHY_FRIEND, "chara2", FRIEND_CATCH_0)});
        writeTable("friends.plist",
                   engine::ValueVector{friendRecord(FRIEND_CATCH_30, "friend1", 30),
                                       friendRecord(FRIEND_CATCH_0, "friend2", 0),
                                       friendRecord(FRIEND_EVENT, "friend2", 100)});
        writeTable("themes.plist", engine::ValueVector{theme(1, FRIEND_CATCH_30)});
        writeTable("kitties.plist", engine::ValueVector{});
        writeTable("house_themes.plist", engine::ValueVector{});
        engine::FileUtils::getInstance()->setResourceRoot(_resources.path());
        kz::GameData::getInstance();
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
        IntroScene::loadSpriteSheets();
        IntroScene::buildAnimations();
        // The first launch's gift would crowd the lists the tests build.
        for (const engine::Value& item : kz::GameData::getInstance()->getItems()) {
            const int id = item.asValueMap().at("id").asInt();
            user()->addItemNumber(id, -user()->getItemNumber(id));
        }
    }

    void TearDown() override {
        GameTestFixture::TearDown();
        host::setHost(nullptr);
    }

    static kz::UserData* user() { return kz::UserData::getInstance(); }
    static long now() { return static_cast<long>(engine::Clock::getInstance().nowSeconds()); }

    // A running scene (with a physics world) whose enter transition is over.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::createWithPhysics();
        director()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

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

    static engine::EventDispatcher* events() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    // A finger down, a frame, and up at the same design point.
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
    static void tapNode(const engine::Node* node) { tapAt(worldCentreOf(node)); }

    // The first node of that name anywhere below `root`.
    static engine::Node* find(engine::Node* root, const std::string& name) {
        if (!root)
            return nullptr;
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == name)
                return child;
        }
        for (engine::Node* child : root->getChildren()) {
            if (engine::Node* found = find(child, name))
                return found;
        }
        return nullptr;
    }

    static void giveItem(int itemId, int number) { user()->addItemNumber(itemId, number); }

private:
    static engine::Value seed(int id) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"type", engine::Value(1)},
            {"name", engine::Value("seed" + std::to_string(id))},
            {"filename", engine::Value("item" + std::to_string(id))},
            {"price", engine::Value(10)},
            {"need_purchase", engine::Value(false)},
            {"detail", engine::Value(std::string("A seed."))},
            {"phase1", engine::Value(60)},
            {"water", engine::Value(1)},
            {"normal_cat_id", engine::Value(CAT_WITH_FRIEND)},
            {"rare_cat_id", engine::Value(0)},
            {"special_cat_id", engine::Value(0)},
            {"rare_percentage", engine::Value(0)},
            {"special_percentage", engine::Value(0)},
            {"be_friend_percentage", engine::Value(0)},
        });
    }

    static engine::Value food(int id, int beFriend) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"type", engine::Value(2)},
            {"name", engine::Value("food" + std::to_string(id))},
            {"filename", engine::Value("item" + std::to_string(id))},
            {"price", engine::Value(10)},
            {"need_purchase", engine::Value(false)},
            {"detail", engine::Value(std::string("A food."))},
            {"be_friend_percentage", engine::Value(beFriend)},
        });
    }

    static engine::Value cat(int id, const std::string& filename, int friendId) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"name", engine::Value("cat" + std::to_string(id))},
            {"filename", engine::Value(filename)},
            {"rare", engine::Value(1)},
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

    static engine::Value friendRecord(int id, const std::string& filename, int catchPercentage) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"name", engine::Value("friend" + std::to_string(id))},
            {"filename", engine::Value(filename)},
            {"frame_number", engine::Value(4)},
            {"appearance_percentage", engine::Value(101)},
            {"catch_percentage", engine::Value(catchPercentage)},
        });
    }

    static engine::Value theme(int id, int friendId) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"name", engine::Value(std::string(THEME_NAME))},
            {"filename", engine::Value("bg/bg" + std::to_string(id) + ".png")},
            {"friend_id", engine::Value(friendId)},
            {"need_number", engine::Value(THEME_NEED_NUMBER)},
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
    host::RecordingHost* _host = nullptr;
};
