/*
 * Holds, moves and releases the watering can through touch events and follows the drops it pours.
 * The can lies above a plain layer that counts the touches reaching it, so each test can tell
 * which touches the can keeps. Every drop that ends reports its place through the drop callback
 * into a list, while drops still falling are children of the can layer. Time passes only as the
 * tests run frames.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EventListener.h"
#include "engine/draw/Sprite.h"
#include "engine/physics/Physics.h"

#include "PopupsTestFixture.h"
#include "common/Display.h"
#include "main/WateringCanLayer.h"

namespace {

class WateringCanLayerTest : public PopupsTestFixture {
protected:
    void SetUp() override {
        PopupsTestFixture::SetUp();
        engine::Scene* scene = runScene();
        // Stands for the garden beneath: it takes whatever the can lets through.
        _below = engine::Layer::create();
        scene->addChild(_below, 0);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Claims and counts every touch that gets this far. The can layer lies higher, at 2
        // against 0, and is asked first.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++_touchesBelow;
            return true;
        };
        events()->addEventListenerWithSceneGraphPriority(listener, _below);

        _can = WateringCanLayer::create();
        _can->setDropCallback([this](const engine::Vec2& point) { _landed.push_back(point); });
        scene->addChild(_can, 2);
    }

    engine::Vec2 canCentre() const { return _can->getCanSprite()->getPosition(); }
    // The can's sprite is a child as well, hence the minus one; the rest are drops in the air.
    int liveDrops() const { return static_cast<int>(_can->getChildrenCount()) - 1; }

    WateringCanLayer* _can = nullptr;
    engine::Layer* _below = nullptr;
    int _touchesBelow = 0;
    std::vector<engine::Vec2> _landed;
};

TEST_F(WateringCanLayerTest, TheCanWaitsAtTheCentreAndLetsOtherTouchesThrough) {
    ASSERT_NE(_can->getCanSprite(), nullptr);
    EXPECT_TRUE(canCentre().equals(Display::getCenter()));
    // A corner far from the can, so the touch is not the can's to keep.
    tapAt(engine::Vec2(40, 40));
    EXPECT_EQ(_touchesBelow, 1);
    runSeconds(1);
    EXPECT_EQ(liveDrops(), 0);
    EXPECT_EQ(effectCount(WateringCanLayer::POUR_SOUND), 0);
}

TEST_F(WateringCanLayerTest, HoldingTheCanPoursAboutTwentyDropsASecond) {
    events()->touchBegan(0, canCentre());
    // The touch on the can itself is swallowed and never reaches the layer below.
    EXPECT_EQ(_touchesBelow, 0);
    EXPECT_EQ(effectCount(WateringCanLayer::POUR_SOUND), 1);
    runSeconds(1);
    events()->touchEnded(0, canCentre());
    EXPECT_EQ(_can->getDropCount(), 0);
    // Drops already landed and drops still falling together make up what was poured, wherever the
    // second happened to end.
    const size_t poured = _landed.size() + static_cast<size_t>(liveDrops());
    EXPECT_GE(poured, 19u);
    EXPECT_LE(poured, 21u);
    runSeconds(1);
    // Each drop reports exactly once: a second later the list has grown to the number poured and
    // no child is left.
    EXPECT_EQ(_landed.size(), poured);
    EXPECT_EQ(liveDrops(), 0);
}

TEST_F(WateringCanLayerTest, ThePouringSoundStartsAgainAfterSixtyDrops) {
    events()->touchBegan(0, canCentre());
    // At twenty drops a second, sixty take three seconds. The first sound still covers them, and a
    // tenth of a second later the next drops have started the second.
    runSeconds(3.0f);
    EXPECT_EQ(effectCount(WateringCanLayer::POUR_SOUND), 1);
    runSeconds(0.1f);
    EXPECT_EQ(effectCount(WateringCanLayer::POUR_SOUND), 2);
    // A cancelled touch stops the pouring just as a release does.
    events()->touchCancelled(0, canCentre());
    EXPECT_EQ(_can->getDropCount(), 0);
    runSeconds(1);
    EXPECT_EQ(effectCount(WateringCanLayer::POUR_SOUND), 2);
}

TEST_F(WateringCanLayerTest, ADropFallsFromTheCanUnderGravityAndReportsWhereItEnds) {
    const engine::Vec2 target(200, 300);
    events()->touchBegan(0, canCentre());
    events()->touchMoved(0, target);
    EXPECT_TRUE(canCentre().equals(target));
    // Drops leave from 10 points inside the lower left corner of the sprite's box, read after the
    // move because the box goes with the can.
    const engine::Vec2 spout = _can->getCanSprite()->getBoundingBox().origin + engine::Vec2(10, 10);
    // Three frames are 0.05 seconds, enough for one drop and too short for a second.
    runFrames(3);
    events()->touchEnded(0, target);

    engine::Node* drop = nullptr;
    for (engine::Node* child : _can->getChildren()) {
        if (child != _can->getCanSprite())
            drop = child;
    }
    ASSERT_NE(drop, nullptr);
    ASSERT_NE(drop->getPhysicsBody(), nullptr);
    EXPECT_LT(drop->getScale(), 1.0f);
    runSeconds(1);
    ASSERT_EQ(_landed.size(), 1u);
    // Thrown left and down at 10..100 and 100..200 points a second, for 0.6 seconds.
    const engine::Vec2 end = _landed.front();
    // Sideways the throw covers 0.6 × 10 to 0.6 × 100, so 6 to 60 points. Downwards it covers 60
    // to 120, and gravity adds to that; the bounds leave a little room on both sides.
    EXPECT_LT(end.x, spout.x - 5);
    EXPECT_GT(end.x, spout.x - 70);
    EXPECT_LT(end.y, spout.y - 70);
    EXPECT_GT(end.y, spout.y - 160);
}

}  // namespace
