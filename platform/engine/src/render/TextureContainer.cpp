/*
 * Turns Cairo image surfaces into encrypted byte containers and back. Encoding packs the pixels
 * into a fixed byte order, compresses them with zstd, encrypts the result with XXTEA and puts a
 * plain header in front; decoding undoes these steps in reverse. Because the header stays
 * unencrypted, the picture's size can be read without a key. A process-wide key sits behind a
 * mutex, but encoding and decoding use only the key passed to them, so a caller that wants the
 * shared one fetches it first.
 */
#include "engine/render/TextureContainer.h"

#include <cairo.h>
#include <zstd.h>

#include <cstring>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Xxtea.h"

namespace engine {

namespace {

constexpr char MAGIC[4] = {'S', 'P', 'R', 'Z'};
constexpr uint32_t MAX_SIDE = 32767;  // Cairo's own limit for image surfaces
// Slow to write, but the art is drawn once per build and decompression speed barely depends
// on the level.
constexpr int COMPRESSION_LEVEL = 15;

struct GlobalKey {
    std::mutex mutex;
    TextureContainer::Key key{};
};

GlobalKey& globalKey() {
    static GlobalKey instance;
    return instance;
}

// Low byte first within each word, whatever the machine's own order: a first word of 0x04030201
// gives the bytes 01 02 03 04.
std::vector<uint8_t> keyBytes(const TextureContainer::Key& key) {
    std::vector<uint8_t> bytes(16);
    for (size_t i = 0; i < 16; ++i) {
        bytes[i] = uint8_t(key[i / 4] >> ((i % 4) * 8));
    }
    return bytes;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(uint8_t(value >> shift));
    }
}

uint32_t readBigEndian(const uint8_t* p) {
    // The casts come before the shifts because a byte promotes to signed int, where 0x80 shifted
    // by 24 would not fit.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool validSide(uint32_t side) {
    return side >= 1 && side <= MAX_SIDE;
}

cairo_surface_t* fail(const std::string& name) {
    log("TextureContainer: wrong key or damaged container: %s", name.c_str());
    return nullptr;
}

// Rows without padding, pixels as blue, green, red, alpha bytes; RGB24 gains alpha 255.
std::vector<uint8_t> packedPixels(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    uint8_t* at = out.data();
    for (int y = 0; y < height; ++y) {
        // Cairo may pad rows, so each one is found by the stride and not by width * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            // Cairo leaves the top byte of an RGB24 pixel undefined, while decode makes ARGB32
            // surfaces. 0x00102030 becomes 0xff102030 and is stored as 30 20 10 ff.
            const uint32_t pixel = opaque ? row[x] | 0xff000000u : row[x];
            *at++ = uint8_t(pixel);
            *at++ = uint8_t(pixel >> 8);
            *at++ = uint8_t(pixel >> 16);
            *at++ = uint8_t(pixel >> 24);
        }
    }
    return out;
}

// The packed bytes are already Cairo's layout on little-endian machines.
void toNativeOrder(uint8_t* pixels, size_t count) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    auto* words = reinterpret_cast<uint32_t*>(pixels);
    for (size_t i = 0; i < count; ++i) {
        words[i] = __builtin_bswap32(words[i]);
    }
#else
    (void)pixels;
    (void)count;
#endif
}

}  // namespace

void TextureContainer::setKeyPart(int index, uint32_t value) {
    if (index < 0 || index > 3) {
        return;
    }
    GlobalKey& g = globalKey();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.key[size_t(index)] = value;
}

// Replaces all four words under one lock, so getKey cannot see half of this change; a key set
// through setKeyPart is visible word by word.
void TextureContainer::setKey(const Key& key) {
    GlobalKey& g = globalKey();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.key = key;
}

TextureContainer::Key TextureContainer::getKey() {
    GlobalKey& g = globalKey();
    std::lock_guard<std::mutex> lock(g.mutex);
    return g.key;
}

bool TextureContainer::looksLikeContainer(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= HEADER_SIZE && std::memcmp(bytes.data(), MAGIC, 4) == 0;
}

// Needs only the header bytes, not the whole container. The outputs stay untouched when the magic
// or version is wrong, but are already written when a side is out of range.
bool TextureContainer::declaredSize(const std::vector<uint8_t>& head, uint32_t* width,
                                    uint32_t* height) {
    if (!looksLikeContainer(head) || head[4] != VERSION) {
        return false;
    }
    *width = readBigEndian(head.data() + 8);
    *height = readBigEndian(head.data() + 12);
    return validSide(*width) && validSide(*height);
}

std::vector<uint8_t> TextureContainer::encode(cairo_surface_t* surface, const Key& key) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return {};
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // A negative side would turn into a huge unsigned number, so validSide rejects it along with
    // zero.
    if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) ||
        !validSide(uint32_t(width)) || !validSide(uint32_t(height))) {
        return {};
    }
    const std::vector<uint8_t> pixels = packedPixels(surface);
    std::vector<uint8_t> packed(ZSTD_compressBound(pixels.size()));
    const size_t packedLength = ZSTD_compress(packed.data(), packed.size(), pixels.data(),
                                              pixels.size(), COMPRESSION_LEVEL);
    if (ZSTD_isError(packedLength)) {
        return {};
    }
    const std::vector<uint8_t> k = keyBytes(key);
    const std::vector<uint8_t> sealed =
        xxtea::encrypt(packed.data(), packedLength, k.data(), k.size());

    std::vector<uint8_t> out(MAGIC, MAGIC + 4);
    out.push_back(VERSION);
    // Three filler bytes bring the width to offset 8, where decode and declaredSize read it.
    out.insert(out.end(), 3, 0);
    putBigEndian(out, uint32_t(width));
    putBigEndian(out, uint32_t(height));
    out.insert(out.end(), sealed.begin(), sealed.end());
    return out;
}

cairo_surface_t* TextureContainer::decode(const std::vector<uint8_t>& container, const Key& key,
                                          const std::string& nameForLog) {
    if (!looksLikeContainer(container) || container[4] != VERSION) {
        return fail(nameForLog);
    }
    const uint32_t width = readBigEndian(container.data() + 8);
    const uint32_t height = readBigEndian(container.data() + 12);
    if (!validSide(width) || !validSide(height)) {
        return fail(nameForLog);
    }

    const std::vector<uint8_t> k = keyBytes(key);
    const std::vector<uint8_t> packed = xxtea::decrypt(
        container.data() + HEADER_SIZE, container.size() - HEADER_SIZE, k.data(), k.size());
    if (packed.empty()) {
        return fail(nameForLog);
    }
    // The frame must declare exactly the header's size before anything that large is made.
    const size_t expected = size_t(width) * height * 4;
    // The largest picture takes 32767 * 32767 * 4 = 4294705156 bytes, just under 2^32, so the
    // product fits even a 32-bit size_t. Zstd's "unknown" and "error" results are near the top of
    // the 64-bit range and can never equal it.
    if (ZSTD_getFrameContentSize(packed.data(), packed.size()) != expected) {
        return fail(nameForLog);
    }

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    // The frame is decompressed straight into the surface, which works only when its rows have no
    // padding. Cairo reports failure through an error surface, not null.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_stride(surface) != int(width) * 4) {
        cairo_surface_destroy(surface);
        return fail(nameForLog);
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const size_t got = ZSTD_decompress(data, expected, packed.data(), packed.size());
    if (ZSTD_isError(got) || got != expected) {
        cairo_surface_destroy(surface);
        return fail(nameForLog);
    }
    toNativeOrder(data, expected / 4);
    // Tells Cairo that the pixels changed behind its back. The caller owns the returned surface
    // and must destroy it.
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace engine
