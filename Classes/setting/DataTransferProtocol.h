#pragma once

#include <string>
#include <vector>

namespace engine {
class HttpResponse;
}

// The client side of the data-transfer service: its addresses, the header lines every
// request carries, and what its answers mean. The screens send and show; this reads.
namespace DataTransferProtocol {

constexpr const char* BACKUPS_PATH = "/backups/";
constexpr const char* UPLOADS_PATH = "/uploads/";
constexpr const char* ARCHIVE_SUFFIX = ".zip";
constexpr const char* CONTENT_TYPE_LINE = "Content-Type: application/json; charset=utf-8;";

// Request tags, handed back with the answers.
constexpr const char* TAG_UPLOAD = "POST";
constexpr const char* TAG_GET_DATA = "GET DATA";
constexpr const char* TAG_FINISH = "DELETE DATA";

constexpr int RESULT_SUCCESS = 0;
constexpr int RESULT_TAKEN_OVER = 8;
constexpr int RESULT_OVERLOADED = 9;
constexpr int RESULT_EXPIRED = 10;
// No usable "error_code": a malformed answer.
constexpr int RESULT_MALFORMED = -1;

// Texts of a request that got no usable HTTP answer.
constexpr int TEXT_NO_CONNECTION = 52;
constexpr int TEXT_SERVER_ERROR = 53;

// The text as one URL path segment: everything but unreserved characters percent-encoded.
std::string percentEncodeSegment(const std::string& text);

// The content type and token lines, and the auth code line when one is given.
std::vector<std::string> headerLines();
std::vector<std::string> headerLines(const std::string& authCode);

// base + "/backups/" (+ the transfer code as one segment).
std::string backupsUrl();
std::string backupUrl(const std::string& transferCode);
// base + "/uploads/" + path + ".zip".
std::string archiveUrl(const std::string& path);

// The CA file that verifies the service.
std::string caBundle();

// 52 or 53 for an answer that did not succeed (or none at all); 0 when it succeeded.
int networkFailureText(const engine::HttpResponse* response);

struct UploadCodes {
    std::string transferCode;  // "id"
    std::string authCode;      // "key"
};
// True when the upload answer is an object with "error_code" 0 and string "id" and "key".
bool readUploadAnswer(const std::string& body, UploadCodes* codes);

struct BackupAnswer {
    int result = RESULT_MALFORMED;
    std::string path;
};
// The get-backup answer: "error_code"'s integer part (RESULT_MALFORMED when it is not a
// number: a failure never passes for success) and the archive's "path" when it is a string.
BackupAnswer readBackupAnswer(const std::string& body);

// The integer part of a number "error_code" of an object answer; RESULT_MALFORMED otherwise.
int readResultCode(const std::string& body);

}  // namespace DataTransferProtocol
