#pragma once

#include <cstddef>
#include <string>

namespace engine {
namespace utf8 {

// True for a byte that starts a character (anything but a continuation byte 10xxxxxx).
inline bool isLeadByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Bytes a sequence takes by its lead byte; 0 for a byte that cannot lead.
size_t sequenceLength(unsigned char lead);
// Byte offset where the last character of the text starts (0 for an empty text).
size_t lastCharacterStart(const std::string& text);
// Removes the last whole character; false when the text was empty.
bool removeLastCharacter(std::string& text);
// Number of characters (lead bytes) in the text.
size_t characterCount(const std::string& text);
// Length in UTF-16 code units, as a phone's text APIs count it: characters beyond the
// basic plane (four-byte sequences) take two.
size_t utf16Length(const std::string& text);

}  // namespace utf8
}  // namespace engine
