/*
 * Checks how HTML is read into a title, blocks of styled text runs, a list of links and one plain
 * text. Each test hands a piece of markup to readPage with the address of the page, which relative
 * links are resolved against. The expected results follow what browsers do with broken markup, so
 * the inputs are often malformed on purpose. In the plain text each block is a line of its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/WebPageText.h"

#include "LogCapture.h"

using engine::ui::web::Block;
using engine::ui::web::PageContent;
using engine::ui::web::readPage;
using engine::ui::web::TextRun;
using Strings = std::vector<std::string>;

namespace engine::ui::web {
// Googletest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TextRun. It makes a failed comparison print readable runs.
void PrintTo(const TextRun& run, std::ostream* out) {
    *out << "{\"" << run.text << "\" link=\"" << run.link << "\"" << (run.bold ? " bold" : "")
         << (run.italic ? " italic" : "") << "}";
}
}  // namespace engine::ui::web

namespace {

const char* const PAGE = "https://h/dir/index.html";

// The first field is only the message shown when the case fails; the other two are the input and
// the plain text it must give.
struct TextCase {
    const char* what;
    const char* html;
    const char* text;
};

// The readable text of pages a browser reads in a way a simple tokenizer does not.
TEST(WebPageTextTest, TextAsABrowserReadsIt) {
    // Neighbouring string literals join into one, so some inputs span several lines. A \n in an
    // expected text marks a new block, except in the preformatted case, where it comes from the
    // source.
    const TextCase cases[] = {
        {"named and numeric entities", "<p>&eacute;t&eacute; &hearts; &#x41;&#66; &lt;b&gt;</p>",
         "\u00e9t\u00e9 \u2665 AB <b>"},
        {"entities without their semicolon", "<p>AT&amp T &copy 2027</p>", "AT& T \u00a9 2027"},
        {"unknown entities and a bare ampersand stay", "<p>&unknown; & &#xZZ;</p>",
         "&unknown; & &#xZZ;"},
        {"a null character reference is the replacement character", "<p>a&#0;b</p>", "a\ufffdb"},
        {"script and style contents are not text",
         "<p>one</p><script>var s = '</p><p>not text';</script>"
         "<style>p::after { content: 'no' }</style><p>two</p>",
         "one\ntwo"},
        {"a script never closed hides the rest", "<p>seen</p><script>hidden <p>also", "seen"},
        {"templates, hidden and undisplayed elements",
         "<p>a</p><template><p>t</p></template><p hidden>h</p>"
         "<div style='DISPLAY: none'>n</div><p>b</p>",
         "a\nb"},
        {"comments, even with markup inside", "<p>x<!-- <p>not</p> -->y</p>", "xy"},
        {"unclosed paragraphs", "<p>one<p>two<div>three</div>four", "one\ntwo\nthree\nfour"},
        {"a stray end tag and text after the body", "<p>a</div></span>b</p></body>c", "ab\nc"},
        {"text inside a table's structure comes before the table",
         "<table>loose<tr><td>cell</td><td>next</td></tr></table>", "loose\ncell next"},
        {"white space collapses, line breaks split",
         "<p>  many\n\t spaces  </p><p>a<br>b<br><br>c</p>", "many spaces\na\nb\nc"},
        {"preformatted text keeps its spaces and lines", "<pre>\n  x  y\nz</pre>", "  x  y\nz"},
        {"an old tokenizer's odd page",
         "plain <i>start</i><br>line 2<P>Para<br/>   <div>  </div>a < b and 2<3</p>"
         "<script src='x.js'></script><a href=x.html>bare</a> <a>no href</a>",
         "plain start\nline 2\nPara\na < b and 2<3\nbare no href"},
        {"not HTML at all", "just text", "just text"},
        {"empty", "", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(readPage(c.html, PAGE).text, c.text) << c.what;
    }
}

TEST(WebPageTextTest, MisnestedFormattingIsRepairedAsInABrowser) {
    // </b> arrives while <i> is still open. The reader ends both and opens the italic again, so "
    // italic" is italic but no longer bold. A run lists its text, link, bold and italic.
    PageContent page = readPage("<p><b>bold <i>both</b> italic</i> plain</p>", PAGE);
    ASSERT_EQ(page.blocks.size(), 1u);
    EXPECT_EQ(page.blocks[0].runs, (std::vector<TextRun>{{"bold ", "", true, false},
                                                         {"both", "", true, true},
                                                         {" italic", "", false, true},
                                                         {" plain", "", false, false}}));
    // The space between words keeps the style of the text it was written in.
    page = readPage("<p>a <b>b </b>c</p>", PAGE);
    // Both spaces belong to the text before them: the one after "a" is plain, the one after "b" is
    // bold.
    ASSERT_EQ(page.blocks.size(), 1u);
    EXPECT_EQ(page.blocks[0].runs,
              (std::vector<TextRun>{
                  {"a ", "", false, false}, {"b ", "", true, false}, {"c", "", false, false}}));
}

TEST(WebPageTextTest, TitleHeadingsAndBlocks) {
    PageContent page = readPage(
        "<html><head><title> Sprig &amp;\n Loam </title></head><body>"
        "<h1>Top</h1><p>para</p><h3>Third</h3><p>one<br>two</p><blockquote>q</blockquote>"
        "<title>second title</title></body></html>",
        PAGE);
    // The entity is decoded, the line break and the outer spaces collapse, and the second title
    // element changes nothing.
    EXPECT_EQ(page.title, "Sprig & Loam");
    // The <br> splits its paragraph into two blocks, so five block elements give six blocks.
    // Fatal, since the checks below index up to 5.
    ASSERT_EQ(page.blocks.size(), 6u);
    EXPECT_EQ(page.blocks[0].kind, Block::Kind::HEADING);
    EXPECT_EQ(page.blocks[0].level, 1);
    EXPECT_EQ(page.blocks[1].kind, Block::Kind::PARAGRAPH);
    EXPECT_EQ(page.blocks[2].level, 3);
    EXPECT_FALSE(page.blocks[3].continued);
    EXPECT_TRUE(page.blocks[4].continued) << "the line after a break";
    EXPECT_EQ(page.blocks[5].indent, 1) << "a quotation is indented";
    EXPECT_EQ(page.text, "Top\npara\nThird\none\ntwo\nq");
}

TEST(WebPageTextTest, ListItemsCarryBulletsAndNumbers) {
    // Covers nesting, a line break inside an item, a list starting at 3, an item that sets its own
    // number, items left unclosed and an item outside any list.
    PageContent page = readPage(
        "<ul><li>a<ul><li>inner</li></ul></li><li>b<br>more</li></ul>"
        "<ol start=3><li>three<li>four<li value=10>ten<li>eleven</ol><li>loose",
        PAGE);
    struct Expected {
        const char* text;
        const char* marker;
        int indent;
    };
    // Numbering runs on from the last value: start=3 gives 3 and 4, value=10 jumps to 10, and the
    // next item is 11. The line after a break keeps its item's indent but has no marker, and the
    // loose item gets a bullet at indent 0.
    const Expected expected[] = {
        {"a", "\u2022", 1}, {"inner", "\u25e6", 2}, {"b", "\u2022", 1},
        {"more", "", 1},    {"three", "3.", 1},     {"four", "4.", 1},
        {"ten", "10.", 1},  {"eleven", "11.", 1},   {"loose", "\u2022", 0},
    };
    ASSERT_EQ(page.blocks.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(page.blocks[i].text(), expected[i].text);
        EXPECT_EQ(page.blocks[i].kind, Block::Kind::LIST_ITEM);
        EXPECT_EQ(page.blocks[i].marker, expected[i].marker);
        EXPECT_EQ(page.blocks[i].indent, expected[i].indent);
    }
}

TEST(WebPageTextTest, LinksAreResolvedListedOnceAndScriptsLeftOut) {
    // Script links come in three disguises: plain, with a leading space and mixed case, and with a
    // tab entity inside the scheme. The link "again" spells the first address with a bare
    // ampersand, and resolves to the same one.
    PageContent page = readPage(
        "<p>see <a href='a.html?x=1&amp;y=2'>first</a> and <a href=/b.html>second</a></p>"
        "<a href='javascript:alert(1)'>js</a><a href=' JavaScript:x'>js2</a>"
        "<a href='java&#9;script:x'>js3</a><a href='a.html?x=1&y=2'>again</a>"
        "<a href='my page.html'>spaced</a><a name=anchor>no href</a>"
        "<a href=one.html>one<a href=two.html>two</a>",
        PAGE);
    // In order of first appearance, with the repeated address left out and the space in the file
    // name escaped as %20. The second of the two unclosed anchors ends the first, so both are
    // listed.
    EXPECT_EQ(page.links, (Strings{"https://h/dir/a.html?x=1&y=2", "https://h/b.html",
                                   "https://h/dir/my%20page.html", "https://h/dir/one.html",
                                   "https://h/dir/two.html"}));
    ASSERT_FALSE(page.blocks.empty());
    EXPECT_EQ(page.blocks[0].runs,
              (std::vector<TextRun>{{"see ", "", false, false},
                                    {"first", "https://h/dir/a.html?x=1&y=2", false, false},
                                    {" and ", "", false, false},
                                    {"second", "https://h/b.html", false, false}}));
    // The anchors after the paragraph share one block and have no spaces between them, so their
    // texts run together. Script links lose their address but keep their words.
    EXPECT_EQ(page.blocks[1].text(), "jsjs2js3againspacedno hrefonetwo");
    for (const TextRun& run : page.blocks[1].runs) {
        // A prefix test, so it holds whether the three script texts are kept as one run or as
        // several.
        if (run.text.rfind("js", 0) == 0) {
            EXPECT_EQ(run.link, "") << run.text;
        }
    }
}

TEST(WebPageTextTest, BaseElementSetsWhereLinksLead) {
    PageContent page = readPage(
        "<head><base href='/other/'></head><a href='x.html'>x</a><base href='/ignored/'>", PAGE);
    EXPECT_EQ(page.links, (Strings{"https://h/other/x.html"}));
}

// However deep the markup nests, reading stays quick: what lies deeper than browsers nest is
// left out, and nothing before it.
TEST(WebPageTextTest, DeepNestingIsReadUpToTheDepthBrowsersKeep) {
    // allShown tells whether the word after the repeated markup must still appear. It is true
    // where the tags close each other or are only text, so that the depth does not grow.
    struct Case {
        const char* what;
        std::string repeated;
        bool allShown;
    };
    const Case cases[] = {
        {"nested blocks", "<div>", false},
        {"nested blocks behind stray end tags", "<div></x>", false},
        {"unclosed formatting", "<b>", false},
        {"paragraphs that close each other", "<p>", true},
        {"list items that close each other", "<li>", true},
        {"tags inside a comment", "<!-- <div> -->", true},
    };
    for (const Case& c : cases) {
        std::string html = "<p>top</p>";
        // Twenty thousand repeats, which would be that many open elements if nothing limited the
        // depth.
        for (int i = 0; i < 20000; ++i)
            html += c.repeated;
        html += "bottom";
        // Made anew for each case, so that a message logged by an earlier one cannot count for
        // this one.
        LogCapture log;
        EXPECT_EQ(readPage(html, PAGE).text, c.allShown ? "top\nbottom" : "top") << c.what;
        EXPECT_EQ(log.contains("nests deeper"), !c.allShown) << c.what;
    }
    // The contents of a script are raw text, so these tags open nothing and the paragraph after
    // them is still read.
    std::string script = "<script>";
    for (int i = 0; i < 20000; ++i)
        script += "<div>";
    EXPECT_EQ(readPage(script + "</script><p>after</p>", PAGE).text, "after");
}

TEST(WebPageTextTest, BrokenBytesComeOutAsValidText) {
    // The space after \xfe also ends the escape, which would otherwise take in the following b as
    // another hex digit.
    const char html[] = "<p>a\xff\xfe b\0c</p>";
    // The length is passed because a plain C string would stop at the null. The array holds 15
    // bytes with its terminator, so the string gets 14. A raw null is dropped, whereas the
    // reference &#0; becomes a replacement character in the table above.
    PageContent page = readPage(std::string(html, sizeof html - 1), PAGE);
    EXPECT_EQ(page.text, "a\ufffd\ufffd bc") << "invalid bytes replaced, a null dropped";
}

}  // namespace
