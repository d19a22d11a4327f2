/*
 * Loads a small sprite sheet, a list of two frames plus its picture, into the shared sprite frame
 * cache and checks what is stored, replaced and removed. The fixture writes both files into a
 * temporary folder and points the search paths at their directory before a test loads anything.
 * Frames are then fetched by name and compared with the list, and the texture with the painted
 * picture. The failure tests count log lines and check that a sheet which could not be loaded
 * leaves the cache unchanged.
 */
#include <cairo.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include "ActionsFixture.h"
#include "TempFolder.h"
#include "TestPictures.h"

using namespace engine;

namespace {

// The text begins right after the opening bracket because XML allows its declaration only at the
// very start of a document. The second frame is a trimmed one: 18 x 16 pixels are stored for a
// picture of 20 x 20, with the offset kept beside it.
const char* SHEET_LIST = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>cat1_a1.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{20,20}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>sourceSize</key><string>{20,20}</string>
            <key>rotated</key><false/>
        </dict>
        <key>cat1_a2.png</key>
        <dict>
            <key>frame</key><string>{{20,2},{18,16}}</string>
            <key>offset</key><string>{1,-1}</string>
            <key>sourceSize</key><string>{20,20}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict>
</plist>
)";

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

class SpriteFrameCacheTest : public ActionsTest {
protected:
    // The files have to be in place before a test calls the cache. If the picture cannot be
    // written, the assertion fails in SetUp and the test body is not run.
    void SetUp() override {
        ActionsTest::SetUp();
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(_folder.path());
        // Lets the tests say "sheet.plist" for the file at sheets/sheet.plist under the resource
        // root.
        files->setSearchPaths({"sheets/"});
        files->createDirectory(_folder / "sheets");
        writeText(_folder / "sheets/sheet.plist", SHEET_LIST);
        // 40 x 20: red on the left half, blue on the right.
        ASSERT_TRUE(test_pictures::writeFile(_folder / "sheets/sheet.png",
                                             test_pictures::redBluePng(40, 20)));
    }

    SpriteFrameCache* cache() const { return SpriteFrameCache::getInstance(); }

    TempFolder _folder;
};

TEST_F(SpriteFrameCacheTest, LoadsTheFramesOfASheetThroughTheSearchPaths) {
    cache()->addSpriteFramesWithFile("sheet.plist", "sheet.png");
    ASSERT_EQ(cache()->getSpriteFrameCount(), 2u);
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("sheet.plist"));

    SpriteFrame* first = cache()->getSpriteFrameByName("cat1_a1.png");
    SpriteFrame* second = cache()->getSpriteFrameByName("cat1_a2.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getRect(), Rect(0, 0, 20, 20));
    EXPECT_EQ(second->getRect(), Rect(20, 2, 18, 16));
    EXPECT_EQ(second->getOffset(), Vec2(1, -1));
    EXPECT_EQ(second->getOriginalSize(), Size(20, 20));
    ASSERT_NE(first->getTexture(), nullptr);
    // Both frames point to one texture; the sheet is not loaded once per frame.
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 40);
    // The picture turns blue at x = 20, so (25, 10) lies in the right half. This shows that real
    // pixels were loaded, not just a texture of the right size.
    EXPECT_EQ(first->getTexture()->getPixel(25, 10), Color4B(0, 0, 255, 255));

    Sprite* sprite = Sprite::createWithSpriteFrameName("cat1_a2.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the untrimmed 20 x 20 as its size, while its texture rect is the stored 18
    // x 16. Layout therefore does not change when a picture is trimmed.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    EXPECT_EQ(sprite->getTextureRect(), Rect(20, 2, 18, 16));

    cache()->addSpriteFramesWithFile("sheet.plist", "sheet.png");  // already loaded
    // The same pointer as before, so the second call kept the existing frames. Rebuilding them
    // would leave sprites and callers with frames the cache no longer knows.
    EXPECT_EQ(cache()->getSpriteFrameByName("cat1_a1.png"), first);
}

TEST_F(SpriteFrameCacheTest, TakesTheTextureTheListNames) {
    // No texture is given, so the name comes from textureFileName in the list's metadata. That is
    // a bare sheet.png, and it has to lead to the file in the same folder as the list.
    cache()->addSpriteFramesWithFile(_folder / "sheets/sheet.plist");
    ASSERT_NE(cache()->getSpriteFrameByName("cat1_a1.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("cat1_a1.png")->getTexture()->getPath(),
              _folder / "sheets/sheet.png");
}

TEST_F(SpriteFrameCacheTest, AMissingFrameIsNullWithoutALogLine) {
    cache()->addSpriteFramesWithFile("sheet.plist", "sheet.png");
    // Starts after loading, so that just the lookup is observed. Unlike a miss in the animation
    // cache, this one is silent, and callers can probe for a frame by name.
    LogCapture log;
    EXPECT_EQ(cache()->getSpriteFrameByName("cat1_a9.png"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SpriteFrameCacheTest, AMissingOrDamagedSheetAddsNothingAndLogsOneLine) {
    // The first 300 characters stop inside the entry of cat1_a1.png, after its frame and offset.
    // The rectangle is readable by then, yet nothing of the sheet may be added.
    writeText(_folder / "sheets/damaged.plist", std::string(SHEET_LIST).substr(0, 300));
    struct Case {
        const char* name;
        std::string list, texture;
    };
    const Case cases[] = {
        {"missing list", "nothing.plist", "sheet.png"},
        {"missing texture", "sheet.plist", "nothing.png"},
        {"damaged list", "damaged.plist", "sheet.png"},
    };
    // The cases share one cache with no clearing in between, so a frame left behind by one would
    // also fail the next. In the "missing texture" case the list itself is good, but its frames
    // are not added without a picture.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        cache()->addSpriteFramesWithFile(c.list, c.texture);
        EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
        EXPECT_EQ(log.lines().size(), 1u);
        // A failed sheet is not marked as loaded; otherwise a later attempt would be taken for a
        // repeat and skipped.
        EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(c.list));
    }
}

TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesOnlyItsFrames) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    RefPtr<SpriteFrame> own =
        SpriteFrame::create(Texture2D::createWithSurface(surface), Rect(0, 0, 4, 4));
    cairo_surface_destroy(surface);
    // This frame is added by hand and belongs to no sheet. With the two from the list that makes
    // 3, and removing the sheet must leave this one.
    cache()->addSpriteFrame(own.get(), "own.png");
    cache()->addSpriteFramesWithFile("sheet.plist", "sheet.png");
    ASSERT_EQ(cache()->getSpriteFrameCount(), 3u);

    cache()->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache()->getSpriteFrameByName("own.png"), own.get());
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheet.plist"));

    LogCapture log;
    // A null frame costs one log line and does not stop the test.
    cache()->addSpriteFrame(nullptr, "null.png");
    EXPECT_EQ(log.lines().size(), 1u);
    // Clears the whole cache, including the frame added by hand that the removal by sheet had
    // spared.
    cache()->removeSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}
