#include "SettingsLogFolder.h"

#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace settings_log {

Folder::Folder(std::string path)
    : _path(std::move(path)), _owner(::getpid()), _thread([this] { run(); }) {}

Folder::~Folder() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void Folder::request() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _requested = true;
    }
    _wake.notify_one();
}

void Folder::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return (!_folding && !_requested) || _stopping; });
}

bool Folder::belongsToThisProcess() const {
    return _owner == ::getpid();
}

void Folder::run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _requested || _stopping; });
        if (_stopping) {
            break;
        }
        _requested = false;
        _folding = true;
        lock.unlock();
        foldOnce();
        lock.lock();
        _folding = false;
        _idle.notify_all();
    }
    sqlite3_close_v2(_db);
}

// A passive fold takes no lock that a set needs: the store keeps committing meanwhile, and
// what it commits during the fold waits for the next one.
void Folder::foldOnce() {
    int code = SQLITE_OK;
    if (_db == nullptr) {
        code = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
        if (code == SQLITE_OK) {
            // A connection that has read nothing yet does not know the file keeps a log, and
            // its checkpoint would do nothing at all.
            code = sqlite3_exec(_db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        }
        if (code != SQLITE_OK) {
            sqlite3_close_v2(_db);
            _db = nullptr;
        }
    }
    int logFrames = 0;
    int foldedFrames = 0;
    if (code == SQLITE_OK) {
        code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                         &foldedFrames);
    }
    if (code == SQLITE_OK && logFrames > 0 && foldedFrames == logFrames) {
        restartLog();
    }
    if (code != SQLITE_OK && !_failureLogged) {
        _failureLogged = true;
        log("SettingsStore: cannot fold the log of \"%s\" in the background: %s; it is folded "
            "when the application goes to the background",
            _path.c_str(), sqlite3_errstr(code));
    }
}

// The first commit into a log that was wholly folded starts it again from its beginning and
// syncs its new header. Made here, by a commit that changes nothing, that sync is off the
// sets; when a set is committing just then, it starts the log itself.
void Folder::restartLog() {
    sqlite3_busy_timeout(_db, 0);
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return;
    }
    sqlite3_stmt* read = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(_db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW) {
        version = sqlite3_column_int(read, 0);
    }
    sqlite3_finalize(read);
    const std::string rewrite = "PRAGMA user_version=" + std::to_string(version);
    if (sqlite3_exec(_db, rewrite.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace settings_log
}  // namespace engine
