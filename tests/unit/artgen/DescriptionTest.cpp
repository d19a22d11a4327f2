/*
 * Feeds small art descriptions, mostly as strings, to the parser and checks the pictures and
 * sheets it builds. The helpers come first: brace expansion turns one word into many and keeps the
 * chosen values, which substitution then puts into labels, and colours are parsed on their own.
 * The later tests run whole descriptions, covering folders, sheets, language variants and includes
 * read from a temporary folder. The last one pins down the message and line number that each kind
 * of faulty input produces.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Description.h"
#include "TempFolder.h"

namespace artgen {
namespace {

// Drops the values kept with each expansion, so the table below can compare plain words.
std::vector<std::string> words(const std::vector<Expansion>& expansions) {
    std::vector<std::string> out;
    for (const Expansion& e : expansions)
        out.push_back(e.word);
    return out;
}

// The last group varies fastest, so {a,b}_{1..2} yields a_1, a_2, b_1, b_2. A range may run
// downwards, and {08..11} keeps two digits throughout, giving f08 before f10. An empty
// alternative, as in {,_zh}, leaves the word without a suffix.
TEST(ExpandBraces, ExpandsRangesAndListsLeftToRight) {
    struct Case {
        const char* word;
        std::vector<std::string> expected;
    } cases[] = {
        {"plain.png", {"plain.png"}},
        {"f{1..3}.png", {"f1.png", "f2.png", "f3.png"}},
        {"f{3..1}", {"f3", "f2", "f1"}},
        {"f{08..11}", {"f08", "f09", "f10", "f11"}},
        {"m{1..2}{,_zh}", {"m1", "m1_zh", "m2", "m2_zh"}},
        {"{a,b}_{1..2}", {"a_1", "a_2", "b_1", "b_2"}},
        {"x{5..5}", {"x5"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(words(expandBraces(c.word)), c.expected) << c.word;
    }
}

TEST(ExpandBraces, KeepsTheValuesForSubstitution) {
    const auto expansions = expandBraces("chara{1..2}_c{1..3}.png");
    ASSERT_EQ(expansions.size(), 6u);
    // Each value of the first group takes three places, so index 3 is chara2_c1.png and index 4 is
    // chara2_c2.png. The values stay strings, which lets leading zeros survive substitution.
    EXPECT_EQ(expansions[4].word, "chara2_c2.png");
    EXPECT_EQ(expansions[4].values, (std::vector<std::string>{"2", "2"}));
    // $1 and $2 are the group values, $name is the expanded word without its extension, and $$
    // yields a plain dollar sign, so $$5 becomes $5 and is not looked up as a fifth group.
    EXPECT_EQ(substitute("cat $1 c$2 of $name, $$5", expansions[4]), "cat 2 c2 of chara2_c2, $5");
}

TEST(ExpandBraces, RejectsMalformedBracesAndMissingGroups) {
    // In order: a group left open, a closing brace without an opening one, nested groups, and a
    // range too long to expand.
    for (const char* bad : {"a{1..3", "a}b", "a{{1,2}}", "a{1..20000}"}) {
        EXPECT_THROW(expandBraces(bad), std::invalid_argument) << bad;
    }
    // The word has a single group, so $2 refers to nothing and must throw rather than vanish from
    // the label.
    EXPECT_THROW(substitute("$2", expandBraces("a{1,2}")[0]), std::invalid_argument);
}

TEST(ParseColour, ReadsHexFormsAndStableAutoColours) {
    Colour c;
    ASSERT_TRUE(parseColour("#ff8000", &c));
    EXPECT_DOUBLE_EQ(c.r, 1.0);
    EXPECT_NEAR(c.g, 128 / 255.0, 1e-9);
    EXPECT_DOUBLE_EQ(c.b, 0.0);
    EXPECT_DOUBLE_EQ(c.a, 1.0);
    // Three, six and eight digits are accepted, but four are not, so the short form has no alpha.
    // In the short form one digit stands for a full channel: the f of #0f0 gives 1.0.
    EXPECT_FALSE(parseColour("#0f08", &c));
    ASSERT_TRUE(parseColour("#0f0", &c));
    EXPECT_DOUBLE_EQ(c.g, 1.0);
    ASSERT_TRUE(parseColour("#00000080", &c));
    // The last pair of eight digits is alpha: 80 in hex is 128, or about 0.502 of 255. With six
    // digits alpha is 1.0, as checked above.
    EXPECT_NEAR(c.a, 128 / 255.0, 1e-9);
    for (const char* bad : {"", "red", "#12345", "#gg0000", "auto()"}) {
        EXPECT_FALSE(parseColour(bad, &c)) << bad;
    }

    // An automatic colour depends only on the name in the brackets, so the repeated call must
    // match exactly, without tolerance. For the two different names a difference in one channel is
    // enough.
    Colour first, again, other;
    ASSERT_TRUE(parseColour("auto(cat1)", &first));
    ASSERT_TRUE(parseColour("auto(cat1)", &again));
    ASSERT_TRUE(parseColour("auto(cat2)", &other));
    EXPECT_EQ(first.r, again.r);
    EXPECT_EQ(first.g, again.g);
    EXPECT_EQ(first.b, again.b);
    EXPECT_TRUE(first.r != other.r || first.g != other.g || first.b != other.b);
}

TEST(ParseDescription, BuildsPicturesAndSheetsWithTheirFolders) {
    // The doubled backslash reaches the parser as a backslash and an n, which it turns into a line
    // break in the label. Before a dir line names go under res/, and after it under the given
    // folder. Frames inside a sheet are kept with that sheet, which is why only three pictures are
    // expected.
    const Description d = parseDescription(
        "# comment\n"
        "splash.png 640x1136 rect #9bd07a \"Sprig\\nsplash\" text=#204020 textsize=22\n"
        "dir res/demo\n"
        "button{,_pressed}.png 240x88 button #5fae5a\n"
        "sheet pack1 max=256   # the small sheet\n"
        "  fish_s{1..2}.png 64x44 fish auto(fish) S$1 outline=off\n"
        "end\n",
        "test.art", ".");

    ASSERT_EQ(d.pictures.size(), 3u);
    EXPECT_EQ(d.pictures[0].name, "res/splash.png");
    EXPECT_EQ(d.pictures[0].width, 640);
    EXPECT_EQ(d.pictures[0].height, 1136);
    EXPECT_EQ(d.pictures[0].label, "Sprig\nsplash");
    EXPECT_TRUE(d.pictures[0].hasTextColour);
    EXPECT_EQ(d.pictures[0].textSize, 22);
    EXPECT_EQ(d.pictures[1].textSize, 0);
    EXPECT_EQ(d.pictures[1].name, "res/demo/button.png");
    // With no caption written, the label falls back to the file name without its extension.
    EXPECT_EQ(d.pictures[1].label, "button");
    EXPECT_EQ(d.pictures[2].name, "res/demo/button_pressed.png");
    EXPECT_EQ(d.pictures[2].shape, Shape::Button);

    ASSERT_EQ(d.sheets.size(), 1u);
    const Sheet& sheet = d.sheets[0];
    // The folder goes into the sheet's path, while its frames keep bare names such as fish_s2.png.
    EXPECT_EQ(sheet.path, "res/demo/pack1");
    EXPECT_EQ(sheet.maxWidth, 256);
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frames[1].name, "fish_s2.png");
    EXPECT_EQ(sheet.frames[1].label, "S2");
    EXPECT_FALSE(sheet.frames[1].outline);
    EXPECT_EQ(sheet.frames[1].shape, Shape::Fish);
}

TEST(ParseDescription, QuotedLabelsAreNeverOptions) {
    // Quoting decides, not the content: x=1 would otherwise have the form of an option. Label
    // words are joined with one space.
    const Description d =
        parseDescription("a.png 10x10 round #fff \"x=1\" two words\n", "t.art", ".");
    ASSERT_EQ(d.pictures.size(), 1u);
    EXPECT_EQ(d.pictures[0].label, "x=1 two words");
}

TEST(ParseDescription, ACaptionWithAnEnglishOneIsAFilePerLanguageFolder) {
    const Description d = parseDescription(
        "dir res\nmenu/b.png 20x10 button #fff \"菜单\" en=\"Main\\nmenu\" text=#000\n", "t.art",
        ".");
    // One line gives four files: the first caption goes to three folders and the en= text to
    // res-en alone, in this order.
    ASSERT_EQ(d.pictures.size(), 4u);
    const char* expected[][2] = {{"res-sc/menu/b.png", "菜单"},
                                 {"res-tc/menu/b.png", "菜单"},
                                 {"res-ja/menu/b.png", "菜单"},
                                 {"res-en/menu/b.png", "Main\nmenu"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.pictures[i].name, expected[i][0]);
        EXPECT_EQ(d.pictures[i].label, expected[i][1]);
        EXPECT_TRUE(d.pictures[i].hasTextColour) << "the options after en= still apply";
    }
}

TEST(ReadDescription, IncludesResolveNextToTheIncludingFileEachWithItsOwnFolder) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "parts");
    // Each temporary stream is closed at the end of its statement, so the text is on disk before
    // readDescription opens the file.
    std::ofstream(folder / "main.art")
        << "dir res/one\ninclude parts/cats.art\na.png 4x4 rect #fff\n";
    std::ofstream(folder / "parts/cats.art") << "sheet cats\nc{1..2}.png 8x8 cat #f80\nend\n"
                                             << "b.png 4x4 rect #fff\n";

    const Description d = readDescription(folder / "main.art");
    ASSERT_EQ(d.sheets.size(), 1u);
    EXPECT_EQ(d.sheets[0].path, "res/cats");
    ASSERT_EQ(d.pictures.size(), 2u);
    // The included file starts again at res, not at res/one, and the including file still has
    // res/one afterwards. Pictures follow reading order, so the one from the include comes first.
    EXPECT_EQ(d.pictures[0].name, "res/b.png");
    EXPECT_EQ(d.pictures[1].name, "res/one/a.png");

    // Opening the file again replaces its content, and the two files now include each other. The
    // cycle is caught by the limit on nesting depth, which is what the message reports.
    std::ofstream(folder / "parts/cats.art") << "include ../main.art\n";
    try {
        readDescription(folder / "main.art");
        ADD_FAILURE() << "an include cycle was accepted";
    } catch (const DescriptionError& error) {
        EXPECT_NE(std::string(error.what()).find("nest too deeply"), std::string::npos)
            << error.what();
    }
}

TEST(ParseDescription, NamesTheFileAndLineOfEachFault) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"a.png 10x10 blob #fff\n", "t.art:1: unknown shape blob"},
        {"\na.png 0x10 rect #fff\n", "t.art:2: bad size"},
        {"a.png 10 rect #fff\n", "t.art:1: bad size"},
        {"a.png 10x10 rect pink\n", "t.art:1: bad colour"},
        {"a.png 10x10 rect\n", "t.art:1: expected"},
        {"sheet s\na.png 10x10 rect #fff\n", "t.art:1: sheet res/s is not closed"},
        {"end\n", "t.art:1: end without sheet"},
        {"sheet s\nend\n", "t.art:2: sheet res/s has no frames"},
        {"sheet s\nf.png 4x4 rect #fff\nend\nsheet t\nf.png 4x4 rect #fff\nend\n",
         "t.art:5: frame f.png is described twice"},
        {"a.png 4x4 rect #fff\na.png 4x4 rect #fff\n",
         "t.art:2: file res/a.png is described twice"},
        {"../a.png 4x4 rect #fff\n", "t.art:1: bad name"},
        {"a{1..2.png 4x4 rect #fff\n", "t.art:1: unbalanced {"},
        {"a.png 4x4 rect #fff $1\n", "t.art:1: $1 has no brace group"},
        {"a.png 4x4 rect #fff bg=nope\n", "t.art:1: bad colour nope"},
        {"a.png 4x4 rect #fff textsize=2\n", "t.art:1: textsize is 4 to 400"},
        {"a.png 4x4 rect #fff \"open\n", "t.art:1: unterminated"},
        {"include missing.art\n", "t.art:1: cannot read"},
        {"dir res/x\na.png 4x4 rect #fff A en=B\n",
         "t.art:2: en= is for pictures of the folder res"},
        {"sheet s\na.png 4x4 rect #fff A en=B\nend\n", "t.art:2: en= is for separate files"},
        {"a.png 4x4 rect #fff A en=\"B\n", "t.art:1: unterminated"},
    };
    for (const Case& c : cases) {
        try {
            parseDescription(c.text, "t.art", "/nonexistent");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DescriptionError& error) {
            // Only part of the message is compared, so the rest of its wording may change without
            // breaking a case.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << "got: " << error.what() << "\nwanted: " << c.message;
        }
    }
}

}  // namespace
}  // namespace artgen
