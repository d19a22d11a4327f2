/*
 * Checks the physics by running a live scene frame by frame and comparing node positions and body
 * velocities with the arithmetic of free fall. Each test starts with a physics scene already
 * handed to the Director; bodies enter the world through their nodes, and the results are read
 * back after some frames. Sixty frames make one second, so under the default gravity of -98 a body
 * gains 98 units per second of speed and falls about 49 units in that time. The tolerances leave
 * room for moving in steps.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

#include "EngineTestFixture.h"

using engine::Director;
using engine::Node;
using engine::PhysicsBody;
using engine::Scene;
using engine::Vec2;

namespace {

class PhysicsTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        _scene = Scene::createWithPhysics();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the scene
        // and its world without checking them again.
        ASSERT_NE(_scene, nullptr);
        ASSERT_NE(_scene->getPhysicsWorld(), nullptr);
        Director::getInstance()->runWithScene(_scene);
        runFrames(1);
    }

    // A drop-like node: radius 9, density 0.1, no bounce, no friction.
    static Node* dropAt(Node* parent, const Vec2& position, float restitution = 0) {
        Node* node = Node::create();
        node->setPosition(position);
        // The body is attached before the node has a parent, so both enter the scene together.
        node->setPhysicsBody(PhysicsBody::createCircle(9, 0.1f, restitution, 0));
        parent->addChild(node);
        return node;
    }

    Scene* _scene = nullptr;
};

TEST_F(PhysicsTest, BodyFallsUnderTheDefaultGravity) {
    EXPECT_FLOAT_EQ(_scene->getPhysicsWorld()->getGravity().y, -98.0f);
    EXPECT_FLOAT_EQ(_scene->getPhysicsWorld()->getGravity().x, 0.0f);
    Node* drop = dropAt(_scene, Vec2(320, 800));
    EXPECT_TRUE(drop->getPhysicsBody()->isDynamic());

    runFrames(30);
    float halfSecondDrop = 800 - drop->getPositionY();
    EXPECT_NEAR(drop->getPhysicsBody()->getVelocity().y, -49.0f, 0.5f);
    runFrames(30);
    EXPECT_NEAR(drop->getPhysicsBody()->getVelocity().y, -98.0f, 0.5f);
    EXPECT_NEAR(drop->getPositionX(), 320.0f, 1e-3f);
    // Half of g t² after one second, a quarter of that after half a second.
    EXPECT_NEAR(800 - drop->getPositionY(), 49.0f, 1.5f);
    // Moving in steps can miss the exact curve by about half a frame's travel at the final speed:
    // 49 / 60 / 2, or 0.4, here and 0.8 after the full second.
    EXPECT_NEAR(halfSecondDrop, 12.25f, 1.0f);
}

TEST_F(PhysicsTest, VelocitySetBeforeEnteringIsKept) {
    Node* drop = Node::create();
    drop->setPosition(320, 800);
    PhysicsBody* body = PhysicsBody::createCircle(9, 0.1f, 0, 0);
    body->setVelocity(Vec2(-50, -150));
    drop->setPhysicsBody(body);
    // The velocity must be readable while the body is still outside any world.
    EXPECT_FLOAT_EQ(body->getVelocity().x, -50.0f);
    _scene->addChild(drop);

    runFrames(60);
    EXPECT_NEAR(drop->getPositionX(), 270.0f, 0.5f);
    EXPECT_NEAR(body->getVelocity().x, -50.0f, 0.01f);
    // One second of gravity is added to the starting speed: -150 - 98 = -248. Sideways nothing
    // acts, so x goes from 320 to 270.
    EXPECT_NEAR(body->getVelocity().y, -248.0f, 0.5f);
}

TEST_F(PhysicsTest, LongFrameKeepsAFastBodysSpeed) {
    Node* drop = Node::create();
    drop->setPosition(320, 900);
    PhysicsBody* body = PhysicsBody::createCircle(9, 0.1f, 0, 0);
    body->setVelocity(Vec2(0, -600));
    drop->setPhysicsBody(body);
    _scene->addChild(drop);
    // One frame of a quarter second, fifteen times the usual length.
    Director::getInstance()->mainLoop(0.25f);
    EXPECT_NEAR(body->getVelocity().y, -600 - 98 * 0.25f, 0.5f);
    // The exact result is 900 - 150 - 3.06 = 746.94. One single step using only the starting or
    // the final speed would land at 750 or 743.88, both outside the tolerance.
    EXPECT_NEAR(drop->getPositionY(), 900 - 600 * 0.25f - 98 * 0.25f * 0.25f / 2, 1.0f);
}

TEST_F(PhysicsTest, BodySetOnARunningNodeJoinsTheWorld) {
    Node* node = Node::create();
    node->setPosition(100, 600);
    _scene->addChild(node);
    runFrames(5);
    node->setPhysicsBody(PhysicsBody::createCircle(9, 0.1f, 0, 0));
    runFrames(10);
    EXPECT_LT(node->getPositionY(), 600.0f);
}

TEST_F(PhysicsTest, NodeIsMovedInItsParentsSpace) {
    Node* layer = Node::create();
    layer->setPosition(100, 200);
    layer->setScale(2);
    _scene->addChild(layer);
    Node* inLayer = dropAt(layer, Vec2(10, 300));      // world (120, 800)
    Node* reference = dropAt(_scene, Vec2(200, 800));  // the same fall in world space

    runFrames(45);
    Vec2 world = layer->convertToWorldSpace(inLayer->getPosition());
    EXPECT_NEAR(world.x, 120.0f, 1e-3f);
    EXPECT_NEAR(world.y, reference->getPositionY(), 1e-2f);
    // The layer doubles lengths, so the local fall is half the world's: after 45 frames about 27.6
    // units in the world and 13.8 in the layer.
    EXPECT_NEAR(inLayer->getPositionY(), 300 - (800 - reference->getPositionY()) / 2, 1e-2f);
}

TEST_F(PhysicsTest, BodyLeavesWithItsNodeAndComesBackWithIt) {
    Node* drop = dropAt(_scene, Vec2(320, 800));
    // The test's own reference keeps the node alive while it has no parent; the release at the end
    // pairs with it.
    drop->retain();
    runFrames(30);
    drop->removeFromParent();
    float y = drop->getPositionY();
    float vy = drop->getPhysicsBody()->getVelocity().y;
    runFrames(30);
    EXPECT_FLOAT_EQ(drop->getPositionY(), y) << "a removed node is not moved";

    _scene->addChild(drop);
    runFrames(1);
    EXPECT_LT(drop->getPositionY(), y);
    // The speed was about -49 on leaving, so one frame brings it to about -50.6. Had the body gone
    // on falling while away, it would be near -98.
    EXPECT_NEAR(drop->getPhysicsBody()->getVelocity().y, vy - 98 * FRAME, 0.1f)
        << "it resumes from where it left";
    drop->release();
}

TEST_F(PhysicsTest, NodesThatDieTakeTheirBodiesWithThem) {
    for (int i = 0; i < 20; ++i)
        dropAt(_scene, Vec2(20.0f * i, 900));
    runFrames(10);
    // The nodes die here while the world goes on being stepped, so their bodies must be out of it
    // before the next frame.
    _scene->removeAllChildren();
    runFrames(10);  // the sanitizers see any body left behind in the world
    Node* survivor = dropAt(_scene, Vec2(320, 800));
    runFrames(10);
    EXPECT_LT(survivor->getPositionY(), 800.0f);
}

TEST_F(PhysicsTest, GameMovingANodeMovesItsBody) {
    Node* drop = dropAt(_scene, Vec2(320, 800));
    runFrames(30);
    drop->setPosition(500, 500);
    runFrames(1);
    EXPECT_NEAR(drop->getPositionX(), 500.0f, 1e-3f);
    // One frame at the speed gained so far is under one unit, which the tolerance covers. A body
    // left at its old place would pull the node back to about 787.
    EXPECT_NEAR(drop->getPositionY(), 500.0f, 2.0f);
}

TEST_F(PhysicsTest, BouncesOffAStaticBodyByItsRestitution) {
    Node* ground = Node::create();
    ground->setPosition(320, 400);
    // Radius 40 against the ball's 9 puts the contact at y = 400 + 49 = 449. The ball falls 51
    // units to get there, which takes about 61 frames, well within the loop's 120.
    PhysicsBody* groundBody = PhysicsBody::createCircle(40, 1, 1, 0);
    groundBody->setDynamic(false);
    ground->setPhysicsBody(groundBody);
    _scene->addChild(ground);
    Node* ball = dropAt(_scene, Vec2(320, 500), 1.0f);

    float lowest = ball->getPositionY();
    bool bounced = false;
    for (int i = 0; i < 120 && !bounced; ++i) {
        runFrames(1);
        lowest = std::min(lowest, ball->getPositionY());
        // An upward speed can only come from the bounce, so the loop ends at the first frame that
        // shows one.
        bounced = ball->getPhysicsBody()->getVelocity().y > 0;
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(lowest, 400 + 49 - 2.0f) << "it does not sink into the ground";
    EXPECT_EQ(ground->getPosition(), Vec2(320, 400));
}

TEST_F(PhysicsTest, GravityCanBeChanged) {
    _scene->getPhysicsWorld()->setGravity(Vec2(0, 0));
    Node* drop = Node::create();
    drop->setPosition(100, 500);
    PhysicsBody* body = PhysicsBody::createCircle(9, 0.1f, 0, 0);
    body->setVelocity(Vec2(30, 0));
    drop->setPhysicsBody(body);
    _scene->addChild(drop);
    runFrames(60);
    // Without gravity the speed stays at 30, so one second takes x from 100 to 130 and leaves y
    // alone.
    EXPECT_NEAR(drop->getPositionX(), 130.0f, 0.1f);
    EXPECT_NEAR(drop->getPositionY(), 500.0f, 1e-3f);
}

}  // namespace
