#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Our ".pvr.ccz": a small header, then zlib-compressed PNG bytes enciphered with XXTEA
// under a 128-bit key given as four 32-bit parts.
class TextureContainer {
public:
    using Key = std::array<uint32_t, 4>;
    // The key the loader deciphers with (the intro sets it before loading sheets); all zero
    // until then, which fails every real container.
    static void setKeyPart(int index, uint32_t value);
    static void setKey(const Key& key);
    static Key getKey();

    static std::vector<uint8_t> encode(const std::vector<uint8_t>& pngBytes, const Key& key);
    // The PNG bytes, or empty (with one log line naming the file) when the data is damaged
    // or the key is wrong.
    static std::vector<uint8_t> decode(const std::vector<uint8_t>& container, const Key& key,
                                       const std::string& nameForLog);
    static bool looksLikeContainer(const std::vector<uint8_t>& bytes);
};

}  // namespace engine
