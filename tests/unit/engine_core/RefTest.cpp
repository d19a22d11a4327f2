/*
 * Checks when reference-counted objects are destroyed: at the end of a frame through the
 * autorelease pool, when a parent lets go, or when the last retain or RefPtr is dropped. A node
 * subclass counts its live instances, so a test can see a destruction without touching the freed
 * object.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

// Counts live instances, so that tests see exactly when an object goes.
class Tracked : public Node {
public:
    static int alive;
    static Tracked* create() {
        auto* node = new Tracked();
        node->init();
        node->autorelease();
        return node;
    }
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};
int Tracked::alive = 0;

class RefTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // Instances are counted from zero in each test, whatever an earlier one left behind.
        Tracked::alive = 0;
    }
};

TEST_F(RefTest, AnAutoreleasedObjectLivesUntilTheFrameEnds) {
    Tracked* node = Tracked::create();
    EXPECT_TRUE(AutoreleasePool::current().contains(node));
    EXPECT_EQ(Tracked::alive, 1);
    runFrames(1);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, ParentsAndTheRunningSceneKeepTheirNodes) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    Tracked* child = Tracked::create();
    Tracked* grandchild = Tracked::create();
    child->addChild(grandchild);
    scene->addChild(child);
    runFrames(2);
    EXPECT_EQ(Tracked::alive, 2);
    // The frames drained the pool's reference, which leaves only the parent's.
    EXPECT_EQ(child->getReferenceCount(), 1u);

    child->removeFromParent();
    // Dropping that last reference frees the child at once, and the grandchild with it; no frame
    // is needed.
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, RetainOutlivesTheDrain) {
    Tracked* node = Tracked::create();
    node->retain();
    runFrames(1);
    EXPECT_EQ(Tracked::alive, 1);
    node->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, RefPtrOwnsAndShares) {
    {
        RefPtr<Tracked> first(Tracked::create());
        // Running a frame drops the pool's reference, so from here on the RefPtrs alone keep the
        // object.
        runFrames(1);
        RefPtr<Tracked> second = first;
        first.reset();
        EXPECT_EQ(Tracked::alive, 1);
        RefPtr<Tracked> third = std::move(second);
        EXPECT_FALSE(second);
        // A move hands the reference over without adding one.
        EXPECT_EQ(third->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingGoInTheSameDrain) {
    // A node whose destructor hands another object to the pool.
    struct Chained : Node {
        // The new object joins the pool while it is being drained, so the drain has to go on until
        // the pool is empty instead of walking a list fixed at its start.
        ~Chained() override { Tracked::create(); }
    };
    auto* chained = new Chained();
    chained->autorelease();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

}  // namespace
