/*
 * Checks character and UTF-16 unit counts for UTF-8 sequences of one to four bytes, and which
 * bytes count as lead bytes.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Utf8.h"

namespace {

struct LengthCase {
    const char* text;
    size_t characters;
    size_t utf16Units;
};

}  // namespace

TEST(Utf8Test, CharactersAndUtf16UnitsOfEverySequenceLength) {
    // The last text has three characters but 1 + 2 + 1 = 4 units. Its literal is split because the
    // b would otherwise be read as part of the hex escape.
    const LengthCase cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"é", 1, 1},                 // two bytes
        {"猫の種", 3, 3},            // three bytes each
        {"\xF0\x9F\x90\xB1", 1, 2},  // four bytes: a surrogate pair in UTF-16
        {"a\xF0\x9F\x90\xB1"
         "b",
         3, 4},
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(engine::utf8::characterCount(c.text), c.characters) << c.text;
        EXPECT_EQ(engine::utf8::utf16Length(c.text), c.utf16Units) << c.text;
    }
}

TEST(Utf8Test, OnlyContinuationBytesAreNoLeadBytes) {
    EXPECT_TRUE(engine::utf8::isLeadByte('a'));
    EXPECT_TRUE(engine::utf8::isLeadByte('\xC3'));
    EXPECT_TRUE(engine::utf8::isLeadByte('\xF0'));
    // Continuation bytes run from 0x80 to 0xBF, and both ends are checked.
    EXPECT_FALSE(engine::utf8::isLeadByte('\x80'));
    EXPECT_FALSE(engine::utf8::isLeadByte('\xBF'));
}
