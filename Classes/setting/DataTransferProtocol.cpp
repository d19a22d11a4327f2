/*
 * Builds the addresses and header lines for the transfer service and reads its answers. Each
 * reader first passes the body through parseObject() and then picks out members, so malformed text
 * ends in a false or a malformed result and not in an exception. Numeric codes go through
 * integerPart(), which keeps the conversion to int within range. Nothing is sent from here and no
 * state is kept.
 */
#include "setting/DataTransferProtocol.h"

#include <picojson.h>

#include <cmath>
#include <limits>

#include "engine/base/JsonDepth.h"
#include "engine/network/HttpClient.h"

#include "Config/RuntimeSettings.h"
#include "kz/GameData.h"

namespace DataTransferProtocol {

namespace {

constexpr const char* TOKEN_HEADER = "Token: ";
constexpr const char* AUTH_CODE_HEADER = "Auth-Code: ";
// The answers are small flat objects.
constexpr int ANSWER_DEPTH_LIMIT = 8;

// Fixed ranges are compared, so the result does not depend on the locale; bytes of 0x80 and above
// are never unreserved.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Parses the answer into `root`; false when the text is not a JSON object (or nests too deep).
bool parseObject(const std::string& body, picojson::value* root) {
    // Checked before parsing, because picojson descends recursively and deep nesting would use up
    // the stack.
    if (!engine::documents::jsonDepthWithin(body, ANSWER_DEPTH_LIMIT))
        return false;
    // picojson returns an error text that is empty on success. A body such as [1] parses without
    // error but is refused, as it is no object.
    std::string error = picojson::parse(*root, body);
    return error.empty() && root->is<picojson::object>();
}

// `root` must be an object, which parseObject() has established. The returned pointer points into
// `root` and is valid only as long as that value lives unchanged.
const picojson::value* member(const picojson::value& root, const char* name) {
    const picojson::object& object = root.get<picojson::object>();
    auto found = object.find(name);
    return found == object.end() ? nullptr : &found->second;
}

// The integer part of a number, as the answers' codes are read; one far outside the int
// range is no code the program knows.
int integerPart(double number) {
    // Converting a double outside the int range is undefined, so such values stop here, NaN and
    // infinities included. The limits themselves are refused too: 2147483647 is malformed,
    // 2147483646 passes.
    if (!std::isfinite(number) || number >= double(std::numeric_limits<int>::max()) ||
        number <= double(std::numeric_limits<int>::min())) {
        return RESULT_MALFORMED;
    }
    // Cuts toward zero: 3.9 becomes 3 and -1.5 becomes -1.
    return static_cast<int>(std::trunc(number));
}

// A missing code or one sent as a string does not match, even if its digits are right.
bool isNumberCode(const picojson::value* code, int expected) {
    return code && code->is<double>() && integerPart(code->get<double>()) == expected;
}

}  // namespace

std::string percentEncodeSegment(const std::string& text) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string encoded;
    // Taking each byte as unsigned keeps `c >> 4` between 0 and 15; a negative char would index
    // outside HEX.
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            encoded += char(c);
        } else {
            // One byte becomes three characters: "/" is 0x2F and gives "%2F", and the two UTF-8
            // bytes of "é" give "%C3%A9".
            encoded += '%';
            encoded += HEX[c >> 4];
            encoded += HEX[c & 0x0F];
        }
    }
    return encoded;
}

std::vector<std::string> headerLines() {
    return {CONTENT_TYPE_LINE, TOKEN_HEADER + kz::GameData::getAppToken()};
}

// Extends the common lines, so a change to those reaches requests with and without a code.
std::vector<std::string> headerLines(const std::string& authCode) {
    std::vector<std::string> lines = headerLines();
    lines.push_back(AUTH_CODE_HEADER + authCode);
    return lines;
}

std::string backupsUrl() {
    return RuntimeSettings::transferBaseUrl() + BACKUPS_PATH;
}

// The code is encoded as one segment, so a slash in it cannot split the path.
std::string backupUrl(const std::string& transferCode) {
    return backupsUrl() + percentEncodeSegment(transferCode);
}

// The suffix is added here, so `path` must come without it.
std::string archiveUrl(const std::string& path) {
    return RuntimeSettings::transferBaseUrl() + UPLOADS_PATH + path + ARCHIVE_SUFFIX;
}

// Chosen by the same base address the requests are built from, so the two change together.
std::string caBundle() {
    return RuntimeSettings::caBundleFor(RuntimeSettings::transferBaseUrl());
}

// Returns a text number for the alert or 0 for no failure, which lets callers test the result
// directly.
int networkFailureText(const engine::HttpResponse* response) {
    if (!response)
        return TEXT_NO_CONNECTION;
    if (response->isSucceed())
        return 0;
    // A failed response with code -1 reads as no connection; any other code, such as 500, reads as
    // a server error.
    return response->getResponseCode() == -1 ? TEXT_NO_CONNECTION : TEXT_SERVER_ERROR;
}

// `codes` is written only after every check has passed, so on false the caller's values are
// unchanged.
bool readUploadAnswer(const std::string& body, UploadCodes* codes) {
    picojson::value root;
    if (!parseObject(body, &root))
        return false;
    const picojson::value* id = member(root, "id");
    const picojson::value* key = member(root, "key");
    const picojson::value* code = member(root, "error_code");
    if (!id || !key || !isNumberCode(code, RESULT_SUCCESS))
        return false;
    if (!id->is<std::string>() || !key->is<std::string>())
        return false;
    codes->transferCode = id->get<std::string>();
    codes->authCode = key->get<std::string>();
    return true;
}

// Until a numeric error_code is found, the answer returned is a default-constructed BackupAnswer.
BackupAnswer readBackupAnswer(const std::string& body) {
    BackupAnswer answer;
    picojson::value root;
    if (!parseObject(body, &root))
        return answer;
    const picojson::value* code = member(root, "error_code");
    if (!code || !code->is<double>())
        return answer;
    answer.result = integerPart(code->get<double>());
    // The path is optional: a missing or non-string one leaves the default, while the result code
    // is still reported.
    if (const picojson::value* path = member(root, "path"); path && path->is<std::string>())
        answer.path = path->get<std::string>();
    return answer;
}

// Bad JSON, a missing code and a non-numeric code all give RESULT_MALFORMED, so a caller can
// switch on the one number.
int readResultCode(const std::string& body) {
    picojson::value root;
    if (!parseObject(body, &root))
        return RESULT_MALFORMED;
    const picojson::value* code = member(root, "error_code");
    if (!code || !code->is<double>())
        return RESULT_MALFORMED;
    return integerPart(code->get<double>());
}

}  // namespace DataTransferProtocol
