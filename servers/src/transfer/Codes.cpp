/*
 * Makes and checks the secrets of a transfer: random codes for people, salted hashes of auth
 * codes, and device tokens derived from a shared secret. hashAuthCode writes its parameters into
 * the stored text and authCodeMatches reads them back, while tokenValid rebuilds a token with
 * makeToken and compares. Failures of OpenSSL come back as an empty string or false, so callers
 * must test for empty before they use a result.
 */
#include "transfer/Codes.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace servers {

// randomCode indexes this with five bits, so it must keep 32 characters.
const char* const CODE_ALPHABET = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

namespace {

constexpr const char* HASH_SCHEME = "pbkdf2-sha256";
// Slow enough that a copied database does not give the codes away, quick enough per request.
constexpr int HASH_ITERATIONS = 100000;
constexpr std::size_t SALT_BYTES = 16;
constexpr std::size_t HASH_BYTES = 32;
constexpr std::size_t TOKEN_DIGITS = 56;
constexpr std::size_t NONCE_DIGITS = 8;

std::string hexOf(const unsigned char* bytes, std::size_t size) {
    static const char* const digits = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

bool isLowerHex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The digits are checked first because strtoul would also take blanks and signs. "0fa0" gives the
// bytes 0x0f and 0xa0; an empty text gives no bytes and true.
bool bytesOfHex(const std::string& text, std::vector<unsigned char>* bytes) {
    if (text.size() % 2 != 0 || !isLowerHex(text))
        return false;
    bytes->clear();
    for (std::size_t i = 0; i < text.size(); i += 2)
        bytes->push_back(
            static_cast<unsigned char>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
    return true;
}

bool pbkdf2(const std::string& code, const std::vector<unsigned char>& salt, int iterations,
            std::vector<unsigned char>* hash) {
    hash->assign(HASH_BYTES, 0);
    return PKCS5_PBKDF2_HMAC(code.data(), int(code.size()), salt.data(), int(salt.size()),
                             iterations, EVP_sha256(), int(hash->size()), hash->data()) == 1;
}

std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        return "";
    return hexOf(digest, size);
}

// Empty parts are kept, so "a$$b" gives "a", "" and "b"; a text without the separator comes back
// as one part.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

// A random byte of 229 has the low five bits 5 and picks '7'.
std::string randomCode(std::size_t length) {
    std::vector<unsigned char> bytes(length);
    if (length > 0 && RAND_bytes(bytes.data(), int(length)) != 1)
        return "";
    std::string code;
    code.reserve(length);
    // 256 is a multiple of 32: the low five bits are uniform.
    for (unsigned char byte : bytes)
        code += CODE_ALPHABET[byte & 31];
    return code;
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    if (bytes > 0 && RAND_bytes(random.data(), int(bytes)) != 1)
        return "";
    return hexOf(random.data(), random.size());
}

// Neither hashAuthCode nor authCodeMatches does this, so typed codes must pass through here first:
// "ab-cd 23" becomes "ABCD23".
std::string normalizeCode(const std::string& typed) {
    std::string code;
    for (char c : typed) {
        if (c == ' ' || c == '-' || c == '\t')
            continue;
        code += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string hashAuthCode(const std::string& code) {
    std::vector<unsigned char> salt(SALT_BYTES);
    std::vector<unsigned char> hash;
    if (RAND_bytes(salt.data(), int(salt.size())) != 1 ||
        !pbkdf2(code, salt, HASH_ITERATIONS, &hash)) {
        return "";
    }
    return std::string(HASH_SCHEME) + "$" + std::to_string(HASH_ITERATIONS) + "$" +
           hexOf(salt.data(), salt.size()) + "$" + hexOf(hash.data(), hash.size());
}

bool authCodeMatches(const std::string& code, const std::string& stored) {
    std::vector<std::string> parts = splitAt(stored, '$');
    if (parts.size() != 4 || parts[0] != HASH_SCHEME)
        return false;
    char* end = nullptr;
    // The count comes from the stored text, not from HASH_ITERATIONS, so hashes made under another
    // count still verify after the constant changes.
    long iterations = std::strtol(parts[1].c_str(), &end, 10);
    std::vector<unsigned char> salt;
    std::vector<unsigned char> expected;
    std::vector<unsigned char> hash;
    // The length test keeps the comparison below within `expected`, and the slow derivation comes
    // last, when the cheap checks have passed.
    if (parts[1].empty() || *end != '\0' || iterations < 1 || iterations > 100000000 ||
        !bytesOfHex(parts[2], &salt) || !bytesOfHex(parts[3], &expected) ||
        expected.size() != HASH_BYTES || !pbkdf2(code, salt, int(iterations), &hash)) {
        return false;
    }
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(hash.data(), expected.data(), HASH_BYTES) == 0;
}

std::string makeToken(const std::string& secret, const std::string& nonce) {
    std::string digest = sha256Hex(secret + nonce);
    return digest.empty() ? "" : digest.substr(0, TOKEN_DIGITS) + nonce;
}

bool tokenValid(const std::string& token, const std::string& secret) {
    if (token.size() != TOKEN_DIGITS + NONCE_DIGITS || !isLowerHex(token))
        return false;
    // The last 8 characters are the nonce, taken over as sent; a changed nonce or digest no longer
    // matches the recomputed token.
    std::string expected = makeToken(secret, token.substr(TOKEN_DIGITS));
    // A failed digest makes `expected` empty, and the size test then refuses it before the
    // comparison reads it.
    return expected.size() == token.size() &&
           CRYPTO_memcmp(expected.data(), token.data(), token.size()) == 0;
}

}  // namespace servers
