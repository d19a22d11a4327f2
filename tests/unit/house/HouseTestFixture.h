#pragma once

#include <map>
#include <string>

#include "ScreenTestFixture.h"
#include "house/HouseCatSprite.h"
#include "house/HouseLayer.h"
#include "house/HouseScene.h"
#include "kz/UserDataKeys.h"

// A device with the build's game tables and sheets, as the intro leaves them, whose house
// tutorial is done (so that no help covers the room). Cats of the real tables: cat 1 needs
// 90 experience, cat 2 as well; both have kittens.
class HouseTestFixture : public ScreenTestFixture {
protected:
    static constexpr int CAT_A = 1;
    static constexpr int CAT_B = 2;
    static constexpr int NEED_EXP = 90;
    static constexpr int FOOD_BUTTON_X = 320;
    static constexpr int FOOD_BUTTON_Y = 78;

    void SetUp() override {
        ScreenTestFixture::SetUp();
        loadIntroAssets();
        user()->setHouseTutorialDone();
    }

    // The arrangement a device drew just now: cat ids by spot, every other spot empty.
    static void storeHouse(const std::map<int, int>& catsBySpot) {
        std::string text;
        for (int spot = 1; spot <= HouseLayer::SPOT_COUNT; ++spot) {
            auto it = catsBySpot.find(spot);
            text += std::to_string(it == catsBySpot.end() ? 0 : it->second) + "," +
                    std::to_string(spot);
            if (spot < HouseLayer::SPOT_COUNT)
                text += "\n";
        }
        settings()->setStringForKey(USER_DEFAULT_KEY_FOR_HOUSE_CATS, text);
        user()->setUpdateTimeForHouse(now());
    }

    static void storeCat(int catId, int level, int exp, long fedSecondsAgo) {
        user()->setCatLevel(catId, level);
        user()->setCatExp(catId, exp);
        user()->setCatAteTime(catId, now() - fedSecondsAgo);
    }

    // A new house screen, as the only scene.
    HouseScene* openHouse() {
        if (director()->getRunningScene())
            director()->reset();
        _house = openScreen<HouseScene>(HouseScene::createScene(), 2);
        return _house;
    }

    HouseLayer* room() const { return _house->getHouseLayer(); }
    HouseCatSprite* catAt(int spot) const { return room()->getCatAtSpot(spot); }

    // The middle of the cat standing on the spot, in world points.
    engine::Vec2 catCentre(int spot) const {
        engine::Vec2 foot = room()->convertToWorldSpace(room()->getSpotNode(spot)->getPosition());
        return foot + engine::Vec2(0, catAt(spot)->getContentSize().height * 0.5f);
    }

    // Puts the spot where the room shows it at the world point.
    void moveSpotTo(int spot, const engine::Vec2& world) const {
        engine::Node* node = room()->getSpotNode(spot);
        node->setPosition(room()->convertToNodeSpace(world));
    }

    // Takes the bowl from the food button and lets it go with its middle over the point.
    static void dragBowlTo(const engine::Vec2& world) {
        const engine::Vec2 button(FOOD_BUTTON_X, FOOD_BUTTON_Y);
        // The bowl hangs this far from the finger.
        const engine::Vec2 finger =
            world - engine::Vec2(HouseScene::BOWL_OFFSET_X, HouseScene::BOWL_OFFSET_Y);
        strokeThrough({button, (button + finger) * 0.5f, finger});
    }

    HouseScene* _house = nullptr;
};
