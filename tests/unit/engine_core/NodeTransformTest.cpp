/*
 * Checks how position, anchor, scale and rotation combine into a node's bounding box and into
 * conversions between node space and world space. The tests compare results with rectangles and
 * points worked out by hand, with y growing upwards and a box given by its bottom-left corner.
 * Single nodes stand alone, so their parent space is world space; one test chains three nodes
 * under a scene to show that conversions compose through the parents and can be undone. No frame
 * is run here, so the plain pointers from create() stay valid for the whole test.
 */
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

class NodeTransformTest : public EngineTestFixture {
protected:
    // The node gets no parent, so its bounding box reads as world coordinates until a test adds it
    // to another node.
    static Node* box(float w, float h, const Vec2& anchor, const Vec2& position) {
        Node* node = Node::create();
        node->setContentSize(Size(w, h));
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        return node;
    }
};

TEST_F(NodeTransformTest, ThePositionIsWhereTheAnchorSits) {
    Node* node = box(100, 40, Vec2::ANCHOR_MIDDLE, Vec2(200, 300));
    // The middle anchor of a 100 by 40 box lies at (50, 20), so the corner is at 200 - 50 = 150
    // and 300 - 20 = 280.
    EXPECT_TRUE(node->getBoundingBox().equals(Rect(150, 280, 100, 40)));
    EXPECT_TRUE(node->convertToWorldSpace(Vec2(50, 20)).equals(Vec2(200, 300)));
    EXPECT_TRUE(node->convertToWorldSpaceAR(Vec2::ZERO).equals(Vec2(200, 300)));

    node->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    // Changing the anchor keeps the position and moves the box: the top-left corner now sits at
    // (200, 300), so the bottom is at 300 - 40 = 260.
    EXPECT_TRUE(node->getBoundingBox().equals(Rect(200, 260, 100, 40)));
}

TEST_F(NodeTransformTest, LayersAndScenesPlaceTheirOriginButTurnAboutTheAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(640, 1136));
    layer->setContentSize(Size(100, 100));
    layer->setPosition(10, 20);
    EXPECT_TRUE(layer->getBoundingBox().equals(Rect(10, 20, 100, 100)));
    // Scaling grows the layer about its centre, the anchor.
    layer->setScale(2);
    // The centre stays at (10 + 50, 20 + 50) = (60, 70); a box of 200 by 200 around it starts at
    // (-40, -30).
    EXPECT_TRUE(layer->getBoundingBox().equals(Rect(-40, -30, 200, 200)));

    Scene* scene = Scene::create();
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(scene->getBoundingBox().equals(Rect(0, 0, 640, 1136)));
}

TEST_F(NodeTransformTest, RotationIsClockwiseInDegrees) {
    Node* node = box(10, 10, Vec2::ANCHOR_BOTTOM_LEFT, Vec2::ZERO);
    node->setRotation(90);
    // The node's x axis now points down.
    EXPECT_TRUE(node->convertToWorldSpace(Vec2(10, 0)).equals(Vec2(0, -10)));
    EXPECT_TRUE(node->convertToWorldSpace(Vec2(0, 10)).equals(Vec2(10, 0)));
    // The turned corners are (0, 0), (0, -10), (10, 0) and (10, -10), so the box hangs below the
    // origin.
    EXPECT_TRUE(node->getBoundingBox().equals(Rect(0, -10, 10, 10)));
}

TEST_F(NodeTransformTest, RotatedBoundingBoxEnclosesTheTurnedRectangle) {
    Node* node = box(20, 10, Vec2::ANCHOR_MIDDLE, Vec2(100, 100));
    node->setRotation(45);
    // Each half side adds its projection: (10 + 5) / 1.414 is about 10.6, so the enclosing box is
    // a square of about 21.2.
    float half = (20 + 10) / 2.0f / std::sqrt(2.0f);  // half-diagonal extents after 45°
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMidX(), 100, 1e-4);
    EXPECT_NEAR(box.getMidY(), 100, 1e-4);
    EXPECT_NEAR(box.size.width, 2 * half, 1e-3);
    EXPECT_NEAR(box.size.height, 2 * half, 1e-3);
}

TEST_F(NodeTransformTest, ConversionsGoThroughTheWholeChain) {
    Scene* scene = Scene::create();
    Node* outer = box(200, 200, Vec2::ANCHOR_MIDDLE, Vec2(320, 568));
    outer->setScale(2);
    Node* middle = box(50, 50, Vec2::ANCHOR_BOTTOM_LEFT, Vec2(100, 100));
    middle->setRotation(90);
    Node* inner = box(10, 10, Vec2::ANCHOR_MIDDLE, Vec2(20, 0));
    inner->setScale(0.5f, 3);
    scene->addChild(outer);
    outer->addChild(middle);
    middle->addChild(inner);

    // By hand: inner (5,5) is its anchor = middle (20,0); middle rotated 90° clockwise maps
    // (20,0) to (0,-20) around its origin at outer (100,100) -> (100,80); outer scales by 2
    // about its anchor (100,100) sitting at (320,568) -> (320 + 0, 568 - 40).
    Vec2 world = inner->convertToWorldSpace(Vec2(5, 5));
    EXPECT_TRUE(world.equals(Vec2(320, 528), 1e-3f)) << world.x << "," << world.y;
    EXPECT_TRUE(inner->convertToNodeSpace(world).equals(Vec2(5, 5), 1e-3f));

    // Away from the anchor the uneven scale counts: the offset (5, 5) becomes (2.5, 15), which
    // puts the corner at middle (22.5, 15), outer (115, 77.5) and world (350, 523). The way back
    // has to undo every step in reverse.
    Vec2 corner = inner->convertToWorldSpace(Vec2(10, 10));
    Vec2 back = inner->convertToNodeSpace(corner);
    EXPECT_TRUE(back.equals(Vec2(10, 10), 1e-3f));
    // The AR variant measures from the anchor, so the anchor's own world point reads as zero.
    EXPECT_TRUE(inner->convertToNodeSpaceAR(world).equals(Vec2::ZERO, 1e-3f));

    Touch touch(0, world);
    EXPECT_TRUE(inner->convertTouchToNodeSpace(&touch).equals(Vec2(5, 5), 1e-3f));
}

TEST_F(NodeTransformTest, NegativeScaleMirrorsTheBox) {
    Node* node = box(40, 20, Vec2::ANCHOR_BOTTOM_LEFT, Vec2(100, 0));
    node->setScaleX(-1);
    // Mirroring about the left edge at x = 100 spreads the box from 60 to 100; its width is still
    // reported as positive.
    EXPECT_TRUE(node->getBoundingBox().equals(Rect(60, 0, 40, 20)));
}

TEST_F(NodeTransformTest, ClassNameIsTheDynamicTypeWithoutNamespace) {
    EXPECT_EQ(Node::create()->getClassName(), "Node");
    EXPECT_EQ(LayerColor::create()->getClassName(), "LayerColor");
    // The pointer's static type is Node, so the name has to come from the object itself.
    Node* asNode = Scene::create();
    EXPECT_EQ(asNode->getClassName(), "Scene");
}

}  // namespace
