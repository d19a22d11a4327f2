// Random identifiers, the transfer token, the text cipher and the present code.

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "engine/base/Random.h"
#include "engine/base/Xxtea.h"

#include "Config/BuildSettings.h"
#include "GameTestFixture.h"
#include "kz/GameData.h"

namespace {

using kz::GameData;

// Lower case matters: the token test accepts digits from this alphabet, and sha256Hex builds its
// text from it.
const std::string HEX_DIGITS = "0123456789abcdef";
const std::string STRING_CHARACTERS =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Computes the digest with OpenSSL, independently of GameData. Each byte gives two digits, the
// high half first, so 0x3f becomes "3f" and the 32 bytes of SHA-256 become 64 digits. The buffer
// has the largest size of any digest; length tells how much of it was written.
std::string sha256Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += HEX_DIGITS[digest[i] >> 4];
        hex += HEX_DIGITS[digest[i] & 15];
    }
    return hex;
}

// EVP_EncodeBlock writes four characters for each started group of three bytes and then a
// terminating zero, hence the extra byte. Its result leaves the zero out, and resize cuts it off:
// 6 bytes need a buffer of 9 and give 8 characters.
std::string base64(const std::vector<uint8_t>& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&text[0]), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// True for an empty text too, so the callers check the size first.
bool onlyFrom(const std::string& text, const std::string& alphabet) {
    return text.find_first_not_of(alphabet) == std::string::npos;
}

class GameDataIdentifiersTest : public GameTestFixture {};

// The alphabet check and the count of distinct characters together prove that each character turns
// up and no other does. The lengths make a miss by chance negligible for even draws: about 250
// draws for each hexadecimal digit and 129 for each of the 62 characters.
TEST_F(GameDataIdentifiersTest, RandomTextsDrawEveryCharacterOfTheirAlphabetOnly) {
    const std::string hex = GameData::randomHexadecimal(4000);
    const std::string text = GameData::randomString(8000);
    ASSERT_EQ(hex.size(), 4000u);
    ASSERT_EQ(text.size(), 8000u);
    EXPECT_TRUE(onlyFrom(hex, HEX_DIGITS));
    EXPECT_TRUE(onlyFrom(text, STRING_CHARACTERS));
    EXPECT_EQ(std::set<char>(hex.begin(), hex.end()).size(), HEX_DIGITS.size());
    EXPECT_EQ(std::set<char>(text.begin(), text.end()).size(), STRING_CHARACTERS.size());
    EXPECT_EQ(GameData::randomString(0), "");

    // The shared engine decides: the same seed gives the same text.
    engine::Random::seed(7);
    const std::string first = GameData::randomString(16);
    engine::Random::seed(7);
    EXPECT_EQ(GameData::randomString(16), first);
}

// The 64 characters are the first 56 digits of a SHA-256 over the secret followed by the nonce,
// and then the 8-digit nonce itself. Whoever knows the secret can therefore recompute the prefix
// from the token alone. A second token differs because it draws another nonce.
TEST_F(GameDataIdentifiersTest, TheTokenIsADigestPrefixFollowedByItsNonce) {
    const std::string token = GameData::getAppToken();
    ASSERT_EQ(token.size(), 64u);
    EXPECT_TRUE(onlyFrom(token, HEX_DIGITS));
    const std::string nonce = token.substr(56);
    EXPECT_EQ(token.substr(0, 56), sha256Hex(SPRIG_APP_SECRET + nonce).substr(0, 56));
    EXPECT_NE(GameData::getAppToken(), token);
}

// The short texts step across the 4-byte words the cipher works on. The terminating zero is
// encrypted with the text, so "abc" fills one word and "abcd" starts a second; the empty text
// still has one byte and gives a non-empty cipher text.
TEST_F(GameDataIdentifiersTest, DecryptGivesBackWhatEncryptMade) {
    const std::string texts[] = {
        "",
        "a",
        "abc",
        "abcd",
        "abcde",
        "{\"version\":3,\"event\":\"2017/12/20 00:00:00-2017/12/26 23:59:59\"}",
        "会长出猫咪的神奇田园【Sprigloam】",
        "ねこが育つ不思議な「Sprigloam」",
        std::string(5000, 'x') + "end",
    };
    for (const std::string& text : texts) {
        const std::string cipher = GameData::encrypt(text);
        ASSERT_FALSE(cipher.empty()) << text;
        EXPECT_EQ(cipher.size() % 4, 0u) << text;
        EXPECT_EQ(cipher.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(cipher, text);
        EXPECT_EQ(GameData::decrypt(cipher), text) << text;
    }
}

TEST_F(GameDataIdentifiersTest, OnlyTheFirstSixteenKeyBytesCount) {
    // What a server makes with the bare 16-byte key reads back here, and the other way round.
    const std::string text = "1514203200_abcdefghijklmnop";
    // The plain bytes include the terminating zero, here 27 characters and 28 bytes. Without it
    // the two sides would not agree on the encrypted data.
    const std::vector<uint8_t> plain(text.c_str(), text.c_str() + text.size() + 1);
    const auto* key = reinterpret_cast<const uint8_t*>(SPRIG_TEXT_KEY);
    EXPECT_EQ(
        GameData::decrypt(base64(engine::xxtea::encrypt(plain.data(), plain.size(), key, 16))),
        text);

    std::vector<uint8_t> cipher;
    const std::string made = GameData::encrypt(text);
    cipher.resize(made.size());
    const int length =
        EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(made.data()),
                        static_cast<int>(made.size()));
    ASSERT_GT(length, 0);
    // EVP_DecodeBlock counts the padding as decoded zero bytes, so one byte is taken off for each
    // '='. For example, 32 bytes take 44 characters with one '='; the call returns 33, and 33 - 1
    // is 32.
    cipher.resize(static_cast<size_t>(length) - std::count(made.begin(), made.end(), '='));
    EXPECT_EQ(engine::xxtea::decrypt(cipher.data(), cipher.size(), key, 16), plain);
}

TEST_F(GameDataIdentifiersTest, DamagedOrForeignTextDecryptsToNothing) {
    std::string damaged = GameData::encrypt("the news of the day");
    // The replacement always differs from the old character and belongs to the base64 alphabet, so
    // the text still decodes and the failure has to be noticed in the cipher step.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    const std::string wrongKey =
        base64(engine::xxtea::encrypt(reinterpret_cast<const uint8_t*>("hello"), 6,
                                      reinterpret_cast<const uint8_t*>("another key 1234"), 16));
    // The cases fail at different stages: some are no valid base64, others decode to bytes that
    // the cipher refuses. The last one loses its first four characters, which is three bytes, and
    // so remains well-formed base64. An empty result does not tell failure from an encrypted empty
    // text.
    const std::string cases[] = {
        damaged,
        wrongKey,
        "",
        "not base64!",
        "abc",
        "====",
        "ab=c",
        "QUJD",  // "ABC": too short for the cipher
        GameData::encrypt("text").substr(4),
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(GameData::decrypt(text), "") << text;
    }
}

TEST_F(GameDataIdentifiersTest, OnlyThePresentCodeGivesThePresentTheme) {
    const std::string code = SPRIG_PRESENT_CODE;
    EXPECT_EQ(GameData::getPresentFieldThemeId(code), 37);
    std::string upper = code;
    for (char& c : upper)
        c = static_cast<char>(toupper(c));
    // The comparison is exact: a blank at either end, a missing first character or another case
    // gives 0, not the present theme.
    for (const std::string& other :
         {std::string(), code + " ", " " + code, code.substr(1), upper}) {
        // A code without lower-case letters equals its upper-case form and would rightly give 37,
        // so that variant is skipped.
        if (other == code)
            continue;
        EXPECT_EQ(GameData::getPresentFieldThemeId(other), 0) << other;
    }
}

}  // namespace
