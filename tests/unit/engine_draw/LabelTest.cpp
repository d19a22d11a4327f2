/*
 * Checks text labels by their measured size, their layout and render counters and the pixels they
 * leave. Most tests build a label, anchor it at its bottom left corner and draw it into a picture
 * through DrawTest::render, then count inked pixels in chosen rows and columns. Many size limits
 * are ratios or loose bounds, because exact glyph measures depend on the font in use. Font lookup
 * is judged by the family the label reports, the log lines and a comparison of whole pictures.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/draw/Label.h"

#include "DrawFixture.h"

using namespace engine;

class LabelTest : public DrawTest {
protected:
    // The anchor matters for drawing: a new label is anchored at its centre, which would put most
    // of its box outside a picture that starts at the origin.
    static Label* systemLabel(const std::string& text, float size = 24) {
        Label* label = Label::createWithSystemFont(text, Label::FALLBACK_FAMILY, size);
        EXPECT_NE(label, nullptr);
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        return label;
    }
    // Adding 1 before the cut to int rounds a fractional size up, so 40.2 becomes 41 columns and
    // no edge is lost. A whole 40 also becomes 41, leaving one spare column, and an empty label
    // still gets a picture of 1 by 1. The label must already be anchored at the bottom left.
    static RefPtr<Image> renderLabel(Label* label) {
        const Size& size = label->getContentSize();
        return render(label, int(size.width + 1), int(size.height + 1));
    }
    // Rows from the top that hold ink, as [first, last].
    static std::pair<int, int> inkedRows(const Image& image) {
        // Both stay -1 when nothing is inked. The alignment test relies on this: -1 is less than
        // any top row it asks for, so a blank picture fails.
        int first = -1, last = -1;
        for (int y = 0; y < image.getHeight(); ++y) {
            if (inkedPixels(image, 0, y, image.getWidth(), y + 1) > 0) {
                if (first < 0) {
                    first = y;
                }
                last = y;
            }
        }
        return {first, last};
    }
};

// No frame is drawn in this test, so each size has to be up to date as soon as the setter returns.
TEST_F(LabelTest, ContentSizeFollowsSetStringAtOnce) {
    Label* label = systemLabel("12");
    EXPECT_EQ(Label::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Size two = label->getContentSize();
    EXPECT_GT(two.width, 0);
    EXPECT_GT(two.height, 20);

    label->setString("12345678");
    // Eight digits should be about four times as wide as two; asking for three leaves room for
    // side bearings.
    EXPECT_GT(label->getContentSize().width, two.width * 3);
    EXPECT_FLOAT_EQ(label->getContentSize().height, two.height);
    EXPECT_EQ(label->getString(), "12345678");

    label->setString("12\n34");
    EXPECT_GT(label->getContentSize().height, two.height * 1.8f);

    label->setString("");
    // Empty text has no size at all, not the height of one blank line.
    EXPECT_EQ(label->getContentSize(), Size::ZERO);

    label->setString("12");
    label->setFontSize(48);
    EXPECT_GT(label->getContentSize().height, two.height * 1.8f);
}

// A missing font file must not cost the label: it takes the fallback family and logs the file name
// once, even when a later label asks for it at another size.
TEST_F(LabelTest, SimplifiedChineseRendersWithTheFallbackFont) {
    Label* label = Label::createWithTTF("你好，猫咪花园", "fonts/NoSuchFace.ttf", 32);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontFamily(), Label::FALLBACK_FAMILY);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("fonts/NoSuchFace.ttf"), std::string::npos);

    // The same file again does not log again.
    Label::createWithTTF("再见", "fonts/NoSuchFace.ttf", 20);
    EXPECT_EQ(logLines().size(), 1u);

    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    auto image = renderLabel(label);
    int ink = inkedPixels(*image);
    EXPECT_GT(ink, 500);
    // Seven wide glyphs, each about a square of the font size.
    EXPECT_GT(label->getContentSize().width, 7 * 32 * 0.8f);

    // Drawn exactly as the family itself draws it.
    Label* direct = systemLabel("你好，猫咪花园", 32);
    // Comparing all the pixel data shows that the fallback really did the drawing, beyond the
    // family name being reported.
    EXPECT_EQ(renderLabel(direct)->getData(), image->getData());
}

// None of these files is written to the resource folder, yet the names must lead to the rounded
// family without a log line.
TEST_F(LabelTest, TheScreensDisplayFontFilesDrawWithTheRoundedFace) {
    for (const char* file : {"fonts/DFPWaWaW5-GB.TTF", "fonts/DFPWaWa-B5.ttf",
                             "fonts/GelPenUpright.ttf", "fonts/keifont.ttf"}) {
        Label* label = Label::createWithTTF("你好，Sprout", file, 32);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontFamily(), "LXGW WenKai") << file;
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        Label* fallback = systemLabel("你好，Sprout", 32);
        // The family name alone would not prove that another face was used, so the pictures have
        // to differ too.
        EXPECT_NE(renderLabel(label)->getData(), renderLabel(fallback)->getData()) << file;
    }
    EXPECT_TRUE(logLines().empty());
}

// A file that is present wins over its name: GelPenUpright.ttf, which gives the rounded family
// when absent, here holds DejaVu Sans and must report that.
TEST_F(LabelTest, FontFileThatExistsGivesItsFamily) {
    const char* system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(system)) {
        GTEST_SKIP() << "no DejaVu Sans on this machine";
    }
    // copy_file does not create folders, so the fonts folder has to exist first.
    std::filesystem::create_directories(fullPath("fonts"));
    std::filesystem::copy_file(system, fullPath("fonts/GelPenUpright.ttf"));

    Label* label = Label::createWithTTF("Garden", "fonts/GelPenUpright.ttf", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontFamily(), "DejaVu Sans");
    EXPECT_TRUE(logLines().empty());
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_GT(inkedPixels(*renderLabel(label)), 100);
}

TEST_F(LabelTest, DimensionsWrapAndAlign) {
    Label* label = systemLabel("cats and kittens grow in the garden all day long");
    float oneLine = label->getContentSize().height;
    // A width of 120 with height 0 fixes the width and lets the height grow with the wrapped
    // lines. Setting both to 0 below turns wrapping off again.
    label->setDimensions(120, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 120);
    EXPECT_GT(label->getContentSize().height, oneLine * 2.5f);
    label->setDimensions(0, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().height, oneLine);

    struct Case {
        TextHAlignment h;
        int left, right;  // the columns that must hold all the ink
    };
    for (const Case& c : {Case{TextHAlignment::LEFT, 0, 100}, Case{TextHAlignment::CENTER, 50, 250},
                          Case{TextHAlignment::RIGHT, 200, 300}}) {
        Label* word =
            Label::createWithSystemFont("cat", Label::FALLBACK_FAMILY, 24, Size(300, 0), c.h);
        word->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        auto image = renderLabel(word);
        int all = inkedPixels(*image);
        EXPECT_GT(all, 0);
        // The ink inside the columns must equal the ink of the whole picture, so a single pixel
        // outside them fails. The check for more than zero keeps a blank picture from passing as 0
        // == 0.
        EXPECT_EQ(inkedPixels(*image, c.left, 0, c.right, image->getHeight()), all) << int(c.h);
    }
}

TEST_F(LabelTest, VerticalAlignmentInsideATallBox) {
    struct Case {
        TextVAlignment v;
        int top, bottom;  // the rows that must hold all the ink
    };
    for (const Case& c : {Case{TextVAlignment::TOP, 0, 40}, Case{TextVAlignment::CENTER, 80, 120},
                          Case{TextVAlignment::BOTTOM, 160, 200}}) {
        Label* label = Label::createWithSystemFont("cat", Label::FALLBACK_FAMILY, 24,
                                                   Size(100, 200), TextHAlignment::LEFT, c.v);
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        EXPECT_EQ(label->getContentSize(), Size(100, 200));
        // Drawn at exactly the box size, without the spare row of renderLabel, so the rows can be
        // compared directly with the limits.
        auto image = render(label, 100, 200);
        auto rows = inkedRows(*image);
        EXPECT_GE(rows.first, c.top) << int(c.v);
        // The last inked row is inclusive while bottom is exclusive, hence less than.
        EXPECT_LT(rows.second, c.bottom) << int(c.v);
    }
}

TEST_F(LabelTest, LineHeightSetsTheDistanceBetweenBaselines) {
    Label* label = systemLabel("A\nB\nC");
    label->setLineHeight(50);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 50);
    // Three lines of 50 make 150. A line height of 0 goes back to the font's own spacing, which
    // has to stay under 110 for the three lines.
    EXPECT_NEAR(label->getContentSize().height, 150, 1);
    label->setLineHeight(0);
    EXPECT_LT(label->getContentSize().height, 110);
}

TEST_F(LabelTest, OutlineWidensTheTextAndShowsItsColour) {
    Label* label = systemLabel("Sprig", 30);
    Size plain = label->getContentSize();
    label->enableOutline(Color4B(0, 0, 255, 255), 3);
    EXPECT_EQ(label->getOutlineSize(), 3);
    // An outline of 3 is added on both sides, so width and height each grow by 6.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 6);
    EXPECT_FLOAT_EQ(label->getContentSize().height, plain.height + 6);

    auto image = renderLabel(label);
    int blue = 0, white = 0;
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            Color4B p = image->getPixel(x, y);
            // The tolerance of 10 counts solid outline and solid text and leaves out the blended
            // pixels at the edges. White is the text colour here because none was set.
            blue += isColor(p, 0, 0, 255, 255, 10) ? 1 : 0;
            white += isColor(p, 255, 255, 255, 255, 10) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 100);
    EXPECT_GT(white, 20);

    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), plain);
}

TEST_F(LabelTest, TextIsDrawnAgainOnlyWhenItChanges) {
    Label* label = systemLabel("100");
    // Taken before the first frame, so any layout caused by drawing would show as a higher count.
    unsigned layouts = label->getLayoutCount();
    RenderTexture* rt = RenderTexture::create(200, 50);
    for (int frame = 0; frame < 5; ++frame) {
        rt->visitNode(label);
    }
    EXPECT_EQ(label->getRenderCount(), 1u);
    EXPECT_EQ(label->getLayoutCount(), layouts);

    label->setString("100");  // the same text
    rt->visitNode(label);
    EXPECT_EQ(label->getRenderCount(), 1u);

    // Two changes before the next visit cost one drawing together, and the second visit reuses it,
    // so the count goes from 1 to 2.
    label->setString("101");
    label->setTextColor(Color4B::RED);
    rt->visitNode(label);
    rt->visitNode(label);
    EXPECT_EQ(label->getRenderCount(), 2u);

    // Colour and tint show in the pixels.
    label->setColor(Color3B(0, 255, 0));
    auto image = renderLabel(label);
    EXPECT_EQ(label->getRenderCount(), 3u);
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            Color4B p = image->getPixel(x, y);
            // Red text tinted green leaves black.
            if (p.a > 0) {
                ASSERT_EQ(p.r | p.g | p.b, 0) << x << "," << y;
            }
        }
    }
}
