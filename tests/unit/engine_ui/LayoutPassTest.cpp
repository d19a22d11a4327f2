/*
 * Tests the layout pass, which walks down from a root node and sets sizes and positions from the
 * layout parameters of the widgets below it. The tests build a small tree, attach parameters, run
 * the pass and compare the results with sums worked out from the parent's size. The root's size
 * has to be set before the pass, since everything below is derived from it. The last test covers
 * finding widgets by name or tag instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Fills the parent in both directions, less the margin. Margin takes left, top, right, bottom, as
// the sums for Margin(10, 20, 30, 40) further down show.
LayoutParameter stretched(Margin margin = Margin()) {
    LayoutParameter parameter;
    parameter.stretchWidth = true;
    parameter.stretchHeight = true;
    parameter.margin = margin;
    return parameter;
}

using LayoutPassTest = UiTest;

TEST_F(LayoutPassTest, StretchedPanelFollowsTheRootAndItsChildrenFollowIt) {
    Node* root = Node::create();
    root->setContentSize(Size(640, 960));  // as designed
    Layout* backdrop = Layout::create();
    backdrop->setContentSize(Size(640, 960));
    backdrop->setLayoutParameter(stretched());
    Layout* footer = Layout::create();
    footer->setContentSize(Size(600, 100));
    LayoutParameter bottom;
    bottom.horizontal = LayoutParameter::Horizontal::CENTER;
    bottom.vertical = LayoutParameter::Vertical::BOTTOM;
    bottom.stretchWidth = true;
    bottom.margin = Margin(20, 0, 20, 10);
    footer->setLayoutParameter(bottom);
    Layout* corner = Layout::create();
    corner->setContentSize(Size(50, 50));
    LayoutParameter topRight;
    topRight.horizontal = LayoutParameter::Horizontal::RIGHT;
    topRight.vertical = LayoutParameter::Vertical::TOP;
    topRight.margin = Margin(0, 5, 5, 0);
    corner->setLayoutParameter(topRight);
    backdrop->addChild(footer);
    backdrop->addChild(corner);
    root->addChild(backdrop);

    // The root changes after the tree is built, so the sizes given above are out of date until the
    // pass runs.
    root->setContentSize(Size(640, 1136));  // the visible size of a tall screen
    Helper::doLayout(root);

    EXPECT_EQ(backdrop->getContentSize(), Size(640, 1136));
    EXPECT_EQ(backdrop->getPosition(), Vec2(0, 0));
    // Stretched between its side margins: 640 - 20 - 20 = 600. The height is not stretched and
    // stays 100.
    EXPECT_EQ(footer->getContentSize(), Size(600, 100));
    EXPECT_EQ(footer->getPosition(), Vec2(20, 10));
    // The top edge is counted from the backdrop's new height, giving (585, 1081). A parent
    // therefore has to be laid out before its children; with the old 960 the corner would land at
    // 905.
    EXPECT_EQ(corner->getPosition(), Vec2(640 - 5 - 50, 1136 - 5 - 50));
}

TEST_F(LayoutPassTest, MarginsPercentsAndAnchors) {
    Node* root = Node::create();
    root->setContentSize(Size(400, 200));

    Layout* inset = Layout::create();
    inset->setLayoutParameter(stretched(Margin(10, 20, 30, 40)));
    root->addChild(inset);

    Widget* half = Widget::create();  // anchor in the middle
    LayoutParameter percent;
    percent.percentWidthEnabled = true;
    percent.percentWidth = 0.5f;
    percent.percentHeightEnabled = true;
    percent.percentHeight = 0.25f;
    percent.percentPositionXEnabled = true;
    percent.percentX = 0.75f;
    percent.percentPositionYEnabled = true;
    percent.percentY = 0.5f;
    half->setLayoutParameter(percent);
    root->addChild(half);

    Widget* scaled = Widget::create();
    scaled->setContentSize(Size(40, 40));
    scaled->setScale(0.5f);
    LayoutParameter left;
    left.horizontal = LayoutParameter::Horizontal::LEFT;
    left.margin.left = 8;
    scaled->setLayoutParameter(left);
    scaled->setPosition(0, 123);
    root->addChild(scaled);

    Widget* untouched = Widget::create();
    untouched->setPosition(7, 9);
    untouched->setContentSize(Size(3, 3));
    root->addChild(untouched);

    doLayout(root);
    // 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140. The position is the left and bottom margin, as
    // y runs upwards.
    EXPECT_EQ(inset->getContentSize(), Size(360, 140));
    EXPECT_EQ(inset->getPosition(), Vec2(10, 40));
    EXPECT_EQ(half->getContentSize(), Size(200, 50));
    // The percent position places the anchor, not the edge: 400 * 0.75 = 300 and 200 * 0.5 = 100.
    EXPECT_EQ(half->getPosition(), Vec2(300, 100));
    // The scale counts: 40 * 0.5 is 20 wide, so the anchor is 10 from the left edge, which is 8
    // from the parent's. No vertical rule is set, so y stays 123.
    EXPECT_EQ(scaled->getPosition(), Vec2(8 + 10, 123)) << "half of 40 wide, anchor in the middle";
    // Without a layout parameter the pass leaves a widget as it is.
    EXPECT_EQ(untouched->getPosition(), Vec2(7, 9));
    EXPECT_EQ(untouched->getContentSize(), Size(3, 3));
}

TEST_F(LayoutPassTest, StretchedTextKeepsItsNewArea) {
    Node* root = Node::create();
    root->setContentSize(Size(300, 100));
    Text* text = Text::create("stretch me", "Sans", 20);
    text->setLayoutParameter(stretched());
    root->addChild(text);
    doLayout(root);
    EXPECT_EQ(text->getContentSize(), Size(300, 100));
    // A text that fits itself to its string would change size here; the area given by the pass has
    // to outlast a new string.
    text->setString("another text");
    EXPECT_EQ(text->getContentSize(), Size(300, 100));
}

TEST_F(LayoutPassTest, SeekWidgetsDeepInTheTree) {
    Node* root = Node::create();
    // A plain node, not a widget: the search has to go on through it to reach the widget below.
    Node* middle = Node::create();
    Widget* deep = Widget::create();
    deep->setName("Deep");
    deep->setTag(42);
    middle->addChild(deep);
    root->addChild(middle);
    EXPECT_EQ(Helper::seekWidgetByName(root, "Deep"), deep);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 42), deep);
    EXPECT_EQ(Helper::seekWidgetByName(root, "None"), nullptr);
}

}  // namespace
