/*
 * Serves the transfer of backups over HTTP. install() registers the handlers; the upload, get and
 * delete handlers return an Answer that send() turns into JSON, while serveArchive() streams the
 * ZIP itself. An upload passes from a spool file into the archive store and then gets a record,
 * whose state later moves from Pending to Fetched to TakenOver, or to Expired. Handlers name the
 * state they expect when they change or remove a record, so a request that loses a race gets a
 * Conflict, reads the record again and decides anew. sweep() clears what requests leave behind.
 */
#include "transfer/TransferService.h"

#include <picojson.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "transfer/Codes.h"
#include "transfer/UploadSpool.h"

namespace servers {

namespace {

constexpr const char* TOKEN_HEADER = "Token";
constexpr const char* AUTH_CODE_HEADER = "Auth-Code";
constexpr const char* JSON_TYPE = "application/json; charset=utf-8";
// A backup whose state keeps moving under a request is retried this often, then refused.
constexpr int STATE_TRIES = 3;
constexpr int ID_TRIES = 5;

// True only when something follows the prefix: the bare prefix itself does not match.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Compared against when there is no record, so that a missing transfer code takes as long
// to refuse as a wrong auth code.
const std::string& standInHash() {
    // Made once, on first use, which the language keeps to one thread; later calls only read it.
    static const std::string hash = hashAuthCode(randomCode(AUTH_CODE_LENGTH));
    return hash;
}

}  // namespace

// The records, archives and clock are kept by reference and must outlive the service; the settings
// are its own copy.
TransferService::TransferService(BackupRecords& records, ArchiveStore& archives,
                                 ShiftedClock& clock, TransferSettings settings)
    : _records(records), _archives(archives), _clock(clock), _settings(std::move(settings)) {}

// The handlers capture `this`, so the service must live for as long as the server handles
// requests.
void TransferService::install(GuardedServer& server) {
    // Bodies of other requests than uploads are refused by the check below first.
    server.set_payload_max_length(_settings.maxUploadBytes);

    // The local name hides the method, hence `this->upload` inside.
    auto upload = [this](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& reader) {
        send("upload", this->upload(request, reader), response);
    };
    // The same upload with and without the final slash. The pre-routing check below names the same
    // two paths: one missing there would be held to SMALL_BODY_BYTES.
    server.Post(BACKUPS_PATH, upload);
    server.Post("/app-dm/backups", upload);
    // One path segment, just as the client typed it; checkCodes() normalizes it before any lookup.
    const std::string backup = std::string(BACKUPS_PATH) + "([^/]+)";
    server.Get(backup, [this](const httplib::Request& request, httplib::Response& response) {
        send("get", getBackup(request, request.matches[1]), response);
    });
    server.Delete(backup, [this](const httplib::Request& request, httplib::Response& response) {
        send("delete", deleteBackup(request, request.matches[1]), response);
    });
    // The pattern is the exact shape newArchiveName() gives, so no other path, such as one with
    // "..", reaches the store. The captured part leaves out ".zip" and so equals the name in the
    // record.
    server.Get(std::string(UPLOADS_PATH) + "([0-9a-f]{2}/[0-9a-f]{32})\\.zip",
               [this](const httplib::Request& request, httplib::Response& response) {
                   serveArchive(request.matches[1], response);
               });
    if (_settings.devAdmin)
        _clock.install(server);

    // An upload's body is read by its handler, bounded; any other body only when small.
    server.onPreRouting([this](const httplib::Request& request, httplib::Response& response) {
        bool isUpload = request.method == "POST" &&
                        (request.path == BACKUPS_PATH || request.path == "/app-dm/backups");
        std::size_t allowed = isUpload ? _settings.maxUploadBytes : SMALL_BODY_BYTES;
        bool chunked = request.has_header("Transfer-Encoding");
        // The framing check before this one has made sure that a length is digits only.
        std::string length = request.get_header_value("Content-Length");
        // A chunked body states no length, so it is let through only for an upload, where upload()
        // counts the bytes as they come. The test for 18 digits must come before stoull: 18 digits
        // fit in 64 bits, while a longer number could overflow and throw. A GET that states 65536
        // bytes passes, and one that states 65537 gets 413.
        if ((chunked && !isUpload) ||
            (!length.empty() && (length.size() > 18 || std::stoull(length) > allowed))) {
            // The body stays empty, which is what the error handler below looks for before it adds
            // the JSON.
            response.status = 413;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Refusals of the library's own (no such path, bad framing) in the service's form.
    server.onError([](const httplib::Request&, httplib::Response& response) {
        // A body that is already there came from send() and holds the precise error code; it must
        // not be replaced.
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        Answer answer;
        answer.status = response.status;
        // The HTTP status is kept and only the code is chosen here: a 404 from serveArchive() goes
        // out as 404 with kBadRequest.
        answer.errorCode = response.status == 413 ? kTooLarge : kBadRequest;
        send("request", answer, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Transfer codes and archive names are half a key: they stay out of the log.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::string path = request.path;
        for (const char* hidden : {BACKUPS_PATH, UPLOADS_PATH}) {
            if (startsWith(path, hidden))
                path = std::string(hidden) + "*";
        }
        if (request.method.empty())
            path = "(unreadable request)";
        std::printf("%s %s %d\n", request.method.empty() ? "-" : request.method.c_str(),
                    path.c_str(), response.status);
        // Without the flush, lines would wait in the buffer when the output is a file or a pipe.
        std::fflush(stdout);
    });
}

// Three steps that do not depend on each other's success: a failure is logged or skipped, and the
// next run tries again.
void TransferService::sweep() {
    // With the default settings this is 30 days ago, and the limit for removing ended records
    // below is 60 days ago.
    const std::int64_t endOfKeeping = _clock.now() - _settings.keepSeconds;
    std::vector<std::string> archives;
    if (_records.expireBefore(endOfKeeping, &archives) == StoreResult::Done) {
        // The records are marked expired before their archives go, so a get in between is not
        // handed a file about to vanish.
        for (const std::string& archive : archives) {
            if (!_archives.remove(archive))
                std::fprintf(stderr, "sweep: cannot remove an expired archive\n");
        }
    }
    if (_records.removeEndedBefore(endOfKeeping - ANSWERS_KEPT_SECONDS) != StoreResult::Done)
        std::fprintf(stderr, "sweep: cannot remove the records that have ended\n");
    std::vector<std::string> strays;
    if (!_archives.strays(STRAY_SECONDS, &strays))
        return;
    for (const std::string& archive : strays) {
        BackupRecord record;
        // Only a definite Missing allows the removal; when the lookup itself fails, the archive
        // stays. The age limit on strays matters too, because storeUpload() stores an archive
        // before its record exists.
        if (_records.findByArchive(archive, &record) == StoreResult::Missing &&
            !_archives.remove(archive)) {
            std::fprintf(stderr, "sweep: cannot remove an archive without a record\n");
        }
    }
}

// The order of the checks after reading decides the answer: going over the limit and a failed
// write both make `read` false, so they are told apart before what is left is called a bad
// request.
TransferService::Answer TransferService::upload(const httplib::Request& request,
                                                const httplib::ContentReader& reader) {
    Answer answer;
    // Refused before the body is read: the connection closes after any refusal.
    if (!tokenValid(request)) {
        answer.status = 401;
        answer.errorCode = kTokenRefused;
        return answer;
    }
    // Must live until the return: its destructor removes the file that storeUpload() still reads
    // from.
    UploadSpool spool(_settings.spoolFolder);
    if (!spool.opened())
        return failure(spool.error());
    bool tooLarge = false;
    bool read = reader([&](const char* data, std::size_t length) {
        // Checked before the write, so the file never grows past the limit; a body of exactly
        // maxUploadBytes is accepted.
        if (std::size_t(spool.size()) + length > _settings.maxUploadBytes) {
            tooLarge = true;
            return false;
        }
        return spool.write(data, length);
    });
    if (tooLarge) {
        answer.status = 413;
        answer.errorCode = kTooLarge;
        return answer;
    }
    if (!spool.error().empty())
        return failure(spool.error());
    // What remains is a body that broke off or an empty one.
    if (!read || spool.size() == 0) {
        answer.status = 400;
        answer.errorCode = kBadRequest;
        return answer;
    }
    // The last bytes may still be in the spool's buffer, and a ZIP archive has its directory at
    // the end, so the check below needs the finished file.
    if (!spool.finish())
        return failure(spool.error());
    // Only a backup is kept: a ZIP archive with the game's document in it.
    if (!isBackupArchive(spool.path())) {
        answer.status = 400;
        answer.errorCode = kBadRequest;
        return answer;
    }
    return storeUpload(spool.path());
}

// Stores the archive first and the record second, so that no record names an archive that is not
// there. A process killed in between leaves a stray for sweep(). The auth code itself goes only
// into the answer; the record holds its hash.
TransferService::Answer TransferService::storeUpload(const std::string& file) {
    BackupRecord record;
    std::string key = randomCode(AUTH_CODE_LENGTH);
    // An empty key means that no code could be drawn; the empty hash carries this to the check
    // below.
    record.authHash = key.empty() ? "" : hashAuthCode(key);
    record.archive = newArchiveName();
    record.createdAt = _clock.now();
    if (record.authHash.empty() || record.archive.empty())
        return failure("cannot draw the codes");
    std::string error;
    if (!_archives.put(record.archive, file, &error))
        return failure("cannot store the archive: " + error);
    // Codes are unique by the store's constraint; a taken one is drawn again.
    for (int tries = 0; tries < ID_TRIES; ++tries) {
        record.id = randomCode(TRANSFER_CODE_LENGTH);
        // Only a Conflict leads to another draw. An empty code counts as Failed and ends the loop
        // at once.
        StoreResult added = record.id.empty() ? StoreResult::Failed : _records.add(record);
        if (added == StoreResult::Conflict)
            continue;
        if (added != StoreResult::Done)
            break;
        Answer answer;
        answer.id = record.id;
        answer.key = key;
        return answer;
    }
    // Reached after a failure or ID_TRIES conflicts: no record was added, so the archive is taken
    // back.
    _archives.remove(record.archive);
    return failure("cannot store the record");
}

// Can be repeated: a backup already Fetched gives the same path again, so a device that lost the
// answer may ask once more. Refusals other than a bad token or a storage failure keep status 200
// and differ only in the error code.
TransferService::Answer TransferService::getBackup(const httplib::Request& request,
                                                   const std::string& id) {
    Answer answer;
    BackupRecord record;
    if (!admit(request, id, true, &record, &answer))
        return answer;
    for (int tries = 0; tries < STATE_TRIES; ++tries) {
        if (record.state == BackupState::TakenOver) {
            answer.errorCode = kTakenOver;
            return answer;
        }
        // Time is checked here as well as the state, because the sweep may not have reached the
        // record yet. Only the request whose state change succeeds removes the archive; the answer
        // is kExpired either way.
        if (record.state == BackupState::Expired || isPastItsTime(record)) {
            // Let go at once rather than at the next sweep.
            if (record.state != BackupState::Expired &&
                _records.changeState(record.id, record.state, BackupState::Expired) ==
                    StoreResult::Done) {
                _archives.remove(record.archive);
            }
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
        // When two gets race on a Pending record, the loser gets a Conflict, reads the record as
        // Fetched and returns the path on its second pass.
        if (fetched != StoreResult::Conflict ||
            _records.find(record.id, &record) != StoreResult::Done)
            break;
    }
    return failure("cannot hand the archive out");
}

// Time is not checked here: a backup past its time but not yet marked Expired is finished or
// cancelled like any other.
TransferService::Answer TransferService::deleteBackup(const httplib::Request& request,
                                                      const std::string& id) {
    Answer answer;
    BackupRecord record;
    // Does not shed load, so a transfer can be finished or cancelled even while gets are answered
    // with kOverloaded.
    if (!admit(request, id, false, &record, &answer))
        return answer;
    for (int tries = 0; tries < STATE_TRIES; ++tries) {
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
        // The record has changed by now, so the request has succeeded; an archive that cannot be
        // removed is only logged.
        if (done == StoreResult::Done) {
            if (!_archives.remove(record.archive))
                std::fprintf(stderr, "cannot remove a finished archive\n");
            return answer;
        }
        // Another request removed the record after admit() had found it, so the code no longer
        // exists.
        if (done == StoreResult::Missing) {
            answer.errorCode = kWrongCode;
            return answer;
        }
        if (done != StoreResult::Conflict) {
            break;
        }
        // The state moved in between. Of two finishes at once, the loser reads TakenOver here and
        // answers kTakenOver on the next pass.
        StoreResult found = _records.find(record.id, &record);
        if (found == StoreResult::Missing) {
            answer.errorCode = kWrongCode;
            return answer;
        }
        if (found != StoreResult::Done)
            break;
    }
    return failure("cannot finish or cancel");
}

void TransferService::serveArchive(const std::string& name, httplib::Response& response) {
    BackupRecord record;
    // Only a handed-out archive, within its time, is there to download.
    if (_records.findByArchive(name, &record) != StoreResult::Done ||
        record.state != BackupState::Fetched || isPastItsTime(record)) {
        response.status = 404;
        return;
    }
    // Shared because the provider below runs after this method has returned; its copy keeps the
    // reader open until the response is done.
    std::shared_ptr<ArchiveReader> reader = _archives.open(name);
    if (!reader) {
        std::fprintf(stderr, "download: 500 cannot open the archive\n");
        response.status = 500;
        return;
    }
    // Sent a piece at a time: a download holds one piece in memory, never the archive.
    response.set_content_provider(
        std::size_t(reader->size()), "application/zip",
        [reader](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::string piece;
            // The library calls again with the next offset until the stated size is sent: 2.5 MiB
            // goes out as 1, 1 and 0.5 MiB when reads are full.
            if (!reader->read(std::int64_t(offset), std::min(length, PIECE_BYTES), &piece)) {
                std::fprintf(stderr, "download: cannot read the archive\n");
                // The headers are already out, so the status cannot change; returning false breaks
                // the download off.
                return false;
            }
            return sink.write(piece.data(), piece.size());
        });
}

// The overload check comes before the codes, so a shed request neither touches the store nor uses
// up a try. `record` is to be used only after true.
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
    *refusal = failure("cannot check the codes");
    return false;
}

bool TransferService::tokenValid(const httplib::Request& request) const {
    // Qualified, because the method's own name hides the free function.
    return servers::tokenValid(request.get_header_value(TOKEN_HEADER), _settings.appSecret);
}

TransferService::Access TransferService::checkCodes(const httplib::Request& request,
                                                    const std::string& typedId,
                                                    BackupRecord* record) {
    std::string id = normalizeCode(typedId);
    std::string code = normalizeCode(request.get_header_value(AUTH_CODE_HEADER));
    // Depends only on what the client sent, so this quick refusal tells nothing about the records,
    // and it counts as no try.
    if (id.empty() || code.empty())
        return Access::Refused;
    std::int64_t now = _clock.now();
    // The store hands the saved hash to the callback. By default the limit is 5 tries and the lock
    // ends 900 seconds from now.
    CodeTry tried = _records.tryCode(
        id, now, _settings.triesBeforeLockOut, now + _settings.lockOutSeconds,
        [&code](const std::string& authHash) { return authCodeMatches(code, authHash); }, record);
    switch (tried) {
        case CodeTry::Right:
            return Access::Granted;
        case CodeTry::Wrong:
            return Access::Refused;
        case CodeTry::Missing:
        case CodeTry::Locked:
            // The same hash as a wrong code costs, so that time tells nothing.
            authCodeMatches(code, standInHash());
            return Access::Refused;
        case CodeTry::Failed:
            break;
    }
    return Access::Failed;
}

// Exactly keepSeconds old is still in time: by default 2592000 seconds passes and 2592001 does
// not.
bool TransferService::isPastItsTime(const BackupRecord& record) const {
    return _clock.now() - record.createdAt > _settings.keepSeconds;
}

// Two hexadecimal digits, "/", then 32 more: nothing of the client's, and not guessable.
std::string TransferService::newArchiveName() const {
    // The folder repeats the first two digits: "3f9a..." becomes "3f/3f9a...". The download route
    // in install() expects this shape, so both must change together. An empty result tells
    // storeUpload() that nothing could be drawn.
    std::string random = randomHex(16);
    return random.empty() ? "" : random.substr(0, 2) + "/" + random;
}

// The reason is for the log; the client sees only status 500 and kStorageFailed.
TransferService::Answer TransferService::failure(std::string reason) {
    Answer answer;
    answer.status = 500;
    answer.errorCode = kStorageFailed;
    answer.reason = std::move(reason);
    return answer;
}

void TransferService::send(const char* what, const Answer& answer, httplib::Response& response) {
    if (answer.status >= 500) {
        std::fprintf(
            stderr, "%s: %d %s\n", what, answer.status,
            answer.reason.empty() ? "the store failed (see above)" : answer.reason.c_str());
    }
    // Only the error code is always present; an upload adds id and key, a get adds path, and a
    // successful delete sends just error_code 0.
    picojson::object body;
    body["error_code"] = picojson::value(double(answer.errorCode));
    if (!answer.id.empty())
        body["id"] = picojson::value(answer.id);
    if (!answer.key.empty())
        body["key"] = picojson::value(answer.key);
    if (!answer.path.empty())
        body["path"] = picojson::value(answer.path);
    response.status = answer.status;
    response.set_content(picojson::value(body).serialize(), JSON_TYPE);
}

}  // namespace servers
