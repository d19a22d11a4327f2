#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "transfer/Storage.h"

struct sqlite3;

namespace servers {

// The records in one SQLite file (WAL, readable by its owner only), every statement prepared
// with its values bound. One connection, used by one request at a time, for one process.
class SqliteBackupRecords : public BackupRecords {
public:
    // Opens or creates the file and its table; null, with the reason, when it cannot.
    static std::unique_ptr<SqliteBackupRecords> open(const std::string& path, std::string* error);
    ~SqliteBackupRecords() override;

    StoreResult add(const BackupRecord& record) override;
    StoreResult find(const std::string& id, BackupRecord* record) override;
    StoreResult findByArchive(const std::string& archive, BackupRecord* record) override;
    StoreResult changeState(const std::string& id, BackupState from, BackupState to) override;
    StoreResult remove(const std::string& id, BackupState expected) override;
    CodeTry tryCode(const std::string& id, std::int64_t now, int limit, std::int64_t lockUntil,
                    const CodeMatcher& matches, BackupRecord* record) override;
    StoreResult expireBefore(std::int64_t time, std::vector<std::string>* archives) override;
    StoreResult removeEndedBefore(std::int64_t time) override;

private:
    explicit SqliteBackupRecords(sqlite3* db) : _db(db) {}
    StoreResult findWhere(const char* sql, const std::string& key, BackupRecord* record);
    // Runs a statement that changes rows: Done when one did, Missing when none did.
    StoreResult changeOne(const char* sql, const std::string& id,
                          std::initializer_list<std::int64_t> values);

    // The record's lock for a try of its code: tries of one code queue, others do not.
    class TryLock;

    std::mutex _mutex;
    sqlite3* _db;
    std::mutex _triesMutex;
    std::map<std::string, std::pair<std::mutex, int>> _tries;  // a lock and its users
};

}  // namespace servers
