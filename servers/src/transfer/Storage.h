#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace servers {

// What the transfer service keeps, behind two small interfaces: the records (one per
// uploaded backup) and the archive files. The service speaks only to these, so records and
// archives can move to other stores (a database server, an object store) without touching
// the protocol. Every operation is atomic on its own; the state changes the protocol races
// on are compare-and-set, and no state that matters lives in the process.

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
    std::int64_t lockedUntil = 0;  // every try is refused until then
};

enum class StoreResult { Done, Missing, Conflict, Failed };

enum class CodeTry { Right, Wrong, Locked, Missing, Failed };
using CodeMatcher = std::function<bool(const std::string& authHash)>;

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
    // Tries an auth code under the record's lock, so that tries of one code, however many
    // arrive at once and on any instance, go one after the other and each sees the count the
    // one before left. `matches` compares the code with the record's hash. Right: the count
    // starts again. Wrong: counted, and the `limit`-th in a row locks the record until
    // `lockUntil`. Locked after `now`: refused, not compared, not counted.
    virtual CodeTry tryCode(const std::string& id, std::int64_t now, int limit,
                            std::int64_t lockUntil, const CodeMatcher& matches,
                            BackupRecord* record) = 0;
    // Marks the pending and fetched records created before `time` expired and gives their
    // archive names, so that the archives can go.
    virtual StoreResult expireBefore(std::int64_t time, std::vector<std::string>* archives) = 0;
    // Deletes the taken-over and expired records created before `time`.
    virtual StoreResult removeEndedBefore(std::int64_t time) = 0;
};

// One stored archive, read in pieces so that no answer holds it whole.
class ArchiveReader {
public:
    virtual ~ArchiveReader() = default;
    virtual std::int64_t size() const = 0;
    // Some bytes from `offset` (at most `length`, at least one while offset < size).
    virtual bool read(std::int64_t offset, std::size_t length, std::string* bytes) = 0;
};

class ArchiveStore {
public:
    virtual ~ArchiveStore() = default;

    // Stores the complete file at `file` (a spooled upload, left where it is) under
    // `name`; the bytes are all there or not at all. False, with the reason, when it cannot.
    virtual bool put(const std::string& name, const std::string& file, std::string* error) = 0;
    // Null when there is no such archive or it cannot be read.
    virtual std::unique_ptr<ArchiveReader> open(const std::string& name) = 0;
    // True when the archive is gone afterwards, including when it never was.
    virtual bool remove(const std::string& name) = 0;
    // Archives stored more than `seconds` of real time ago that may belong to no record (left
    // by a process killed between storing an archive and its record), for the sweep to check.
    virtual bool strays(std::int64_t seconds, std::vector<std::string>* names) = 0;
};

}  // namespace servers
