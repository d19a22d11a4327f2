/*
 * Turns small art descriptions into files in a temporary folder and reads them back through the
 * engine, so that the writer and the loader are checked against each other. The text goes through
 * parseDescription, its pictures or its sheet go to writePicture or writeSheet, and the files come
 * back as PNG pixels, as sprite frames or as raw container bytes. The container key and the frame
 * cache are reached through static calls, so a test sets the key before it adds a list. The XML
 * test at the end needs no files and looks at the text alone.
 */
#include <cairo.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"

#include "Description.h"
#include "EngineTestFixture.h"
#include "Output.h"
#include "Painter.h"
#include "TempFolder.h"

namespace artgen {
namespace {

// Sheets are written with these four words and have to be read back with the same four; the locked
// sheet test changes a single bit of a copy.
const TextureKey KEY = {0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};

// A file that cannot be opened gives an empty vector, because the iterators then meet at once. The
// failure shows up later, in the check on the decoded result.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::Image* decodePng(const std::vector<uint8_t>& bytes) {
    return engine::Image::createWithPngData(bytes);
}

class ArtOutputTest : public EngineTestFixture {
protected:
    // Returns the first sheet of the text; at() throws if the text describes none.
    Sheet sheetOf(const std::string& text) {
        Description d = parseDescription(text, "t.art", ".");
        return d.sheets.at(0);
    }

    TempFolder _folder;
};

TEST_F(ArtOutputTest, PictureIsAPngOfItsSizeWithItsShapeInItsColour) {
    // The wall has its outline off, so that the corner pixels read below are judged as fill.
    const Description d = parseDescription(
        "ball.png 60x40 circle #ff0000\nwall.png 30x20 rect #0000ff outline=off\n", "t.art", ".");
    for (const Picture& picture : d.pictures)
        writePicture(_folder.path(), picture);

    // Neither line of the text names a folder, and the files are then found under res/.
    engine::Image* ball = decodePng(readBytes(_folder / "res/ball.png"));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getWidth(), 60);
    EXPECT_EQ(ball->getHeight(), 40);
    EXPECT_EQ(ball->getPixel(0, 0).a, 0) << "outside the circle stays clear";
    // Left of the label, inside the circle: the red fill (lightened towards the top).
    const engine::Color4B inside = ball->getPixel(8, 20);
    // Row 20 is the middle of the picture. A centred circle 40 wide would begin at x = 30 - 20 =
    // 10, so an opaque pixel at x = 8 shows that the shape stretches to the picture's width.
    EXPECT_EQ(inside.a, 255);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 90);

    engine::Image* wall = decodePng(readBytes(_folder / "res/wall.png"));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->getPixel(0, 0).a, 255) << "a rectangle fills to its corners";
    // The last row of a picture 20 high is 19, so this is the bottom left corner.
    EXPECT_GT(wall->getPixel(0, 19).b, 200);
}

TEST_F(ArtOutputTest, SheetLoadsThroughTheFrameCacheWithTheKey) {
    const Sheet sheet = sheetOf(
        "dir res/t\nsheet pack max=128\n"
        "f{1..7}.png 50x30 round #30c030\nbig.png 100x90 circle #c03030\nend\n");
    // The returned names are relative to the output folder, with the list before its texture.
    const auto files = writeSheet(_folder.path(), sheet, KEY);
    EXPECT_EQ(files, (std::vector<std::string>{"res/t/pack.plist", "res/t/pack.pvr.ccz"}));

    engine::TextureContainer::setKey(KEY);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(_folder / "res/t/pack.plist");
    // Seven numbered frames from f{1..7} and the big one.
    ASSERT_EQ(cache->getSpriteFrameCount(), 8u);

    engine::SpriteFrame* big = cache->getSpriteFrameByName("big.png");
    ASSERT_NE(big, nullptr);
    const engine::Texture2D* texture = big->getTexture();
    ASSERT_NE(texture, nullptr);
    // The width is held to max, but the height is not: the frames cover 7 x 1500 + 9000 = 19500
    // pixels, more than 128 x 128 = 16384, so the texture has to be taller than 128.
    EXPECT_LE(texture->getPixelsWide(), 128);
    EXPECT_EQ(big->getRect().size, engine::Size(100, 90));

    engine::Image* atlas = engine::Image::createWithSurface(texture->getSurface());
    ASSERT_NE(atlas, nullptr);
    for (int i = 1; i <= 7; ++i) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName("f" + std::to_string(i) + ".png");
        ASSERT_NE(frame, nullptr) << i;
        const engine::Rect r = frame->getRect();
        EXPECT_EQ(r.size, engine::Size(50, 30));
        EXPECT_LE(r.getMaxX(), texture->getPixelsWide());
        EXPECT_LE(r.getMaxY(), texture->getPixelsHigh());
        // The frame's own picture is where the list says: green near its left middle.
        const engine::Color4B c = atlas->getPixel(int(r.getMinX()) + 5, int(r.getMidY()));
        // #30c030 has green 192 over red 48, and the big circle has them the other way round, so
        // comparing the two channels tells whether the right picture lies here.
        EXPECT_EQ(c.a, 255) << i;
        EXPECT_GT(c.g, c.r) << i;
        // Reads one pixel up and to the left of the frame, so frames must also keep that distance
        // from the atlas's own top and left edges.
        EXPECT_EQ(atlas->getPixel(int(r.getMinX()) - 1, int(r.getMinY()) - 1).a, 0)
            << "padding between frames stays clear";
    }
}

TEST_F(ArtOutputTest, SheetHoldsEveryFrameBitForBitAsDrawn) {
    const Sheet sheet = sheetOf(
        "dir res/t\nsheet pack max=256\n"
        "a{1..3}.png 50x30 round #30c030\nb.png 41x33 circle #c03030\nc.png 20x20 rect #fff\n"
        "end\n");
    writeSheet(_folder.path(), sheet, KEY);
    engine::TextureContainer::setKey(KEY);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(_folder / "res/t/pack.plist");

    for (const Picture& picture : sheet.frames) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(picture.name);
        ASSERT_NE(frame, nullptr) << picture.name;
        cairo_surface_t* atlas = frame->getTexture()->getSurface();
        const engine::Rect r = frame->getRect();
        // The same picture drawn on its own, placed where the sheet has it.
        cairo_surface_t* alone =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(atlas),
                                       cairo_image_surface_get_height(atlas));
        // The scratch surface is as large as the atlas, so both can be read with the same x and y.
        cairo_t* cr = cairo_create(alone);
        paintPicture(cr, picture, r.getMinX(), r.getMinY());
        cairo_destroy(cr);
        // Cairo may still hold back drawing, so both surfaces are flushed before their memory is
        // read directly.
        cairo_surface_flush(alone);
        cairo_surface_flush(atlas);
        int differing = 0;
        for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y) {
            // Rows lie a stride apart, counted in bytes, which can be more than the width times
            // four. The offset is therefore added before the cast to pixels.
            const auto* want = reinterpret_cast<const uint32_t*>(
                cairo_image_surface_get_data(alone) + y * cairo_image_surface_get_stride(alone));
            const auto* got = reinterpret_cast<const uint32_t*>(
                cairo_image_surface_get_data(atlas) + y * cairo_image_surface_get_stride(atlas));
            for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x)
                differing += want[x] != got[x] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << picture.name;
        // The atlas belongs to the texture, so the scratch surface is the one to release.
        cairo_surface_destroy(alone);
    }
}

TEST_F(ArtOutputTest, SheetUnderAnotherKeyDoesNotLoad) {
    const Sheet sheet = sheetOf("sheet locked\nx.png 8x8 rect #fff\nend\n");
    writeSheet(_folder.path(), sheet, KEY);

    const std::vector<uint8_t> container = readBytes(_folder / "res/locked.pvr.ccz");
    EXPECT_TRUE(engine::TextureContainer::looksLikeContainer(container));
    cairo_surface_t* unlocked = engine::TextureContainer::decode(container, KEY, "locked");
    EXPECT_NE(unlocked, nullptr);
    cairo_surface_destroy(unlocked);
    TextureKey wrong = KEY;
    // Turns the last word from 0x76543210 into 0x76543211, the smallest possible change of key.
    wrong[3] ^= 1;
    EXPECT_EQ(engine::TextureContainer::decode(container, wrong, "locked"), nullptr);

    engine::TextureContainer::setKey(wrong);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(_folder / "res/locked.plist");
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("x.png"), nullptr);
}

TEST(FrameListXml, WritesRectanglesFromTheTopLeftAndTheTextureName) {
    // The numbers all differ, so a swapped x and y or width and height would be noticed.
    const std::string xml = frameListXml({{"a.png", 2, 4, 10, 20}}, "pack.pvr.ccz", 64, 32);
    EXPECT_NE(xml.find("<key>a.png</key>"), std::string::npos);
    EXPECT_NE(xml.find("<string>{{2,4},{10,20}}</string>"), std::string::npos);
    EXPECT_NE(xml.find("<string>{10,20}</string>"), std::string::npos);
    EXPECT_NE(xml.find("<string>pack.pvr.ccz</string>"), std::string::npos);
    EXPECT_NE(xml.find("<string>{64,32}</string>"), std::string::npos);
}

}  // namespace
}  // namespace artgen
