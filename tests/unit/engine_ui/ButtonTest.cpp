/*
 * Tests buttons, image views and panels in two ways: by reading sizes, scales and names back after
 * a setter, and by drawing a node off screen and looking at single pixels. The pixel tests go
 * through render, which takes a node that is in no scene, while the touch test has to put its
 * button into the scene first. Set-up writes one-colour pictures of different sizes, so a size or
 * a pixel tells which picture is in use. Several tests turn on whether a widget adapts to its
 * picture or keeps the size it was given.
 */
#include <gtest/gtest.h>

#include "engine/draw/RenderTexture.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writePng("normal.png", 100, 60, Color4B(0, 255, 0, 255));
        writePng("pressed.png", 100, 60, Color4B(255, 0, 0, 255));
        writePng("big.png", 200, 80, Color4B(0, 0, 255, 255));
    }

    // The node drawn alone into a transparent picture.
    static RefPtr<Image> render(Node* node, int width, int height) {
        RenderTexture* target = RenderTexture::create(width, height);
        // Clearing to alpha 0 is what lets the tests read "nothing was drawn here" as a pixel with
        // a == 0.
        target->beginWithClear(0, 0, 0, 0);
        target->visitNode(node);
        target->end();
        RefPtr<Image> image(target->newImage());
        // The RefPtr already holds a reference of its own, so the one that came with newImage is
        // given back. Releasing before the RefPtr exists could destroy the picture, and not
        // releasing would leak it.
        image->release();
        return image;
    }
};

TEST_F(ButtonTest, ContentSizeFollowsTheNormalPictureUntilACustomSizeIsKept) {
    Button* button = Button::create("normal.png");
    EXPECT_EQ(button->getContentSize(), Size(100, 60));
    EXPECT_TRUE(button->isTouchEnabled());

    button->setContentSize(Size(50, 50));  // recorded, not applied while adapting
    EXPECT_EQ(button->getContentSize(), Size(100, 60));
    button->loadTextureNormal("big.png");
    EXPECT_EQ(button->getContentSize(), Size(200, 80));

    button->ignoreContentAdaptWithSize(false);
    // Ending the adaptation applies the 50 x 50 recorded above, with no second setContentSize.
    EXPECT_EQ(button->getContentSize(), Size(50, 50));
    // big.png is the loaded picture and 200 wide, so 50 / 200 = 0.25.
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 0.25f) << "stretched to fit";
    button->loadTextureNormal("normal.png");
    EXPECT_EQ(button->getContentSize(), Size(50, 50));

    // Adapting again drops the kept size for that of the picture loaded last, normal.png.
    button->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(button->getContentSize(), Size(100, 60));
}

TEST_F(ButtonTest, HeldButtonShowsPressedPictureOrZoomsWithoutOne) {
    Button* button = Button::create("normal.png", "pressed.png");
    button->setPosition(320, 500);
    scene()->addChild(button);

    down(320, 500);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererClicked());
    up(320, 500);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());

    button->loadTexturePressed("");
    EXPECT_EQ(button->getPressedFile(), "");
    down(320, 500);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    // With no pressed picture, the normal one stays up and is enlarged by a tenth while held.
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.1f);
    // The renderer is drawn 100 * 1.1 = 110 wide, but the button itself still reports 100.
    EXPECT_EQ(button->getContentSize(), Size(100, 60)) << "the zoom does not grow the hit area";
    up(320, 500);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.0f);
}

TEST_F(ButtonTest, PicturesComeFromFramesByName) {
    Texture2D* sheet = TextureCache::getInstance()->addImage("big.png");
    // The frame is a 40 x 30 part of the 200 x 80 sheet, so the size checks below tell the frame
    // from the whole picture.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 40, 30)),
                                                    "btn_frame.png");
    Button* button = Button::create();
    // PLIST makes the name a frame name, looked up in the cache filled above.
    button->loadTextures("btn_frame.png", "", "", TextureResType::PLIST);
    EXPECT_EQ(button->getContentSize(), Size(40, 30));
    EXPECT_EQ(button->getNormalFile(), "btn_frame.png");

    // LOCAL falls back to a frame when no file has the name.
    Button* local = Button::create("btn_frame.png");
    EXPECT_EQ(local->getContentSize(), Size(40, 30));
}

TEST_F(ButtonTest, MissingPictureLogsAndLeavesTheButtonUsable) {
    // The capture has to exist before the failing load, or the message would be gone by the time
    // it is looked for.
    LogCapture log;
    Button* button = Button::create("normal.png");
    button->loadTextureNormal("nowhere.png");
    EXPECT_TRUE(log.contains("nowhere.png"));
    EXPECT_EQ(button->getContentSize(), Size(100, 60)) << "the old picture stays";
    // Name and picture part ways after a failed load: the old picture is still drawn, but its name
    // is no longer reported.
    EXPECT_EQ(button->getNormalFile(), "");
}

TEST_F(ButtonTest, Title) {
    Button* button = Button::create("normal.png");
    button->setTitleText("Buy");
    button->setTitleFontSize(30);
    button->setTitleColor(Color3B(10, 20, 30));
    button->setTitleFontName("Sans");
    EXPECT_EQ(button->getTitleText(), "Buy");
    EXPECT_EQ(button->getTitleRenderer()->getString(), "Buy");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 30);
    EXPECT_EQ(button->getTitleColor(), Color3B(10, 20, 30));
    EXPECT_EQ(button->getTitleFontName(), "Sans");
    // The title sits in the middle of the 100 x 60 picture: (100 / 2, 60 / 2).
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(50, 30));
    EXPECT_EQ(button->getContentSize(), Size(100, 60)) << "the picture sets the size";

    Button* bare = Button::create();
    bare->setTitleText("Only a title");
    // The text's size depends on the font, so it is compared with the renderer instead of a
    // number. The width check after it rules out two equal but empty sizes.
    EXPECT_EQ(bare->getContentSize(), bare->getTitleRenderer()->getContentSize());
    EXPECT_GT(bare->getContentSize().width, 0);
}

TEST_F(ButtonTest, DrawsItsPictureStretchedToACustomSize) {
    Button* button = Button::create("normal.png");
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(40, 20));
    button->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The target is 20 wider and 10 higher than the 40 x 20 button, which leaves an empty strip at
    // the right and one on top for the alpha checks.
    RefPtr<Image> image = render(button, 60, 30);
    // Rows from the top: the button fills x 0..40, y 10..30 of the picture.
    EXPECT_EQ(image->getPixel(20, 20), Color4B(0, 255, 0, 255));
    EXPECT_EQ(image->getPixel(50, 20).a, 0);
    EXPECT_EQ(image->getPixel(20, 5).a, 0);
}

TEST_F(ButtonTest, PanelAtZeroOpacityDrawsItsChildrenOnly) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(60, 60));
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B(0, 0, 255));
    ImageView* image = ImageView::create("normal.png");
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize(Size(20, 20));
    // Centred at (30, 30) and 20 wide, the image covers 20..40 both ways, so pixel (5, 5) shows
    // the panel alone.
    image->setPosition(30, 30);
    panel->addChild(image);

    RefPtr<Image> shown = render(panel, 60, 60);
    EXPECT_EQ(shown->getPixel(5, 5), Color4B(0, 0, 255, 255));
    EXPECT_EQ(shown->getPixel(30, 30), Color4B(0, 255, 0, 255));

    // This opacity belongs to the background colour and is not passed on to the children.
    panel->setBackGroundColorOpacity(0);
    RefPtr<Image> backdrop = render(panel, 60, 60);
    EXPECT_EQ(backdrop->getPixel(5, 5).a, 0) << "the panel itself is invisible";
    EXPECT_EQ(backdrop->getPixel(30, 30), Color4B(0, 255, 0, 255)) << "its child is not";
}

TEST_F(ButtonTest, BackgroundPictureSitsInTheMiddleUnderEveryChild) {
    writePng("bg.png", 20, 20, Color4B(255, 255, 0, 255));
    Layout* panel = Layout::create();
    panel->setContentSize(Size(60, 60));
    panel->setBackGroundImage("bg.png");
    EXPECT_EQ(panel->getBackGroundImageTextureSize(), Size(20, 20));
    ImageView* below = ImageView::create("normal.png");  // even a child at z -1 covers it
    below->ignoreContentAdaptWithSize(false);
    below->setContentSize(Size(10, 10));
    below->setPosition(30, 30);
    panel->addChild(below, -1);
    EXPECT_EQ(panel->getChildrenCount(), 1u) << "the picture is not a child";

    // The 20 x 20 picture covers 20..40 and the child 25..35. So (30, 30) lies in both, (22, 22)
    // in the picture alone and (5, 5) in neither, where the panel has no colour to draw.
    RefPtr<Image> image = render(panel, 60, 60);
    EXPECT_EQ(image->getPixel(30, 30), Color4B(0, 255, 0, 255));
    EXPECT_EQ(image->getPixel(22, 22), Color4B(255, 255, 0, 255));
    EXPECT_EQ(image->getPixel(5, 5).a, 0);
}

TEST_F(ButtonTest, ClippingPanelCutsItsChildren) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(30, 60));
    ImageView* image = ImageView::create("normal.png");  // 100 x 60
    image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    panel->addChild(image);

    // At x = 45 the pixel is beyond the 30 wide panel but inside the 100 wide image, so it is
    // drawn until clipping is switched on. The pixel at x = 15 lies in both and has to survive.
    EXPECT_GT(render(panel, 60, 60)->getPixel(45, 30).a, 0);
    panel->setClippingEnabled(true);
    RefPtr<Image> clipped = render(panel, 60, 60);
    EXPECT_EQ(clipped->getPixel(45, 30).a, 0);
    EXPECT_EQ(clipped->getPixel(15, 30), Color4B(0, 255, 0, 255));
}

TEST_F(ButtonTest, GradientRunsFromStartToEnd) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(20, 64));
    panel->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    panel->setBackGroundColor(Color3B(255, 0, 0), Color3B(0, 0, 255));  // top to bottom
    RefPtr<Image> image = render(panel, 20, 64);
    // One row in from each end the blend has barely begun: 1.5 / 64 of 255 is about 6, giving red
    // near 249 and blue near 6. The limits 240 and 15 leave room for rounding.
    Color4B top = image->getPixel(10, 1), bottom = image->getPixel(10, 62);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);
}

TEST_F(ButtonTest, ImageViewTextureRectAndAdaptation) {
    ImageView* view = ImageView::create("big.png");
    EXPECT_EQ(view->getContentSize(), Size(200, 80));
    // While adapting, the view takes the size of the part shown, not of the whole 200 x 80
    // picture.
    view->setTextureRect(Rect(0, 0, 50, 40));
    EXPECT_EQ(view->getContentSize(), Size(50, 40));
    view->setContentSize(Size(100, 100));
    EXPECT_EQ(view->getContentSize(), Size(50, 40));
    view->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(view->getContentSize(), Size(100, 100));
    // The scale is measured against the 50 wide part: 100 / 50 = 2. Against the whole picture it
    // would be 0.5.
    EXPECT_FLOAT_EQ(view->getImageRenderer()->getScaleX(), 2.0f);
    // Unlike a button, an image view does not take touches unless told to.
    EXPECT_FALSE(view->isTouchEnabled());
}

}  // namespace
