#include <cairo.h>

#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/draw/ClippingRectangleNode.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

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

namespace {

// A surface filled with one opaque colour, as a frame left over from before.
cairo_surface_t* filledSurface(int width, int height, double r, double g, double b) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

Color4B pixelOf(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    Texture2D* view = Texture2D::createWithSurface(surface);
    return view->getPixel(x, y);
}

Sprite* placedSprite(const std::string& file, float x, float y) {
    Sprite* sprite = Sprite::create(file);
    EXPECT_NE(sprite, nullptr) << file;
    if (sprite) {
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(x, y);
    }
    return sprite;
}

}  // namespace

TEST_F(RendererTest, OpacityIsReadFromThePixels) {
    writeResource("solid.png", test_pictures::solidPng(6, 6, Color4B(9, 9, 9, 255)));
    writeResource("glass.png", test_pictures::solidPng(6, 6, Color4B(9, 9, 9, 254)));
    // Opaque but for one corner pixel.
    cairo_surface_t* corner = filledSurface(6, 6, 1, 0, 0);
    cairo_t* cr = cairo_create(corner);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 5, 5, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    writeResource("corner.png", png::encode(corner));
    cairo_surface_destroy(corner);

    TextureCache* cache = TextureCache::getInstance();
    EXPECT_TRUE(cache->addImage("solid.png")->isOpaque());
    EXPECT_FALSE(cache->addImage("glass.png")->isOpaque());
    EXPECT_FALSE(cache->addImage("corner.png")->isOpaque());

    // A drawn-into picture is judged again once its pixels change.
    RenderTexture* rt = RenderTexture::create(4, 4);
    ASSERT_NE(rt, nullptr);
    EXPECT_FALSE(rt->getSprite()->getTexture()->isOpaque());
    rt->beginWithClear(0, 1, 0, 1);
    rt->end();
    EXPECT_TRUE(rt->getSprite()->getTexture()->isOpaque());
}

TEST_F(RendererTest, OpaquePicturesReplaceOnlyTheirOwnPixelsInsideTheClip) {
    writeResource("red.png", test_pictures::solidPng(10, 10, Color4B(255, 0, 0, 255)));
    writeResource("glass.png", test_pictures::solidPng(10, 10, Color4B(0, 255, 0, 128)));
    cairo_surface_t* surface = filledSurface(30, 30, 0, 0, 1);
    {
        Renderer renderer(surface);
        placedSprite("red.png", 2, 2)->visit(renderer, AffineTransform::IDENTITY);
        // Scaled and tinted copies of an opaque picture stay opaque to their edges.
        Sprite* big = placedSprite("red.png", 14, 14);
        big->setScale(1.5f);
        big->setColor(Color3B(128, 255, 255));
        big->visit(renderer, AffineTransform::IDENTITY);
        // Clipped to its left half.
        ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 19, 30));
        clip->addChild(placedSprite("red.png", 14, 0));
        clip->visit(renderer, AffineTransform::IDENTITY);
        placedSprite("glass.png", 0, 20)->visit(renderer, AffineTransform::IDENTITY);
        renderer.flush();
    }
    // y-up 2..12 is rows 18..28 from the top.
    EXPECT_TRUE(isColor(pixelOf(surface, 2, 27), 255, 0, 0, 255));
    EXPECT_TRUE(isColor(pixelOf(surface, 11, 18), 255, 0, 0, 255));
    EXPECT_TRUE(isColor(pixelOf(surface, 12, 27), 0, 0, 255, 255)) << "beside it: untouched";
    EXPECT_TRUE(isColor(pixelOf(surface, 1, 28), 0, 0, 255, 255));
    // The scaled, tinted copy covers 14..29 with no blue seam at its edges.
    for (int at : {14, 20, 28}) {
        EXPECT_TRUE(isColor(pixelOf(surface, at, 29 - at), 128, 0, 0, 255)) << at;
    }
    EXPECT_TRUE(isColor(pixelOf(surface, 18, 25), 255, 0, 0, 255)) << "inside the clip";
    EXPECT_TRUE(isColor(pixelOf(surface, 19, 25), 0, 0, 255, 255)) << "the clip holds";
    // The see-through picture still blends with what is beneath.
    EXPECT_TRUE(isColor(pixelOf(surface, 5, 5), 0, 128, 127, 255, 3));
    cairo_surface_destroy(surface);
}

TEST_F(RendererTest, AClearHappensUnlessAnOpaquePictureCoversEverything) {
    writeResource("red.png", test_pictures::solidPng(10, 10, Color4B(255, 0, 0, 255)));
    writeResource("wide.png", test_pictures::solidPng(20, 10, Color4B(255, 0, 0, 255)));
    struct Case {
        const char* what;
        const char* picture;  // null: nothing drawn after the clear
        bool flushes;
        Color4B atCorner;  // the pixel at the top-left corner afterwards
    };
    const Case cases[] = {
        {"nothing drawn, flushed", nullptr, true, Color4B(0, 0, 0, 255)},
        {"nothing drawn, renderer gone", nullptr, false, Color4B(0, 0, 0, 255)},
        {"a part covered", "red.png", true, Color4B(0, 0, 0, 255)},
        {"all covered", "wide.png", true, Color4B(255, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        cairo_surface_t* surface = filledSurface(20, 10, 0, 0, 1);
        {
            Renderer renderer(surface);
            renderer.clear(Color4B::BLACK);
            if (c.picture)
                placedSprite(c.picture, 0, 0)->visit(renderer, AffineTransform::IDENTITY);
            if (c.flushes)
                renderer.flush();
        }
        const Color4B corner = pixelOf(surface, 19, 0);
        EXPECT_TRUE(isColor(corner, c.atCorner.r, c.atCorner.g, c.atCorner.b, 255)) << c.what;
        EXPECT_TRUE(isColor(pixelOf(surface, 0, 9), c.picture ? 255 : 0, 0, 0, 255)) << c.what;
        cairo_surface_destroy(surface);
    }
}
