#include "engine/base/JsonDepth.h"

namespace engine {
namespace documents {

bool jsonDepthWithin(const std::string& text, int maxDepth) {
    // A parser sees brackets the way this scan does up to its first error, so it never
    // reaches a level the scan did not count.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace documents
}  // namespace engine
