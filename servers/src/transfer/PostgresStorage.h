#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "transfer/Storage.h"

struct pg_conn;

namespace servers {

// Connections to one PostgreSQL database, opened as requests need them, up to a limit. A
// connection that broke is closed and a new one made for the next request, so a restarted
// or failed-over database is found again without restarting the service.
class PostgresPool {
public:
    // Per instance: the server's default of 100 connections fits several instances.
    static constexpr int MAX_CONNECTIONS = 16;
    static constexpr int WAIT_SECONDS = 10;  // for a free connection, then the request fails

    explicit PostgresPool(std::string conninfo) : _conninfo(std::move(conninfo)) {}
    ~PostgresPool();

    class Lease {
    public:
        Lease(PostgresPool* pool, pg_conn* connection) : _pool(pool), _connection(connection) {}
        ~Lease();
        Lease(Lease&& other) noexcept : _pool(other._pool), _connection(other._connection) {
            other._connection = nullptr;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        pg_conn* get() const { return _connection; }
        explicit operator bool() const { return _connection != nullptr; }

    private:
        PostgresPool* _pool;
        pg_conn* _connection;
    };

    // A connection for one request; empty (with the reason logged) when none can be had.
    Lease acquire();
    // A new connection outside the pool, for the schema; null with the reason when it fails.
    pg_conn* connect(std::string* error) const;

private:
    void giveBack(pg_conn* connection);

    std::string _conninfo;
    std::mutex _mutex;
    std::condition_variable _returned;
    std::vector<pg_conn*> _idle;
    int _open = 0;
};

// Records, lock-out counts and archives in PostgreSQL, so that any number of service
// instances share them and nothing else. Every change is one statement or one transaction.
//
// Archives are rows of 1 MiB of bytea rather than large objects: each piece is written and
// read by one statement, so neither an upload nor a download holds more than a piece in
// memory and a download holds no transaction open between pieces; an archive goes with a
// plain DELETE (large objects need lo_unlink and outlive a lost reference), and the pieces
// are stored without trying to compress what is already deflated.
class PostgresStorage : public BackupRecords, public ArchiveStore {
public:
    static constexpr int SCHEMA_VERSION = 1;
    static constexpr std::size_t PIECE_BYTES = 1u << 20;

    // Connects and makes the schema when it is missing (one instance at a time); null, with
    // the reason, when it cannot.
    static std::unique_ptr<PostgresStorage> connect(const std::string& conninfo,
                                                    std::string* error);

    StoreResult add(const BackupRecord& record) override;
    StoreResult find(const std::string& id, BackupRecord* record) override;
    StoreResult findByArchive(const std::string& archive, BackupRecord* record) override;
    StoreResult changeState(const std::string& id, BackupState from, BackupState to) override;
    StoreResult remove(const std::string& id, BackupState expected) override;
    CodeTry tryCode(const std::string& id, std::int64_t now, int limit, std::int64_t lockUntil,
                    const CodeMatcher& matches, BackupRecord* record) override;
    StoreResult expireBefore(std::int64_t time, std::vector<std::string>* archives) override;
    StoreResult removeEndedBefore(std::int64_t time) override;

    bool put(const std::string& name, const std::string& file, std::string* error) override;
    std::unique_ptr<ArchiveReader> open(const std::string& name) override;
    bool remove(const std::string& name) override;
    bool strays(std::int64_t seconds, std::vector<std::string>* names) override;

private:
    explicit PostgresStorage(const std::string& conninfo) : _pool(conninfo) {}
    StoreResult findWhere(const char* where, const std::string& key, BackupRecord* record);
    StoreResult changeOne(const std::string& sql, const std::vector<std::string>& values);

    PostgresPool _pool;
};

}  // namespace servers
