#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

namespace settings_log {
class Folder;
}

// The device's stored settings: typed values (integer, boolean, text) under text keys, kept in
// one SQLite file ("settings.sqlite" in the writable folder unless opened elsewhere).
//
// Every set is its own committed transaction before it returns (WAL, synchronous NORMAL: it
// survives a kill of the process; a power cut may lose the last sets but never tears the
// file), unless it belongs to a group (Batch, below); reads come from an in-memory copy
// loaded at open. A read of an absent key gives the caller's default. A read of another kind
// converts the stored value as its text would:
//   integer -> text: decimal; -> bool: non-zero
//   bool    -> integer: 1 / 0; -> text: "true" / "false"
//   text    -> integer: the leading decimal integer, as strtoll reads it ("12abc" 12, "3.9" 3,
//              "abc" 0); -> bool: "true" in any case, or a non-zero leading integer ("1")
// The int API saturates at the int range; the 64-bit calls give the stored value whole.
//
// A file that is not a database, a damaged one or an empty one is moved aside as
// "<file>.damaged-<n>" with one log line, and a fresh store is started in its place holding
// every setting that could still be read from it. A log ("<file>-wal") that SQLite could not
// replay in full is copied aside the same way (with the file it belongs to) and logged; a log
// whose header alone is damaged is mended and replays whole; one whose first frame is neither
// sound nor a leftover of the round before counts as damaged. Whatever stands at the log's or
// its index's ("-shm") place and is not a plain file (a folder, a link) is moved aside as
// "<place>.odd-<n>" with one log line, so that the store still opens.
// The log is folded into the file (a checkpoint) when the application goes to the background
// or ends. In between, a thread of the store's own folds it once it has grown by a few hundred
// pages, so a set never waits for a fold; only when sets come faster than those folds finish
// does a set fold the log itself, once every thousand pages, so it stays bounded.
// A set that cannot be written returns false with one log line and changes nothing.
class SettingsStore {
public:
    enum class Kind { INTEGER = 1, BOOLEAN = 2, TEXT = 3 };

    struct Entry {
        std::string key;
        Kind kind;
        std::string value;  // as text: "12", "true", or the text itself
    };

    static constexpr const char* FILE_NAME = "settings.sqlite";
    // Whether a name in the writable folder is the store's: FILE_NAME or a file beside it that
    // starts with it (its journals, a damaged copy kept aside). Nothing else may write one.
    static bool isStoreFile(const std::string& name);

    // The sets and deletes made while a group lives are one transaction, committed when the
    // outermost group ends: a kill leaves the store as it was before the group or after it,
    // never half way. Groups nest; reads see the group's sets at once. A set, delete or commit
    // that fails undoes the whole group: its keys read as before it, and its later sets and
    // deletes fail until the outermost group ends. A group left by an exception is undone too.
    // A group spans the whole store: sets from any thread while it lives belong to it.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore* _store;
        uint64_t _generation;
        int _exceptions;
    };

    static SettingsStore* getInstance();
    // "int", "bool" or "text".
    static const char* kindName(Kind kind);

    // The store opens itself on first use, on FILE_NAME in the current writable folder.
    // open() closes the current file and opens the given one; false when it cannot be used
    // (reads then give defaults and sets fail).
    bool open(const std::string& path);
    // After close() the next use opens the file in the current writable folder again.
    void close();
    // Closes and opens FILE_NAME in the current writable folder (after the folder changed).
    bool reopen();
    bool isOpen();
    // The file in use, or the one last tried when it could not be opened.
    std::string getPath();
    // Whether the last open found a damaged file or log and kept it aside.
    bool lastOpenRecoveredFromDamage();
    // Folds the log into the file and empties it; false when nothing is open or SQLite could
    // not finish (the log then stays as it is and loses nothing). Inside a group that has
    // written, the fold runs when the outermost group ends (false now).
    bool checkpoint();
    // Transactions committed on the file since the process started: a set outside a group,
    // or a whole group.
    uint64_t commitCount();

    int getIntegerForKey(std::string_view key, int defaultValue = 0);
    int64_t getInteger64ForKey(std::string_view key, int64_t defaultValue = 0);
    bool getBoolForKey(std::string_view key, bool defaultValue = false);
    std::string getStringForKey(std::string_view key, const std::string& defaultValue = {});
    // Integers and booleans as numbers; texts read with strtod (C locale).
    double getDoubleForKey(std::string_view key, double defaultValue = 0.0);
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f);

    bool setIntegerForKey(std::string_view key, int value);
    bool setInteger64ForKey(std::string_view key, int64_t value);
    bool setBoolForKey(std::string_view key, bool value);
    bool setStringForKey(std::string_view key, std::string_view value);
    // True when the key is absent afterwards.
    bool deleteValueForKey(std::string_view key);
    bool hasKey(std::string_view key);
    std::optional<Kind> kindForKey(std::string_view key);

    // Every stored key with its kind and value, sorted by key.
    std::vector<Entry> entries();

private:
    // One stored value with its readings in every kind, worked out once when it is set.
    struct Slot {
        std::string key;
        Kind kind = Kind::INTEGER;
        std::string text;
        int64_t integer = 0;
        double real = 0;
        bool boolean = false;
    };
    enum class OpenResult { OK, DAMAGED, UNAVAILABLE };
    struct Salvaged {
        std::string key;
        Kind kind;
        int64_t integer;
        std::string text;
    };

    SettingsStore() = default;
    ~SettingsStore();
    void ensureOpen();
    bool openLocked(const std::string& path);
    OpenResult tryOpen(const std::string& path);
    OpenResult prepareSchema();
    int prepareStatements();
    OpenResult loadAll();
    void releaseConnection();
    void closeLocked();
    void inspectLog(const std::string& path);
    std::string moveAside(const std::string& path);
    static Salvaged rowAt(sqlite3_stmt* statement);
    std::vector<Salvaged> salvage(const std::string& aside);
    int carryInto(const std::vector<Salvaged>& rows);
    const Slot* find(std::string_view key) const;
    // The slot's reading in one kind, or the caller's default when the key is absent.
    template <typename T, typename Reading>
    T read(std::string_view key, T defaultValue, Reading reading) {
        std::lock_guard<std::mutex> lock(_mutex);
        ensureOpen();
        const Slot* slot = find(key);
        return slot != nullptr ? reading(*slot) : defaultValue;
    }
    bool store(std::string_view key, Kind kind, int64_t integer, std::string_view text);
    bool checkpointLocked();
    // Groups: begin gives the generation that end must match (a close ends every group).
    uint64_t beginGroup();
    void endGroup(uint64_t generation, bool unwinding);
    bool groupRefuses() const;
    bool joinGroup(std::string_view key);
    bool writeFailed(const char* what, std::string_view key, int code);
    void undoGroup();
    void counted();
    static int onLogGrew(void* context, sqlite3* db, const char* name, int pages);
    settings_log::Folder* folder();
    void stopFolder();
    void dropInheritedFolder();
    void remember(std::string_view key, Kind kind, int64_t integer, std::string_view text);

    std::mutex _mutex;
    bool _openTried = false;
    bool _recovered = false;
    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    uint64_t _commits = 0;
    int _groupDepth = 0;
    uint64_t _groupGeneration = 0;
    bool _groupBegun = false;  // its transaction is open
    bool _groupFailed = false;
    bool _foldAfterGroup = false;
    int _foldAskedAt = 0;  // the log's size in pages when the last background fold was asked
    std::unique_ptr<settings_log::Folder> _folder;
    // Keys are views into the slot's own key, so a look-up by view allocates nothing.
    std::unordered_map<std::string_view, std::unique_ptr<Slot>> _slots;
};

}  // namespace engine
