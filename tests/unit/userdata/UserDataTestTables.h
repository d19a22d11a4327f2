/*
 * Gives each test a small set of game tables in a temporary folder and points the file utilities
 * at it. SetUp builds the records with item() and cat(), writes them through writeTable, and
 * switches the resource root once the tables are in place. The ids and amounts here are the ones
 * the tests calculate with, so changing a record changes their expected numbers.
 */
#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

#include "GameTestFixture.h"
#include "TempFolder.h"

// A device whose game tables are small property lists written for the test: the simplified
// Chinese data folder (the fixture's locale) under a resource root of its own.
class UserDataTablesFixture : public GameTestFixture {
protected:
    // These are the ids of records built in SetUp; the phase and water amounts are set there, not
    // here.
    static constexpr int SEED_SLOW = 1;     // phase1 60 s, 2 water a second
    static constexpr int SEED_INSTANT = 2;  // phase1 0 (taken as 1), 5 water a second
    static constexpr int SEED_UNOWNED = 3;
    static constexpr int FOOD_FIRST = 13;
    static constexpr int FOOD_SECOND = 14;
    static constexpr int SILVER_PACK = 17;
    static constexpr int ROOM_ITEM = 20;

    void SetUp() override {
        GameTestFixture::SetUp();
        // The records are deliberately out of id order, so a list in table order can be told from
        // a sorted one. Arguments are id, type, price, whether the price is in gold, first phase
        // and water rate.
        engine::ValueVector items{
            item(SEED_UNOWNED, 1, 10, false, 30, 1), item(SEED_SLOW, 1, 10, false, 60, 2),
            item(FOOD_SECOND, 2, 5, false),          item(SEED_INSTANT, 1, 10, false, 0, 5),
            item(FOOD_FIRST, 2, 5, false),           item(SILVER_PACK, 4, 3, true),
            item(ROOM_ITEM, 3, 400, false),
        };
        engine::ValueVector cats{cat(101), cat(102), cat(103)};
        writeTable("items.plist", items);
        writeTable("cats.plist", cats);
        // The remaining tables are written as empty lists, so they exist under the new root but
        // hold no records.
        for (const char* empty :
             {"friends.plist", "themes.plist", "kitties.plist", "house_themes.plist"}) {
            writeTable(empty, {});
        }
        engine::FileUtils::getInstance()->setResourceRoot(_resources.path());
    }

    // Items that do not grow leave phase1 and water at 0; both keys are still written.
    static engine::Value item(int id, int type, int price, bool gold, int phase1 = 0,
                              int water = 0) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"type", engine::Value(type)},
            {"name", engine::Value("item" + std::to_string(id))},
            {"price", engine::Value(price)},
            {"need_purchase", engine::Value(gold)},
            {"phase1", engine::Value(phase1)},
            {"water", engine::Value(water)},
        });
    }

    static engine::Value cat(int id) {
        return engine::Value(engine::ValueMap{
            {"id", engine::Value(id)},
            {"name", engine::Value("cat" + std::to_string(id))},
            {"friend_id", engine::Value(0)},
        });
    }

private:
    // The path is joined without a separator, so the temporary folder's path has to end with one.
    // A failed write ends this function only, not SetUp.
    void writeTable(const std::string& name, const engine::ValueVector& records) {
        engine::FileUtils::getInstance()->createDirectory(_resources.path() + "data-sc");
        ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(records),
                                                    _resources.path() + "data-sc/" + name));
    }

    // The test framework builds a new fixture object for each test, so tests do not share this
    // folder.
    TempFolder _resources;
};
