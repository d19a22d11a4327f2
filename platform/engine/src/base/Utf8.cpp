/*
 * Measures and trims UTF-8 text by looking at its lead bytes, without decoding or fully validating
 * it. Removing a character relies on lastCharacterStart to find where the final sequence begins.
 */
#include "engine/base/Utf8.h"

namespace engine {
namespace utf8 {

size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // Continuation bytes (10xxxxxx) and bytes from 0xF8 up cannot start a sequence.
    return 0;
}

size_t lastCharacterStart(const std::string& text) {
    if (text.empty())
        return 0;
    const size_t last = text.size() - 1;
    size_t start = last;
    // Steps back three bytes at most, since a sequence has no more than four. For C3 A9 it stops
    // at C3, whose length of 2 matches the bytes covered.
    while (start > 0 && last - start < 3 && !isLeadByte(text[start]))
        --start;
    // A sequence that does not add up (stray or cut-off bytes) loses one byte at a time.
    if (sequenceLength(static_cast<unsigned char>(text[start])) != last - start + 1)
        return last;
    return start;
}

bool removeLastCharacter(std::string& text) {
    if (text.empty())
        return false;
    text.erase(lastCharacterStart(text));
    return true;
}

size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (char byte : text) {
        if (isLeadByte(byte))
            ++count;
    }
    return count;
}

size_t utf16Length(const std::string& text) {
    size_t units = 0;
    for (char byte : text) {
        // Four-byte sequences encode code points above U+FFFF, which take a surrogate pair in
        // UTF-16.
        if (isLeadByte(byte))
            units += static_cast<unsigned char>(byte) >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace utf8
}  // namespace engine
