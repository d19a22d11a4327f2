#pragma once

#include <string>
#include <vector>

namespace engine {
namespace ui {
namespace web {

// What a web view shows of an HTML page: the title, the readable text (tags removed,
// script and style left out, the common entities decoded, one line per block, blank lines
// dropped) and the links (href values resolved against the page's address, in page order,
// each once; "javascript:" links left out).
struct PageContent {
    std::string title;
    std::string text;
    std::vector<std::string> links;
};

PageContent readPage(const std::string& html, const std::string& pageUrl);

// Named entities (amp, lt, gt, quot, apos, nbsp and a few typographic ones) and numeric
// ones, as UTF-8; anything else stays as written.
std::string decodeEntities(const std::string& text);

// A reference as the browser would follow it from the page at `base` (absolute, scheme-
// relative, host-relative, query-only, fragment-only or relative with dot segments).
std::string resolveUrl(const std::string& base, const std::string& reference);

}  // namespace web
}  // namespace ui
}  // namespace engine
