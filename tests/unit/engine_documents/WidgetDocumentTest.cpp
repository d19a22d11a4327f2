/*
 * Loads one document for each kind of widget and compares the getters with what the document says.
 * Most tests go the same way: load the tree, find the widget by name and type, stop if it is
 * missing, then check its properties. Expected sizes often come from the pictures the fixture
 * writes, so a widget that takes its size from its picture can be told by the numbers. The
 * container tests also check where document children end up, and one test taps through the
 * dispatcher to see which widget takes the touch.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "DocumentFixture.h"

using namespace engine;

namespace {

class WidgetDocumentTest : public DocumentTest {
protected:
    // Gives an empty string for a missing sprite or texture, so a comparison fails with a readable
    // message instead of crashing. The path is the full one in the temporary folder, unlike the
    // short names the widgets' file getters return.
    static std::string textureOf(const Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
};

TEST_F(WidgetDocumentTest, Button) {
    Node* root = load("widgets/Button.csb");
    ASSERT_NE(root, nullptr);
    // The typed find gives null for a node of another class as well as for a missing one, so the
    // assertion checks both.
    auto* button = find<ui::Button>(root, "PlantButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalFile(), "pics/red.png");
    EXPECT_EQ(button->getPressedFile(), "pics/blue.png");
    EXPECT_EQ(button->getDisabledFile(), "pics/green.png");
    // The size of the normal picture, red.png; the pressed and disabled pictures are 30 by 40 and
    // 16 by 16 and must not change it.
    EXPECT_EQ(button->getContentSize(), Size(20, 10));
    EXPECT_EQ(button->getTitleText(), "Plant");
    EXPECT_EQ(button->getTitleFontName(), "WenQuanYi Micro Hei");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 28);
    EXPECT_EQ(button->getTitleColor(), Color3B(10, 20, 30));
    EXPECT_EQ(button->getPosition(), Vec2(320, 100));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(button->getOpacity(), 200);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getCustomProperty(), "no_size_change");
    // The free function, which also works on plain nodes, must agree with the widget's own getter.
    EXPECT_EQ(getCustomProperty(button), "no_size_change");

    auto* plain = find<ui::Button>(root, "Plain");
    ASSERT_NE(plain, nullptr);
    // Visible and enabled are separate: this button is hidden but enabled, while the one above is
    // disabled.
    EXPECT_FALSE(plain->isVisible());
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_EQ(plain->getContentSize(), Size(30, 40));
    EXPECT_EQ(plain->getCustomProperty(), "");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(WidgetDocumentTest, Text) {
    Node* root = load("widgets/Text.csb");
    ASSERT_NE(root, nullptr);
    auto* text = find<ui::Text>(root, "MessageText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello\nWorld");
    EXPECT_EQ(text->getFontName(), "WenQuanYi Micro Hei");
    EXPECT_FLOAT_EQ(text->getFontSize(), 24);
    EXPECT_EQ(text->getTextColor(), Color4B(1, 2, 3, 255));
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(text->getTextVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_EQ(text->getTextAreaSize(), Size(300, 80));
    // With a text area set, the content takes the size of the area and not of the string.
    EXPECT_EQ(text->getContentSize(), Size(300, 80));
    EXPECT_EQ(text->getPosition(), Vec2(320, 568));
    EXPECT_EQ(getCustomProperty(text), "scale_1.2");

    // A text without an area follows its string; the document's size is its custom size.
    auto* follows = find<ui::Text>(root, "Follows");
    ASSERT_NE(follows, nullptr);
    // The custom size is only stored here. If it fixed the content size, the longer string below
    // could not widen the text.
    EXPECT_EQ(follows->getCustomSize(), Size(500, 60));
    Size before = follows->getContentSize();
    EXPECT_GT(before.width, 0);
    follows->setString("abcabcabc");
    // Compared with the earlier width and not with a number, as the exact width depends on the
    // font.
    EXPECT_GT(follows->getContentSize().width, before.width);
}

TEST_F(WidgetDocumentTest, TextField) {
    Node* root = load("widgets/TextField.csb");
    ASSERT_NE(root, nullptr);
    auto* field = find<ui::TextField>(root, "CodeField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "Enter code");
    // The placeholder is not part of the string, so a field nobody has typed in is empty.
    EXPECT_EQ(field->getString(), "");
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 8);
    EXPECT_TRUE(field->isPasswordEnabled());
    EXPECT_EQ(field->getFontName(), "WenQuanYi Micro Hei");
    EXPECT_FLOAT_EQ(field->getFontSize(), 20);
    EXPECT_EQ(field->getTextColor(), Color4B(0, 0, 255, 128));
    EXPECT_EQ(field->getCallbackName(), "onInput");
    // Typing stops at the document's length.
    field->insertTextAsTyped("1234567890");
    // Ten characters are typed at a maximum of 8: the first eight stay and the last two are
    // dropped.
    EXPECT_EQ(field->getString(), "12345678");

    auto* filled = find<ui::TextField>(root, "Filled");
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->getString(), "ABC");
    EXPECT_FALSE(filled->isPasswordEnabled());
    // A field without a limit has the check turned off, which is asked separately from the length
    // itself.
    EXPECT_FALSE(filled->isMaxLengthEnabled());
}

TEST_F(WidgetDocumentTest, Slider) {
    Node* root = load("widgets/Slider.csb");
    ASSERT_NE(root, nullptr);
    auto* slider = find<ui::Slider>(root, "Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 40);
    // The bar and the progress bar have different pictures, so swapping the two would show here.
    EXPECT_EQ(textureOf(slider->getBarRenderer()), _folder / "pics/blue.png");
    EXPECT_EQ(textureOf(slider->getProgressBarRenderer()), _folder / "pics/red.png");
    // The slider is as large as its bar picture, blue.png, and not as the 20 by 10 progress
    // picture.
    EXPECT_EQ(slider->getContentSize(), Size(30, 40));
    EXPECT_EQ(slider->getPosition(), Vec2(200, 300));
    EXPECT_EQ(slider->getCallbackType(), "Event");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(WidgetDocumentTest, ImageView) {
    Texture2D* red = TextureCache::getInstance()->addImage("pics/red.png");
    // Added before the load, since the document names this frame and the image view needs it while
    // it is built. The 8 by 6 rectangle differs from the whole 20 by 10 picture, so the size check
    // below proves the frame is used.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(red, Rect(0, 0, 8, 6)),
                                                    "cat_frame.png");
    Node* root = load("widgets/ImageView.csb");
    ASSERT_NE(root, nullptr);
    auto* photo = find<ui::ImageView>(root, "Photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getRenderFile(), "pics/blue.png");
    EXPECT_EQ(photo->getContentSize(), Size(30, 40));
    EXPECT_FLOAT_EQ(photo->getRotation(), 90);

    auto* framed = find<ui::ImageView>(root, "FramedPhoto");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), Size(8, 6));
    // The frame shares the texture it was cut from, so the same pointer is expected and not a
    // second copy.
    EXPECT_EQ(framed->getImageRenderer()->getTexture(), red);
    EXPECT_EQ(framed->getColor(), Color3B(0, 0, 0));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(WidgetDocumentTest, Panel) {
    Node* root = load("widgets/Panel.csb");
    // The panel is the document's root, so it is cast directly. A null root casts to null and is
    // caught by the same assertion.
    auto* panel = dynamic_cast<ui::Layout*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(640, 1136));
    EXPECT_EQ(panel->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(0, 0, 0));
    // The background colour is fully transparent, yet its type stays SOLID; opacity and type are
    // kept apart.
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 0);
    EXPECT_EQ(panel->getBackGroundImageFile(), "pics/green.png");
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(panel->isClippingEnabled());

    auto* stretched = find<ui::Layout>(root, "Stretched");
    ASSERT_NE(stretched, nullptr);
    EXPECT_EQ(stretched->getBackGroundColorType(), ui::Layout::BackGroundColorType::GRADIENT);
    EXPECT_EQ(stretched->getBackGroundStartColor(), Color3B(255, 0, 0));
    EXPECT_EQ(stretched->getBackGroundEndColor(), Color3B(0, 0, 255));
    const ui::LayoutParameter* parameter = stretched->getLayoutParameter();
    // The checks below read through this pointer, so the test has to stop here if no layout
    // parameter was made.
    ASSERT_NE(parameter, nullptr);
    // The two axes are set in different ways: the width is stretched to the parent, while the
    // height is a share of it. A percentHeight of 0.25 stands for a quarter, not for a quarter of
    // one per cent.
    EXPECT_TRUE(parameter->stretchWidth);
    EXPECT_FALSE(parameter->stretchHeight);
    EXPECT_EQ(parameter->vertical, ui::LayoutParameter::Vertical::TOP);
    EXPECT_EQ(parameter->horizontal, ui::LayoutParameter::Horizontal::NONE);
    EXPECT_TRUE(parameter->percentHeightEnabled);
    EXPECT_FLOAT_EQ(parameter->percentHeight, 0.25f);
    EXPECT_FALSE(parameter->percentWidthEnabled);
    EXPECT_EQ(parameter->margin, ui::Margin(4, 8, 4, 0));
}

TEST_F(WidgetDocumentTest, AFullScreenTouchPanelKeepsButtonsBeneathFromReacting) {
    int clicks = 0;
    ui::Button* beneath = ui::Button::create("pics/red.png");
    ASSERT_NE(beneath, nullptr);
    // The middle of the 640 by 1136 panel that is loaded later, so the panel covers the button.
    beneath->setPosition(Vec2(320, 568));
    beneath->addClickEventListener([&clicks](Ref*) { ++clicks; });
    scene->addChild(beneath);
    // This first tap proves that the button reacts by itself; otherwise the unchanged count at the
    // end would prove nothing.
    tap(beneath);
    EXPECT_EQ(clicks, 1);

    // load adds the panel to the scene after the button, so it lies on top and takes the touch.
    ASSERT_NE(load("widgets/Panel.csb"), nullptr);
    // The tap goes to the same point as before. The count staying at 1 shows that the button no
    // longer gets it.
    tap(beneath);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetDocumentTest, ScrollView) {
    Node* root = load("widgets/ScrollView.csb");
    ASSERT_NE(root, nullptr);
    auto* view = find<ui::ScrollView>(root, "ScrollView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), Size(640, 400));
    // The inner container is twice as wide as the view and just as high, which leaves 640 points
    // to scroll sideways and none up or down.
    EXPECT_EQ(view->getInnerContainerSize(), Size(1280, 400));
    EXPECT_EQ(view->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_FALSE(view->isScrollBarEnabled());
    EXPECT_EQ(view->getPosition(), Vec2(0, 300));
    // Document children live in the inner container, as the game's own do.
    EXPECT_NE(view->getInnerContainer()->getChildByName("Room"), nullptr);
}

TEST_F(WidgetDocumentTest, ListViewChildrenBecomeItemsLaidOutWithTheMargin) {
    Node* root = load("widgets/ListView.csb");
    ASSERT_NE(root, nullptr);
    auto* list = find<ui::ListView>(root, "List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::VERTICAL);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 10);
    EXPECT_EQ(list->getGravity(), ui::ListView::Gravity::LEFT);
    // Children of the document must be counted as items, not merely be added as nodes, or getItem
    // would not find them.
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getItem(0)->getName(), "Item1");
    EXPECT_EQ(list->getItem(2)->getName(), "Item3");
    // From the top down, 50 points of item and 10 of margin apart.
    float first = list->getItem(0)->getPositionY();
    EXPECT_FLOAT_EQ(first - list->getItem(1)->getPositionY(), 60);
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY() - list->getItem(2)->getPositionY(), 60);
    // With LEFT gravity the items start at the left edge.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionX(), 0);
}

TEST_F(WidgetDocumentTest, PageViewChildrenBecomePages) {
    Node* root = load("widgets/PageView.csb");
    ASSERT_NE(root, nullptr);
    auto* pages = find<ui::PageView>(root, "Pages");
    ASSERT_NE(pages, nullptr);
    // Stops the test if a page is missing, as both pages are read by index below.
    ASSERT_EQ(pages->getPageCount(), 2u);
    // Adding pages while loading must not turn to a later one; the first stays current.
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getPage(0)->getName(), "Page1");
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(640, 400));
    // A page keeps its own children when it is moved into the page view.
    EXPECT_NE(pages->getPage(0)->getChildByName("Title"), nullptr);
}

}  // namespace
