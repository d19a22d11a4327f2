/*
 * Writes a whole string to a file byte for byte, replacing what was there.
 */
#include "JsonOut.h"

#include <cstdio>

namespace runner {

bool writeTextFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first so the file is closed even after a short write, and a failed final flush
    // counts too.
    return std::fclose(file) == 0 && written;
}

}  // namespace runner
