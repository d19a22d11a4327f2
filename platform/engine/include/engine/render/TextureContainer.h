#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Our ".pvr.ccz": pixels ready to upload, so that loading a sheet is one fast decompression
// and no image decoding. Layout (numbers big-endian):
//
//   0  "SPRZ"
//   4  version, 2
//   5  three zero bytes
//   8  width in pixels (1 to 32767)
//  12  height in pixels (1 to 32767)
//  16  XXTEA under the 128-bit key (four 32-bit parts) of one zstd frame that declares its
//      content size, width * height * 4 bytes: the rows from the top, no padding, each pixel
//      premultiplied blue, green, red, alpha (a Cairo ARGB32 pixel stored little-endian).
class TextureContainer {
public:
    using Key = std::array<uint32_t, 4>;
    static constexpr uint8_t VERSION = 2;
    static constexpr size_t HEADER_SIZE = 16;

    // The key the loader deciphers with (the intro sets it before loading sheets); all zero
    // until then, which fails every real container.
    static void setKeyPart(int index, uint32_t value);
    static void setKey(const Key& key);
    static Key getKey();

    // The surface's pixels as a container; empty when it is not an ARGB32 or RGB24 image of a
    // size the format holds.
    static std::vector<uint8_t> encode(cairo_surface_t* surface, const Key& key);
    // A new ARGB32 surface the caller destroys, or null (with one log line naming the file)
    // when the data is damaged or the key is wrong. Safe to call on any thread.
    static cairo_surface_t* decode(const std::vector<uint8_t>& container, const Key& key,
                                   const std::string& nameForLog);
    static bool looksLikeContainer(const std::vector<uint8_t>& bytes);
    // The size a container's header declares (its first HEADER_SIZE bytes suffice); false
    // when they are not a container's header of this version.
    static bool declaredSize(const std::vector<uint8_t>& head, uint32_t* width, uint32_t* height);
};

}  // namespace engine
