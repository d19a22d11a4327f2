#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace xxtea {

// XXTEA over little-endian 32-bit words, zero-padded, with the data's byte length
// appended as one more word before enciphering and checked after deciphering. The key
// is 16 bytes (four little-endian words); shorter keys are zero-padded, longer ones cut.
std::vector<uint8_t> encrypt(const uint8_t* data, size_t length, const uint8_t* key,
                             size_t keyLength);
// Empty when the length word does not fit (wrong key, damaged data).
std::vector<uint8_t> decrypt(const uint8_t* data, size_t length, const uint8_t* key,
                             size_t keyLength);

}  // namespace xxtea
}  // namespace engine
