/*
 * Packs PNG bytes into an encrypted container and unpacks them again. The layout is the four magic
 * bytes, a version byte, three zero bytes, the PNG length in four big-endian bytes, then the zlib
 * stream sealed with XXTEA. Encoding compresses first and encrypts second; decoding goes the other
 * way and returns an empty vector as soon as a check fails. The shared key sits behind a mutex,
 * but encode and decode work with the key passed to them and do not read the shared one.
 */
#include "engine/TextureContainer.h"

#include <zlib.h>

#include <cstring>
#include <mutex>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Xxtea.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'S', 'P', 'R', 'Z'};
constexpr uint8_t kVersion = 1;
constexpr size_t kHeaderSize = 12;
// Larger PNGs than this are certainly a damaged length field.
constexpr uint32_t kMaxPngLength = 256u * 1024 * 1024;

struct GlobalKey {
    std::mutex mutex;
    TextureContainer::Key key{};
};

GlobalKey& globalKey() {
    static GlobalKey instance;
    return instance;
}

// Writes each key word low byte first, whatever the byte order of the machine: a first word of
// 0x04030201 gives the bytes 01 02 03 04. Both encode and decode go through here, so a change
// would make existing containers unreadable.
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
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::vector<uint8_t> fail(const std::string& name) {
    log("TextureContainer: wrong key or damaged container: %s", name.c_str());
    return {};
}

}  // namespace

// The lock covers a single word, so a getKey between two calls sees new words next to old ones.
void TextureContainer::setKeyPart(int index, uint32_t value) {
    if (index < 0 || index > 3) {
        return;
    }
    GlobalKey& g = globalKey();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.key[size_t(index)] = value;
}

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
    return bytes.size() >= kHeaderSize && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

std::vector<uint8_t> TextureContainer::encode(const std::vector<uint8_t>& pngBytes,
                                              const Key& key) {
    if (pngBytes.empty() || pngBytes.size() > kMaxPngLength) {
        return {};
    }
    // compressBound gives the worst case for the buffer. compress2 then overwrites packedLength
    // with the real size, and just that many bytes are encrypted.
    uLongf packedLength = compressBound(uLong(pngBytes.size()));
    std::vector<uint8_t> packed(packedLength);
    if (compress2(packed.data(), &packedLength, pngBytes.data(), uLong(pngBytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    std::vector<uint8_t> k = keyBytes(key);
    std::vector<uint8_t> sealed = xxtea::encrypt(packed.data(), packedLength, k.data(), k.size());

    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.push_back(kVersion);
    out.insert(out.end(), 3, 0);
    putBigEndian(out, uint32_t(pngBytes.size()));
    out.insert(out.end(), sealed.begin(), sealed.end());
    return out;
}

std::vector<uint8_t> TextureContainer::decode(const std::vector<uint8_t>& container, const Key& key,
                                              const std::string& nameForLog) {
    if (!looksLikeContainer(container) || container[4] != kVersion) {
        return fail(nameForLog);
    }
    // The length starts at offset 8; looksLikeContainer has already made sure that all 12 header
    // bytes are there.
    uint32_t pngLength = readBigEndian(container.data() + 8);
    if (pngLength == 0 || pngLength > kMaxPngLength) {
        return fail(nameForLog);
    }

    std::vector<uint8_t> k = keyBytes(key);
    std::vector<uint8_t> packed = xxtea::decrypt(
        container.data() + kHeaderSize, container.size() - kHeaderSize, k.data(), k.size());
    if (packed.empty()) {
        return fail(nameForLog);
    }

    // zlib expands at most about 1032 times: a larger claim is damage, and allocating it
    // would let a broken file take hundreds of megabytes.
    if (uint64_t(pngLength) > uint64_t(packed.size()) * 1032 + 64) {
        return fail(nameForLog);
    }
    std::vector<uint8_t> png(pngLength);
    // Goes in as the room in the buffer and comes back as the bytes produced. A stream longer than
    // the header claims makes uncompress fail, and a shorter one is caught by the comparison with
    // pngLength.
    uLongf unpackedLength = pngLength;
    if (uncompress(png.data(), &unpackedLength, packed.data(), uLong(packed.size())) != Z_OK ||
        unpackedLength != pngLength || !png::hasSignature(png.data(), png.size())) {
        return fail(nameForLog);
    }
    return png;
}

}  // namespace engine
