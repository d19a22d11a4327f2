/*
 * Checks sprites from the loading of a picture to the pixels that get drawn. Files written by
 * SetUp go through the texture cache, become sprites directly or by way of named frames, and are
 * drawn by the fixture's render, whose image is then inspected. Nodes count y upwards while image
 * rows count from the top, so a box at y-up a..b in a picture of height h lies in rows h-b..h-a.
 * The container key and the budget for kept pictures are shared by the whole process, so tests
 * that change them save the old value first and put it back at the end.
 */
#include <cairo.h>

#include <gtest/gtest.h>

#include "engine/draw/ClippingRectangleNode.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"

#include "DrawFixture.h"

using namespace engine;

class SpriteTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        writeResource("pic.png", test_pictures::solidPng(40, 30, Color4B(0, 255, 0, 255)));
        writeResource("red.png", test_pictures::solidPng(20, 20, Color4B(255, 0, 0, 255)));
        writeResource("other.png", test_pictures::solidPng(16, 8, Color4B(0, 0, 255, 255)));
        writeResource("redblue.png", test_pictures::redBluePng(20, 10));
    }

    // A sprite whose bottom-left corner sits at (x, y).
    static Sprite* placed(const std::string& file, float x, float y) {
        Sprite* sprite = Sprite::create(file);
        EXPECT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(x, y);
        return sprite;
    }
};

// --- texture cache -------------------------------------------------------------

TEST_F(SpriteTest, TextureCacheLoadsOnceByFullPathUntilRemoved) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("pic.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 40);
    EXPECT_EQ(texture->getPixelsHigh(), 30);
    EXPECT_EQ(texture->getPath(), fullPath("pic.png"));
    // The short name and the full path must lead to the same entry, both when loading and when
    // looking up, or one file would be held twice.
    EXPECT_EQ(cache->addImage("pic.png"), texture);
    EXPECT_EQ(cache->addImage(fullPath("pic.png")), texture);
    EXPECT_EQ(cache->getTextureForKey("pic.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(fullPath("pic.png")), texture);

    // A new file under the same name is read again only once the entry is gone.
    writeResource("pic.png", test_pictures::solidPng(12, 6, Color4B::WHITE));
    EXPECT_EQ(cache->addImage("pic.png")->getPixelsWide(), 40);
    cache->removeTextureForKey(fullPath("pic.png"));
    EXPECT_EQ(cache->getTextureForKey("pic.png"), nullptr);
    EXPECT_EQ(cache->addImage("pic.png")->getPixelsWide(), 12);

    // Removal by texture pointer must free the name just as removal by key does.
    cache->removeTexture(cache->getTextureForKey("pic.png"));
    EXPECT_EQ(cache->getTextureForKey("pic.png"), nullptr);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SpriteTest, TextureCacheGivesNullWithOneLogLineForBadFiles) {
    // The first file starts like a PNG but breaks off inside the signature, and the second has no
    // signature at all. Together with a name that does not exist they cover three ways for a load
    // to fail.
    writeResource("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    writeResource("text.png", {'h', 'e', 'l', 'l', 'o'});
    for (const char* name : {"missing.png", "broken.png", "text.png"}) {
        clearLog();
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
        EXPECT_EQ(logLines().size(), 1u) << name;
    }
}

namespace {

// PNG's chunk checksum (CRC-32).
uint32_t chunkCrc(const uint8_t* data, size_t length) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // Each round shifts out one bit, lowest first. The subtraction yields all ones when that
        // bit is set and zero otherwise, so the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header (with its checksum) declares another size.
std::vector<uint8_t> declaringPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = test_pictures::solidPng(2, 2, Color4B::WHITE);
    // After the 8-byte signature and the chunk's length and type, the header data starts at byte
    // 16 with the width, then the height at 20. Both are stored high byte first: 23000 becomes 0,
    // 0, 89, 216.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // The checksum covers the 4 type bytes and 13 data bytes from offset 12, and is stored right
    // after them at 29. It must be computed after the size is patched, or the file would be
    // rejected for a bad checksum instead of its size.
    const uint32_t crc = chunkCrc(bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return bytes;
}

}  // namespace

// A picture from the writable folder (a photo, a restored backup's) is refused from its header
// when it declares more than the limit a side, before anything is decoded.
TEST_F(SpriteTest, TextureCacheRefusesAnOversizedPictureOfTheWritableFolder) {
    TextureCache* cache = TextureCache::getInstance();
    const int limit = TextureCache::WRITABLE_PICTURE_SIDE_LIMIT;
    writeResource("writable/huge.png", declaringPng(23000, 23000));
    // Only the width is over the limit here, so a check on the total number of pixels would let
    // this one through.
    writeResource("writable/wide.png", declaringPng(limit + 1, 1));
    // A side of exactly the limit is still accepted. This file is a real picture, since it has to
    // decode fully.
    writeResource("writable/edge.png", test_pictures::solidPng(limit, 1, Color4B::WHITE));
    for (const char* name : {"huge.png", "wide.png"}) {
        SCOPED_TRACE(name);
        clearLog();
        EXPECT_EQ(cache->addImage(fullPath("writable/") + name), nullptr);
        ASSERT_EQ(logLines().size(), 1u);
        // The wording tells a refusal for size apart from a failure to decode, which would also
        // give null and one line.
        EXPECT_NE(logLines()[0].find("a side"), std::string::npos) << logLines()[0];
    }
    Texture2D* edge = cache->addImage(fullPath("writable/edge.png"));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->getPixelsWide(), limit);
    // A sprite asked for it keeps no picture and draws nothing.
    Sprite* sprite = Sprite::create();
    sprite->setTexture(fullPath("writable/huge.png"));
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

namespace {

std::vector<uint8_t> solidContainer(int width, int height, const Color4B& color,
                                    const TextureContainer::Key& key) {
    // Painting over a new, fully clear surface leaves exactly the given colour, alpha included.
    // The surface is destroyed only after the container has been encoded from it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> bytes = TextureContainer::encode(surface, key);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace

TEST_F(SpriteTest, TextureCacheReadsContainersWithTheGlobalKey) {
    TextureContainer::Key key{0xdeadbeefu, 7, 0x01020304u, 42};
    writeResource("cats/sheet.pvr.ccz", solidContainer(24, 12, Color4B(255, 0, 0, 255), key));

    // The key is global, so the current one is kept aside to be restored once the test has tried
    // its own.
    TextureContainer::Key saved = TextureContainer::getKey();
    TextureContainer::setKey({1, 1, 1, 1});
    EXPECT_EQ(TextureCache::getInstance()->addImage("cats/sheet.pvr.ccz"), nullptr);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("cats/sheet.pvr.ccz"), std::string::npos);

    // Setting the four parts one by one must amount to the same key as setting it whole. The load
    // below also shows that the earlier failure was not remembered against the name.
    for (int i = 0; i < 4; ++i) {
        TextureContainer::setKeyPart(i, key[size_t(i)]);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage("cats/sheet.pvr.ccz");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 24);
    EXPECT_TRUE(isColor(texture->getPixel(3, 3), 255, 0, 0, 255));
    TextureContainer::setKey(saved);
}

TEST_F(SpriteTest, PreloadedImagesArriveWithTheKeyOfTheirStart) {
    TextureContainer::Key key{5, 6, 7, 8};
    writeResource("a.pvr.ccz", solidContainer(10, 6, Color4B(0, 0, 255, 255), key));
    writeResource("b.pvr.ccz", solidContainer(4, 4, Color4B::RED, key));
    TextureContainer::Key saved = TextureContainer::getKey();
    TextureCache* cache = TextureCache::getInstance();

    TextureContainer::setKey(key);
    cache->preloadImage("a.pvr.ccz");
    cache->preloadImage("a.pvr.ccz");  // one load in flight
    cache->preloadImage("pic.png");
    // A file that cannot be found starts no load, and the single log line expected further down
    // shows that it is not reported either.
    cache->preloadImage("missing.png");
    EXPECT_TRUE(cache->isPreloading("a.pvr.ccz"));
    EXPECT_FALSE(cache->isPreloading("missing.png"));
    // The key changes while the first container is still waiting to be taken. It must decode with
    // the key from its own start, whereas b.pvr.ccz starts under this wrong one.
    TextureContainer::setKey({9, 9, 9, 9});
    cache->preloadImage("b.pvr.ccz");
    EXPECT_EQ(cache->getTextureCount(), 0u) << "nothing is cached before it is asked for";

    // Asking for the picture takes over the preloaded result, which ends the preloading state and
    // puts the texture in the cache, so the next request returns the same pointer.
    Texture2D* a = cache->addImage("a.pvr.ccz");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(isColor(a->getPixel(9, 5), 0, 0, 255, 255));
    EXPECT_FALSE(cache->isPreloading("a.pvr.ccz"));
    EXPECT_EQ(cache->addImage("a.pvr.ccz"), a);
    Texture2D* pic = cache->addImage("pic.png");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->getPixelsWide(), 40);

    // Started under the wrong key: the failure is the usual single line (the worker's).
    EXPECT_EQ(cache->addImage("b.pvr.ccz"), nullptr);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("b.pvr.ccz"), std::string::npos);

    // A preload that nobody takes is dropped with the cache.
    cache->preloadImage("other.png");
    writeResource("other.png", test_pictures::solidPng(2, 2, Color4B::RED));
    cache->preloadImage("other.png");
    cache->removeAllTextures();
    EXPECT_FALSE(cache->isPreloading("other.png"));
    TextureContainer::setKey(saved);
}

TEST_F(SpriteTest, ANameLoadedBeforeIsFoundAgainWithoutTheFileSystem) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage("pic.png");
    ASSERT_NE(first, nullptr);
    // Gone from the disk, the cached picture still serves the name: nothing was looked up.
    ASSERT_TRUE(FileUtils::getInstance()->removeFile(fullPath("pic.png")));
    // Creating a sprite by name has to take the same shortcut as addImage, so both are tried with
    // the file gone.
    EXPECT_EQ(cache->addImage("pic.png"), first);
    Sprite* sprite = Sprite::create("pic.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), first);

    // New search paths can find another file under the same name.
    writeResource("sc/pic.png", test_pictures::solidPng(8, 8, Color4B::RED));
    // Changing the search paths has to drop what was remembered about names. Otherwise pic.png
    // would still give the 40-pixel picture instead of the 8-pixel one in sc/.
    FileUtils::getInstance()->setSearchPaths({"sc/"});
    Texture2D* other = cache->addImage("pic.png");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getPixelsWide(), 8);
}

// --- texture rectangle and content size -------------------------------------------

TEST_F(SpriteTest, RectangleAndContentSizeRules) {
    Sprite* sprite = Sprite::create("pic.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 40, 30));
    EXPECT_FALSE(sprite->isCascadeOpacityEnabled());

    // Choosing a part of the texture also resizes the node, so layout follows the visible part and
    // not the whole picture.
    sprite->setTextureRect(Rect(5, 4, 10, 20));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));

    sprite->setTexture("other.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 16, 8));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));

    // The rectangle is narrowed first so that the reset to the full 40x30 is visible when a
    // texture object is set instead of a file name.
    sprite->setTextureRect(Rect(0, 0, 4, 4));
    sprite->setTexture(TextureCache::getInstance()->addImage("pic.png"));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 40, 30));
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));

    // A missing file changes nothing.
    Texture2D* before = sprite->getTexture();
    sprite->setTexture("missing.png");
    EXPECT_EQ(sprite->getTexture(), before);
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(SpriteTest, MissingFileOrFrameGivesNullAndOneLogLine) {
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(logLines().size(), 1u);
    clearLog();
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(logLines().size(), 1u);
    clearLog();
    // A null frame and a null texture are refused with one log line each, hence two lines in
    // total.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(logLines().size(), 2u);
}

TEST_F(SpriteTest, FramesByNameAndTheirRestore) {
    Texture2D* texture = TextureCache::getInstance()->addImage("pic.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(texture, Rect(2, 3, 8, 9)),
                                                    "cat_1.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(texture, Rect(20, 0, 5, 6)),
                                                    "cat_2.png");

    Sprite* sprite = Sprite::createWithSpriteFrameName("cat_1.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 3, 8, 9));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 9));

    // The frame is held here because the sprite is about to show another one, and it is needed
    // again for the restore.
    RefPtr<SpriteFrame> original(sprite->getSpriteFrame());
    sprite->setSpriteFrame("cat_2.png");
    EXPECT_EQ(sprite->getContentSize(), Size(5, 6));
    // An unknown name leaves the sprite on cat_2.png and logs a single line.
    sprite->setSpriteFrame("not_there.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(20, 0, 5, 6));
    EXPECT_EQ(logLines().size(), 1u);

    sprite->setSpriteFrame(original.get());
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 3, 8, 9));
    EXPECT_TRUE(sprite->isFrameDisplayed(original.get()));

    // A frame made from a plain texture rectangle restores it too.
    sprite->setTextureRect(Rect(1, 1, 3, 3));
    RefPtr<SpriteFrame> made(sprite->getSpriteFrame());
    ASSERT_TRUE(made);
    sprite->setSpriteFrame("cat_2.png");
    sprite->setSpriteFrame(made.get());
    EXPECT_EQ(sprite->getTextureRect(), Rect(1, 1, 3, 3));
}

TEST_F(SpriteTest, TrimmedFrameDrawsAtItsOffsetInsideTheOriginalSize) {
    Texture2D* texture = TextureCache::getInstance()->addImage("red.png");
    // A 10x10 trimmed rectangle of a 20x20 picture, moved 3 right and 2 down.
    SpriteFrame* frame =
        SpriteFrame::create(texture, Rect(0, 0, 10, 10), Vec2(3, -2), Size(20, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    // The trimmed part is centred in the original size and then moved: (20 - 10) / 2 + 3 = 8
    // across and (20 - 10) / 2 - 2 = 3 up.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(8, 3));

    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    auto image = render(sprite, 20, 20);
    // Red covers x 8..18 and y-up 3..13, that is rows 7..17 from the top.
    EXPECT_EQ(inkedPixels(*image), 100);
    EXPECT_EQ(inkedPixels(*image, 8, 7, 18, 17), 100);
}

// --- drawing -----------------------------------------------------------------------

TEST_F(SpriteTest, DrawsAtItsPlaceWithYUp) {
    auto image = render(placed("red.png", 10, 10), 64, 64);
    // y-up 10..30 is rows 34..54 from the top.
    EXPECT_TRUE(isColor(image->getPixel(10, 34), 255, 0, 0, 255));
    EXPECT_TRUE(isColor(image->getPixel(29, 53), 255, 0, 0, 255));
    EXPECT_EQ(inkedPixels(*image), 400);
    // The box holds 400 inked pixels and so does the whole image, so nothing was drawn outside it.
    EXPECT_EQ(inkedPixels(*image, 10, 34, 30, 54), 400);
}

TEST_F(SpriteTest, RotationIsClockwiseAndFlipsMirror) {
    // Left half red, right half blue; turned a quarter clockwise the red half is on top.
    Sprite* turned = Sprite::create("redblue.png");
    // The default anchor is the middle, so the 20x10 picture turns about (20, 20) and then covers
    // columns 15..25 and rows 10..30, with red in rows 10..20.
    turned->setPosition(20, 20);
    turned->setRotation(90);
    auto image = render(turned, 40, 40);
    EXPECT_TRUE(isColor(image->getPixel(20, 17), 255, 0, 0, 255));
    EXPECT_TRUE(isColor(image->getPixel(20, 22), 0, 0, 255, 255));

    // Scaled as well: 40x20, turned, red rows 0..20 above the centre, blue below.
    turned->setScale(2);
    // The doubled picture covers columns 10..30 and all 40 rows. Pixel (12, 17) is inside only
    // because of the scale, while columns 5 and 35 stay clear.
    image = render(turned, 40, 40);
    EXPECT_TRUE(isColor(image->getPixel(20, 2), 255, 0, 0, 255));
    EXPECT_TRUE(isColor(image->getPixel(12, 17), 255, 0, 0, 255));
    EXPECT_TRUE(isColor(image->getPixel(27, 23), 0, 0, 255, 255));
    EXPECT_TRUE(isColor(image->getPixel(20, 37), 0, 0, 255, 255));
    EXPECT_EQ(image->getPixel(5, 20).a, 0);
    EXPECT_EQ(image->getPixel(35, 20).a, 0);

    Sprite* flipped = placed("redblue.png", 0, 0);
    // Flipping mirrors the picture inside its own box, so blue moves to the left half and the
    // position stays the same.
    flipped->setFlippedX(true);
    image = render(flipped, 20, 10);
    EXPECT_TRUE(isColor(image->getPixel(2, 5), 0, 0, 255, 255));
    EXPECT_TRUE(isColor(image->getPixel(17, 5), 255, 0, 0, 255));
}

TEST_F(SpriteTest, ScaledSpriteCoversItsScaledBox) {
    Sprite* sprite = placed("red.png", 4, 4);
    sprite->setScale(1.5f);
    auto image = render(sprite, 40, 40);
    // 30x30 from y-up 4: rows 6..36.
    EXPECT_TRUE(isColor(image->getPixel(5, 7), 255, 0, 0, 255));
    EXPECT_TRUE(isColor(image->getPixel(32, 34), 255, 0, 0, 255));
    EXPECT_EQ(image->getPixel(36, 20).a, 0);
    EXPECT_EQ(image->getPixel(20, 2).a, 0);
}

TEST_F(SpriteTest, HalfOpacityBlendsHalfway) {
    Sprite* sprite = placed("red.png", 0, 0);
    sprite->setOpacity(128);
    auto alone = render(sprite, 20, 20);
    EXPECT_TRUE(isColor(alone->getPixel(10, 10), 255, 0, 0, 128));

    RenderTexture* rt = RenderTexture::create(20, 20);
    // Over opaque white, green and blue keep the part that red does not cover: 255 * (255 - 128) /
    // 255 = 127, and alpha stays full.
    rt->beginWithClear(1, 1, 1, 1);
    rt->visitNode(sprite);
    rt->end();
    RefPtr<Image> overWhite(rt->newImage());
    // newImage hands its caller a reference and RefPtr adds one of its own, so the first is given
    // back here to leave RefPtr as the sole owner.
    overWhite->release();
    EXPECT_TRUE(isColor(overWhite->getPixel(10, 10), 255, 127, 127, 255));
}

TEST_F(SpriteTest, OpacityDoesNotReachChildrenUnlessCascading) {
    Sprite* parent = placed("red.png", 0, 0);
    Sprite* child = placed("other.png", 30, 0);
    parent->addChild(child);
    parent->setOpacity(100);
    // The child covers columns 30..46 and rows 12..20, clear of the parent's columns 0..20, so
    // this pixel shows the child's alpha alone.
    EXPECT_EQ(render(parent, 50, 20)->getPixel(35, 15).a, 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_TRUE(isColor(render(parent, 50, 20)->getPixel(35, 15), 0, 0, 255, 100));
}

TEST_F(SpriteTest, BlackTintMakesASilhouetteKeepingAlpha) {
    writeResource("ghost.png", test_pictures::solidPng(20, 20, Color4B(200, 120, 40, 200)));
    Sprite* sprite = placed("ghost.png", 0, 0);
    sprite->setColor(Color3B::BLACK);
    auto image = render(sprite, 20, 20);
    EXPECT_TRUE(isColor(image->getPixel(10, 10), 0, 0, 0, 200));

    // The tint multiplies each channel and leaves alpha alone: 200 * 255 / 255 = 200, 120 * 0 = 0
    // and 40 * 128 / 255 = 20.
    sprite->setColor(Color3B(255, 0, 128));
    image = render(sprite, 20, 20);
    EXPECT_TRUE(isColor(image->getPixel(10, 10), 200, 0, 20, 200, 3));

    sprite->setColor(Color3B::WHITE);
    image = render(sprite, 20, 20);
    EXPECT_TRUE(isColor(image->getPixel(10, 10), 200, 120, 40, 200, 3));
}

TEST_F(SpriteTest, KeptPicturesStayWithinTheirBudgetAndGoWithTheirTexture) {
    writeResource("big.png", test_pictures::solidPng(64, 64, Color4B(255, 0, 0, 255)));
    size_t budget = Texture2D::getDerivedCacheBudget();
    // At four bytes a pixel, the 20 sizes below would add up to roughly 789,000 bytes, about three
    // times this budget, so older pictures have to be dropped along the way.
    Texture2D::setDerivedCacheBudget(256 * 1024);
    Sprite* sprite = placed("big.png", 0, 0);
    // A tint other than white makes the sprite need a derived picture, yet pure red comes through
    // it unchanged, so one expected colour serves all the steps.
    sprite->setColor(Color3B(255, 255, 0));
    for (int step = 1; step <= 20; ++step) {
        // A growing sprite: a new look every frame, up to 128x128 pixels.
        sprite->setScale(1.0f + step * 0.05f);
        auto image = render(sprite, 64, 64);
        ASSERT_TRUE(isColor(image->getPixel(10, 60), 255, 0, 0, 255)) << step;
        ASSERT_LE(Texture2D::getDerivedCacheBytes(), 256u * 1024) << step;
    }
    // Something must have been kept, or the limit checked in the loop would hold without proving
    // anything.
    EXPECT_GT(Texture2D::getDerivedCacheBytes(), 0u);

    // The cache gives up its reference first, but the sprite still holds the texture until the
    // pool is drained. The sprite pointer must not be used after that.
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::current().drain();  // the sprite, and with it the texture, goes
    EXPECT_EQ(Texture2D::getDerivedCacheBytes(), 0u);
    Texture2D::setDerivedCacheBudget(budget);
}

// --- clipping ----------------------------------------------------------------------

TEST_F(SpriteTest, ClippingNodeKeepsChildrenInsideItsRectangle) {
    writeResource("big.png", test_pictures::solidPng(64, 64, Color4B(255, 0, 0, 255)));
    Node* root = Node::create();
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(10, 10, 20, 20));
    // The clip rectangle is in the node's own coordinates, so moving the node by 5 moves the
    // region from x 10..30 to 15..35, together with the child.
    clip->setPosition(5, 0);
    clip->addChild(placed("big.png", 0, 0));
    root->addChild(clip);
    // Drawn after the clipping node: not clipped.
    root->addChild(placed("other.png", 40, 50));

    // The unclipped picture accounts for 16 * 8 of the inked pixels, which are taken off to leave
    // the 20x20 region.
    auto image = render(root, 64, 64);
    // The region is x 15..35, y-up 10..30 (rows 34..54).
    EXPECT_EQ(inkedPixels(*image, 0, 0, 64, 64) - 16 * 8, 400);
    EXPECT_EQ(inkedPixels(*image, 15, 34, 35, 54), 400);
    EXPECT_TRUE(isColor(image->getPixel(45, 10), 0, 0, 255, 255));

    // The big picture now reaches from x 5 to the right edge, 64 - 5 = 59 columns. The small one
    // lies wholly on top of it and adds no inked pixels.
    clip->setClippingEnabled(false);
    // The whole big picture shows from x 5 on.
    EXPECT_EQ(inkedPixels(*render(root, 64, 64)), 59 * 64);
}
