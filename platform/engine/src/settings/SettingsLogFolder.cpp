#include "SettingsLogFolder.h"

#include <sqlite3.h>
#include <unistd.h>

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
        if (code != SQLITE_OK) {
            sqlite3_close_v2(_db);
            _db = nullptr;
        }
    }
    if (code == SQLITE_OK) {
        code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    if (code != SQLITE_OK && !_failureLogged) {
        _failureLogged = true;
        log("SettingsStore: cannot fold the log of \"%s\" in the background: %s; it is folded "
            "when the application goes to the background",
            _path.c_str(), sqlite3_errstr(code));
    }
}

}  // namespace settings_log
}  // namespace engine
