/*
 * Turns HTML into blocks of styled text runs, a title, a list of links and a plain text version.
 * readPage first finds how much of the markup may be parsed, hands that to Gumbo, looks up the
 * title and the base address in the tree, and then lets PageReader walk it. The walk uses its own
 * stack instead of recursion and keeps counters and stacks for the styles, links, lists and block
 * kinds that are open at each point. Link addresses are made absolute by resolveUrl, which also
 * resolves the page's base element.
 */
#include "engine/ui/WebPageText.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace ui {
namespace web {

namespace {

// The five characters HTML counts as white space. A no-break space is not one of them, so it
// survives collapsing.
bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An attribute's address as a browser takes it: C0 controls and spaces cut at both ends,
// tabs and line ends dropped inside.
std::string cleanReference(const std::string& reference) {
    size_t begin = 0, end = reference.size();
    while (begin < end && static_cast<unsigned char>(reference[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(reference[end - 1]) <= 0x20)
        --end;
    std::string clean;
    for (size_t i = begin; i < end; ++i) {
        char c = reference[i];
        if (c != '\t' && c != '\n' && c != '\r')
            clean += c;
    }
    return clean;
}

// Bytes that cannot stand in an address as written (spaces, controls, quotes, angle
// brackets, anything beyond ASCII) percent-encoded, as a browser sends them.
std::string percentEncodeUnsafe(const std::string& url) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    // A percent sign is left alone, so escapes already in the address are not encoded twice. A
    // space becomes %20, and a two-byte character becomes two escapes, such as %C3%A9.
    for (char c : url) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`') {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

// True only when a letter starts the text and nothing but letters, digits, '+', '-' and '.' comes
// before the first colon. "mailto:x" has a scheme; "a/b:c" does not, because of the slash.
bool hasScheme(const std::string& reference) {
    size_t colon = reference.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    if (!std::isalpha(static_cast<unsigned char>(reference[0])))
        return false;
    for (size_t i = 0; i < colon; ++i) {
        char c = reference[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// The path (starting with '/') without its "." and ".." segments.
std::string removeDotSegments(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 1;
    // The bound is inclusive so that a trailing slash yields one last empty segment: "/a/" stays
    // "/a/".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        std::string segment = path.substr(start, slash - start);
        bool last = slash == path.size();
        if (segment == "." || segment == "..") {
            // Going up past the root is ignored. "/a/b/../c" becomes "/a/c", and "/../c" becomes
            // "/c".
            if (segment == ".." && !segments.empty())
                segments.pop_back();
            if (last)
                segments.emplace_back();  // "a/.." names the folder: keep its slash
        } else {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& segment : segments)
        out += "/" + segment;
    return out.empty() ? "/" : out;
}

struct UrlParts {
    std::string scheme;     // "https"
    std::string authority;  // "host:port"
    std::string path;       // "/a/b.html"
    std::string query;      // "?x=1" or empty
};

UrlParts splitUrl(const std::string& url) {
    UrlParts parts;
    std::string rest = url.substr(0, url.find('#'));
    size_t colon = rest.find(':');
    if (hasScheme(rest)) {
        parts.scheme = rest.substr(0, colon);
        rest = rest.substr(colon + 1);
    }
    if (rest.compare(0, 2, "//") == 0) {
        size_t end = rest.find_first_of("/?", 2);
        if (end == std::string::npos)
            end = rest.size();
        parts.authority = rest.substr(2, end - 2);
        rest = rest.substr(end);
    }
    size_t question = rest.find('?');
    parts.path = rest.substr(0, question);
    if (question != std::string::npos)
        parts.query = rest.substr(question);
    if (parts.path.empty() && !parts.authority.empty())
        parts.path = "/";
    return parts;
}

// The references' path, query and fragment, split.
void splitReference(const std::string& reference, std::string* path, std::string* rest) {
    size_t end = reference.find_first_of("?#");
    *path = reference.substr(0, end);
    *rest = end == std::string::npos ? "" : reference.substr(end);
}

// --- how deep the markup nests -------------------------------------------------------

// Deeper than this, the rest of a page is not read: the parser's work grows with the square
// of the depth, and browsers stop nesting around here too.
constexpr size_t MAX_NESTING = 512;

// Elements that nestingCut does not count. Their end tags are often left out, so counting them
// would make a long flat list of items look deeply nested.
bool isVoidOrOptionalEnd(const std::string& name) {
    static const std::unordered_set<std::string> names = {
        // void elements
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
        "source", "track", "wbr", "keygen", "image",
        // elements that the next of their kind closes
        "p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "thead", "tbody", "tfoot",
        "colgroup", "caption", "rb", "rt", "rp", "rtc", "html", "head", "body"};
    return names.count(name) > 0;
}

bool isRawText(const std::string& name) {
    return name == "script" || name == "style" || name == "textarea" || name == "title" ||
           name == "xmp" || name == "iframe" || name == "noembed" || name == "noframes";
}

// Where the end tag of a script, style or other raw text element begins (the length when
// it has none): the tags before it are text.
size_t rawTextEnd(const std::string& html, size_t from, const std::string& name) {
    for (size_t close = html.find("</", from); close != std::string::npos;
         close = html.find("</", close + 2)) {
        if (lower(html.substr(close + 2, name.size())) == name)
            return close;
    }
    return html.size();
}

// Where the markup first nests deeper than MAX_NESTING (the start of that tag), or the
// length when it never does. An estimate from the tags alone: end tags close only what
// they name, elements that close themselves or have no contents do not count.
size_t nestingCut(const std::string& html) {
    std::vector<std::string> open;
    size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        size_t tagStart = i;
        if (html.compare(i, 4, "<!--") == 0) {
            size_t end = html.find("-->", i + 4);
            // An unclosed comment runs to the end of the text, which ends the scan.
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        // Stepping past the '<' first means the scan moves on even when no tag follows.
        ++i;
        bool closing = i < html.size() && html[i] == '/';
        if (closing)
            ++i;
        std::string name;
        while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) ||
                                   html[i] == '-' || html[i] == ':')) {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i])));
            ++i;
        }
        // Not a tag name, as in "a < b", "<3" or a doctype; the scan goes on from here.
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])))
            continue;
        if (closing) {
            for (size_t k = open.size(); k > 0; --k) {
                if (open[k - 1] == name) {
                    // Also drops whatever was opened inside the element: with div, b and i open,
                    // an end tag for div leaves none. An end tag that matches nothing open changes
                    // nothing.
                    open.resize(k - 1);
                    break;
                }
            }
            continue;
        }
        if (name == "plaintext")
            break;  // everything after it is text
        if (isRawText(name)) {
            // The scan resumes at the element's own end tag. Raw text elements are never put on
            // the open list, so that tag does not close one.
            i = rawTextEnd(html, i, name);
            continue;
        }
        if (isVoidOrOptionalEnd(name))
            continue;
        open.push_back(name);
        // With 513 nested div tags, the list passes the limit at the last one, and the cut falls
        // just before it.
        if (open.size() > MAX_NESTING)
            return tagStart;
    }
    return html.size();
}

// --- reading the parsed tree ----------------------------------------------------------

const GumboVector* childrenOf(const GumboNode* node) {
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT)
        return &node->v.element.children;
    return nullptr;  // text, comments and template contents, which a page does not show
}

bool isHtmlElement(const GumboNode* node, GumboTag tag) {
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag &&
           node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

const char* attribute(const GumboNode* element, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&element->v.element.attributes, name);
    return found ? found->value : nullptr;
}

// The first element in document order that `match` accepts; null when there is none.
// Iterative: a page may nest deeper than the stack goes.
template <typename Match>
const GumboNode* findElement(const GumboNode* root, Match match) {
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type == GUMBO_NODE_ELEMENT && match(node))
            return node;
        if (const GumboVector* children = childrenOf(node)) {
            // Pushed last to first, so that the first child is taken next and the order stays that
            // of the document.
            for (unsigned i = children->length; i > 0; --i)
                pending.push_back(static_cast<const GumboNode*>(children->data[i - 1]));
        }
    }
    return nullptr;
}

// Joins the text directly inside the element; child elements are not entered.
std::string textOf(const GumboNode* element) {
    std::string text;
    const GumboVector& children = element->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
            text += child->v.text.text;
    }
    return text;
}

// Turns each stretch of white space into one space and drops it at both ends. A space is only
// written once a further character follows, so "  a \n b " gives "a b".
std::string collapsedAndTrimmed(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (isHtmlSpace(c)) {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Elements a browser does not draw (by their tag, or hidden by the page).
bool isHidden(const GumboNode* element) {
    if (element->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return true;  // SVG and MathML pictures
    switch (element->v.element.tag) {
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_TITLE:
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_META:
        case GUMBO_TAG_LINK:
        case GUMBO_TAG_BASE:
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_OBJECT:
        case GUMBO_TAG_EMBED:
        case GUMBO_TAG_AUDIO:
        case GUMBO_TAG_VIDEO:
        case GUMBO_TAG_CANVAS:
        case GUMBO_TAG_IMG:
        case GUMBO_TAG_MAP:
        case GUMBO_TAG_INPUT:
        case GUMBO_TAG_SELECT:
        case GUMBO_TAG_TEXTAREA:
        case GUMBO_TAG_DATALIST:
            return true;
        default:
            break;
    }
    // The pointer is tested, not the value, so a bare attribute counts as well.
    if (attribute(element, "hidden"))
        return true;
    const char* style = attribute(element, "style");
    if (!style)
        return false;
    std::string compact;
    // Case and white space are removed before the search, so "Display : None" is found too.
    for (char c : lower(style)) {
        if (!isHtmlSpace(c))
            compact += c;
    }
    return compact.find("display:none") != std::string::npos;
}

// Elements that start and end a block of their own. Table cells are not among them: a row is one
// block, and its cells are joined by spaces in enter.
bool isBlockElement(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_ADDRESS:
        case GUMBO_TAG_ARTICLE:
        case GUMBO_TAG_ASIDE:
        case GUMBO_TAG_BLOCKQUOTE:
        case GUMBO_TAG_BODY:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_CENTER:
        case GUMBO_TAG_DD:
        case GUMBO_TAG_DETAILS:
        case GUMBO_TAG_DIR:
        case GUMBO_TAG_DIV:
        case GUMBO_TAG_DL:
        case GUMBO_TAG_DT:
        case GUMBO_TAG_FIELDSET:
        case GUMBO_TAG_FIGCAPTION:
        case GUMBO_TAG_FIGURE:
        case GUMBO_TAG_FOOTER:
        case GUMBO_TAG_FORM:
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
        case GUMBO_TAG_HEADER:
        case GUMBO_TAG_HGROUP:
        case GUMBO_TAG_HR:
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_LEGEND:
        case GUMBO_TAG_LI:
        case GUMBO_TAG_LISTING:
        case GUMBO_TAG_MAIN:
        case GUMBO_TAG_MENU:
        case GUMBO_TAG_NAV:
        case GUMBO_TAG_OL:
        case GUMBO_TAG_P:
        case GUMBO_TAG_PLAINTEXT:
        case GUMBO_TAG_PRE:
        case GUMBO_TAG_SECTION:
        case GUMBO_TAG_SUMMARY:
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_UL:
        case GUMBO_TAG_XMP:
            return true;
        default:
            return false;
    }
}

int headingLevel(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_H1:
            return 1;
        case GUMBO_TAG_H2:
            return 2;
        case GUMBO_TAG_H3:
            return 3;
        case GUMBO_TAG_H4:
            return 4;
        case GUMBO_TAG_H5:
            return 5;
        case GUMBO_TAG_H6:
            return 6;
        default:
            return 0;
    }
}

bool isPreformatted(GumboTag tag) {
    return tag == GUMBO_TAG_PRE || tag == GUMBO_TAG_LISTING || tag == GUMBO_TAG_XMP ||
           tag == GUMBO_TAG_PLAINTEXT;
}

// A whole number attribute ("3", " -2"); `fallback` when it is none.
int numberAttribute(const GumboNode* element, const char* name, int fallback) {
    const char* value = attribute(element, name);
    if (!value)
        return fallback;
    // strtol skips leading white space and stops at the first character that is no digit, so "3px"
    // gives 3. The range check keeps the value in an int, with room for the next list number to be
    // counted up from it.
    char* end = nullptr;
    long number = std::strtol(value, &end, 10);
    if (end == value || number < -1000000000L || number > 1000000000L)
        return fallback;
    return static_cast<int>(number);
}

// Walks the body in document order and builds the blocks a browser would draw.
class PageReader {
public:
    PageReader(const std::string& baseUrl, PageContent* page) : _base(baseUrl), _page(page) {}

    // Walks the tree with a stack of its own, since deep markup could exhaust the call stack.
    // enter and leave are called in pairs for each visible element, and hidden ones are skipped
    // with all they contain. The root must be an element.
    void read(const GumboNode* root) {
        struct Frame {
            const GumboNode* node;
            unsigned next;
        };
        std::vector<Frame> stack;
        if (root->type == GUMBO_NODE_ELEMENT && isHidden(root))
            return;
        enter(root);
        stack.push_back({root, 0});
        while (!stack.empty()) {
            Frame& top = stack.back();
            const GumboVector* children = childrenOf(top.node);
            if (!children || top.next >= children->length) {
                // Copied out before the pop, which ends the life of the frame that top refers to.
                const GumboNode* done = top.node;
                stack.pop_back();
                leave(done);
                continue;
            }
            // The position is advanced before anything is pushed, because a push may move the
            // frames and leave top dangling.
            auto* child = static_cast<const GumboNode*>(children->data[top.next++]);
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
                addText(child->v.text.text);
            } else if (child->type == GUMBO_NODE_ELEMENT && !isHidden(child)) {
                enter(child);
                stack.push_back({child, 0});
            }
        }
        // Finishes text still open when the walk ends.
        endBlock();
    }

private:
    struct List {
        bool ordered;
        int next;
    };
    struct Context {
        Block::Kind kind;
        int level;
    };

    // Opens an element: ends the block before it if needed, then adds to the counters and stacks.
    // Each thing added here has its counterpart in leave, so a tag added to one must be added to
    // the other.
    void enter(const GumboNode* element) {
        GumboTag tag = element->v.element.tag;
        if (tag == GUMBO_TAG_BR) {
            lineBreak();
            return;
        }
        // Ended before the state below changes, so the earlier text keeps the kind, indent and
        // marker it was written under.
        if (isBlockElement(tag))
            endBlock();
        // Only between cells that have text before them, so a row does not begin with a space. The
        // plain style keeps a link's underline from reaching into the gap.
        if ((tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) && hasText() && !_pendingSpace) {
            _pendingSpace = true;  // cells of a row side by side
            _spaceStyle = TextRun();
        }
        if (tag == GUMBO_TAG_B || tag == GUMBO_TAG_STRONG || tag == GUMBO_TAG_TH)
            ++_bold;
        if (tag == GUMBO_TAG_I || tag == GUMBO_TAG_EM || tag == GUMBO_TAG_CITE)
            ++_italic;
        if (tag == GUMBO_TAG_BLOCKQUOTE || tag == GUMBO_TAG_DD)
            ++_quotes;
        // Pushed even when the address is empty, so that leave can always pop one.
        if (tag == GUMBO_TAG_A)
            _links.push_back(linkOf(element));
        if (tag == GUMBO_TAG_UL || tag == GUMBO_TAG_MENU || tag == GUMBO_TAG_DIR)
            _lists.push_back({false, 1});
        if (tag == GUMBO_TAG_OL)
            _lists.push_back({true, numberAttribute(element, "start", 1)});
        if (tag == GUMBO_TAG_LI) {
            _marker = markerFor(element);
            _contexts.push_back({Block::Kind::LIST_ITEM, 0});
        }
        if (int level = headingLevel(tag))
            _contexts.push_back({Block::Kind::HEADING, level});
        if (isPreformatted(tag))
            _contexts.push_back({Block::Kind::PREFORMATTED, 0});
    }

    void leave(const GumboNode* element) {
        if (element->type != GUMBO_NODE_ELEMENT)
            return;
        GumboTag tag = element->v.element.tag;
        if (tag == GUMBO_TAG_BR)
            return;
        // The closing element's state is still in place here, so its last block gets the right
        // kind and indent.
        if (isBlockElement(tag))
            endBlock();
        if (tag == GUMBO_TAG_B || tag == GUMBO_TAG_STRONG || tag == GUMBO_TAG_TH)
            --_bold;
        if (tag == GUMBO_TAG_I || tag == GUMBO_TAG_EM || tag == GUMBO_TAG_CITE)
            --_italic;
        if (tag == GUMBO_TAG_BLOCKQUOTE || tag == GUMBO_TAG_DD)
            --_quotes;
        if (tag == GUMBO_TAG_A)
            _links.pop_back();
        if (tag == GUMBO_TAG_UL || tag == GUMBO_TAG_MENU || tag == GUMBO_TAG_DIR ||
            tag == GUMBO_TAG_OL) {
            _lists.pop_back();
        }
        // An item without text must not pass its marker on to whatever comes next.
        if (tag == GUMBO_TAG_LI)
            _marker.clear();
        if (tag == GUMBO_TAG_LI || headingLevel(tag) || isPreformatted(tag))
            _contexts.pop_back();
    }

    // The address the link leads to, listed once; empty for none or a script.
    std::string linkOf(const GumboNode* anchor) {
        const char* href = attribute(anchor, "href");
        if (!href)
            return "";
        // The scheme check comes after resolving, when blanks at the ends and line breaks inside
        // the address are already gone.
        std::string url = resolveUrl(_base, href);
        if (lower(url.substr(0, 11)) == "javascript:")
            return "";
        // insert reports whether the address is new, so the list keeps first appearance order
        // without repeats.
        if (_seenLinks.insert(url).second)
            _page->links.push_back(url);
        return url;
    }

    // Bullets change with the number of unordered lists open, this one included, and stay at the
    // third from there on. An unordered list inside an ordered one inside an unordered one has
    // depth 2 and gets the second bullet. An item outside any list gets the first.
    std::string markerFor(const GumboNode* item) {
        if (_lists.empty())
            return "\u2022";
        List& list = _lists.back();
        if (!list.ordered) {
            static const char* const BULLETS[] = {"\u2022", "\u25E6", "\u25AA"};
            size_t depth = 0;
            for (const List& outer : _lists)
                depth += outer.ordered ? 0 : 1;
            return BULLETS[std::min<size_t>(depth, 3) - 1];
        }
        int number = numberAttribute(item, "value", list.next);
        // Numbering goes on from an explicit value: an item with value 5 shows "5." and the next
        // one "6.".
        list.next = number + 1;
        return std::to_string(number) + ".";
    }

    bool hasText() const { return !_block.runs.empty(); }
    bool inPreformatted() const {
        return !_contexts.empty() && _contexts.back().kind == Block::Kind::PREFORMATTED;
    }

    void addText(const char* text) {
        bool pre = inPreformatted();
        for (const char* c = text; *c; ++c) {
            // In preformatted text a newline ends the block, and the other white space is kept as
            // it stands.
            if (pre && *c == '\n') {
                lineBreak();
            } else if (!pre && isHtmlSpace(*c)) {
                // A space is only noted here and written by addChar when a character follows. With
                // the hasText test, this drops white space at the start of a block, and endBlock
                // drops it at the end.
                if (!_pendingSpace && hasText()) {
                    _pendingSpace = true;
                    _spaceStyle = currentStyle();
                }
            } else {
                addChar(*c);
            }
        }
    }

    // A run holding nothing yet, in the style that applies here.
    TextRun currentStyle() const {
        // The innermost anchor decides the link, even when its own address is empty.
        return {"", _links.empty() ? std::string() : _links.back(), _bold > 0, _italic > 0};
    }

    void addChar(char c) {
        if (_pendingSpace) {
            _pendingSpace = false;
            // A space inside a link belongs to the link and one after it does not, whichever style
            // the next character has.
            append(_spaceStyle, ' ');  // in the style of the space's own text
        }
        append(currentStyle(), c);
    }

    // Adds to the last run while the style stays the same and starts a new run when it changes.
    // Text comes in byte by byte, but the style changes only between text nodes, so the bytes of
    // one character stay together.
    void append(const TextRun& style, char c) {
        if (_block.runs.empty() || _block.runs.back().link != style.link ||
            _block.runs.back().bold != style.bold || _block.runs.back().italic != style.italic) {
            _block.runs.push_back(style);
        }
        _block.runs.back().text += c;
    }

    void lineBreak() {
        bool had = hasText();
        endBlock();
        // Only a break after text makes the next block a continuation. In "a<br><br>b" the second
        // break finds no text, so b starts a new block with a normal gap, which shows as an empty
        // line.
        _continued = had;
    }

    // Closes the current block and adds it to the page if it holds text. The innermost context
    // sets the kind, so a heading inside a list item is a heading that still carries the item's
    // marker.
    void endBlock() {
        _pendingSpace = false;
        if (!hasText()) {
            _block = Block();
            return;
        }
        if (!_contexts.empty()) {
            _block.kind = _contexts.back().kind;
            _block.level = _contexts.back().level;
        }
        // Open lists and quotes add up: a list inside a blockquote has indent 2.
        _block.indent = static_cast<int>(_lists.size()) + _quotes;
        _block.continued = _continued;
        // The marker goes to the first block of an item and is then used up, so further paragraphs
        // in the item have none.
        if (!_continued) {
            _block.marker = _marker;
            _marker.clear();
        }
        _continued = false;
        _page->blocks.push_back(std::move(_block));
        // A moved-from block has no defined content, so a fresh one is put in its place.
        _block = Block();
    }

    std::string _base;
    PageContent* _page;
    std::unordered_set<std::string> _seenLinks;

    Block _block;
    bool _pendingSpace = false;
    TextRun _spaceStyle;
    bool _continued = false;
    std::string _marker;
    int _bold = 0;
    int _italic = 0;
    int _quotes = 0;
    std::vector<std::string> _links;
    std::vector<List> _lists;
    std::vector<Context> _contexts;
};

}  // namespace

std::string Block::text() const {
    std::string all;
    for (const TextRun& run : runs)
        all += run.text;
    return all;
}

std::string resolveUrl(const std::string& base, const std::string& reference) {
    std::string ref = percentEncodeUnsafe(cleanReference(reference));
    if (hasScheme(ref))
        return ref;
    UrlParts parts = splitUrl(base);
    std::string origin = parts.scheme + "://" + parts.authority;
    if (ref.empty())
        return origin + parts.path + parts.query;
    // Names a host but no scheme, so it takes the scheme of the base.
    if (ref.compare(0, 2, "//") == 0)
        return parts.scheme + ":" + ref;
    if (ref[0] == '#')
        return origin + parts.path + parts.query + ref;
    if (ref[0] == '?')
        return origin + parts.path + ref;
    std::string path, rest;
    splitReference(ref, &path, &rest);
    // The path has at least one character here, since empty references and those starting with '?'
    // or '#' have returned above. A relative one replaces what follows the last slash of the base
    // path.
    if (path[0] != '/')
        path = parts.path.substr(0, parts.path.rfind('/') + 1) + path;
    return origin + removeDotSegments(path) + rest;
}

PageContent readPage(const std::string& html, const std::string& pageUrl) {
    PageContent page;
    size_t length = nestingCut(html);
    if (length < html.size()) {
        log("WebView: %s nests deeper than %zu elements; read up to there", pageUrl.c_str(),
            MAX_NESTING);
    }
    // No error list: each error would keep a copy of the open elements.
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    // The length makes the parser stop at the cut without copying the text; elements still open
    // there are closed by the parser.
    GumboOutput* output = gumbo_parse_with_options(&options, html.data(), length);
    if (!output)
        return page;
    const GumboNode* title = findElement(output->document, [](const GumboNode* node) {
        return isHtmlElement(node, GUMBO_TAG_TITLE);
    });
    if (title)
        page.title = collapsedAndTrimmed(textOf(title));
    std::string base = pageUrl;
    const GumboNode* baseElement = findElement(output->document, [](const GumboNode* node) {
        // Base elements without an address are passed over, so the first one that has an href
        // counts.
        return isHtmlElement(node, GUMBO_TAG_BASE) && attribute(node, "href");
    });
    if (baseElement)
        base = resolveUrl(pageUrl, attribute(baseElement, "href"));

    PageReader(base, &page).read(output->root);
    // The page holds copies of all it needs, so the tree can go now; title and baseElement point
    // into it and must not be used after this.
    gumbo_destroy_output(&options, output);
    // One line per block, with a line break in the page starting a new line too. Markers are not
    // part of this text.
    for (const Block& block : page.blocks) {
        if (!page.text.empty())
            page.text += '\n';
        page.text += block.text();
    }
    return page;
}

}  // namespace web
}  // namespace ui
}  // namespace engine
