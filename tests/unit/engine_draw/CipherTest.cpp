#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TextureContainer.h"
#include "engine/Xxtea.h"

#include "DrawFixture.h"

using engine::TextureContainer;
namespace xxtea = engine::xxtea;

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::vector<uint8_t> encrypt(const std::vector<uint8_t>& data, const std::string& key) {
    return xxtea::encrypt(data.data(), data.size(), reinterpret_cast<const uint8_t*>(key.data()),
                          key.size());
}

std::vector<uint8_t> decrypt(const std::vector<uint8_t>& data, const std::string& key) {
    return xxtea::decrypt(data.data(), data.size(), reinterpret_cast<const uint8_t*>(key.data()),
                          key.size());
}

}  // namespace

// The published example of the xxtea library: a 10-byte key, zero-padded.
TEST(Xxtea, MatchesTheLibraryExample) {
    std::vector<uint8_t> text = bytesOf("Hello World! 你好，中国🇨🇳！");
    std::vector<uint8_t> expected = fromHex(
        "0f8b74ad55d40e5ddb9d6744461a8998521a9df9ffeb3031018f630fa9fd3123103680fc4ce4b8ac71dc"
        "1ae1");
    EXPECT_EQ(encrypt(text, "1234567890"), expected);
    EXPECT_EQ(decrypt(expected, "1234567890"), text);
}

TEST(Xxtea, RoundTripsEveryPaddingLength) {
    const std::string key = "0123456789abcdef";
    for (size_t length : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 64u, 1001u}) {
        std::vector<uint8_t> data(length);
        for (size_t i = 0; i < length; ++i) {
            data[i] = uint8_t(i * 37 + 11);
        }
        std::vector<uint8_t> sealed = encrypt(data, key);
        // Whole words plus the length word.
        EXPECT_EQ(sealed.size(), (length + 3) / 4 * 4 + 4) << length;
        EXPECT_NE(std::vector<uint8_t>(sealed.begin(), sealed.begin() + length), data);
        EXPECT_EQ(decrypt(sealed, key), data) << length;
    }
}

TEST(Xxtea, KeysArePaddedWithZerosOrCutAtSixteenBytes) {
    std::vector<uint8_t> data = bytesOf("some text");
    std::string sixteen = "abcdefghijklmnop";
    EXPECT_EQ(encrypt(data, sixteen + "XYZ"), encrypt(data, sixteen));
    // The text key is handed over with its terminating zero: 17 bytes, 16 used.
    EXPECT_EQ(encrypt(data, std::string(sixteen.c_str(), 17)), encrypt(data, sixteen));
    EXPECT_EQ(encrypt(data, "short"), encrypt(data, std::string("short") + std::string(11, '\0')));
}

TEST(Xxtea, WrongKeyOrDamagedDataGivesNothing) {
    const std::string key = "0123456789abcdef";
    std::vector<uint8_t> data = bytesOf("the news of the day, enciphered");
    std::vector<uint8_t> sealed = encrypt(data, key);

    EXPECT_TRUE(decrypt(sealed, "fedcba9876543210").empty());

    std::vector<uint8_t> damaged = sealed;
    damaged[damaged.size() / 2] ^= 0x40;
    // Every word depends on every other: the length word no longer fits.
    EXPECT_TRUE(decrypt(damaged, key).empty());

    std::vector<uint8_t> truncated(sealed.begin(), sealed.end() - 4);
    EXPECT_TRUE(decrypt(truncated, key).empty());
    EXPECT_TRUE(decrypt(std::vector<uint8_t>(sealed.begin(), sealed.begin() + 4), key).empty());
    EXPECT_TRUE(decrypt({}, key).empty());
    EXPECT_TRUE(encrypt({}, key).empty());
}

class TextureContainerTest : public DrawTest {};

TEST_F(TextureContainerTest, EncodeDecodeRoundTrip) {
    std::vector<uint8_t> png = test_pictures::solidPng(33, 17, engine::Color4B(10, 200, 30, 255));
    TextureContainer::Key key{0x12345678u, 0x9abcdef0u, 0x0badf00du, 0xcafebabeu};
    std::vector<uint8_t> container = TextureContainer::encode(png, key);

    ASSERT_GT(container.size(), 12u);
    EXPECT_EQ(std::string(container.begin(), container.begin() + 4), "SPRZ");
    EXPECT_EQ(container[4], 1);
    EXPECT_EQ(container[5] | container[6] | container[7], 0);
    uint32_t length = uint32_t(container[8]) << 24 | uint32_t(container[9]) << 16 |
                      uint32_t(container[10]) << 8 | container[11];
    EXPECT_EQ(length, png.size());
    EXPECT_TRUE(TextureContainer::looksLikeContainer(container));
    EXPECT_FALSE(TextureContainer::looksLikeContainer(png));

    EXPECT_EQ(TextureContainer::decode(container, key, "sheet.pvr.ccz"), png);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TextureContainerTest, WrongKeyOrDamageFailsWithOneLogLineNamingTheFile) {
    std::vector<uint8_t> png = test_pictures::solidPng(8, 8, engine::Color4B::RED);
    TextureContainer::Key key{1, 2, 3, 4};
    std::vector<uint8_t> container = TextureContainer::encode(png, key);

    std::vector<uint8_t> badMagic = container;
    badMagic[0] = 'X';
    std::vector<uint8_t> badLength = container;
    badLength[11] ^= 1;
    std::vector<uint8_t> badBody = container;
    badBody[20] ^= 0xff;
    std::vector<uint8_t> cut(container.begin(), container.begin() + 12);
    // A claimed length far beyond what the packed bytes can inflate to.
    std::vector<uint8_t> hugeClaim = container;
    hugeClaim[8] = 0x0f;

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        TextureContainer::Key key;
    };
    for (const Case& c :
         {Case{"wrong key", container, {1, 2, 3, 5}}, Case{"bad magic", badMagic, key},
          Case{"bad length", badLength, key}, Case{"damaged body", badBody, key},
          Case{"header only", cut, key}, Case{"huge claimed length", hugeClaim, key}}) {
        clearLog();
        EXPECT_TRUE(TextureContainer::decode(c.bytes, c.key, "cats/cats1.pvr.ccz").empty())
            << c.what;
        ASSERT_EQ(logLines().size(), 1u) << c.what;
        EXPECT_NE(logLines()[0].find("cats/cats1.pvr.ccz"), std::string::npos);
        EXPECT_NE(logLines()[0].find("wrong key or damaged container"), std::string::npos);
    }
}
