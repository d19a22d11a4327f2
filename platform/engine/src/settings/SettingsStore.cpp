#include "engine/settings/SettingsStore.h"

#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/files/FileUtils.h"

#include "SettingsLog.h"
#include "SettingsLogFolder.h"

namespace engine {

namespace {

// WAL with synchronous=NORMAL: a commit is in the WAL (the operating system's cache) before
// the set returns, so a killed process loses nothing and the file is never torn. Only a power
// cut can drop the last few sets; FULL would buy that with an fsync per set.
const char* const SYNCHRONOUS = "PRAGMA synchronous=NORMAL";
// Folding the log syncs both files, and the first set after a fold that caught up syncs the
// log's new header: both are kept off most sets by folding in the background only once the
// log has grown by FOLD_PAGES (about 1 MB). A stream of sets that outruns those folds is
// folded by the set that takes the log past LOG_LIMIT_PAGES (about 4 MB). The log file keeps
// up to a little more than that size when a new round starts, so the round writes over it in
// place instead of growing the file again; a trip to the background empties it.
constexpr int FOLD_PAGES = 256;
constexpr int LOG_LIMIT_PAGES = 1024;
const char* const LOG_SIZE_LIMIT = "PRAGMA journal_size_limit=5242880";

const char* const CREATE_TABLE =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
const char* const UPSERT =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
const char* const DELETE = "DELETE FROM settings WHERE key = ?1";
const char* const SELECT_ALL = "SELECT key, kind, value FROM settings";
const char* const SELECT_FROM_ROWID =
    "SELECT key, kind, value, rowid FROM settings WHERE rowid >= ?1 ORDER BY rowid";

int saturateToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

int64_t leadingInteger(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

bool textAsBool(const std::string& text) {
    return ::strcasecmp(text.c_str(), "true") == 0 || leadingInteger(text) != 0;
}

// SQLite binds a null pointer as NULL; an empty view must still be an empty text.
const char* bytesOf(std::string_view view) {
    return view.data() != nullptr ? view.data() : "";
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (text == nullptr) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

bool isDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_ERROR:  // our own fixed statements fail only on a table that is not ours
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
            return true;
        default:
            return false;
    }
}

bool copyFile(const std::string& from, const std::string& to) {
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(from) && files->writeDataToFile(files->getDataFromFile(from), to);
}

// "<file>.damaged-<n>" with the first n not taken yet.
std::string freeAsidePath(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    for (int n = 1;; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        if (!files->isFileExist(aside)) {
            return aside;
        }
    }
}

// Anything but a plain file where SQLite keeps the log or its index (a folder, a link, a
// device) would fail every open, or be read through; it is moved aside with one log line.
void moveOddJournalsAside(const std::string& path) {
    namespace fs = std::filesystem;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string place = path + suffix;
        std::error_code error;
        const fs::file_type type = fs::symlink_status(place, error).type();
        if (type == fs::file_type::not_found || type == fs::file_type::regular ||
            type == fs::file_type::none) {
            continue;
        }
        std::string aside;
        for (int n = 1;; ++n) {
            aside = place + ".odd-" + std::to_string(n);
            if (!fs::exists(fs::symlink_status(aside, error))) {
                break;
            }
        }
        fs::rename(place, aside, error);
        if (error) {
            log("SettingsStore: \"%s\" is not a file and cannot be moved aside (%s)", place.c_str(),
                error.message().c_str());
        } else {
            log("SettingsStore: \"%s\" was not a file; moved it to \"%s\"", place.c_str(),
                aside.c_str());
        }
    }
}

void removeWithJournals(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        files->removeFile(path + suffix);
    }
}

// A new store is built beside its place and renamed into it, so that a kill in the middle
// never leaves a file that is not a whole store. False when it cannot be built there.
bool createFresh(const std::string& path) {
    const std::string building = path + ".new";
    removeWithJournals(building);
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    bool built =
        sqlite3_open_v2(building.c_str(), &db, flags, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, CREATE_TABLE, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closing the last connection folds the log into the file and removes it.
    built = sqlite3_close(db) == SQLITE_OK && built;
    built = built && FileUtils::getInstance()->renameFile(building, path);
    if (!built) {
        removeWithJournals(building);
    }
    return built;
}

// Seeks the scan to the first row at or after `from`.
int stepFrom(sqlite3_stmt* scan, int64_t from) {
    sqlite3_reset(scan);
    sqlite3_bind_int64(scan, 1, from);
    return sqlite3_step(scan);
}

// The scan failed at `from` on a damaged page: the first rowid past it where a seek lands on
// pages that can be read again (or finds the end), or nothing when no seek ever does.
// Seeks fail across the damaged page's range and succeed past it, so the border is found by
// doubling the step and then halving back.
std::optional<int64_t> firstReadableAfter(sqlite3_stmt* scan, int64_t from) {
    auto readable = [scan](int64_t at) {
        const int code = stepFrom(scan, at);
        return code == SQLITE_ROW || code == SQLITE_DONE;
    };
    // Unsigned arithmetic: the distances span the whole rowid range.
    auto room = [](int64_t at) {
        return static_cast<uint64_t>(INT64_MAX) - static_cast<uint64_t>(at);
    };
    auto plus = [](int64_t at, uint64_t step) {
        return static_cast<int64_t>(static_cast<uint64_t>(at) + step);
    };
    int64_t failing = from;
    std::optional<int64_t> found;
    for (uint64_t step = 1; step != 0 && step <= room(failing) && !found; step *= 2) {
        const int64_t probe = plus(failing, step);
        if (readable(probe)) {
            found = probe;
        } else {
            failing = probe;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    int64_t passing = *found;
    while (static_cast<uint64_t>(passing) - static_cast<uint64_t>(failing) > 1) {
        const int64_t middle =
            plus(failing, (static_cast<uint64_t>(passing) - static_cast<uint64_t>(failing)) / 2);
        (readable(middle) ? passing : failing) = middle;
    }
    return passing;
}

void checkpointAtExit() {
    SettingsStore::getInstance()->checkpoint();
}

void rollBack(sqlite3* db) {
    if (!sqlite3_get_autocommit(db)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace

SettingsStore::Batch::Batch()
    : _store(SettingsStore::getInstance()),
      _generation(_store->beginGroup()),
      _exceptions(std::uncaught_exceptions()) {}

SettingsStore::Batch::~Batch() {
    _store->endGroup(_generation, std::uncaught_exceptions() > _exceptions);
}

SettingsStore::~SettingsStore() = default;

SettingsStore* SettingsStore::getInstance() {
    static SettingsStore* instance = [] {
        auto* store = new SettingsStore();
        // What the screens saved on the way out goes into the file itself, not only its log.
        lifecycle::addDurabilityHook([store] { store->checkpoint(); });
        return store;
    }();
    return instance;
}

bool SettingsStore::isStoreFile(const std::string& name) {
    return name.rfind(FILE_NAME, 0) == 0;
}

const char* SettingsStore::kindName(Kind kind) {
    switch (kind) {
        case Kind::INTEGER:
            return "int";
        case Kind::BOOLEAN:
            return "bool";
        case Kind::TEXT:
            return "text";
    }
    return "text";
}

bool SettingsStore::open(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
    return openLocked(path);
}

void SettingsStore::close() {
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
}

bool SettingsStore::reopen() {
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
    return openLocked(FileUtils::getInstance()->getWritablePath() + FILE_NAME);
}

bool SettingsStore::isOpen() {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpen();
    return _db != nullptr;
}

std::string SettingsStore::getPath() {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpen();
    return _path;
}

bool SettingsStore::lastOpenRecoveredFromDamage() {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpen();
    return _recovered;
}

void SettingsStore::ensureOpen() {
    if (!_openTried) {
        openLocked(FileUtils::getInstance()->getWritablePath() + FILE_NAME);
    }
}

bool SettingsStore::checkpoint() {
    std::lock_guard<std::mutex> lock(_mutex);
    return checkpointLocked();
}

uint64_t SettingsStore::commitCount() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _commits;
}

bool SettingsStore::checkpointLocked() {
    if (_db == nullptr) {
        return false;
    }
    if (_groupBegun) {
        // The group's transaction would keep SQLite from folding anything.
        _foldAfterGroup = true;
        return false;
    }
    const int code =
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        log("SettingsStore: cannot fold the log into \"%s\": %s", _path.c_str(),
            sqlite3_errstr(code));
        return false;
    }
    return true;
}

bool SettingsStore::openLocked(const std::string& path) {
    _openTried = true;
    _recovered = false;
    _path = path;
    moveOddJournalsAside(path);
    OpenResult result = OpenResult::DAMAGED;
    const int64_t size = FileUtils::getInstance()->getFileSize(path);
    if (size < 0) {
        createFresh(path);  // when it cannot, opening says why
    }
    // SQLite takes an empty file for a new database; ours is never empty, even when new.
    if (size != 0) {
        inspectLog(path);
        result = tryOpen(path);
    }
    if (result == OpenResult::DAMAGED) {
        const std::string aside = moveAside(path);
        const std::vector<Salvaged> readable = salvage(aside);
        _recovered = true;
        createFresh(path);
        result = tryOpen(path);
        const int carried = result == OpenResult::OK ? carryInto(readable) : 0;
        log("SettingsStore: the settings file \"%s\" is damaged; moved it to \"%s\" and "
            "started a fresh one with the %d settings that could still be read",
            path.c_str(), aside.c_str(), carried);
    }
    if (result != OpenResult::OK) {
        log("SettingsStore: cannot open the settings file \"%s\"; nothing will be stored",
            path.c_str());
        return false;
    }
    static const bool foldsAtExit = std::atexit(checkpointAtExit) == 0;
    (void)foldsAtExit;
    return true;
}

// Runs before SQLite opens the file: SQLite would replay what it can of a damaged log and
// drop the rest without a word.
void SettingsStore::inspectLog(const std::string& path) {
    const std::string logPath = path + "-wal";
    const settings_log::Inspection found = settings_log::inspect(logPath);
    if (!found.damaged) {
        return;
    }
    _recovered = true;
    const std::string aside = freeAsidePath(path);
    if (!copyFile(path, aside) || !copyFile(logPath, aside + "-wal")) {
        log("SettingsStore: the settings log \"%s\" is damaged (%s) and no copy of it could "
            "be kept; the sets it cannot replay are lost",
            logPath.c_str(), found.reason.c_str());
        return;
    }
    const bool mended = found.headerFix && settings_log::applyHeaderFix(logPath, *found.headerFix);
    if (mended) {
        // The index of the log as it was; SQLite builds it again from the mended log.
        FileUtils::getInstance()->removeFile(path + "-shm");
    }
    log("SettingsStore: the settings log \"%s\" is damaged (%s); kept a copy as \"%s\" and "
        "%s",
        logPath.c_str(), found.reason.c_str(), (aside + "-wal").c_str(),
        mended && !found.framesLost ? "mended its header, so nothing is lost"
                                    : "opened the file with the sets the log could still replay");
}

SettingsStore::OpenResult SettingsStore::tryOpen(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(path.c_str(), &_db, flags, nullptr);
    OpenResult result = OpenResult::OK;
    if (code != SQLITE_OK) {
        result = isDamage(code) ? OpenResult::DAMAGED : OpenResult::UNAVAILABLE;
    } else {
        sqlite3_busy_timeout(_db, 2000);
        sqlite3_extended_result_codes(_db, 1);
        result = prepareSchema();
        if (result == OpenResult::OK) {
            result = loadAll();
        }
    }
    if (result != OpenResult::OK) {
        releaseConnection();
    }
    return result;
}

// Checks the file before changing anything in it, so that a file moved aside is left as it
// was found.
SettingsStore::OpenResult SettingsStore::prepareSchema() {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        const bool healthy = code == SQLITE_ROW && columnText(check, 0) == "ok";
        sqlite3_finalize(check);
        if (code == SQLITE_ROW && !healthy) {
            return OpenResult::DAMAGED;
        }
    }
    if (code != SQLITE_ROW) {
        return isDamage(code) ? OpenResult::DAMAGED : OpenResult::UNAVAILABLE;
    }

    sqlite3_stmt* lookup = nullptr;
    code = sqlite3_prepare_v2(
        _db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1, &lookup,
        nullptr);
    bool hasTable = false;
    if (code == SQLITE_OK) {
        code = sqlite3_step(lookup);
        hasTable = code == SQLITE_ROW;
        sqlite3_finalize(lookup);
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        return isDamage(code) ? OpenResult::DAMAGED : OpenResult::UNAVAILABLE;
    }
    if (hasTable && prepareStatements() != SQLITE_OK) {
        return OpenResult::DAMAGED;  // a table of that name, but not ours
    }

    // A read-only file still serves its values; only the journal change fails then.
    code = sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK && isDamage(code)) {
        return OpenResult::DAMAGED;
    }
    sqlite3_exec(_db, SYNCHRONOUS, nullptr, nullptr, nullptr);
    sqlite3_exec(_db, LOG_SIZE_LIMIT, nullptr, nullptr, nullptr);
    // In place of SQLite's own fold on the committing thread.
    sqlite3_wal_hook(_db, &SettingsStore::onLogGrew, this);
    if (!hasTable) {
        code = sqlite3_exec(_db, CREATE_TABLE, nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            code = prepareStatements();
        }
        if (code != SQLITE_OK) {
            return isDamage(code) ? OpenResult::DAMAGED : OpenResult::UNAVAILABLE;
        }
    }
    return OpenResult::OK;
}

int SettingsStore::prepareStatements() {
    int code = sqlite3_prepare_v3(_db, UPSERT, -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v3(_db, DELETE, -1, SQLITE_PREPARE_PERSISTENT, &_delete, nullptr);
    }
    return code;
}

SettingsStore::OpenResult SettingsStore::loadAll() {
    _slots.clear();
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(_db, SELECT_ALL, -1, &select, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(select);
        if (code != SQLITE_ROW) {
            break;
        }
        const Salvaged row = rowAt(select);
        remember(row.key, row.kind, row.integer, row.text);
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) {
        _slots.clear();
        return isDamage(code) ? OpenResult::DAMAGED : OpenResult::UNAVAILABLE;
    }
    return OpenResult::OK;
}

// The key, kind and value in the statement's first three columns.
SettingsStore::Salvaged SettingsStore::rowAt(sqlite3_stmt* statement) {
    Salvaged row{columnText(statement, 0), Kind::TEXT, 0, {}};
    int kind = sqlite3_column_int(statement, 1);
    if (kind != static_cast<int>(Kind::INTEGER) && kind != static_cast<int>(Kind::BOOLEAN) &&
        kind != static_cast<int>(Kind::TEXT)) {
        // An unknown kind keeps whatever the value itself is.
        kind = sqlite3_column_type(statement, 2) == SQLITE_INTEGER ? static_cast<int>(Kind::INTEGER)
                                                                   : static_cast<int>(Kind::TEXT);
    }
    row.kind = static_cast<Kind>(kind);
    if (row.kind == Kind::TEXT) {
        row.text = columnText(statement, 2);
    } else {
        row.integer = sqlite3_column_int64(statement, 2);
    }
    return row;
}

// Reads every row it can reach from the file moved aside, stepping over damaged pages.
std::vector<SettingsStore::Salvaged> SettingsStore::salvage(const std::string& aside) {
    // Opening a file replays its log into it; a scratch copy keeps the one aside as found.
    const std::string scratch = aside + ".salvage";
    std::vector<Salvaged> rows;
    if (!copyFile(aside, scratch)) {
        return rows;
    }
    copyFile(aside + "-wal", scratch + "-wal");
    sqlite3* db = nullptr;
    sqlite3_stmt* scan = nullptr;
    if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, SELECT_FROM_ROWID, -1, &scan, nullptr) == SQLITE_OK) {
        int64_t from = INT64_MIN;  // the first rowid not read yet
        int code = stepFrom(scan, from);
        while (code != SQLITE_DONE) {
            if (code == SQLITE_ROW) {
                const int64_t rowid = sqlite3_column_int64(scan, 3);
                if (sqlite3_column_type(scan, 0) != SQLITE_NULL) {
                    rows.push_back(rowAt(scan));
                }
                if (rowid == INT64_MAX) {
                    break;
                }
                from = rowid + 1;
                code = sqlite3_step(scan);
                continue;
            }
            const std::optional<int64_t> next = firstReadableAfter(scan, from);
            if (!next) {
                break;
            }
            from = *next;
            code = stepFrom(scan, from);
        }
    }
    sqlite3_finalize(scan);
    sqlite3_close_v2(db);
    removeWithJournals(scratch);
    return rows;
}

// Stores the rows read from a damaged file in one transaction and folds them into the file.
int SettingsStore::carryInto(const std::vector<Salvaged>& rows) {
    if (rows.empty() || sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return 0;
    }
    int code = SQLITE_DONE;
    for (const Salvaged& row : rows) {
        sqlite3_bind_text(_upsert, 1, row.key.data(), static_cast<int>(row.key.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(_upsert, 2, static_cast<int>(row.kind));
        if (row.kind == Kind::TEXT) {
            sqlite3_bind_text(_upsert, 3, row.text.data(), static_cast<int>(row.text.size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(_upsert, 3, row.integer);
        }
        code = sqlite3_step(_upsert);
        sqlite3_reset(_upsert);
        sqlite3_clear_bindings(_upsert);
        if (code != SQLITE_DONE) {
            break;
        }
    }
    const bool committed =
        code == SQLITE_DONE && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!committed) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    loadAll();
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return committed ? static_cast<int>(rows.size()) : 0;
}

void SettingsStore::releaseConnection() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = nullptr;
    _delete = nullptr;
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

void SettingsStore::closeLocked() {
    if (_groupBegun && !_groupFailed) {
        const int code = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
        log("SettingsStore: \"%s\" was closed inside a group of sets; %s", _path.c_str(),
            code == SQLITE_OK ? "committed the group" : "the group could not be committed");
        _commits += code == SQLITE_OK ? 1 : 0;
    }
    _groupDepth = 0;
    _groupBegun = false;
    _groupFailed = false;
    _foldAfterGroup = false;
    ++_groupGeneration;
    // The fold's connection goes first: closing the last one folds the log and removes it.
    stopFolder();
    _foldAskedAt = 0;
    releaseConnection();
    _slots.clear();
    _openTried = false;
}

std::string SettingsStore::moveAside(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string aside = freeAsidePath(path);
    if (!files->renameFile(path, aside)) {
        files->removeFile(path);
    }
    // A journal left beside the old file must not be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (files->isFileExist(path + suffix) &&
            !files->renameFile(path + suffix, aside + suffix)) {
            files->removeFile(path + suffix);
        }
    }
    files->removeFile(path + "-shm");
    return aside;
}

const SettingsStore::Slot* SettingsStore::find(std::string_view key) const {
    const auto it = _slots.find(key);
    return it == _slots.end() ? nullptr : it->second.get();
}

void SettingsStore::remember(std::string_view key, Kind kind, int64_t integer,
                             std::string_view text) {
    auto it = _slots.find(key);
    if (it == _slots.end()) {
        auto slot = std::make_unique<Slot>();
        slot->key.assign(key.data(), key.size());
        const std::string_view view(slot->key);
        it = _slots.emplace(view, std::move(slot)).first;
    }
    Slot& slot = *it->second;
    slot.kind = kind;
    switch (kind) {
        case Kind::INTEGER:
            slot.integer = integer;
            slot.text = std::to_string(integer);
            slot.boolean = integer != 0;
            slot.real = static_cast<double>(integer);
            break;
        case Kind::BOOLEAN:
            slot.boolean = integer != 0;
            slot.integer = slot.boolean ? 1 : 0;
            slot.text = slot.boolean ? "true" : "false";
            slot.real = static_cast<double>(slot.integer);
            break;
        case Kind::TEXT:
            slot.text.assign(text.data() != nullptr ? text.data() : "", text.size());
            slot.integer = leadingInteger(slot.text);
            slot.boolean = textAsBool(slot.text);
            slot.real = std::strtod(slot.text.c_str(), nullptr);
            break;
    }
}

bool SettingsStore::store(std::string_view key, Kind kind, int64_t integer, std::string_view text) {
    ensureOpen();
    if (groupRefuses()) {
        return false;
    }
    const Slot* current = find(key);
    if (current != nullptr && current->kind == kind &&
        (kind == Kind::TEXT ? current->text == text : current->integer == integer)) {
        return true;  // already committed as it is
    }
    if (_db == nullptr) {
        log("SettingsStore: cannot store \"%.*s\": no settings file is open",
            static_cast<int>(key.size()), bytesOf(key));
        return false;
    }
    if (!joinGroup(key)) {
        return false;
    }
    sqlite3_bind_text(_upsert, 1, bytesOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(kind));
    if (kind == Kind::TEXT) {
        sqlite3_bind_text(_upsert, 3, bytesOf(text), static_cast<int>(text.size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_int64(_upsert, 3, integer);
    }
    const int code = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (code != SQLITE_DONE) {
        return writeFailed("store", key, code);
    }
    remember(key, kind, integer, text);
    counted();
    return true;
}

uint64_t SettingsStore::beginGroup() {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpen();
    ++_groupDepth;
    return _groupGeneration;
}

void SettingsStore::endGroup(uint64_t generation, bool unwinding) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (generation != _groupGeneration || _groupDepth == 0) {
        return;  // the store was closed meanwhile, which ended the group
    }
    if (unwinding && !_groupFailed) {
        log("SettingsStore: a group of sets was left by an exception; undid it");
        undoGroup();
    }
    if (--_groupDepth > 0) {
        return;
    }
    const bool failed = _groupFailed;
    _groupFailed = false;
    if (_groupBegun && !failed) {
        _groupBegun = false;
        const int code = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            ++_commits;
        } else {
            rollBack(_db);
            loadAll();
            log("SettingsStore: cannot commit a group of sets to \"%s\": %s; undid it",
                _path.c_str(), sqlite3_errstr(code));
        }
    }
    if (_foldAfterGroup) {
        _foldAfterGroup = false;
        checkpointLocked();
    }
}

bool SettingsStore::groupRefuses() const {
    return _groupDepth > 0 && _groupFailed;
}

// The group's transaction opens with its first write, so a group that writes nothing
// commits nothing.
bool SettingsStore::joinGroup(std::string_view key) {
    if (_groupDepth == 0 || _groupBegun) {
        return true;
    }
    const int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return writeFailed("begin a group for", key, code);
    }
    _groupBegun = true;
    return true;
}

bool SettingsStore::writeFailed(const char* what, std::string_view key, int code) {
    if (_groupDepth > 0) {
        undoGroup();
        log("SettingsStore: cannot %s \"%.*s\": %s; undid its group, whose further sets fail", what,
            static_cast<int>(key.size()), bytesOf(key), sqlite3_errstr(code));
    } else {
        rollBack(_db);
        log("SettingsStore: cannot %s \"%.*s\": %s", what, static_cast<int>(key.size()),
            bytesOf(key), sqlite3_errstr(code));
    }
    return false;
}

// The file holds what it held before the group; the in-memory copy is read from it again.
void SettingsStore::undoGroup() {
    rollBack(_db);
    _groupBegun = false;
    _groupFailed = true;
    loadAll();
}

void SettingsStore::counted() {
    if (_groupDepth == 0) {
        ++_commits;
    }
}

int SettingsStore::onLogGrew(void* context, sqlite3* db, const char*, int pages) {
    auto* self = static_cast<SettingsStore*>(context);
    if (pages < self->_foldAskedAt) {
        self->_foldAskedAt = 0;  // the log started a new round
    }
    if (pages >= LOG_LIMIT_PAGES) {
        // The sets outran the background folds: this one waits for the fold under way, which
        // would keep its own from running, and folds the rest itself.
        self->dropInheritedFolder();
        if (self->_folder) {
            self->_folder->waitUntilIdle();
        }
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages - self->_foldAskedAt >= FOLD_PAGES) {
        self->_foldAskedAt = pages;
        self->folder()->request();
    }
    return SQLITE_OK;
}

settings_log::Folder* SettingsStore::folder() {
    dropInheritedFolder();
    if (!_folder) {
        _folder = std::make_unique<settings_log::Folder>(_path);
    }
    return _folder.get();
}

void SettingsStore::stopFolder() {
    dropInheritedFolder();
    _folder.reset();
}

void SettingsStore::dropInheritedFolder() {
    if (_folder && !_folder->belongsToThisProcess()) {
        (void)_folder.release();  // the parent's thread, which this process does not have
    }
}

int SettingsStore::getIntegerForKey(std::string_view key, int defaultValue) {
    return read<int>(key, defaultValue,
                     [](const Slot& slot) { return saturateToInt(slot.integer); });
}

int64_t SettingsStore::getInteger64ForKey(std::string_view key, int64_t defaultValue) {
    return read<int64_t>(key, defaultValue, [](const Slot& slot) { return slot.integer; });
}

bool SettingsStore::getBoolForKey(std::string_view key, bool defaultValue) {
    return read<bool>(key, defaultValue, [](const Slot& slot) { return slot.boolean; });
}

std::string SettingsStore::getStringForKey(std::string_view key, const std::string& defaultValue) {
    return read<std::string>(key, defaultValue, [](const Slot& slot) { return slot.text; });
}

double SettingsStore::getDoubleForKey(std::string_view key, double defaultValue) {
    return read<double>(key, defaultValue, [](const Slot& slot) { return slot.real; });
}

float SettingsStore::getFloatForKey(std::string_view key, float defaultValue) {
    return read<float>(key, defaultValue,
                       [](const Slot& slot) { return static_cast<float>(slot.real); });
}

bool SettingsStore::setIntegerForKey(std::string_view key, int value) {
    return setInteger64ForKey(key, value);
}

bool SettingsStore::setInteger64ForKey(std::string_view key, int64_t value) {
    std::lock_guard<std::mutex> lock(_mutex);
    return store(key, Kind::INTEGER, value, {});
}

bool SettingsStore::setBoolForKey(std::string_view key, bool value) {
    std::lock_guard<std::mutex> lock(_mutex);
    return store(key, Kind::BOOLEAN, value ? 1 : 0, {});
}

bool SettingsStore::setStringForKey(std::string_view key, std::string_view value) {
    std::lock_guard<std::mutex> lock(_mutex);
    return store(key, Kind::TEXT, 0, value);
}

bool SettingsStore::deleteValueForKey(std::string_view key) {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpen();
    if (groupRefuses()) {
        return false;
    }
    if (find(key) == nullptr) {
        return true;
    }
    if (_db == nullptr) {
        return false;
    }
    if (!joinGroup(key)) {
        return false;
    }
    sqlite3_bind_text(_delete, 1, bytesOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int code = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    sqlite3_clear_bindings(_delete);
    if (code != SQLITE_DONE) {
        return writeFailed("delete", key, code);
    }
    _slots.erase(_slots.find(key));
    counted();
    return true;
}

bool SettingsStore::hasKey(std::string_view key) {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpen();
    return find(key) != nullptr;
}

std::optional<SettingsStore::Kind> SettingsStore::kindForKey(std::string_view key) {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpen();
    const Slot* slot = find(key);
    if (slot == nullptr) {
        return std::nullopt;
    }
    return slot->kind;
}

std::vector<SettingsStore::Entry> SettingsStore::entries() {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpen();
    std::vector<Entry> all;
    all.reserve(_slots.size());
    for (const auto& item : _slots) {
        all.push_back(Entry{item.second->key, item.second->kind, item.second->text});
    }
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return all;
}

}  // namespace engine
