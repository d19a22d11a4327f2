// Pictures of the resources decode when first used and may let go of their pixels in between:
// whatever the moment, a drawn sprite shows the same picture.
#include <cairo.h>

#include <cstring>

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"

#include "DrawFixture.h"

using namespace engine;

namespace {

// Four key words used twice in SetUp: once to seal the sheet and once as the process-wide key. The
// sheet decodes only when drawn, so the key has to stay in place until then; the wrong-key test
// replaces it before loading.
const TextureContainer::Key KEY = {0x11, 0x22, 0x33, 0x44};

// The two 20 x 20 frames lie side by side on the 40 x 20 sheet. left.png starts at x = 0 and so
// covers the red half, right.png starts at x = 20 and covers the blue one; a frame drawn from the
// wrong place shows up as the wrong colour.
const char* const SHEET_LIST = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>left.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string></dict>
<key>right.png</key><dict><key>frame</key><string>{{20,0},{20,20}}</string></dict>
</dict>
<key>metadata</key><dict><key>textureFileName</key><string>sheet.pvr.ccz</string></dict>
</dict></plist>)";

class TexturePixelsTest : public DrawTest {
protected:
    // Writes one plain PNG and one sealed sheet with its frame list. The files are made here, but
    // each test loads them itself, so it can look at a texture before anything has decoded it.
    void SetUp() override {
        DrawTest::SetUp();
        writeResource("green.png", test_pictures::solidPng(40, 30, Color4B(0, 255, 0, 255)));
        // 40 x 20: red on the left half, blue on the right, as a sealed container.
        std::vector<uint8_t> png = test_pictures::redBluePng(40, 20);
        // The sheet goes from PNG bytes to a cairo surface and from there into the container. The
        // surface belongs to this method and is destroyed once encode has read it.
        cairo_surface_t* pixels = png::decode(png.data(), png.size());
        ASSERT_NE(pixels, nullptr);
        writeResource("sheet.pvr.ccz", TextureContainer::encode(pixels, KEY));
        cairo_surface_destroy(pixels);
        // The range stops at strlen, so the literal's closing zero byte does not end up in the
        // file.
        writeResource("sheet.plist",
                      std::vector<uint8_t>(SHEET_LIST, SHEET_LIST + std::strlen(SHEET_LIST)));
        TextureContainer::setKey(KEY);
    }
    // The frame cache and the container key are both process-wide, so they are put back here
    // before the base class takes down the rest; otherwise the next test would start with this
    // one's frames or key.
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureContainer::setKey({});
        DrawTest::TearDown();
    }

    static TextureCache* cache() { return TextureCache::getInstance(); }
    // The colour at the middle of the sprite drawn on its own.
    static Color4B drawnMiddle(Sprite* sprite) {
        // Anchored at its bottom left, the sprite extends right and up from its position instead
        // of being centred on it. For the 40 x 30 picture the image is 40 x 30 and the pixel read
        // is (20, 15); for a 20 x 20 frame it is (10, 10).
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        const Size size = sprite->getContentSize();
        RefPtr<Image> image = render(sprite, int(size.width), int(size.height));
        // A null image gives a default colour, so the caller's comparison decides the test instead
        // of a null dereference.
        return image ? image->getPixel(int(size.width) / 2, int(size.height) / 2) : Color4B();
    }
};

TEST_F(TexturePixelsTest, AResourcePictureHasItsSizeAtOnceAndItsPixelsWhenFirstDrawn) {
    RefPtr<Sprite> sprite(Sprite::create("green.png"));
    ASSERT_TRUE(sprite);
    Texture2D* texture = sprite->getTexture();
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    // Both checks have to come before drawnMiddle, because drawing is what decodes the picture.
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(cache()->getDecodedTextureCount(), 0u);
    EXPECT_EQ(drawnMiddle(sprite.get()), Color4B(0, 255, 0, 255));
    EXPECT_TRUE(texture->hasPixels());
    EXPECT_TRUE(texture->isOpaque());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TexturePixelsTest, ASheetDecodedOnUseHasItsFramesAtOnce) {
    SpriteFrameCache::getInstance()->addSpriteFramesDecodedOnUse("sheet.plist", "sheet.pvr.ccz");
    RefPtr<Sprite> right(Sprite::createWithSpriteFrameName("right.png"));
    ASSERT_TRUE(right);
    EXPECT_FALSE(right->getTexture()->hasPixels());
    // 40 is the width of the whole sheet, not the 20 of the frame, and it is known while the
    // pixels are still absent.
    EXPECT_EQ(right->getTexture()->getPixelsWide(), 40);
    EXPECT_EQ(drawnMiddle(right.get()), Color4B(0, 0, 255, 255));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TexturePixelsTest, ASheetAskedForAgainWhileDecodingAheadDrawsItsLetGoPixels) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesDecodedOnUse("sheet.plist", "sheet.pvr.ccz");
    RefPtr<Sprite> left(Sprite::createWithSpriteFrameName("left.png"));
    ASSERT_TRUE(left);
    ASSERT_EQ(drawnMiddle(left.get()), Color4B(255, 0, 0, 255));
    // The draw above counts as use. Starting a new use count makes it a past one, so the release
    // may take the pixels, while the sprite keeps the texture object itself alive.
    Texture2D::startNewUse();
    cache()->releaseUnusedPictures();
    ASSERT_FALSE(left->getTexture()->hasPixels());

    // A screen being made reads the list again: the same frames, their pixels on a worker.
    cache()->setDecodeAhead(true);
    frames->addSpriteFramesDecodedOnUse("sheet.plist", "sheet.pvr.ccz");
    cache()->setDecodeAhead(false);
    // The second reading must give back the same texture object; with a new one, the sprite made
    // earlier would not get the pixels decoded ahead.
    EXPECT_EQ(frames->getSpriteFrameByName("left.png")->getTexture(), left->getTexture());
    // Nothing here waits for the worker, so the draw has to give the right colour whether or not
    // decoding has finished.
    EXPECT_EQ(drawnMiddle(left.get()), Color4B(255, 0, 0, 255));
    RefPtr<Sprite> right(Sprite::createWithSpriteFrameName("right.png"));
    EXPECT_EQ(drawnMiddle(right.get()), Color4B(0, 0, 255, 255));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TexturePixelsTest, ASheetUnderAWrongKeyKeepsItsFramesAndDrawsNothing) {
    // Replaces the key from SetUp before the sheet is loaded. The frames come from the plain list
    // and so still exist; only the sealed pixels are out of reach.
    TextureContainer::setKey({9, 9, 9, 9});
    SpriteFrameCache::getInstance()->addSpriteFramesDecodedOnUse("sheet.plist", "sheet.pvr.ccz");
    RefPtr<Sprite> left(Sprite::createWithSpriteFrameName("left.png"));
    ASSERT_TRUE(left);
    // Loading alone logs nothing, since no decoding has been tried. The single line expected below
    // comes from the draw.
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(drawnMiddle(left.get()).a, 0);
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(TexturePixelsTest, UnusedPicturesAreLetGoAndComeBackTheSame) {
    RefPtr<Sprite> held(Sprite::create("green.png"));
    Texture2D* kept = cache()->addImage("sheet.pvr.ccz");  // only the cache holds it
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(drawnMiddle(held.get()), Color4B(0, 255, 0, 255));
    ASSERT_EQ(cache()->getTextureCount(), 2u);
    // Drops the references still waiting in the autorelease pool, so that the cache is the last
    // holder of the sheet. Without this the release below would not count it as unheld.
    AutoreleasePool::current().drain();

    // Drawn since the use count began: nothing goes.
    EXPECT_EQ(cache()->releaseUnusedPictures(), 1u);  // the sheet nothing holds
    EXPECT_EQ(cache()->getTextureForKey("sheet.pvr.ccz"), nullptr);
    EXPECT_TRUE(held->getTexture()->hasPixels());

    // A new use count: the held picture lets go of its pixels and decodes them when drawn.
    Texture2D::startNewUse();
    // The same return value counts a different event here: the texture stays in the cache for the
    // sprite and only its pixels go, whereas the 1 above was a whole texture removed.
    EXPECT_EQ(cache()->releaseUnusedPictures(), 1u);
    EXPECT_FALSE(held->getTexture()->hasPixels());
    EXPECT_EQ(cache()->getDecodedTextureCount(), 0u);
    EXPECT_EQ(drawnMiddle(held.get()), Color4B(0, 255, 0, 255));

    // A preload of a let-go picture decodes it ahead; a pinned one is never let go.
    Texture2D::startNewUse();
    cache()->releaseUnusedPictures();
    cache()->preloadImage("green.png");
    // Read straight from the texture, with no draw in between.
    EXPECT_EQ(held->getTexture()->getPixel(1, 1), Color4B(0, 255, 0, 255));
    // Since the last new use the picture has been preloaded and read but not drawn, and that is
    // enough for the pin to take it. The next release then returns 0 although another use count
    // has begun.
    cache()->pinUsedPictures();
    Texture2D::startNewUse();
    EXPECT_EQ(cache()->releaseUnusedPictures(), 0u);
    EXPECT_TRUE(held->getTexture()->hasPixels());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TexturePixelsTest, TheUsedPicturesAreNamedAndDecodeAheadAgainByName) {
    RefPtr<Sprite> held(Sprite::create("green.png"));
    ASSERT_EQ(drawnMiddle(held.get()), Color4B(0, 255, 0, 255));
    // The names are copied out before the new use begins, because the cache's own list is empty
    // from then on.
    const std::vector<std::string> used = cache()->getUsedPictures();
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0], held->getTexture()->getPath());

    Texture2D::startNewUse();
    EXPECT_TRUE(cache()->getUsedPictures().empty());
    cache()->releaseUnusedPictures();
    ASSERT_FALSE(held->getTexture()->hasPixels());
    // The known name gets its pixels back on the texture already cached. The unknown one is passed
    // over: no texture is added and no line is logged.
    cache()->decodeAhead({used[0], "no/such/picture.png"});
    EXPECT_EQ(cache()->getTextureCount(), 1u);  // nothing loaded anew
    EXPECT_EQ(drawnMiddle(held.get()), Color4B(0, 255, 0, 255));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TexturePixelsTest, PicturesOfTheWritableFolderLoadWholeAndAreNeverDecodedAgain) {
    writeResource("writable/photo.png", test_pictures::solidPng(8, 8, Color4B::RED));
    RefPtr<Sprite> sprite(Sprite::create(fullPath("writable/photo.png")));
    ASSERT_TRUE(sprite);
    // Unlike a resource picture, this one has its pixels before any draw, and the release below
    // leaves them alone even after a new use count.
    EXPECT_TRUE(sprite->getTexture()->hasPixels());
    Texture2D::startNewUse();
    cache()->releaseUnusedPictures();
    EXPECT_TRUE(sprite->getTexture()->hasPixels());
    // With the sprite gone and the pool drained, only the cache holds the texture. It is then
    // removed whole, which is the one way its pixels go.
    sprite = nullptr;
    AutoreleasePool::current().drain();
    EXPECT_EQ(cache()->releaseUnusedPictures(), 1u);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

}  // namespace
