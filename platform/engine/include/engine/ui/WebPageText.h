#pragma once

#include <string>
#include <vector>

namespace engine {
namespace ui {
namespace web {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    // The address a tap on the run follows; empty when the run is not a link.
    std::string link;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextRun& o) const {
        return text == o.text && link == o.link && bold == o.bold && italic == o.italic;
    }
};

// One block of the page, drawn on lines of its own below the block before it.
struct Block {
    enum class Kind { PARAGRAPH, HEADING, LIST_ITEM, PREFORMATTED };

    Kind kind = Kind::PARAGRAPH;
    // 1 to 6 for a heading, 0 otherwise.
    int level = 0;
    // How many lists and quotations hold the block.
    int indent = 0;
    // A list item's bullet or number ("•", "3."); empty on the item's later blocks.
    std::string marker;
    // A line after a line break of the same block: drawn without the space between blocks.
    bool continued = false;
    std::vector<TextRun> runs;

    // The runs' text, one after the other.
    std::string text() const;
};

// What a web view shows of an HTML page, read with a real HTML parser so that entities,
// malformed markup and the contents of scripts and styles come out as a browser has them:
// the title, the blocks of the page's body, its readable text (one line per block) and its
// links (href values resolved against the page's address or its <base>, in page order, each
// once; "javascript:" links left out).
struct PageContent {
    std::string title;
    std::string text;
    std::vector<std::string> links;
    std::vector<Block> blocks;
};

PageContent readPage(const std::string& html, const std::string& pageUrl);

// A reference as the browser would follow it from the page at `base` (absolute, scheme-
// relative, host-relative, query-only, fragment-only or relative with dot segments).
std::string resolveUrl(const std::string& base, const std::string& reference);

}  // namespace web
}  // namespace ui
}  // namespace engine
