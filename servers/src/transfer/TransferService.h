#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include "common/GuardedServer.h"
#include "common/ShiftedClock.h"
#include "transfer/Storage.h"

namespace servers {

// The answers' "error_code" values. The game tells 0, 8, 9 and 10 apart; every other value
// is a failure of the request at hand.
enum TransferError : int {
    kSuccess = 0,
    kTokenRefused = 1,
    kBadRequest = 2,
    kWrongCode = 3,  // no such transfer code, a wrong auth code, or tries locked out
    kTooLarge = 4,
    kStorageFailed = 5,
    kTakenOver = 8,
    kOverloaded = 9,
    kExpired = 10,
};

struct TransferSettings {
    // Above the largest backup the game makes: every cat's album full of photos of the
    // camera's size comes to about 48 MB.
    static constexpr std::size_t DEFAULT_MAX_UPLOAD_BYTES = 128u << 20;

    std::string appSecret;
    std::string spoolFolder;  // where uploads are written as they arrive
    bool overloaded = false;
    bool devAdmin = false;  // the clock-moving admin path, for tests only
    std::size_t maxUploadBytes = DEFAULT_MAX_UPLOAD_BYTES;
    std::int64_t keepSeconds = 30 * ShiftedClock::SECONDS_PER_DAY;
    int triesBeforeLockOut = 5;
    std::int64_t lockOutSeconds = 15 * 60;
};

// The data-transfer service under /app-dm: upload, get, finish or cancel, and the archive
// files under /app-dm/uploads/. An old device uploads and gets a transfer code and an auth
// code; a new device presents both to get the archive's path, downloads it and finishes; the
// old device may cancel instead. Finish and cancel are the same request: a DELETE after the
// archive was handed out finishes, one before it cancels, and one after a finish is
// answered 8.
class TransferService {
public:
    static constexpr const char* BACKUPS_PATH = "/app-dm/backups/";
    static constexpr const char* UPLOADS_PATH = "/app-dm/uploads/";

    static constexpr int SWEEP_SECONDS = 600;
    // Taken-over and expired records still answer 8 and 10 for this long past their time.
    static constexpr std::int64_t ANSWERS_KEPT_SECONDS = 30 * ShiftedClock::SECONDS_PER_DAY;
    // An archive without a record for this long was left by a killed process.
    static constexpr std::int64_t STRAY_SECONDS = 3600;
    // Other requests than uploads carry no body worth reading.
    static constexpr std::size_t SMALL_BODY_BYTES = 64u << 10;
    static constexpr std::size_t PIECE_BYTES = 1u << 20;

    TransferService(BackupRecords& records, ArchiveStore& archives, ShiftedClock& clock,
                    TransferSettings settings);

    // Lets go of the archives of backups past their time, of the records that have stopped
    // answering anything useful, and of archives a killed process left without a record. At
    // start-up and then every SWEEP_SECONDS, on every instance (the steps are idempotent).
    void sweep();
    void install(GuardedServer& server);

private:
    struct Answer {
        int status = 200;
        int errorCode = kSuccess;
        std::string id, key, path;
        std::string reason;  // logged for a failure of the service's own
    };
    // What a request for a transfer code found: the record when both codes were right.
    enum class Access { Granted, Refused, Failed };

    Answer upload(const httplib::Request& request, const httplib::ContentReader& reader);
    Answer storeUpload(const std::string& file);
    Answer getBackup(const httplib::Request& request, const std::string& id);
    Answer deleteBackup(const httplib::Request& request, const std::string& id);
    void serveArchive(const std::string& name, httplib::Response& response);

    // The token, the overload switch when the request `shedsLoad`, then both codes. False,
    // with the answer to give in `refusal`, when the request goes no further.
    bool admit(const httplib::Request& request, const std::string& id, bool shedsLoad,
               BackupRecord* record, Answer* refusal);
    bool tokenValid(const httplib::Request& request) const;
    Access checkCodes(const httplib::Request& request, const std::string& id, BackupRecord* record);
    bool isPastItsTime(const BackupRecord& record) const;
    std::string newArchiveName() const;
    static Answer failure(std::string reason);
    static void send(const char* what, const Answer& answer, httplib::Response& response);

    BackupRecords& _records;
    ArchiveStore& _archives;
    ShiftedClock& _clock;
    TransferSettings _settings;
};

}  // namespace servers
