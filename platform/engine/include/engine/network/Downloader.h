#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/network/Network.h"

namespace engine {

struct DownloadTask {
    std::string identifier;
    std::string requestURL;
    std::string storagePath;
};

enum class DownloadError : int {
    NONE = 0,
    INVALID_ARGUMENT = 1,  // empty address or storage path, or a control character in the address
    NETWORK = 2,           // no complete answer (refused redirect and a file over the size limit
                           // included); the internal code is the transfer's error
    HTTP_STATUS = 3,       // the server answered, not with 2xx; the internal code is the status
    STORAGE = 4,           // the file could not be written or moved into place
};

// Downloads files on the network worker. The body goes to "<storagePath>.tmp", which replaces
// storagePath only once the whole file has arrived; a failed download removes the temporary
// file and leaves storagePath untouched. Every report runs on the main thread through the task
// queue. Destroying the downloader cancels its transfers; their reports are dropped. Redirects
// are followed to https only (network::MAX_REDIRECTS hops at most).
class Downloader {
public:
    using TaskPtr = std::shared_ptr<const DownloadTask>;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    void setTimeoutForConnect(int seconds) { _connectTimeout = seconds; }
    int getTimeoutForConnect() const { return _connectTimeout; }
    // A transfer that receives nothing for this long fails.
    void setTimeoutForStall(int seconds) { _stallTimeout = seconds; }
    int getTimeoutForStall() const { return _stallTimeout; }
    // The CA file peers are verified against; empty (the default) uses the HTTP client's.
    void setSSLVerification(const std::string& caFile) { _caFile = caFile; }
    const std::string& getSSLVerification() const { return _caFile; }

    // The largest file accepted, in bytes: a longer one stops the transfer and fails the
    // download (NETWORK, internal code CURLE_FILESIZE_EXCEEDED). The default leaves room for
    // the backup archive of a full album.
    static constexpr int64_t DEFAULT_MAX_FILE_SIZE = int64_t{256} * 1024 * 1024;
    void setMaxFileSize(int64_t bytes) { _maxFileSize = bytes; }
    int64_t getMaxFileSize() const { return _maxFileSize; }

    TaskPtr createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                   const std::string& identifier = "");

    // bytesReceived: new since the previous report; totalBytesExpected: -1 when the server
    // sent no length. Every byte has been reported by the time the success report runs.
    std::function<void(const DownloadTask& task, int64_t bytesReceived, int64_t totalBytesReceived,
                       int64_t totalBytesExpected)>
        onTaskProgress;
    std::function<void(const DownloadTask& task)> onFileTaskSuccess;
    // errorCode is a DownloadError; internalCode the transfer error or the HTTP status.
    std::function<void(const DownloadTask& task, int errorCode, int internalCode,
                       const std::string& errorText)>
        onTaskError;

private:
    friend class DownloadTransfer;
    struct Core;

    std::shared_ptr<Core> _core;
    int _connectTimeout = 30;
    int _stallTimeout = 60;
    int64_t _maxFileSize = DEFAULT_MAX_FILE_SIZE;
    std::string _caFile;
};

}  // namespace engine
