#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/core/Scene.h"

#include "ScreenTestFixture.h"
#include "TableRecords.h"
#include "kz/GameData.h"

// A device with small game tables written for the test next to the build's real pictures,
// sheets and screen documents; the recording host and the silent audio backend listen.
// Suites that show plots or friends load the sheets as the intro does.
class PopupsTestFixture : public ScreenTestFixture {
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
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        engine::ValueVector items;
        for (int id = SEED_FIRST; id < SEED_FIRST + SEED_COUNT; ++id)
            items.push_back(seed(id));
        items.push_back(food(FOOD_TWENTY, 20));
        items.push_back(food(FOOD_NOTHING, 0));
        items.push_back(food(FOOD_CERTAIN, 100));
        useTestTables({
            {"items.plist", items},
            {"cats.plist",
             {cat(CAT_WITH_FRIEND, "chara1", FRIEND_CATCH_30),
              cat(CAT_SHY_FRIEND, "chara2", FRIEND_CATCH_0)}},
            {"friends.plist",
             {friendRecord(FRIEND_CATCH_30, "friend1", 30),
              friendRecord(FRIEND_CATCH_0, "friend2", 0),
              friendRecord(FRIEND_EVENT, "friend2", 100)}},
            {"themes.plist",
             {engine::Value(table_records::theme(1, THEME_NAME, "bg/bg1.png", FRIEND_CATCH_30,
                                                 THEME_NEED_NUMBER))}},
        });
        // The first launch's gift would crowd the lists the tests build.
        for (const engine::Value& item : kz::GameData::getInstance()->getItems()) {
            const int id = item.asValueMap().at("id").asInt();
            user()->addItemNumber(id, -user()->getItemNumber(id));
        }
    }

    // A running scene with a physics world, as the garden's, for the can's drops.
    engine::Scene* runScene() {
        return ScreenTestFixture::runScene(engine::Scene::createWithPhysics());
    }

    static void giveItem(int itemId, int number) { user()->addItemNumber(itemId, number); }

private:
    static engine::Value seed(int id) {
        return table_records::with(table_records::seed(id, 60, 1, CAT_WITH_FRIEND),
                                   {
                                       {"need_purchase", engine::Value(false)},
                                       {"detail", engine::Value(std::string("A seed."))},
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
        return engine::Value(table_records::cat(id, filename, friendId));
    }

    static engine::Value friendRecord(int id, const std::string& filename, int catchPercentage) {
        return engine::Value(table_records::friendOf(id, filename, 4, 101, catchPercentage));
    }
};
