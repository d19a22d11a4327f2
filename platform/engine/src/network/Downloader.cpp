#include "engine/network/Downloader.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Scheduler.h"
#include "engine/network/HttpClient.h"

#include "NetworkWorker.h"

namespace engine {

struct Downloader::Core {
    Downloader* owner = nullptr;  // main thread only; null once the downloader is gone
    std::atomic<bool> cancelled{false};
};

namespace {

// Byte counts shared by the worker (writing) and the main thread (reporting).
struct Progress {
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> expected{-1};
    // A progress report is queued and has not run yet; later bytes join it.
    std::atomic<bool> queued{false};
    int64_t reported = 0;  // main thread only
};

struct Outcome {
    DownloadError error = DownloadError::NONE;
    int internalCode = 0;
    std::string text;
};

void removeQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

class DownloadTransfer : public network::Transfer {
public:
    using Core = Downloader::Core;

    DownloadTransfer(Downloader::TaskPtr task, std::shared_ptr<Core> core, std::string caFile,
                     int connectTimeout, int stallTimeout, int64_t maxFileSize)
        : _task(std::move(task)),
          _core(std::move(core)),
          _caFile(std::move(caFile)),
          _connectTimeout(connectTimeout),
          _stallTimeout(stallTimeout),
          _maxFileSize(maxFileSize),
          _tempPath(_task->storagePath + ".tmp"),
          _progress(std::make_shared<Progress>()),
          _token(std::make_shared<network::InFlightToken>()) {}

    ~DownloadTransfer() override { closeFile(); }

    // Reports a download that never reached the worker.
    static void postRejected(Downloader::TaskPtr task, std::shared_ptr<Core> core,
                             Outcome outcome) {
        auto token = std::make_shared<network::InFlightToken>();
        auto progress = std::make_shared<Progress>();
        postFinal(std::move(task), std::move(core), std::move(progress), std::move(outcome),
                  std::move(token));
    }

    bool prepare(CURL* easy, std::string& error) override {
        if (!openFile()) {
            _fileFailed = true;
            error = "cannot write " + _tempPath;
            return false;
        }
        curl_easy_setopt(easy, CURLOPT_URL, _task->requestURL.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        network::applyProtocolPolicy(easy);
        // Refuses at once a file that announces a longer length; onWrite stops the others.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxFileSize));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(_connectTimeout));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(_stallTimeout));
        network::applyTlsVerification(easy, _caFile);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &DownloadTransfer::onWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &DownloadTransfer::onTransferInfo);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        _easy = easy;
        return true;
    }

    void finish(CURL* easy, CURLcode result, const std::string& errorText) override {
        closeFile();
        if (_core->cancelled.load()) {
            removeQuietly(_tempPath);
            return;  // nobody to tell; the token ends with us
        }
        Outcome outcome = judge(easy, result, errorText);
        if (outcome.error == DownloadError::NONE && !moveIntoPlace()) {
            outcome = {DownloadError::STORAGE, 0, "cannot replace " + _task->storagePath};
        }
        if (outcome.error != DownloadError::NONE)
            removeQuietly(_tempPath);
        postFinal(_task, _core, _progress, std::move(outcome), std::move(_token));
    }

    void abandon() override {
        closeFile();
        removeQuietly(_tempPath);
    }

private:
    bool openFile() {
        std::error_code ignored;
        std::filesystem::path parent = std::filesystem::path(_tempPath).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, ignored);
        _file = std::fopen(_tempPath.c_str(), "wb");
        return _file != nullptr;
    }

    void closeFile() {
        if (!_file)
            return;
        if (std::fclose(_file) != 0)
            _writeFailed = true;
        _file = nullptr;
    }

    bool moveIntoPlace() { return std::rename(_tempPath.c_str(), _task->storagePath.c_str()) == 0; }

    long status() const {
        long code = 0;
        if (_easy)
            curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    Outcome judge(CURL* easy, CURLcode result, const std::string& errorText) const {
        if (_fileFailed || _writeFailed) {
            return {DownloadError::STORAGE, static_cast<int>(result), "cannot write " + _tempPath};
        }
        if (_tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            return {DownloadError::NETWORK, static_cast<int>(CURLE_FILESIZE_EXCEEDED),
                    "the file is larger than " + std::to_string(_maxFileSize) + " bytes"};
        }
        long code = status();
        if (_errorPage) {
            return {DownloadError::HTTP_STATUS, static_cast<int>(code),
                    "the server answered " + std::to_string(code)};
        }
        if (result != CURLE_OK || !easy) {
            return {DownloadError::NETWORK, static_cast<int>(result), errorText};
        }
        if (code < 200 || code >= 300) {
            return {DownloadError::HTTP_STATUS, static_cast<int>(code),
                    "the server answered " + std::to_string(code)};
        }
        return {};
    }

    static size_t onWrite(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<DownloadTransfer*>(user);
        size_t bytes = size * count;
        if (self->_core->cancelled.load())
            return 0;
        long code = self->status();
        if (code < 200 || code >= 300) {
            self->_errorPage = true;
            return 0;  // an error page is not the file: no need to read it
        }
        if (static_cast<int64_t>(bytes) > self->_maxFileSize - self->_progress->received.load()) {
            self->_tooLarge = true;
            return 0;
        }
        if (std::fwrite(data, 1, bytes, self->_file) != bytes) {
            self->_writeFailed = true;
            return 0;
        }
        self->noteReceived(static_cast<int64_t>(bytes));
        return bytes;
    }

    static int onTransferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<DownloadTransfer*>(user)->_core->cancelled.load() ? 1 : 0;
    }

    void noteReceived(int64_t bytes) {
        _progress->received.fetch_add(bytes);
        curl_off_t length = -1;
        if (curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
            _progress->expected.store(length >= 0 ? static_cast<int64_t>(length) : -1);
        }
        if (_progress->queued.exchange(true))
            return;
        performInMainThread([task = _task, core = _core, progress = _progress] {
            progress->queued.store(false);
            reportProgress(*task, *core, *progress);
        });
    }

    static void reportProgress(const DownloadTask& task, Core& core, Progress& progress) {
        int64_t total = progress.received.load();
        int64_t fresh = total - progress.reported;
        if (fresh <= 0 || !core.owner)
            return;
        progress.reported = total;
        auto callback = core.owner->onTaskProgress;
        if (callback)
            callback(task, fresh, total, progress.expected.load());
    }

    static void postFinal(Downloader::TaskPtr task, std::shared_ptr<Core> core,
                          std::shared_ptr<Progress> progress, Outcome outcome,
                          std::shared_ptr<network::InFlightToken> token) {
        performInMainThread([task = std::move(task), core = std::move(core),
                             progress = std::move(progress), outcome = std::move(outcome),
                             token = std::move(token)] {
            if (outcome.error == DownloadError::NONE) {
                reportProgress(*task, *core, *progress);
                // The progress report may have destroyed the downloader.
                if (core->owner) {
                    auto callback = core->owner->onFileTaskSuccess;
                    if (callback)
                        callback(*task);
                }
            } else if (core->owner) {
                auto callback = core->owner->onTaskError;
                if (callback) {
                    callback(*task, static_cast<int>(outcome.error), outcome.internalCode,
                             outcome.text);
                }
            }
            token->complete();
        });
    }

    Downloader::TaskPtr _task;
    std::shared_ptr<Core> _core;
    std::string _caFile;
    int _connectTimeout;
    int _stallTimeout;
    int64_t _maxFileSize;
    std::string _tempPath;
    std::shared_ptr<Progress> _progress;
    std::shared_ptr<network::InFlightToken> _token;
    CURL* _easy = nullptr;
    std::FILE* _file = nullptr;
    bool _fileFailed = false;
    bool _writeFailed = false;
    bool _errorPage = false;  // the answer was not 2xx and was not read
    bool _tooLarge = false;   // the file went past its limit and was stopped
};

Downloader::Downloader() : _core(std::make_shared<Core>()) {
    _core->owner = this;
}

Downloader::~Downloader() {
    _core->owner = nullptr;
    _core->cancelled.store(true);
}

Downloader::TaskPtr Downloader::createDownloadFileTask(const std::string& url,
                                                       const std::string& storagePath,
                                                       const std::string& identifier) {
    auto task = std::make_shared<const DownloadTask>(DownloadTask{identifier, url, storagePath});
    if (url.empty() || storagePath.empty() || network::hasControlCharacter(url)) {
        DownloadTransfer::postRejected(
            task, _core, {DownloadError::INVALID_ARGUMENT, 0, "no usable address or storage path"});
        return task;
    }
    std::string caFile =
        _caFile.empty() ? HttpClient::getInstance()->getSSLVerification() : _caFile;
    network::Worker::instance().submit(std::make_unique<DownloadTransfer>(
        task, _core, std::move(caFile), _connectTimeout, _stallTimeout, _maxFileSize));
    return task;
}

}  // namespace engine
