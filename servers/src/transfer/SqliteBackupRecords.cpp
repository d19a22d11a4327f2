/*
 * Keeps backup records in a single SQLite table behind one connection, turning SQLite result codes
 * into StoreResult and CodeTry. Opening makes the file private, then sets up the connection and
 * the table. After that each operation takes _mutex, builds a scoped Statement, binds, steps and
 * maps the outcome. Tries of a code also hold a lock per record id, taken before _mutex and kept
 * across the read, the comparison and the count, while _mutex is free during the comparison. The
 * private helpers findWhere and changeOne expect _mutex to be held already.
 */
#include "transfer/SqliteBackupRecords.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace servers {

namespace {

// The UNIQUE archive turns a second record for one archive into a constraint error, which add
// reports as Conflict. The index puts state before created_at because the two sweeps ask for exact
// states and a range of ages.
const char* const SCHEMA =
    "CREATE TABLE IF NOT EXISTS backups ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " auth_hash TEXT NOT NULL,"
    " archive TEXT NOT NULL UNIQUE,"
    " created_at INTEGER NOT NULL,"
    " state INTEGER NOT NULL,"
    " failed_tries INTEGER NOT NULL DEFAULT 0,"
    " locked_until INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS backups_by_age ON backups (state, created_at);";

// The column order is a contract with readRecord, which reads by position; change both together.
// The trailing space lets findWhere append its WHERE clause directly.
const char* const COLUMNS =
    "SELECT id, auth_hash, archive, created_at, state, failed_tries, locked_until FROM backups ";

// A prepared statement, finalised at the end of its scope.
class Statement {
public:
    // A statement that fails to compile stays null. The failure surfaces at step(), which returns
    // SQLITE_ERROR, so callers can chain binds and check one result.
    Statement(sqlite3* db, const std::string& sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &_statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "records: %s\n", sqlite3_errmsg(db));
            _statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return _statement != nullptr; }
    Statement& bind(int index, const std::string& text) {
        // Once one bind fails, _bound stays false and later binds are skipped, so step() refuses
        // to run a statement with a value missing. SQLITE_TRANSIENT makes SQLite copy the text, so
        // the caller's string need not outlive this call.
        _bound = _bound && sqlite3_bind_text(_statement, index, text.data(), int(text.size()),
                                             SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        _bound = _bound && sqlite3_bind_int64(_statement, index, value) == SQLITE_OK;
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE, or the error (logged).
    int step() {
        if (!valid() || !_bound)
            return SQLITE_ERROR;
        int code = sqlite3_step(_statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            std::fprintf(stderr, "records: %s\n", sqlite3_errmsg(_db));
        return code;
    }
    std::string text(int column) const {
        // The text is fetched before its length, since sqlite3_column_bytes then reports the size
        // of that same UTF-8 form. SQL NULL becomes an empty string. The copy is needed because
        // the pointer dies with the next step or finalise.
        const unsigned char* text = sqlite3_column_text(_statement, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             std::size_t(sqlite3_column_bytes(_statement, column)));
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(_statement, column); }

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
    bool _bound = true;
};

// Runs SQL that takes no values and gives no rows to the caller; several statements separated by
// semicolons are fine, as in SCHEMA.
bool execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "records: %s\n", message != nullptr ? message : sqlite3_errmsg(db));
    // The message is allocated by SQLite and must go back through its own free, which accepts
    // null.
    sqlite3_free(message);
    return false;
}

// The enum's numbers are what the table stores, so renumbering BackupState would change the
// meaning of existing rows.
std::int64_t stateValue(BackupState state) {
    return static_cast<std::int64_t>(state);
}

// Valid only after step() has returned SQLITE_ROW.
void readRecord(const Statement& row, BackupRecord* record) {
    record->id = row.text(0);
    record->authHash = row.text(1);
    record->archive = row.text(2);
    record->createdAt = row.integer(3);
    record->state = static_cast<BackupState>(row.integer(4));
    record->failedTries = int(row.integer(5));
    record->lockedUntil = row.integer(6);
}

// The records file and its journals (SQLite gives those the file's mode) for the owner only.
bool makePrivate(const std::string& path, std::string* error) {
    // The mode given here applies only to a file being created, so fchmod follows to tighten one
    // that already exists. This runs before SQLite opens the file, and the descriptor is closed
    // first too, because closing any descriptor of a file drops the process's POSIX locks on it.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        *error = "cannot make " + path + " private: " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    // Journals left by an earlier run may be there or not, so the result of chmod is ignored.
    for (const char* journal : {"-wal", "-shm"})
        ::chmod((path + journal).c_str(), 0600);
    return true;
}

}  // namespace

std::unique_ptr<SqliteBackupRecords> SqliteBackupRecords::open(const std::string& path,
                                                               std::string* error) {
    if (!makePrivate(path, error))
        return nullptr;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                               nullptr);
    if (code != SQLITE_OK) {
        *error = "cannot open " + path + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no memory");
        // SQLite usually hands back a handle even when opening fails, and it must still be closed,
        // after its message has been copied. Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Another process on the same file (a second service by mistake) waits rather than fails.
    sqlite3_busy_timeout(db, 5000);
    // The busy timeout is already set, so these statements wait for a lock as well. With WAL,
    // synchronous=FULL syncs the log at each commit, so an acknowledged change survives a power
    // cut.
    if (!execute(db, "PRAGMA journal_mode=WAL") || !execute(db, "PRAGMA synchronous=FULL") ||
        !execute(db, SCHEMA)) {
        *error = "cannot use " + path + " as the records file: " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteBackupRecords>(new SqliteBackupRecords(db));
}

SqliteBackupRecords::~SqliteBackupRecords() {
    // sqlite3_close refuses while statements are unfinalised; every Statement here is local to a
    // call, so none is left by now.
    sqlite3_close(_db);
}

StoreResult SqliteBackupRecords::add(const BackupRecord& record) {
    std::lock_guard<std::mutex> lock(_mutex);
    Statement insert(_db,
                     "INSERT INTO backups (id, auth_hash, archive, created_at, state, "
                     "failed_tries, locked_until) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.bind(1, record.id)
        .bind(2, record.authHash)
        .bind(3, record.archive)
        .bind(4, record.createdAt)
        .bind(5, stateValue(record.state))
        .bind(6, std::int64_t(record.failedTries))
        .bind(7, record.lockedUntil);
    int code = insert.step();
    if (code == SQLITE_DONE)
        return StoreResult::Done;
    // The low byte is the primary code, whether or not extended codes are reported: a unique
    // violation may arrive as 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    return (code & 0xff) == SQLITE_CONSTRAINT ? StoreResult::Conflict : StoreResult::Failed;
}

StoreResult SqliteBackupRecords::findWhere(const char* where, const std::string& key,
                                           BackupRecord* record) {
    Statement select(_db, std::string(COLUMNS) + where);
    select.bind(1, key);
    int code = select.step();
    if (code == SQLITE_DONE)
        return StoreResult::Missing;
    if (code != SQLITE_ROW)
        return StoreResult::Failed;
    readRecord(select, record);
    return StoreResult::Done;
}

StoreResult SqliteBackupRecords::find(const std::string& id, BackupRecord* record) {
    std::lock_guard<std::mutex> lock(_mutex);
    return findWhere("WHERE id = ?1", id, record);
}

StoreResult SqliteBackupRecords::findByArchive(const std::string& archive, BackupRecord* record) {
    std::lock_guard<std::mutex> lock(_mutex);
    return findWhere("WHERE archive = ?1", archive, record);
}

// Binds the id as ?1 and the values from ?2 onwards, in order. _mutex must stay held throughout,
// because sqlite3_changes reports on the connection's latest change, whoever made it.
StoreResult SqliteBackupRecords::changeOne(const char* sql, const std::string& id,
                                           std::initializer_list<std::int64_t> values) {
    Statement change(_db, sql);
    change.bind(1, id);
    int index = 2;
    for (std::int64_t value : values)
        change.bind(index++, value);
    if (change.step() != SQLITE_DONE)
        return StoreResult::Failed;
    if (sqlite3_changes(_db) > 0)
        return StoreResult::Done;
    // Nothing changed: no such record, or one that has moved on.
    BackupRecord record;
    // Uses findWhere rather than find, which would lock the non-recursive _mutex a second time.
    StoreResult found = findWhere("WHERE id = ?1", id, &record);
    return found == StoreResult::Done ? StoreResult::Conflict : found;
}

StoreResult SqliteBackupRecords::changeState(const std::string& id, BackupState from,
                                             BackupState to) {
    std::lock_guard<std::mutex> lock(_mutex);
    return changeOne("UPDATE backups SET state = ?3 WHERE id = ?1 AND state = ?2", id,
                     {stateValue(from), stateValue(to)});
}

StoreResult SqliteBackupRecords::remove(const std::string& id, BackupState expected) {
    std::lock_guard<std::mutex> lock(_mutex);
    return changeOne("DELETE FROM backups WHERE id = ?1 AND state = ?2", id,
                     {stateValue(expected)});
}

// Entries in _tries exist only while someone holds or waits for them, so the map does not grow
// with the number of ids ever tried.
class SqliteBackupRecords::TryLock {
public:
    TryLock(SqliteBackupRecords& records, const std::string& id) : _records(records), _id(id) {
        {
            std::lock_guard<std::mutex> lock(_records._triesMutex);
            auto& entry = _records._tries[_id];
            // Counted before waiting, so the current holder cannot erase the entry under a waiter.
            // The pointer stays good because std::map does not move its nodes. _triesMutex is
            // released before the wait below, or one busy code would hold up tries of all the
            // others.
            ++entry.second;
            _mutex = &entry.first;
        }
        _mutex->lock();
    }
    ~TryLock() {
        // This user's count still keeps the entry alive between the unlock and the erase.
        _mutex->unlock();
        std::lock_guard<std::mutex> lock(_records._triesMutex);
        auto found = _records._tries.find(_id);
        if (--found->second.second == 0)
            _records._tries.erase(found);
    }
    TryLock(const TryLock&) = delete;
    TryLock& operator=(const TryLock&) = delete;

private:
    SqliteBackupRecords& _records;
    std::string _id;
    std::mutex* _mutex = nullptr;
};

CodeTry SqliteBackupRecords::tryCode(const std::string& id, std::int64_t now, int limit,
                                     std::int64_t lockUntil, const CodeMatcher& matches,
                                     BackupRecord* record) {
    // One process owns the file, so its own lock on the record is the record's lock.
    TryLock tryLock(*this, id);
    // find takes and releases _mutex itself, so _mutex may be locked here only after the
    // comparison. On Wrong the caller's record therefore shows the count from before this try.
    StoreResult found = find(id, record);
    if (found != StoreResult::Done)
        return found == StoreResult::Missing ? CodeTry::Missing : CodeTry::Failed;
    // A lock ends at its own time: with lockedUntil 100, a try at 99 is refused and one at 100 is
    // compared.
    if (record->lockedUntil > now)
        return CodeTry::Locked;
    bool right = matches(record->authHash);
    std::lock_guard<std::mutex> lock(_mutex);
    if (right) {
        // With nothing to reset, a right code costs no write.
        if (record->failedTries == 0)
            return CodeTry::Right;
        record->failedTries = 0;
        return changeOne("UPDATE backups SET failed_tries = 0 WHERE id = ?1", id, {}) ==
                       StoreResult::Failed
                   ? CodeTry::Failed
                   : CodeTry::Right;
    }
    // The right-hand sides all see the row as it was.
    StoreResult counted = changeOne(
        "UPDATE backups SET"
        " failed_tries = CASE WHEN failed_tries + 1 >= ?2 THEN 0 ELSE failed_tries + 1 END,"
        " locked_until = CASE WHEN failed_tries + 1 >= ?2 THEN ?3 ELSE locked_until END"
        " WHERE id = ?1",
        id, {std::int64_t(limit), lockUntil});
    return counted == StoreResult::Failed ? CodeTry::Failed : CodeTry::Wrong;
}

// Done also when no row was old enough. A record created exactly at `time` stays.
StoreResult SqliteBackupRecords::removeEndedBefore(std::int64_t time) {
    std::lock_guard<std::mutex> lock(_mutex);
    Statement remove(_db, "DELETE FROM backups WHERE state IN (?2, ?3) AND created_at < ?1");
    remove.bind(1, time)
        .bind(2, stateValue(BackupState::TakenOver))
        .bind(3, stateValue(BackupState::Expired));
    return remove.step() == SQLITE_DONE ? StoreResult::Done : StoreResult::Failed;
}

StoreResult SqliteBackupRecords::expireBefore(std::int64_t time,
                                              std::vector<std::string>* archives) {
    std::lock_guard<std::mutex> lock(_mutex);
    archives->clear();
    // IMMEDIATE takes the write lock before the select, so no other process can change rows
    // between listing the archives and marking them.
    if (!execute(_db, "BEGIN IMMEDIATE"))
        return StoreResult::Failed;
    // Shared by both statements so that they pick the same rows; the new state is therefore ?4,
    // after the numbers used here.
    const std::string due = " WHERE state IN (?2, ?3) AND created_at < ?1";
    Statement select(_db, "SELECT archive FROM backups" + due);
    select.bind(1, time)
        .bind(2, stateValue(BackupState::Pending))
        .bind(3, stateValue(BackupState::Fetched));
    int code = SQLITE_ROW;
    while ((code = select.step()) == SQLITE_ROW)
        archives->push_back(select.text(0));
    Statement update(_db, "UPDATE backups SET state = ?4" + due);
    update.bind(1, time)
        .bind(2, stateValue(BackupState::Pending))
        .bind(3, stateValue(BackupState::Fetched))
        .bind(4, stateValue(BackupState::Expired));
    // If the listing broke off, the update is not run. The names are cleared on rollback because
    // their records are still live, and the caller would otherwise delete archives in use.
    if (code != SQLITE_DONE || update.step() != SQLITE_DONE) {
        execute(_db, "ROLLBACK");
        archives->clear();
        return StoreResult::Failed;
    }
    return execute(_db, "COMMIT") ? StoreResult::Done : StoreResult::Failed;
}

}  // namespace servers
