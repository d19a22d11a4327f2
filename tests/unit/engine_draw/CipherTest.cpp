/*
 * Checks the XXTEA cipher against a known result and its failure cases, then the container that
 * keeps a cairo picture enciphered. The cipher tests go through byte-vector wrappers that hand the
 * key over at its own length, so padding and cutting it is left to the library. The container
 * tests encode a patterned surface under a key of four words, read the first 16 bytes as plain
 * fields, decode, and compare the pixels. A failed decode must give null and one log line, so
 * those tests build on DrawTest for its log capture, while the cipher tests need no fixture.
 */
#include <cairo.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Xxtea.h"
#include "engine/render/TextureContainer.h"

#include "DrawFixture.h"

using engine::TextureContainer;
namespace xxtea = engine::xxtea;

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Reads two digits per byte: "0f8b" gives 15, then 139. The bound i + 1 < size leaves out a last
// digit that has no partner.
std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// key.size() also counts zero bytes inside the string, so a key built with explicit zeros arrives
// at its full length and can be compared with a shorter one.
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
    // The text is 39 bytes in UTF-8, filled up to 40 and followed by a 4-byte length word, which
    // gives the 44 bytes expected below.
    std::vector<uint8_t> text = bytesOf("Hello World! 你好，中国🇨🇳！");
    std::vector<uint8_t> expected = fromHex(
        "0f8b74ad55d40e5ddb9d6744461a8998521a9df9ffeb3031018f630fa9fd3123103680fc4ce4b8ac71dc"
        "1ae1");
    EXPECT_EQ(encrypt(text, "1234567890"), expected);
    EXPECT_EQ(decrypt(expected, "1234567890"), text);
}

TEST(Xxtea, RoundTripsEveryPaddingLength) {
    const std::string key = "0123456789abcdef";
    // The lengths cover one, two and three bytes over a whole word as well as exact multiples of
    // four. A single byte still makes two words with the length word, the fewest XXTEA can work
    // on.
    for (size_t length : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 64u, 1001u}) {
        std::vector<uint8_t> data(length);
        for (size_t i = 0; i < length; ++i) {
            // 37 is odd, so the pattern goes through all 256 byte values before it repeats. It
            // starts 11, 48, 85.
            data[i] = uint8_t(i * 37 + 11);
        }
        // Five bytes fill two words and the length makes a third: (5 + 3) / 4 * 4 + 4 = 12. The
        // stored length tells decrypt how many padding bytes to drop.
        std::vector<uint8_t> sealed = encrypt(data, key);
        // Whole words plus the length word.
        EXPECT_EQ(sealed.size(), (length + 3) / 4 * 4 + 4) << length;
        // Only the first length bytes are compared, because the sealed data is longer and would
        // differ by its size alone. At length 1 this rests on a single byte, so another key or
        // pattern could match by chance.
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
    // Five letters and eleven zeros make up the 16 key bytes.
    EXPECT_EQ(encrypt(data, "short"), encrypt(data, std::string("short") + std::string(11, '\0')));
}

TEST(Xxtea, WrongKeyOrDamagedDataGivesNothing) {
    const std::string key = "0123456789abcdef";
    std::vector<uint8_t> data = bytesOf("the news of the day, enciphered");
    std::vector<uint8_t> sealed = encrypt(data, key);

    // There is no separate checksum: a wrong key shows because the deciphered length word does not
    // fit the size of the data.
    EXPECT_TRUE(decrypt(sealed, "fedcba9876543210").empty());

    std::vector<uint8_t> damaged = sealed;
    // The 31-byte text seals to 36 bytes, so this flips one bit of byte 18, well away from the
    // length word at the end.
    damaged[damaged.size() / 2] ^= 0x40;
    // Every word depends on every other: the length word no longer fits.
    EXPECT_TRUE(decrypt(damaged, key).empty());

    // Cutting a whole word leaves 32 bytes, still a multiple of four, so the size alone does not
    // give the damage away.
    std::vector<uint8_t> truncated(sealed.begin(), sealed.end() - 4);
    EXPECT_TRUE(decrypt(truncated, key).empty());
    // One word is below the two that XXTEA needs.
    EXPECT_TRUE(decrypt(std::vector<uint8_t>(sealed.begin(), sealed.begin() + 4), key).empty());
    EXPECT_TRUE(decrypt({}, key).empty());
    // Empty is also the failure result, so a caller cannot tell an empty message from an error.
    EXPECT_TRUE(encrypt({}, key).empty());
}

class TextureContainerTest : public DrawTest {};

namespace {

// Every pixel different, with clear, half-covered and opaque ones (premultiplied).
cairo_surface_t* variedSurface(int width, int height) {
    // The caller owns the surface and must destroy it. Cairo wants a flush before its pixels are
    // touched directly and mark_dirty afterwards, or it may go on using stale contents.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes, so the row start is worked out on the byte pointer before the
        // cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t a = uint32_t((x * 7 + y * 13) % 256);
            // Each colour is a fraction of alpha and so never exceeds it, as premultiplied pixels
            // require. At x = 3, y = 1 alpha is 34, red 34 * 3 / 4 = 25, green 34 / 2 = 17 and
            // blue 34 / 3 = 11.
            const uint32_t r = a * uint32_t(x % 5) / 4, g = a * uint32_t(y % 3) / 2, b = a / 3;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Compares row by row, four bytes a pixel, so the two strides may differ and padding at the row
// ends is ignored. Both surfaces must have 32-bit pixels.
bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        return false;
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    for (int y = 0; y < height; ++y) {
        const unsigned char* rowA =
            cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rowB =
            cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        if (std::memcmp(rowA, rowB, size_t(width) * 4) != 0)
            return false;
    }
    return true;
}

// Needs at + 3 to lie inside the vector, as nothing is checked here.
uint32_t bigEndianAt(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

}  // namespace

TEST_F(TextureContainerTest, RoundTripsEveryPixelBitForBit) {
    const TextureContainer::Key key{0x12345678u, 0x9abcdef0u, 0x0badf00du, 0xcafebabeu};
    // An odd width (no row padding to hide behind) and a one-pixel picture.
    for (auto [width, height] : {std::pair{33, 17}, std::pair{1, 1}, std::pair{300, 2}}) {
        cairo_surface_t* original = variedSurface(width, height);
        const std::vector<uint8_t> container = TextureContainer::encode(original, key);
        // Stops the test here if encoding failed, since the lines below index into the header.
        ASSERT_GT(container.size(), TextureContainer::HEADER_SIZE);
        EXPECT_EQ(std::string(container.begin(), container.begin() + 4), "SPRZ");
        EXPECT_EQ(container[4], 2);
        EXPECT_EQ(container[5] | container[6] | container[7], 0);
        EXPECT_EQ(bigEndianAt(container, 8), uint32_t(width));
        EXPECT_EQ(bigEndianAt(container, 12), uint32_t(height));
        EXPECT_TRUE(TextureContainer::looksLikeContainer(container));

        cairo_surface_t* decoded = TextureContainer::decode(container, key, "sheet.pvr.ccz");
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(cairo_image_surface_get_format(decoded), CAIRO_FORMAT_ARGB32);
        EXPECT_TRUE(samePixels(original, decoded)) << width << "x" << height;
        cairo_surface_destroy(decoded);
        cairo_surface_destroy(original);
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TextureContainerTest, OpaqueSurfacesComeBackWithFullAlpha) {
    cairo_surface_t* opaque = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 5, 4);
    cairo_t* cr = cairo_create(opaque);
    // The shares of 255 are 51, 102 and 153, or 0x33, 0x66 and 0x99, the value checked after
    // decoding. RGB24 leaves the top byte of a pixel unused, so encode cannot take alpha from
    // there.
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
    cairo_paint(cr);
    cairo_destroy(cr);
    const TextureContainer::Key key{1, 2, 3, 4};
    cairo_surface_t* decoded =
        TextureContainer::decode(TextureContainer::encode(opaque, key), key, "bg.pvr.ccz");
    ASSERT_NE(decoded, nullptr);
    cairo_surface_flush(decoded);
    const auto* first = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(decoded));
    EXPECT_EQ(first[0] >> 24, 0xffu);
    EXPECT_EQ(first[0] & 0xffffff, uint32_t(0x336699));
    cairo_surface_destroy(decoded);
    cairo_surface_destroy(opaque);

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    EXPECT_TRUE(TextureContainer::encode(mask, key).empty()) << "only colour pictures";
    cairo_surface_destroy(mask);
}

TEST_F(TextureContainerTest, WrongKeyOrDamageFailsWithOneLogLineNamingTheFile) {
    cairo_surface_t* picture = variedSurface(8, 8);
    const TextureContainer::Key key{1, 2, 3, 4};
    const std::vector<uint8_t> container = TextureContainer::encode(picture, key);
    cairo_surface_destroy(picture);

    // Works on a copy, so each case differs from the good container in one byte only.
    auto changed = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = container;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        TextureContainer::Key key;
    };
    // Width sits in bytes 8 to 11 and height in 12 to 15, high byte first. Byte 11 is therefore
    // the low byte of the width 8, and 0x7f in byte 13 turns the height 8 into 0x7f0008, or
    // 8323080 rows. The exclusive or with 0xff changes byte 20 whatever it holds.
    const Case cases[] = {
        {"wrong key", container, {1, 2, 3, 5}},
        {"bad magic", changed(0, 'X'), key},
        {"the earlier version", changed(4, 1), key},
        {"zero width", changed(11, 0), key},
        {"width that does not match the pixels", changed(11, 9), key},
        {"huge height", changed(13, 0x7f), key},
        {"damaged body", changed(20, uint8_t(container[20] ^ 0xff)), key},
        {"header only", {container.begin(), container.begin() + 16}, key},
        {"cut short", {container.begin(), container.end() - 8}, key},
        {"not a container", test_pictures::solidPng(8, 8, engine::Color4B::RED), key},
    };
    for (const Case& c : cases) {
        // Without this the lines of earlier cases would add up and the count of one would fail.
        clearLog();
        EXPECT_EQ(TextureContainer::decode(c.bytes, c.key, "cats/cats1.pvr.ccz"), nullptr)
            << c.what;
        ASSERT_EQ(logLines().size(), 1u) << c.what;
        EXPECT_NE(logLines()[0].find("cats/cats1.pvr.ccz"), std::string::npos);
        EXPECT_NE(logLines()[0].find("wrong key or damaged container"), std::string::npos);
    }
}
