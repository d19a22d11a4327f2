#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <sys/types.h>

struct sqlite3;

namespace engine {
namespace settings_log {

// Folds the store's log into its file on a thread and a connection of its own, so that a set
// never waits for the copying and the syncs a fold takes. A fold is crash-safe: a kill in the
// middle of one loses nothing that was committed.
class Folder {
public:
    explicit Folder(std::string path);
    // Waits for a fold under way, then closes the thread's connection.
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Asks for a fold and returns at once; asks made during a fold give one more fold.
    void request();
    // Returns once no fold is under way or asked for.
    void waitUntilIdle();
    // A child process inherits the object but not the thread: it must not use or end it.
    bool belongsToThisProcess() const;

private:
    void run();
    void foldOnce();
    void restartLog();

    const std::string _path;
    const pid_t _owner;
    sqlite3* _db = nullptr;
    bool _failureLogged = false;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    bool _requested = false;
    bool _folding = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace settings_log
}  // namespace engine
