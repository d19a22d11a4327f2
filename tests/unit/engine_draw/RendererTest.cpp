#include <gtest/gtest.h>

#include "engine/ClippingRectangleNode.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include "DrawFixture.h"

using namespace engine;

// How the renderer lands pictures, fills and clips on whole pixels.
class RendererTest : public DrawTest {
protected:
    // Every pixel of the picture is either fully covered or untouched.
    static bool noPartialPixels(const Image& image) {
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                uint8_t a = image.getPixel(x, y).a;
                if (a != 0 && a != 255)
                    return false;
            }
        }
        return true;
    }
};

TEST_F(RendererTest, SheetFrameShowsOnlyItsOwnPixelsAtAnyOpacity) {
    // The red half of a red-blue sheet, drawn opaque (a straight copy) and faded (a cut-out).
    writeResource("sheet.png", test_pictures::redBluePng(20, 10));
    Texture2D* sheet = TextureCache::getInstance()->addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    for (int opacity : {255, 128}) {
        Sprite* sprite = Sprite::createWithTexture(sheet, Rect(0, 0, 10, 10));
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(3, 4);
        sprite->setOpacity(uint8_t(opacity));
        auto image = render(sprite, 20, 20);
        EXPECT_EQ(inkedPixels(*image), 100) << opacity;
        // y-up 4..14 is rows 6..16 from the top.
        EXPECT_EQ(inkedPixels(*image, 3, 6, 13, 16), 100) << opacity;
        EXPECT_TRUE(isColor(image->getPixel(3, 6), 255, 0, 0, opacity)) << opacity;
        EXPECT_TRUE(isColor(image->getPixel(12, 15), 255, 0, 0, opacity)) << opacity;
    }
}

TEST_F(RendererTest, UnturnedFillsRoundToWholePixelsAndMeetWithoutSeams) {
    // Two half-covering fills that share a fractional edge at x = 7.5.
    Node* root = Node::create();
    LayerColor* left = LayerColor::create(Color4B(255, 0, 0, 128), 5.1f, 5.3f);
    left->setPosition(2.4f, 3.6f);
    LayerColor* right = LayerColor::create(Color4B(255, 0, 0, 128), 5.1f, 5.3f);
    right->setPosition(7.5f, 3.6f);
    root->addChild(left);
    root->addChild(right);

    auto image = render(root, 20, 20);
    // Columns 2..13 (2.4 and 12.6 rounded), rows 11..16 from the top (y-up 3.6..8.9).
    EXPECT_EQ(inkedPixels(*image), 11 * 5);
    EXPECT_EQ(inkedPixels(*image, 2, 11, 13, 16), 11 * 5);
    for (int x = 2; x < 13; ++x) {
        // The shared column is covered once: neither a gap nor a double layer.
        EXPECT_TRUE(isColor(image->getPixel(x, 13), 255, 0, 0, 128)) << x;
    }
}

TEST_F(RendererTest, UnturnedClipWithFractionalEdgesCutsOnWholePixels) {
    writeResource("red.png", test_pictures::solidPng(20, 20, Color4B(255, 0, 0, 255)));
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(2.5f, 2.5f, 10, 10));
    Sprite* sprite = Sprite::create("red.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    clip->addChild(sprite);

    auto image = render(clip, 20, 20);
    EXPECT_TRUE(noPartialPixels(*image));
    EXPECT_EQ(inkedPixels(*image), 100);
    // x 2.5..12.5 rounds to columns 3..13; y-up 2.5..12.5 to rows 8..18 from the top.
    EXPECT_EQ(inkedPixels(*image, 3, 8, 13, 18), 100);
}
