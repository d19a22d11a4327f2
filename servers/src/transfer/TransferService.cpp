#include "transfer/TransferService.h"

#include <picojson.h>

#include <cstdio>
#include <utility>

#include "transfer/Codes.h"

namespace servers {

namespace {

constexpr const char* kTokenHeader = "Token";
constexpr const char* kAuthCodeHeader = "Auth-Code";
constexpr const char* kJsonType = "application/json; charset=utf-8";
// A backup whose state keeps moving under a request is retried this often, then refused.
constexpr int kStateTries = 3;
constexpr int kIdTries = 5;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Compared against when there is no record, so that a missing transfer code takes as long
// to refuse as a wrong auth code.
const std::string& standInHash() {
    static const std::string hash = hashAuthCode(randomCode(kAuthCodeLength));
    return hash;
}

}  // namespace

TransferService::TransferService(BackupRecords& records, ArchiveStore& archives,
                                 ShiftedClock& clock, TransferSettings settings)
    : _records(records), _archives(archives), _clock(clock), _settings(std::move(settings)) {}

void TransferService::install(httplib::Server& server) {
    // Longer bodies are read off and answered 413 before any handler runs.
    server.set_payload_max_length(_settings.maxUploadBytes);

    auto upload = [this](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& reader) {
        send(this->upload(request, reader, response), response);
    };
    server.Post(kBackupsPath, upload);
    server.Post("/app-dm/backups", upload);
    const std::string backup = std::string(kBackupsPath) + "([^/]+)";
    server.Get(backup, [this](const httplib::Request& request, httplib::Response& response) {
        send(getBackup(request, request.matches[1]), response);
    });
    server.Delete(backup, [this](const httplib::Request& request, httplib::Response& response) {
        send(deleteBackup(request, request.matches[1]), response);
    });
    server.Get(std::string(kUploadsPath) + "([0-9a-f]{2}/[0-9a-f]{32})\\.zip",
               [this](const httplib::Request& request, httplib::Response& response) {
                   serveArchive(request.matches[1], response);
               });
    _clock.install(server);

    // Refusals of the library's own (no such path, a body too long) in the service's form.
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            Answer answer;
            answer.status = response.status;
            answer.errorCode = response.status == 413 ? kTooLarge : kBadRequest;
            send(answer, response);
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Transfer codes and archive names are half a key: they stay out of the log.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::string path = request.path;
        for (const char* hidden : {kBackupsPath, kUploadsPath}) {
            if (startsWith(path, hidden))
                path = std::string(hidden) + "*";
        }
        // What follows a refused body on the same connection is no request.
        if (request.method.empty())
            path = "(unreadable request)";
        std::printf("%s %s %d\n", request.method.empty() ? "-" : request.method.c_str(),
                    path.c_str(), response.status);
        std::fflush(stdout);
    });
}

void TransferService::expireOldBackups() {
    std::vector<std::string> archives;
    if (_records.expireBefore(_clock.now() - _settings.keepSeconds, &archives) !=
        StoreResult::Done) {
        return;
    }
    for (const std::string& archive : archives) {
        if (!_archives.remove(archive))
            std::fprintf(stderr, "cannot remove an expired archive\n");
    }
}

TransferService::Answer TransferService::upload(const httplib::Request& request,
                                                const httplib::ContentReader& reader,
                                                const httplib::Response& response) {
    // The body is read first, whatever the answer, so that the connection stays usable.
    std::string body;
    bool tooLarge = false;
    bool read = reader([&](const char* data, std::size_t length) {
        if (body.size() + length > _settings.maxUploadBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    Answer answer;
    // Over the limit by its length (the library has skipped it) or while it came in chunks
    // (the rest is unread: the connection cannot carry another request).
    if (tooLarge || response.status == 413) {
        answer.status = 413;
        answer.errorCode = kTooLarge;
        answer.closeConnection = tooLarge;
        return answer;
    }
    if (!tokenValid(request)) {
        answer.status = 401;
        answer.errorCode = kTokenRefused;
        return answer;
    }
    if (!read || body.empty()) {
        answer.status = 400;
        answer.errorCode = kBadRequest;
        return answer;
    }
    expireOldBackups();

    answer.status = 500;
    answer.errorCode = kStorageFailed;
    BackupRecord record;
    std::string key = randomCode(kAuthCodeLength);
    record.authHash = key.empty() ? "" : hashAuthCode(key);
    record.archive = newArchiveName();
    record.createdAt = _clock.now();
    if (record.authHash.empty() || record.archive.empty() || !_archives.put(record.archive, body)) {
        return answer;
    }
    for (int tries = 0; tries < kIdTries; ++tries) {
        record.id = randomCode(kTransferCodeLength);
        StoreResult added = record.id.empty() ? StoreResult::Failed : _records.add(record);
        if (added == StoreResult::Conflict)
            continue;
        if (added != StoreResult::Done)
            break;
        answer.status = 200;
        answer.errorCode = kSuccess;
        answer.id = record.id;
        answer.key = key;
        return answer;
    }
    _archives.remove(record.archive);
    return answer;
}

TransferService::Answer TransferService::getBackup(const httplib::Request& request,
                                                   const std::string& id) {
    Answer answer;
    BackupRecord record;
    if (!admit(request, id, true, &record, &answer))
        return answer;
    for (int tries = 0; tries < kStateTries; ++tries) {
        if (record.state == BackupState::TakenOver) {
            answer.errorCode = kTakenOver;
            return answer;
        }
        if (record.state == BackupState::Expired || isPastItsTime(record)) {
            expireOldBackups();
            answer.errorCode = kExpired;
            return answer;
        }
        StoreResult fetched =
            record.state == BackupState::Fetched
                ? StoreResult::Done
                : _records.changeState(record.id, BackupState::Pending, BackupState::Fetched);
        if (fetched == StoreResult::Done) {
            answer.path = record.archive;
            return answer;
        }
        if (fetched != StoreResult::Conflict ||
            _records.find(record.id, &record) != StoreResult::Done)
            break;
    }
    answer.status = 500;
    answer.errorCode = kStorageFailed;
    return answer;
}

TransferService::Answer TransferService::deleteBackup(const httplib::Request& request,
                                                      const std::string& id) {
    Answer answer;
    BackupRecord record;
    if (!admit(request, id, false, &record, &answer))
        return answer;
    for (int tries = 0; tries < kStateTries; ++tries) {
        if (record.state == BackupState::TakenOver) {
            answer.errorCode = kTakenOver;
            return answer;
        }
        // Handed out: the new device finishes. Not yet: the old device cancels, and the
        // backup goes.
        StoreResult done =
            record.state == BackupState::Fetched
                ? _records.changeState(record.id, BackupState::Fetched, BackupState::TakenOver)
                : _records.remove(record.id, record.state);
        if (done == StoreResult::Done) {
            if (!_archives.remove(record.archive))
                std::fprintf(stderr, "cannot remove a finished archive\n");
            return answer;
        }
        if (done == StoreResult::Missing) {
            answer.errorCode = kWrongCode;
            return answer;
        }
        if (done != StoreResult::Conflict) {
            break;
        }
        StoreResult found = _records.find(record.id, &record);
        if (found == StoreResult::Missing) {
            answer.errorCode = kWrongCode;
            return answer;
        }
        if (found != StoreResult::Done)
            break;
    }
    answer.status = 500;
    answer.errorCode = kStorageFailed;
    return answer;
}

void TransferService::serveArchive(const std::string& name, httplib::Response& response) {
    BackupRecord record;
    std::string bytes;
    // Only a handed-out archive, within its time, is there to download.
    if (_records.findByArchive(name, &record) != StoreResult::Done ||
        record.state != BackupState::Fetched || isPastItsTime(record) ||
        !_archives.get(name, &bytes)) {
        response.status = 404;
        return;
    }
    response.set_content(bytes, "application/zip");
}

bool TransferService::admit(const httplib::Request& request, const std::string& id, bool shedsLoad,
                            BackupRecord* record, Answer* refusal) {
    if (!tokenValid(request)) {
        refusal->status = 401;
        refusal->errorCode = kTokenRefused;
        return false;
    }
    if (shedsLoad && _settings.overloaded) {
        refusal->errorCode = kOverloaded;
        return false;
    }
    switch (checkCodes(request, id, record)) {
        case Access::Granted:
            return true;
        case Access::Refused:
            refusal->errorCode = kWrongCode;
            return false;
        case Access::Failed:
            break;
    }
    refusal->status = 500;
    refusal->errorCode = kStorageFailed;
    return false;
}

bool TransferService::tokenValid(const httplib::Request& request) const {
    return servers::tokenValid(request.get_header_value(kTokenHeader), _settings.appSecret);
}

TransferService::Access TransferService::checkCodes(const httplib::Request& request,
                                                    const std::string& typedId,
                                                    BackupRecord* record) {
    std::string id = normalizeCode(typedId);
    std::string code = normalizeCode(request.get_header_value(kAuthCodeHeader));
    if (id.empty() || code.empty())
        return Access::Refused;
    StoreResult found = _records.find(id, record);
    if (found == StoreResult::Failed)
        return Access::Failed;
    if (found == StoreResult::Missing) {
        authCodeMatches(code, standInHash());
        return Access::Refused;
    }
    std::int64_t now = _clock.now();
    // Locked: not even the right code opens it, and nothing is counted.
    if (record->lockedUntil > now)
        return Access::Refused;
    if (!authCodeMatches(code, record->authHash)) {
        _records.countFailedTry(record->id, _settings.triesBeforeLockOut,
                                now + _settings.lockOutSeconds);
        return Access::Refused;
    }
    if (record->failedTries > 0 && _records.clearFailedTries(record->id) == StoreResult::Failed)
        return Access::Failed;
    return Access::Granted;
}

bool TransferService::isPastItsTime(const BackupRecord& record) const {
    return _clock.now() - record.createdAt > _settings.keepSeconds;
}

// Two hexadecimal digits, "/", then 32 more: nothing of the client's, and not guessable.
std::string TransferService::newArchiveName() const {
    std::string random = randomHex(16);
    return random.empty() ? "" : random.substr(0, 2) + "/" + random;
}

void TransferService::send(const Answer& answer, httplib::Response& response) {
    picojson::object body;
    body["error_code"] = picojson::value(double(answer.errorCode));
    if (!answer.id.empty())
        body["id"] = picojson::value(answer.id);
    if (!answer.key.empty())
        body["key"] = picojson::value(answer.key);
    if (!answer.path.empty())
        body["path"] = picojson::value(answer.path);
    response.status = answer.status;
    if (answer.closeConnection)
        response.set_header("Connection", "close");
    response.set_content(picojson::value(body).serialize(), kJsonType);
}

}  // namespace servers
