/*
 * Keeps backup records and archive contents in PostgreSQL, so that several server instances can
 * share them. PostgresStorage::connect prepares the schema on a connection of its own; after that
 * the operations lease a connection from PostgresPool, run parameterised statements and map the
 * outcome to a result code or false. Archives are cut into rows of PIECE_BYTES and read back piece
 * by piece. Leases and archive readers refer to the pool, so they must be gone before the storage
 * is destroyed.
 */
#include "transfer/PostgresStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <libpq-fe.h>

namespace servers {

namespace {

// Any fixed number: the instances agree on it to make the schema one at a time.
constexpr long long SCHEMA_LOCK = 0x5370726967L;

// These statements run at every start, so they must do no harm to a database that already has the
// tables. Deleting an archives row removes its pieces by the cascade. backups.archive has no
// foreign key: an archive can be stored before its record exists, and strays finds those left
// without one. EXTERNAL keeps PostgreSQL from trying to compress the pieces.
const char* const SCHEMA =
    "CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL);"
    "CREATE TABLE IF NOT EXISTS backups ("
    " id text PRIMARY KEY,"
    " auth_hash text NOT NULL,"
    " archive text NOT NULL UNIQUE,"
    " created_at bigint NOT NULL,"
    " state smallint NOT NULL,"
    " failed_tries integer NOT NULL DEFAULT 0,"
    " locked_until bigint NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS backups_by_age ON backups (state, created_at);"
    "CREATE TABLE IF NOT EXISTS archives ("
    " name text PRIMARY KEY,"
    " size bigint NOT NULL,"
    " stored_at timestamptz NOT NULL DEFAULT now());"
    "CREATE TABLE IF NOT EXISTS archive_pieces ("
    " archive text NOT NULL REFERENCES archives (name) ON DELETE CASCADE,"
    " piece integer NOT NULL,"
    " bytes bytea NOT NULL,"
    " PRIMARY KEY (archive, piece));"
    "ALTER TABLE archive_pieces ALTER COLUMN bytes SET STORAGE EXTERNAL;";

// readRecord takes these columns by position, so a change in their order must be made in both.
const char* const COLUMNS =
    "SELECT id, auth_hash, archive, created_at, state, failed_tries, locked_until FROM backups ";
const char* const RETURNING =
    " RETURNING id, auth_hash, archive, created_at, state, failed_tries, locked_until";

const char* const UNIQUE_VIOLATION = "23505";

// A statement's result, cleared at the end of its scope.
class Result {
public:
    // Takes the result over. PQclear accepts null, which libpq returns when it has no memory or
    // could not send, and the status of null reads as a fatal error.
    explicit Result(PGresult* result) : _result(result) {}
    ~Result() { PQclear(_result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    // A command or query that ran; otherwise its reason is logged (the primary message
    // only: the details could quote codes).
    bool ok() const {
        ExecStatusType status = PQresultStatus(_result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return true;
        // A duplicate key is an expected answer, which add turns into Conflict, so it is not
        // logged.
        if (!uniqueViolation()) {
            const char* message =
                _result != nullptr ? PQresultErrorField(_result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
            std::fprintf(stderr, "database: %s\n",
                         message != nullptr ? message : "no answer from the database");
        }
        return false;
    }
    bool uniqueViolation() const {
        const char* state =
            _result != nullptr ? PQresultErrorField(_result, PG_DIAG_SQLSTATE) : nullptr;
        return state != nullptr && std::strcmp(state, UNIQUE_VIOLATION) == 0;
    }
    int rows() const { return PQntuples(_result); }
    int changed() const { return std::atoi(PQcmdTuples(_result)); }
    // The length is taken from libpq because a binary column may contain zero bytes. An SQL NULL
    // comes back as an empty string.
    std::string text(int row, int column) const {
        return std::string(PQgetvalue(_result, row, column),
                           std::size_t(PQgetlength(_result, row, column)));
    }
    std::int64_t integer(int row, int column) const {
        return std::strtoll(PQgetvalue(_result, row, column), nullptr, 10);
    }

private:
    PGresult* _result;
};

struct Value {
    std::string bytes;
    bool binary = false;
};

// libpq gets pointers into `values`, which must live until the call returns. It ignores the
// lengths of text values and reads to the zero byte, which std::string supplies; binary values go
// by length. With no types given, the server infers them from the statement.
PGresult* execute(pg_conn* connection, const std::string& sql, const std::vector<Value>& values,
                  bool binaryResult = false) {
    std::vector<const char*> data;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Value& value : values) {
        data.push_back(value.bytes.data());
        lengths.push_back(int(value.bytes.size()));
        formats.push_back(value.binary ? 1 : 0);
    }
    return PQexecParams(connection, sql.c_str(), int(values.size()), nullptr, data.data(),
                        lengths.data(), formats.data(), binaryResult ? 1 : 0);
}

PGresult* execute(pg_conn* connection, const std::string& sql,
                  const std::vector<std::string>& texts) {
    std::vector<Value> values;
    for (const std::string& text : texts)
        values.push_back({text, false});
    return execute(connection, sql, values);
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}
// The enum's numbers are what the state column holds, and readRecord casts them back unchecked, so
// existing states must keep their values.
std::string number(BackupState state) {
    return std::to_string(static_cast<int>(state));
}

void readRecord(const Result& result, int row, BackupRecord* record) {
    record->id = result.text(row, 0);
    record->authHash = result.text(row, 1);
    record->archive = result.text(row, 2);
    record->createdAt = result.integer(row, 3);
    record->state = static_cast<BackupState>(result.integer(row, 4));
    record->failedTries = int(result.integer(row, 5));
    record->lockedUntil = result.integer(row, 6);
}

// Leases a connection for the time of one read, so a slow download does not hold one between
// reads. An archive removed in the meantime makes the next read fail.
class PostgresArchiveReader : public ArchiveReader {
public:
    PostgresArchiveReader(PostgresPool& pool, std::string name, std::int64_t size)
        : _pool(pool), _name(std::move(name)), _size(size) {}

    std::int64_t size() const override { return _size; }
    bool read(std::int64_t offset, std::size_t length, std::string* bytes) override {
        // put numbers pieces from 0 and cuts them at PIECE_BYTES. If that were 1000, offset 2500
        // would lie in piece 2 with 500 bytes to skip. One read stays within one piece, so `bytes`
        // can be shorter than `length` and the caller goes on from there.
        std::int64_t piece = offset / std::int64_t(PostgresStorage::PIECE_BYTES);
        std::size_t skip = std::size_t(offset % std::int64_t(PostgresStorage::PIECE_BYTES));
        PostgresPool::Lease connection = _pool.acquire();
        if (!connection)
            return false;
        Result result(execute(connection.get(),
                              "SELECT bytes FROM archive_pieces WHERE archive = $1 AND piece = $2",
                              std::vector<Value>{{_name, false}, {number(piece), false}}, true));
        if (!result.ok() || result.rows() != 1)
            return false;
        std::string whole = result.text(0, 0);
        if (skip >= whole.size())
            return false;
        *bytes = whole.substr(skip, length);
        return true;
    }

private:
    PostgresPool& _pool;
    std::string _name;
    std::int64_t _size;
};

}  // namespace

PostgresPool::~PostgresPool() {
    for (pg_conn* connection : _idle)
        PQfinish(connection);
}

pg_conn* PostgresPool::connect(std::string* error) const {
    // The connection string's own time-out, when it gives one, comes later and wins.
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"5", "sprigloam-transfer", _conninfo.c_str(), nullptr};
    // The last argument lets libpq expand the connection string given as dbname.
    pg_conn* connection = PQconnectdbParams(keywords, values, 1);
    if (connection == nullptr || PQstatus(connection) != CONNECTION_OK) {
        *error = connection != nullptr ? PQerrorMessage(connection) : "no memory";
        while (!error->empty() && error->back() == '\n')
            error->pop_back();
        PQfinish(connection);
        return nullptr;
    }
    return connection;
}

// _open counts leased, idle and opening connections together and stays at or below
// MAX_CONNECTIONS. After WAIT_SECONDS without a free place the lease comes back empty, so callers
// test it before use.
PostgresPool::Lease PostgresPool::acquire() {
    std::unique_lock<std::mutex> lock(_mutex);
    bool free = _returned.wait_for(lock, std::chrono::seconds(WAIT_SECONDS),
                                   [this] { return !_idle.empty() || _open < MAX_CONNECTIONS; });
    if (!free) {
        std::fprintf(stderr, "database: every connection is busy\n");
        return Lease(this, nullptr);
    }
    if (!_idle.empty()) {
        pg_conn* connection = _idle.back();
        _idle.pop_back();
        return Lease(this, connection);
    }
    // The place is reserved before the mutex is released, so other threads can use the pool during
    // a slow connect without exceeding the limit. A failed connect gives the place back and wakes
    // one waiter.
    ++_open;
    lock.unlock();
    std::string error;
    pg_conn* connection = connect(&error);
    if (connection == nullptr) {
        std::fprintf(stderr, "database: cannot connect: %s\n", error.c_str());
        lock.lock();
        --_open;
        _returned.notify_one();
    }
    return Lease(this, connection);
}

void PostgresPool::giveBack(pg_conn* connection) {
    // A broken connection, or one left inside a transaction, is not handed out again.
    bool usable =
        PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) == PQTRANS_IDLE;
    // Closing happens before _open goes down, so a waiter does not open a replacement too early,
    // and outside the mutex, so it holds up no other thread.
    if (!usable)
        PQfinish(connection);
    std::lock_guard<std::mutex> lock(_mutex);
    if (usable)
        _idle.push_back(connection);
    else
        --_open;
    _returned.notify_one();
}

PostgresPool::Lease::~Lease() {
    if (_connection != nullptr)
        _pool->giveBack(_connection);
}

std::unique_ptr<PostgresStorage> PostgresStorage::connect(const std::string& conninfo,
                                                          std::string* error) {
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage(conninfo));
    std::string reason;
    pg_conn* connection = storage->_pool.connect(&reason);
    if (connection == nullptr) {
        *error = "cannot connect to the database: " + reason;
        return nullptr;
    }
    // Instances starting together make the schema one after the other.
    Result locked(execute(connection, "SELECT pg_advisory_lock($1)", {number(SCHEMA_LOCK)}));
    bool made = locked.ok();
    if (made) {
        // Sent as one string, the statements run in one implicit transaction: an error in one
        // undoes them all.
        Result schema(PQexec(connection, SCHEMA));
        Result version(PQexec(connection, "SELECT max(version) FROM schema_version"));
        made = schema.ok() && version.ok() && version.rows() == 1;
        if (made) {
            // max over an empty table is one row holding NULL, which text returns as an empty
            // string: a new database, which gets its version now. A number above SCHEMA_VERSION is
            // refused.
            std::string found = version.text(0, 0);
            if (found.empty()) {
                Result insert(execute(connection, "INSERT INTO schema_version VALUES ($1)",
                                      {number(SCHEMA_VERSION)}));
                made = insert.ok();
            } else if (std::atoi(found.c_str()) > SCHEMA_VERSION) {
                reason = "the database's schema version " + found + " is newer than this one's (" +
                         number(SCHEMA_VERSION) + ")";
                made = false;
            }
        }
        // The lock belongs to the session, not to a transaction, so it stays until this unlock or
        // the end of the connection.
        Result unlocked(
            execute(connection, "SELECT pg_advisory_unlock($1)", {number(SCHEMA_LOCK)}));
        made = unlocked.ok() && made;
    }
    PQfinish(connection);
    if (!made) {
        *error = "cannot make the schema in the database" + (reason.empty() ? "" : ": " + reason);
        return nullptr;
    }
    return storage;
}

StoreResult PostgresStorage::add(const BackupRecord& record) {
    PostgresPool::Lease connection = _pool.acquire();
    if (!connection)
        return StoreResult::Failed;
    Result insert(
        execute(connection.get(),
                "INSERT INTO backups (id, auth_hash, archive, created_at, state,"
                " failed_tries, locked_until) VALUES ($1, $2, $3, $4, $5, $6, $7)",
                std::vector<std::string>{record.id, record.authHash, record.archive,
                                         number(record.createdAt), number(record.state),
                                         number(record.failedTries), number(record.lockedUntil)}));
    if (insert.ok())
        return StoreResult::Done;
    // Conflict means that the id or the archive name is already taken, as both columns are unique.
    return insert.uniqueViolation() ? StoreResult::Conflict : StoreResult::Failed;
}

// `where` becomes part of the SQL text and must be a constant of this code; the key travels apart
// as $1.
StoreResult PostgresStorage::findWhere(const char* where, const std::string& key,
                                       BackupRecord* record) {
    PostgresPool::Lease connection = _pool.acquire();
    if (!connection)
        return StoreResult::Failed;
    Result select(
        execute(connection.get(), std::string(COLUMNS) + where, std::vector<std::string>{key}));
    if (!select.ok())
        return StoreResult::Failed;
    if (select.rows() == 0)
        return StoreResult::Missing;
    readRecord(select, 0, record);
    return StoreResult::Done;
}

StoreResult PostgresStorage::find(const std::string& id, BackupRecord* record) {
    return findWhere("WHERE id = $1", id, record);
}

StoreResult PostgresStorage::findByArchive(const std::string& archive, BackupRecord* record) {
    return findWhere("WHERE archive = $1", archive, record);
}

// values[0] must be the record's id, as the second look below uses it. Callers put the expected
// state into the WHERE clause, so of two instances making the same change one gets Done and the
// other Conflict or Missing.
StoreResult PostgresStorage::changeOne(const std::string& sql,
                                       const std::vector<std::string>& values) {
    {
        // This scope ends the lease before find takes one. Holding both could leave threads
        // waiting on one another when the pool is at its limit.
        PostgresPool::Lease connection = _pool.acquire();
        if (!connection)
            return StoreResult::Failed;
        Result change(execute(connection.get(), sql, values));
        if (!change.ok())
            return StoreResult::Failed;
        if (change.changed() > 0)
            return StoreResult::Done;
    }
    // Nothing changed: no such record, or one that has moved on.
    BackupRecord record;
    StoreResult found = find(values[0], &record);
    return found == StoreResult::Done ? StoreResult::Conflict : found;
}

StoreResult PostgresStorage::changeState(const std::string& id, BackupState from, BackupState to) {
    return changeOne("UPDATE backups SET state = $3 WHERE id = $1 AND state = $2",
                     {id, number(from), number(to)});
}

StoreResult PostgresStorage::remove(const std::string& id, BackupState expected) {
    return changeOne("DELETE FROM backups WHERE id = $1 AND state = $2", {id, number(expected)});
}

// Reads, judges and counts in one transaction. A locked record is turned away before the code is
// compared, so even the right code fails until lockedUntil; at `now` equal to lockedUntil tries
// are judged again. `record` holds the row as read, apart from failedTries, set to 0 on a match.
CodeTry PostgresStorage::tryCode(const std::string& id, std::int64_t now, int limit,
                                 std::int64_t lockUntil, const CodeMatcher& matches,
                                 BackupRecord* record) {
    PostgresPool::Lease connection = _pool.acquire();
    if (!connection)
        return CodeTry::Failed;
    // The row stays locked from the read to the count: tries of one code, on any instance,
    // queue on it and each sees the count the one before left.
    Result begin(PQexec(connection.get(), "BEGIN"));
    Result select(execute(connection.get(), std::string(COLUMNS) + "WHERE id = $1 FOR UPDATE",
                          std::vector<std::string>{id}));
    CodeTry outcome = CodeTry::Failed;
    std::string change;
    if (begin.ok() && select.ok()) {
        if (select.rows() == 0) {
            outcome = CodeTry::Missing;
        } else {
            readRecord(select, 0, record);
            // matches runs while the row lock and the connection are held, so its time adds to
            // that of the tries waiting behind it.
            if (record->lockedUntil > now) {
                outcome = CodeTry::Locked;
            } else if (matches(record->authHash)) {
                outcome = CodeTry::Right;
                if (record->failedTries > 0)
                    change = "UPDATE backups SET failed_tries = 0 WHERE id = $1";
                record->failedTries = 0;
            } else {
                outcome = CodeTry::Wrong;
                // With a limit of 5, failed_tries 3 becomes 4 and the lock stays as it was; 4
                // would reach 5, so the count returns to 0 and locked_until becomes lockUntil.
                // After the lock the full number of tries is open again.
                change =
                    "UPDATE backups SET"
                    " failed_tries = CASE WHEN failed_tries + 1 >= $2 THEN 0"
                    " ELSE failed_tries + 1 END,"
                    " locked_until = CASE WHEN failed_tries + 1 >= $2 THEN $3"
                    " ELSE locked_until END"
                    " WHERE id = $1";
            }
        }
    }
    if (!change.empty()) {
        Result changed(execute(connection.get(), change,
                               outcome == CodeTry::Wrong
                                   ? std::vector<std::string>{id, number(limit), number(lockUntil)}
                                   : std::vector<std::string>{id}));
        // A try whose count could not be written is reported as Failed. The same holds when the
        // COMMIT fails, so a right code is not accepted on an unsaved transaction.
        if (!changed.ok())
            outcome = CodeTry::Failed;
    }
    Result end(PQexec(connection.get(), outcome == CodeTry::Failed ? "ROLLBACK" : "COMMIT"));
    return end.ok() ? outcome : CodeTry::Failed;
}

// Update and list are one statement: when two instances sweep at once, the second finds the rows
// already Expired under the default isolation level, so an archive is listed by one of them. The
// archives themselves are left in place for the caller. A record created exactly at `time` stays.
StoreResult PostgresStorage::expireBefore(std::int64_t time, std::vector<std::string>* archives) {
    archives->clear();
    PostgresPool::Lease connection = _pool.acquire();
    if (!connection)
        return StoreResult::Failed;
    Result expire(execute(
        connection.get(),
        "UPDATE backups SET state = $4 WHERE state IN ($2, $3) AND created_at < $1"
        " RETURNING archive",
        std::vector<std::string>{number(time), number(BackupState::Pending),
                                 number(BackupState::Fetched), number(BackupState::Expired)}));
    if (!expire.ok())
        return StoreResult::Failed;
    for (int row = 0; row < expire.rows(); ++row)
        archives->push_back(expire.text(row, 0));
    return StoreResult::Done;
}

// Deletes records alone. An archive still stored then has no record and turns up in strays.
StoreResult PostgresStorage::removeEndedBefore(std::int64_t time) {
    PostgresPool::Lease connection = _pool.acquire();
    if (!connection)
        return StoreResult::Failed;
    Result remove(execute(connection.get(),
                          "DELETE FROM backups WHERE state IN ($2, $3) AND created_at < $1",
                          std::vector<std::string>{number(time), number(BackupState::TakenOver),
                                                   number(BackupState::Expired)}));
    return remove.ok() ? StoreResult::Done : StoreResult::Failed;
}

// The archive row and its pieces go in under one transaction, so readers see the whole archive or
// none of it. A name already present fails on the primary key and is rolled back. An empty file
// makes a row of size 0 without pieces.
bool PostgresStorage::put(const std::string& name, const std::string& file, std::string* error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot read the spooled upload: " + std::string(std::strerror(errno));
        return false;
    }
    off_t size = ::lseek(fd, 0, SEEK_END);
    PostgresPool::Lease connection = _pool.acquire();
    bool stored = connection && size >= 0;
    *error = "the database refused the archive (see above)";
    if (stored) {
        Result begin(PQexec(connection.get(), "BEGIN"));
        // The archives row comes first because the pieces refer to it.
        Result archive(execute(connection.get(),
                               "INSERT INTO archives (name, size) VALUES ($1, $2)",
                               std::vector<std::string>{name, number(std::int64_t(size))}));
        stored = begin.ok() && archive.ok();
    }
    std::string piece(PIECE_BYTES, '\0');
    // With pieces of 1000 bytes, a file of 2500 gives pieces 0 and 1 in full and piece 2 with 500
    // bytes.
    for (std::int64_t index = 0, offset = 0; stored && offset < size; ++index) {
        ssize_t n = ::pread(fd, piece.data(), piece.size(), offset);
        if (n <= 0) {
            *error = "cannot read the spooled upload: " + std::string(std::strerror(errno));
            stored = false;
            break;
        }
        Result insert(execute(
            connection.get(),
            "INSERT INTO archive_pieces (archive, piece, bytes)"
            " VALUES ($1, $2, $3)",
            std::vector<Value>{
                {name, false}, {number(index), false}, {piece.substr(0, std::size_t(n)), true}}));
        // Failures are tracked here because COMMIT in an aborted transaction rolls back yet still
        // answers as a command that ran.
        stored = insert.ok();
        offset += n;
    }
    ::close(fd);
    if (connection) {
        Result end(PQexec(connection.get(), stored ? "COMMIT" : "ROLLBACK"));
        stored = stored && end.ok();
    }
    if (!connection)
        *error = "no connection to the database";
    return stored;
}

// Reads the size alone; the lease ends on return and the reader takes its own.
std::unique_ptr<ArchiveReader> PostgresStorage::open(const std::string& name) {
    PostgresPool::Lease connection = _pool.acquire();
    if (!connection)
        return nullptr;
    Result select(execute(connection.get(), "SELECT size FROM archives WHERE name = $1",
                          std::vector<std::string>{name}));
    if (!select.ok() || select.rows() != 1)
        return nullptr;
    return std::make_unique<PostgresArchiveReader>(_pool, name, select.integer(0, 0));
}

bool PostgresStorage::remove(const std::string& name) {
    PostgresPool::Lease connection = _pool.acquire();
    if (!connection)
        return false;
    Result remove(execute(connection.get(), "DELETE FROM archives WHERE name = $1",
                          std::vector<std::string>{name}));
    // A name that matches no row still gives true, as in FolderArchiveStore.
    return remove.ok();
}

// Age is measured by the database's clock, which also set stored_at, so instances with differing
// clocks agree. The age limit spares a fresh archive whose record has not been added yet.
bool PostgresStorage::strays(std::int64_t seconds, std::vector<std::string>* names) {
    names->clear();
    PostgresPool::Lease connection = _pool.acquire();
    if (!connection)
        return false;
    Result select(execute(connection.get(),
                          "SELECT name FROM archives a"
                          " WHERE stored_at < now() - make_interval(secs => $1)"
                          " AND NOT EXISTS (SELECT 1 FROM backups b WHERE b.archive = a.name)",
                          std::vector<std::string>{number(seconds)}));
    if (!select.ok())
        return false;
    for (int row = 0; row < select.rows(); ++row)
        names->push_back(select.text(row, 0));
    return true;
}

}  // namespace servers
