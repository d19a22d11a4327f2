/*
 * Turns a text into the news body in two steps, XXTEA encryption and then Base64 in a buffer sized
 * beforehand.
 */
#include "content/NewsCipher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <openssl/evp.h>

#include "engine/base/Xxtea.h"

namespace servers {

std::string encipherNews(const std::string& text, const std::string& key) {
    // A key shorter than 16 bytes is filled up with zeros.
    std::array<uint8_t, 16> keyBytes{};
    std::copy_n(key.begin(), std::min(key.size(), keyBytes.size()), keyBytes.begin());
    // c_str() keeps the zero byte that the game's decipher stops at.
    std::vector<uint8_t> cipher =
        engine::xxtea::encrypt(reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1,
                               keyBytes.data(), keyBytes.size());
    if (cipher.empty())
        return "";
    // Cipher text of 20 bytes gives 4 * 7 = 28 characters, plus one for the zero EVP_EncodeBlock
    // appends; resize drops it.
    std::string encoded(4 * ((cipher.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&encoded[0]), cipher.data(),
                                 static_cast<int>(cipher.size()));
    encoded.resize(length > 0 ? size_t(length) : 0);
    return encoded;
}

}  // namespace servers
