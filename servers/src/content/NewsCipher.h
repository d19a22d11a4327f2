#pragma once

#include <string>

namespace servers {

// The body of the news file: Base64 (standard alphabet, padded, on one line) of the XXTEA
// cipher text of `text` with its terminating zero byte, under the first 16 bytes of `key`.
// The game deciphers it with the same key.
std::string encipherNews(const std::string& text, const std::string& key);

}  // namespace servers
