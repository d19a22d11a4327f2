/*
 * Draws a small scene into a render texture and checks what comes out through a saved PNG, through
 * the texture's own sprite and through the fixture's render. Drawing has to sit between begin or
 * beginWithClear and end before the result is read. Saving writes the file first and leaves its
 * report to the scheduler, so the tests run the pending tasks by hand to receive it.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Texture2D.h"

#include "DrawFixture.h"

using namespace engine;

class RenderTextureTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        writeResource("red.png", test_pictures::solidPng(20, 20, Color4B(255, 0, 0, 255)));
    }
    static void runNextFrameTasks() { Director::getInstance()->getScheduler()->runPendingTasks(); }

    // A red square in the top-left corner of a 64x48 picture.
    RenderTexture* redTopLeft() {
        Sprite* red = Sprite::create("red.png");
        red->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
        // With y up, 48 is the top edge of the picture, so the 20x20 square fills columns 0..20
        // and rows 0..20 counted from the top.
        red->setPosition(0, 48);
        RenderTexture* rt = RenderTexture::create(64, 48);
        rt->begin();
        rt->visitNode(red);
        rt->end();
        return rt;
    }
};

TEST_F(RenderTextureTest, SavesARightWayUpPngAndReportsOnALaterFrame) {
    RenderTexture* rt = redTopLeft();
    // The count is taken before saving, so the one extra reference held for the pending report
    // shows up, and so does its release afterwards.
    unsigned countBefore = rt->getReferenceCount();
    int calls = 0;
    std::string reported;
    ASSERT_TRUE(rt->saveToFile("screen.png", [&](RenderTexture* from, const std::string& path) {
        EXPECT_EQ(from, rt);
        ++calls;
        reported = path;
    }));
    EXPECT_EQ(calls, 0);
    // Kept alive until the report has run.
    EXPECT_EQ(rt->getReferenceCount(), countBefore + 1);

    runNextFrameTasks();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, FileUtils::getInstance()->getWritablePath() + "screen.png");
    EXPECT_EQ(rt->getReferenceCount(), countBefore);

    RefPtr<Image> saved(
        Image::createWithPngData(FileUtils::getInstance()->getDataFromFile(reported)));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getWidth(), 64);
    EXPECT_EQ(saved->getHeight(), 48);
    // An upside-down file would have red in rows 28..48 and leave this corner clear. Pixels (19,
    // 19) and (20, 20) pin the square's far corner from both sides.
    EXPECT_TRUE(isColor(saved->getPixel(0, 0), 255, 0, 0, 255));
    EXPECT_TRUE(isColor(saved->getPixel(19, 19), 255, 0, 0, 255));
    EXPECT_EQ(saved->getPixel(20, 20).a, 0);
    EXPECT_EQ(saved->getPixel(63, 47).a, 0);
}

TEST_F(RenderTextureTest, ANodeDrawsWithItsOwnTransformWhateverTheDesignResolution) {
    Director::getInstance()->setDesignResolutionSize(320, 568, ResolutionPolicy::SHOW_ALL);
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(3);
    Sprite* red = Sprite::create("red.png");
    red->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    red->setPosition(4, 4);
    parent->addChild(red);

    // Only the sprite is rendered, so its parent's offset of 100 and scale of 3 must not count.
    auto image = render(red, 32, 32);
    // 20x20 from (4, 4) y-up: columns 4..24, rows 8..28.
    EXPECT_EQ(inkedPixels(*image), 400);
    EXPECT_EQ(inkedPixels(*image, 4, 8, 24, 28), 400);
}

TEST_F(RenderTextureTest, SpriteShowsTheResultRightWayUp) {
    RenderTexture* rt = redTopLeft();
    Sprite* shown = rt->getSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContentSize(), Size(64, 48));

    auto copy = render(rt, 64, 48);
    EXPECT_TRUE(isColor(copy->getPixel(2, 2), 255, 0, 0, 255));
    EXPECT_EQ(copy->getPixel(60, 44).a, 0);

    // Drawing again (with a clear) shows through the same sprite, scaled or not.
    // At half size the picture covers rows 24..48, its red corner rows 24..34.
    rt->setScale(0.5f);
    // The red corner is 10x10 at half size, so row 26 lies two rows inside it.
    EXPECT_TRUE(isColor(render(rt, 64, 48)->getPixel(2, 26), 255, 0, 0, 255));
    // The blue clear replaces the red, so a scaled copy kept from the previous drawing would be
    // caught by the next check.
    rt->beginWithClear(0, 0, 1, 1);
    rt->end();
    EXPECT_TRUE(isColor(render(rt, 64, 48)->getPixel(2, 26), 0, 0, 255, 255));
    rt->setScale(1);
    EXPECT_TRUE(isColor(render(rt, 64, 48)->getPixel(2, 2), 0, 0, 255, 255));
}

TEST_F(RenderTextureTest, RejectsEmptySizesAndUnwritableFiles) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(logLines().size(), 1u);

    clearLog();
    RenderTexture* rt = RenderTexture::create(4, 4);
    unsigned count = rt->getReferenceCount();
    EXPECT_FALSE(rt->saveToFile("no/such/folder/x.png", [](RenderTexture*, const std::string&) {
        ADD_FAILURE() << "no report for a file that was not written";
    }));
    EXPECT_EQ(rt->getReferenceCount(), count);
    // Running the tasks gives a wrongly queued report its chance to fire and fail the test.
    runNextFrameTasks();
    EXPECT_FALSE(logLines().empty());
}
