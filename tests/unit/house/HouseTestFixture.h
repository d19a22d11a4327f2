#pragma once

#include <map>
#include <string>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/TextureContainer.h"

#include "Config/BuildSettings.h"
#include "GameTestFixture.h"
#include "IntroScene.h"
#include "house/HouseCatSprite.h"
#include "house/HouseLayer.h"
#include "house/HouseScene.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "kz/UserDataKeys.h"

// A device with the build's game tables and sheets, as the intro leaves them, whose house
// tutorial is done (so that no help covers the room). Cats of the real tables: cat 1 needs
// 90 experience, cat 2 as well; both have kittens.
class HouseTestFixture : public GameTestFixture {
protected:
    static constexpr int CAT_A = 1;
    static constexpr int CAT_B = 2;
    static constexpr int NEED_EXP = 90;
    static constexpr int FOOD_BUTTON_X = 320;
    static constexpr int FOOD_BUTTON_Y = 78;

    void SetUp() override {
        GameTestFixture::SetUp();
        kz::GameData::getInstance();
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
        IntroScene::loadSpriteSheets();
        IntroScene::buildAnimations();
        user()->setHouseTutorialDone();
    }

    static kz::UserData* user() { return kz::UserData::getInstance(); }
    static long now() { return static_cast<long>(engine::Clock::getInstance().nowSeconds()); }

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
        director()->runWithScene(HouseScene::createScene());
        runFrames(2);
        engine::Scene* scene = director()->getRunningScene();
        _house = scene && !scene->getChildren().empty()
                     ? dynamic_cast<HouseScene*>(scene->getChildren().front())
                     : nullptr;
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

    static engine::EventDispatcher* input() {
        return engine::Director::getInstance()->getEventDispatcher();
    }

    // Takes the bowl from the food button and lets it go with its middle over the point.
    static void dragBowlTo(const engine::Vec2& world) {
        const engine::Vec2 button(FOOD_BUTTON_X, FOOD_BUTTON_Y);
        // The bowl hangs this far from the finger.
        const engine::Vec2 finger =
            world - engine::Vec2(HouseScene::BOWL_OFFSET_X, HouseScene::BOWL_OFFSET_Y);
        input()->touchBegan(0, button);
        runFrames(1);
        input()->touchMoved(0, (button + finger) * 0.5f);
        runFrames(1);
        input()->touchMoved(0, finger);
        runFrames(1);
        input()->touchEnded(0, finger);
        runFrames(1);
    }

    static void tap(const engine::Vec2& world) {
        input()->touchBegan(0, world);
        runFrames(1);
        input()->touchEnded(0, world);
        runFrames(1);
    }

    // Frames of 1/60 s for that much virtual time.
    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    HouseScene* _house = nullptr;
};
