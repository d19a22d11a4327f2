/*
 * Lays out one small page at a width of 400 and checks where its blocks and its link end up. The
 * markup is first read into blocks, and the layout then places them; the tests ask for rectangles
 * by block index, or by the link's full address. All points are in the layout's own coordinates
 * with y going up, so the first block has the largest y.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/WebPageLayout.h"
#include "engine/ui/WebPageText.h"

#include "UiFixture.h"

using engine::Rect;
using engine::Vec2;
using engine::ui::WebPageLayout;

namespace {

const char* const PAGE = "https://h/site/page.html";

const char* const LAID_PAGE =
    "<h1>Heading</h1>"
    "<p>First paragraph.</p>"
    "<p>Second paragraph, long enough to wrap onto several lines of a narrow column, and then "
    "some more words so that it surely does.</p>"
    "<p>line one<br>line two</p>"
    "<ul><li>item</li><li>next <a href='x.html'>linked words</a> after</li></ul>";

class WebPageLayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        _layout = WebPageLayout::create();
        _layout->setPage(engine::ui::web::readPage(LAID_PAGE, PAGE).blocks);
        _layout->setWidth(400);
        scene()->addChild(_layout);
    }

    Rect block(size_t index) const { return _layout->getBlockRect(index); }
    static Vec2 centre(const Rect& r) {
        return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }

    WebPageLayout* _layout = nullptr;
};

TEST_F(WebPageLayoutTest, BlocksStackTopToBottomWrappedToTheWidth) {
    // heading, two paragraphs, two lines of one paragraph, two list items
    ASSERT_EQ(_layout->getBlockCount(), 7u);
    EXPECT_GT(_layout->getBlockFontSize(0), _layout->getBlockFontSize(1) * 1.3f);
    // Half a point of slack, here and below, absorbs rounding in the text measurements.
    EXPECT_NEAR(block(0).getMaxY(), _layout->getContentSize().height - WebPageLayout::PADDING, 0.5f)
        << "the first block at the top";
    for (size_t i = 0; i < _layout->getBlockCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(block(i).getMaxX(), 400 - WebPageLayout::PADDING + 0.5f);
        EXPECT_GE(block(i).getMinY(), 0);
        if (i > 0) {
            EXPECT_LE(block(i).getMaxY(), block(i - 1).getMinY() + 0.5f) << "below the one before";
        }
    }
    // The short paragraph serves as the measure of one line, so the check does not depend on the
    // font's real height.
    float oneLine = block(1).size.height;
    EXPECT_GT(block(2).size.height, 2.5f * oneLine) << "the long paragraph wraps";
    // With y going up, the gap is the upper block's lower edge minus the lower block's top edge.
    EXPECT_GE(block(1).getMinY() - block(2).getMaxY(), 10) << "space between paragraphs";
    EXPECT_NEAR(block(3).getMinY(), block(4).getMaxY(), 0.5f) << "no space after a line break";
    EXPECT_GE(block(5).origin.x, block(1).origin.x + 20) << "list items indented";
    EXPECT_EQ(block(5).origin.x, block(6).origin.x);
}

TEST_F(WebPageLayoutTest, LinkHitTestFindsTheLinkUnderThePoint) {
    const std::string link = "https://h/site/x.html";
    Rect drawn = _layout->linkRect(link);
    // Fatal, because an address that is not drawn gives a rectangle of zero width, and the points
    // derived from it below would prove nothing.
    ASSERT_GT(drawn.size.width, 40);
    EXPECT_TRUE(block(6).containsPoint(centre(drawn)));
    EXPECT_EQ(_layout->linkAt(centre(drawn)), link);
    EXPECT_EQ(_layout->linkAt(Vec2(drawn.origin.x + 2, centre(drawn).y)), link);
    // Twenty points left of the link is still inside the same line, on the plain word before it.
    EXPECT_EQ(_layout->linkAt(Vec2(drawn.origin.x - 20, centre(drawn).y)), "") << "\"next\"";
    EXPECT_EQ(_layout->linkAt(Vec2(390, centre(drawn).y)), "") << "past the line's end";
    EXPECT_EQ(_layout->linkAt(centre(block(0))), "");
    EXPECT_EQ(_layout->linkAt(Vec2(200, -5)), "") << "below the page";
    EXPECT_EQ(_layout->linkRect("https://h/site/none.html").size.width, 0);
}

}  // namespace
