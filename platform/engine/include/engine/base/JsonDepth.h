#pragma once

#include <string>

namespace engine {
namespace documents {

// The deepest nesting of arrays and objects accepted in JSON read from outside (screen
// documents, the news file): far above what a real document needs, far below what the
// recursive parsers and the Value tree behind them can take on a thread's stack.
constexpr int MAX_JSON_DEPTH = 256;

// True when no array or object in `text` opens deeper than `maxDepth` levels (the root
// array or object is level 1). Brackets inside strings do not count. A cheap scan to run
// before a recursive JSON parser; it does not tell whether the text is JSON.
bool jsonDepthWithin(const std::string& text, int maxDepth = MAX_JSON_DEPTH);

}  // namespace documents
}  // namespace engine
