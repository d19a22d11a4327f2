/*
 * Encrypts and decrypts byte buffers with the XXTEA block cipher. encrypt packs the bytes into
 * 32-bit words, appends the byte length as one more word and scrambles the whole vector in place.
 * decrypt runs the same rounds backwards and uses the recovered length word to cut off the
 * padding. Both return an empty vector for null or empty input, and decrypt also does so when the
 * recovered length does not fit the buffer.
 */
#include "engine/base/Xxtea.h"

#include <cstring>

namespace engine {
namespace xxtea {

namespace {

constexpr uint32_t DELTA = 0x9e3779b9u;

// Little-endian words, the last one zero-padded.
std::vector<uint32_t> toWords(const uint8_t* data, size_t length, bool appendLength) {
    // Rounds up: 5 bytes take 2 words, the second holding one data byte and three zero bytes.
    size_t count = (length + 3) / 4;
    std::vector<uint32_t> words(count + (appendLength ? 1 : 0), 0);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(words.data(), data, length);
#else
    for (size_t i = 0; i < length; ++i) {
        words[i / 4] |= uint32_t(data[i]) << ((i % 4) * 8);
    }
#endif
    if (appendLength) {
        words[count] = uint32_t(length);
    }
    return words;
}

// length must not exceed four times the word count, because that many bytes are read from words.
std::vector<uint8_t> toBytes(const std::vector<uint32_t>& words, size_t length) {
    std::vector<uint8_t> bytes(length);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(bytes.data(), words.data(), length);
#else
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = uint8_t(words[i / 4] >> ((i % 4) * 8));
    }
#endif
    return bytes;
}

std::vector<uint32_t> keyWords(const uint8_t* key, size_t keyLength) {
    // Key bytes past the sixteenth are ignored and a shorter key is filled up with zeros, so there
    // are four words for mx to index.
    uint8_t fixed[16] = {0};
    if (key) {
        std::memcpy(fixed, key, keyLength < 16 ? keyLength : 16);
    }
    return toWords(fixed, 16, false);
}

inline uint32_t mx(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e,
                   const std::vector<uint32_t>& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encipher(std::vector<uint32_t>& v, const std::vector<uint32_t>& k) {
    uint32_t n = uint32_t(v.size()) - 1;
    if (n < 1) {
        return;
    }
    uint32_t z = v[n], y, sum = 0;
    // Short inputs get more rounds: 2 words give 6 + 52 / 2 = 32, while 53 or more give 6.
    uint32_t rounds = 6 + 52 / (n + 1);
    while (rounds-- > 0) {
        sum += DELTA;
        uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        for (p = 0; p < n; ++p) {
            y = v[p + 1];
            z = v[p] += mx(sum, y, z, p, e, k);
        }
        y = v[0];
        z = v[n] += mx(sum, y, z, p, e, k);
    }
}

void decipher(std::vector<uint32_t>& v, const std::vector<uint32_t>& k) {
    uint32_t n = uint32_t(v.size()) - 1;
    if (n < 1) {
        return;
    }
    uint32_t z, y = v[0];
    uint32_t rounds = 6 + 52 / (n + 1);
    // The value sum had after the last round of encipher, modulo 2^32; stepping down by DELTA
    // brings it back to zero after the same number of rounds.
    uint32_t sum = rounds * DELTA;
    while (sum != 0) {
        uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        // Backwards, so each word is restored with the neighbours it had when it was enciphered.
        // The loop leaves p at 0, which the mx call for v[0] needs.
        for (p = n; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mx(sum, y, z, p, e, k);
        }
        z = v[n];
        y = v[0] -= mx(sum, y, z, p, e, k);
        sum -= DELTA;
    }
}

}  // namespace

std::vector<uint8_t> encrypt(const uint8_t* data, size_t length, const uint8_t* key,
                             size_t keyLength) {
    if (!data || length == 0) {
        return {};
    }
    std::vector<uint32_t> words = toWords(data, length, true);
    encipher(words, keyWords(key, keyLength));
    return toBytes(words, words.size() * 4);
}

std::vector<uint8_t> decrypt(const uint8_t* data, size_t length, const uint8_t* key,
                             size_t keyLength) {
    if (!data || length == 0) {
        return {};
    }
    std::vector<uint32_t> words = toWords(data, length, false);
    // At least one data word besides the length word.
    if (words.size() < 2) {
        return {};
    }
    decipher(words, keyWords(key, keyLength));
    // With 2 data words available is 8, so a stored length of 5 to 8 passes and 4 or 9 is
    // rejected.
    size_t available = (words.size() - 1) * 4;
    size_t stored = words.back();
    // The padding is at most three bytes.
    if (stored > available || stored + 3 < available) {
        return {};
    }
    return toBytes(words, stored);
}

}  // namespace xxtea
}  // namespace engine
