#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace servers {

// What the transfer service keeps, behind two small interfaces: the records (one per
// uploaded backup) and the archive files. The service speaks only to these, so records and
// archives can move to other stores (a database server, an object store) without touching
// the protocol. Every operation is atomic on its own; the state changes the protocol races
// on are compare-and-set.

enum class BackupState : int {
    Pending = 0,    // uploaded, no new device has fetched it yet
    Fetched = 1,    // a new device has been given its archive path
    TakenOver = 2,  // the new device has finished: the data lives there now
    Expired = 3,    // kept past its time: the archive is gone, the record answers why
};

struct BackupRecord {
    std::string id;        // the transfer code
    std::string authHash;  // a salted hash of the auth code, never the code
    std::string archive;   // the service's own archive name, with one "/"
    std::int64_t createdAt = 0;
    BackupState state = BackupState::Pending;
    int failedTries = 0;           // wrong auth codes since the last lock or right code
    std::int64_t lockedUntil = 0;  // wrong tries are refused until then
};

enum class StoreResult { Done, Missing, Conflict, Failed };

class BackupRecords {
public:
    virtual ~BackupRecords() = default;

    // Conflict when a record with the same id or archive exists.
    virtual StoreResult add(const BackupRecord& record) = 0;
    virtual StoreResult find(const std::string& id, BackupRecord* record) = 0;
    virtual StoreResult findByArchive(const std::string& archive, BackupRecord* record) = 0;
    // Moves the record from `from` to `to`; Conflict when it is no longer in `from`.
    // (Missing, here and below, when there is no record with that id.)
    virtual StoreResult changeState(const std::string& id, BackupState from, BackupState to) = 0;
    // Removes the record while it is in `expected`; Conflict when it has moved on.
    virtual StoreResult remove(const std::string& id, BackupState expected) = 0;
    // Counts one wrong auth code; the `limit`-th locks the record until `lockUntil` and
    // starts the count again.
    virtual StoreResult countFailedTry(const std::string& id, int limit,
                                       std::int64_t lockUntil) = 0;
    virtual StoreResult clearFailedTries(const std::string& id) = 0;
    // Marks the pending and fetched records created before `time` expired and gives their
    // archive names, so that the archives can go.
    virtual StoreResult expireBefore(std::int64_t time, std::vector<std::string>* archives) = 0;
};

class ArchiveStore {
public:
    virtual ~ArchiveStore() = default;

    // Replaces whatever was stored under `name`; the bytes are all there or not at all.
    virtual bool put(const std::string& name, const std::string& bytes) = 0;
    // False when there is no such archive or it cannot be read.
    virtual bool get(const std::string& name, std::string* bytes) = 0;
    // True when the archive is gone afterwards, including when it never was.
    virtual bool remove(const std::string& name) = 0;
};

}  // namespace servers
