#include "engine/ui/WebPageText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace ui {
namespace web {

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool startsWithNoCase(const std::string& text, size_t at, const std::string& prefix) {
    if (text.size() - std::min(at, text.size()) < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    }
    return true;
}

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

const std::unordered_map<std::string, uint32_t>& namedEntities() {
    static const std::unordered_map<std::string, uint32_t> entities = {
        {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},
        {"apos", '\''},    {"nbsp", 0xA0},     {"copy", 0xA9},    {"reg", 0xAE},
        {"yen", 0xA5},     {"middot", 0xB7},   {"times", 0xD7},   {"ndash", 0x2013},
        {"mdash", 0x2014}, {"lsquo", 0x2018},  {"rsquo", 0x2019}, {"ldquo", 0x201C},
        {"rdquo", 0x201D}, {"hellip", 0x2026}, {"trade", 0x2122},
    };
    return entities;
}

// The entity at text[at] == '&': its code and length, or false.
bool readEntity(const std::string& text, size_t at, uint32_t* code, size_t* length) {
    size_t semicolon = text.find(';', at + 1);
    if (semicolon == std::string::npos || semicolon - at > 12)
        return false;
    std::string name = text.substr(at + 1, semicolon - at - 1);
    if (name.size() >= 2 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return false;
        for (char c : digits) {
            if (hex ? !std::isxdigit(static_cast<unsigned char>(c))
                    : !std::isdigit(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        unsigned long value = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        *code = static_cast<uint32_t>(value);
    } else {
        auto found = namedEntities().find(name);
        if (found == namedEntities().end())
            return false;
        *code = found->second;
    }
    *length = semicolon - at + 1;
    return true;
}

// Runs of white space become one space (kept at the ends: they separate words from the
// text around the run).
std::string collapseSpaces(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (isSpace(c)) {
            space = true;
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    if (space)
        out += ' ';
    return out;
}

std::string trimSpaces(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.substr(begin, end - begin);
}

const std::unordered_set<std::string>& blockTags() {
    static const std::unordered_set<std::string> tags = {
        "address", "article", "aside",      "blockquote", "br",      "center", "dd", "div",
        "dl",      "dt",      "figcaption", "figure",     "footer",  "form",   "h1", "h2",
        "h3",      "h4",      "h5",         "h6",         "header",  "hr",     "li", "main",
        "nav",     "ol",      "p",          "pre",        "section", "table",  "td", "th",
        "tr",      "ul",      "body",       "html",       "title",
    };
    return tags;
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::unordered_map<std::string, std::string> attributes;  // names in lower case
};

// Reads the tag whose '<' is at text[at]; returns the index after its '>'.
size_t readTag(const std::string& text, size_t at, Tag* tag) {
    size_t i = at + 1;
    if (i < text.size() && text[i] == '/') {
        tag->closing = true;
        ++i;
    }
    size_t nameStart = i;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-'))
        ++i;
    tag->name = lower(text.substr(nameStart, i - nameStart));
    while (i < text.size() && text[i] != '>') {
        if (isSpace(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        size_t attrStart = i;
        while (i < text.size() && !isSpace(text[i]) && text[i] != '=' && text[i] != '>' &&
               text[i] != '/') {
            ++i;
        }
        std::string name = lower(text.substr(attrStart, i - attrStart));
        while (i < text.size() && isSpace(text[i]))
            ++i;
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && isSpace(text[i]))
                ++i;
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                char quote = text[i++];
                size_t end = text.find(quote, i);
                if (end == std::string::npos)
                    end = text.size();
                value = text.substr(i, end - i);
                i = std::min(end + 1, text.size());
            } else {
                size_t valueStart = i;
                while (i < text.size() && !isSpace(text[i]) && text[i] != '>')
                    ++i;
                value = text.substr(valueStart, i - valueStart);
            }
        }
        if (!name.empty() && !tag->attributes.count(name))
            tag->attributes[name] = value;
    }
    return std::min(i + 1, text.size());
}

// The index just after the closing tag of `name` (or the end), and the text before it.
size_t skipToClosing(const std::string& text, size_t from, const std::string& name,
                     std::string* inside) {
    size_t i = from;
    while (true) {
        size_t open = text.find('<', i);
        if (open == std::string::npos) {
            if (inside)
                *inside = text.substr(from);
            return text.size();
        }
        if (startsWithNoCase(text, open, "</" + name)) {
            if (inside)
                *inside = text.substr(from, open - from);
            size_t close = text.find('>', open);
            return close == std::string::npos ? text.size() : close + 1;
        }
        i = open + 1;
    }
}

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
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        std::string segment = path.substr(start, slash - start);
        bool last = slash == path.size();
        if (segment == "." || segment == "..") {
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

}  // namespace

std::string decodeEntities(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t code = 0;
        size_t length = 0;
        if (text[i] == '&' && readEntity(text, i, &code, &length)) {
            appendUtf8(out, code);
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string resolveUrl(const std::string& base, const std::string& reference) {
    std::string ref = trimSpaces(collapseSpaces(reference));
    if (hasScheme(ref))
        return ref;
    UrlParts parts = splitUrl(base);
    std::string origin = parts.scheme + "://" + parts.authority;
    if (ref.empty())
        return origin + parts.path + parts.query;
    if (ref.compare(0, 2, "//") == 0)
        return parts.scheme + ":" + ref;
    if (ref[0] == '#')
        return origin + parts.path + parts.query + ref;
    if (ref[0] == '?')
        return origin + parts.path + ref;
    std::string path, rest;
    splitReference(ref, &path, &rest);
    if (path[0] != '/')
        path = parts.path.substr(0, parts.path.rfind('/') + 1) + path;
    return origin + removeDotSegments(path) + rest;
}

PageContent readPage(const std::string& html, const std::string& pageUrl) {
    PageContent page;
    std::vector<std::string> lines;
    std::string line;  // the current block's text, spaces collapsed, entities decoded
    std::string run;   // raw text since the last tag
    std::unordered_set<std::string> seenLinks;

    auto flushRun = [&] {
        if (run.empty())
            return;
        std::string text = decodeEntities(collapseSpaces(run));
        run.clear();
        if (!line.empty() && line.back() == ' ' && !text.empty() && text.front() == ' ') {
            text.erase(0, 1);
        }
        line += text;
    };
    auto breakLine = [&] {
        flushRun();
        std::string text = trimSpaces(line);
        if (!text.empty())
            lines.push_back(text);
        line.clear();
    };

    for (size_t i = 0; i < html.size();) {
        char c = html[i];
        if (c != '<') {
            run += c;
            ++i;
            continue;
        }
        if (html.compare(i, 4, "<!--") == 0) {
            size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        char next = i + 1 < html.size() ? html[i + 1] : '\0';
        if (next == '!' || next == '?') {
            size_t end = html.find('>', i);
            i = end == std::string::npos ? html.size() : end + 1;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(next)) && next != '/') {
            run += c;  // a lone '<' is text
            ++i;
            continue;
        }
        Tag tag;
        i = readTag(html, i, &tag);
        if (!tag.closing && (tag.name == "script" || tag.name == "style")) {
            i = skipToClosing(html, i, tag.name, nullptr);
            continue;
        }
        if (!tag.closing && tag.name == "title") {
            std::string inside;
            i = skipToClosing(html, i, "title", &inside);
            page.title = trimSpaces(decodeEntities(collapseSpaces(inside)));
            continue;
        }
        if (blockTags().count(tag.name)) {
            breakLine();
        } else {
            flushRun();
        }
        if (!tag.closing && tag.name == "a") {
            auto href = tag.attributes.find("href");
            if (href != tag.attributes.end()) {
                std::string url = resolveUrl(pageUrl, decodeEntities(href->second));
                if (lower(url).compare(0, 11, "javascript:") != 0 && seenLinks.insert(url).second) {
                    page.links.push_back(url);
                }
            }
        }
    }
    breakLine();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            page.text += '\n';
        page.text += lines[i];
    }
    return page;
}

}  // namespace web
}  // namespace ui
}  // namespace engine
