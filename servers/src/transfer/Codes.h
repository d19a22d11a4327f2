#pragma once

#include <cstddef>
#include <string>

namespace servers {

// The codes a person copies from one device to the other, and the checks on what a device
// sends. Everything random comes from OpenSSL's generator.

// Digits and capitals without 0, 1, I and O, which read alike: 32 characters, 5 bits each.
extern const char* const CODE_ALPHABET;
constexpr std::size_t TRANSFER_CODE_LENGTH = 10;  // 50 bits: unique, and not found by trying
constexpr std::size_t AUTH_CODE_LENGTH = 8;       // 40 bits, with the lock-out after wrong tries

// `length` characters of CODE_ALPHABET; empty when the generator fails.
std::string randomCode(std::size_t length);
// 2 × `bytes` lower-case hexadecimal digits; empty when the generator fails.
std::string randomHex(std::size_t bytes);

// A code as a person typed it, in the form it was issued: capitals, no blanks or dashes.
std::string normalizeCode(const std::string& typed);

// A salted, slow hash of an auth code, with its parameters:
// "pbkdf2-sha256$ITERATIONS$SALT$HASH". Empty when it cannot be made.
std::string hashAuthCode(const std::string& code);
// Whether `code` is the one `stored` was made from. False for a stored text of any other form.
bool authCodeMatches(const std::string& code, const std::string& stored);

// The token a device sends with every request: the first 56 hexadecimal digits of
// SHA-256(secret + nonce), then the nonce of 8 hexadecimal digits.
bool tokenValid(const std::string& token, const std::string& secret);
// A token as a device makes one, with this nonce.
std::string makeToken(const std::string& secret, const std::string& nonce);

}  // namespace servers
