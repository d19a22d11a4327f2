/*
 * Finds, reads, writes and lists files through POSIX calls and std::filesystem. Lookups try a
 * relative name in the search folders in order and then under the resource root, with a predicate
 * deciding what counts as a match; absolute names are tested as they are. Writes use the given
 * path without a lookup and go through a temporary file and a rename, so readers see the old
 * contents or the new ones, not a mixture. Changes to the root or the search paths raise a
 * generation number, by which RememberedPaths notices that its stored results are out of date.
 */
#include "engine/files/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty path stays empty: adding a slash would turn it into the root folder.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// stat follows symbolic links, so a link counts as what it points to and a dangling link as
// missing. The type tests below inherit this.
bool statPath(const std::string& path, struct stat* st) {
    return !path.empty() && ::stat(path.c_str(), st) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return statPath(path, &st) && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return statPath(path, &st) && S_ISDIR(st.st_mode);
}

bool existsAtAll(const std::string& path) {
    struct stat st;
    return statPath(path, &st);
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".", so the result can be opened as a
// folder in each case.
std::string parentFolder(const std::string& fullPath) {
    const size_t slash = fullPath.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : fullPath.substr(0, slash);
}

// The default writable folder when nobody sets one: a per-user data folder.
std::string defaultWritablePath() {
    // Relative or empty variables are passed over, so the result is absolute whichever branch is
    // taken. The last one carries the user id to keep users of the shared folder apart.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return withTrailingSlash(dataHome) + "sprigloam/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return withTrailingSlash(home) + ".local/share/sprigloam/";
    }
    return "/tmp/sprigloam-" + std::to_string(::getuid()) + "/";
}

// write may take fewer bytes than it was given, so the loop moves on by what was accepted. A call
// interrupted by a signal is repeated; other errors end the loop with errno still set for the
// caller.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Makes a finished rename durable; a folder that cannot be opened for it changes nothing.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Until the rename succeeds, the file at fullPath is untouched, so a full disk or a failed write
// leaves the previous contents in place.
bool writeBytesAtomically(const uint8_t* data, size_t size, const std::string& fullPath) {
    static std::atomic<unsigned> counter{0};
    if (fullPath.empty() || fullPath.back() == '/') {
        log("FileUtils: cannot write \"%s\": not a file path", fullPath.c_str());
        return false;
    }
    // The temporary file lies in the same folder because rename cannot cross file systems. The
    // process id and the counter keep parallel writers apart, and O_EXCL makes the open fail on a
    // leftover of the same name instead of writing into it.
    const std::string temporary = fullPath + ".tmp-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(counter.fetch_add(1));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // The data is synced before the rename; otherwise a crash could leave the final name pointing
    // at contents that had not reached the disk.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Kept at once, because the close and unlink below may change errno before it is logged.
    int savedErrno = errno;
    // close can report a write error late, so it counts as a failure, but it does not replace an
    // earlier error.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(savedErrno));
        return false;
    }
    syncFolder(parentFolder(fullPath));
    return true;
}

// Works for strings and byte vectors alike. Failing to open the file, or finding something other
// than a regular file, leaves *out as it was, so the callers clear it themselves.
template <typename Buffer>
bool readWholeFile(const std::string& fullPath, Buffer* out) {
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    out->clear();
    out->resize(static_cast<size_t>(st.st_size));
    size_t filled = 0;
    // The size from fstat is just a first guess; the end is where read returns 0. For a 10-byte
    // file the first read fills 10 bytes, the buffer grows to 4106, the next read returns 0, and
    // the final resize cuts it back to 10.
    while (true) {
        if (filled == out->size()) {
            // The file may have grown since fstat; keep reading until the end.
            out->resize(out->size() + 4096);
        }
        const ssize_t got = ::read(fd, &(*out)[filled], out->size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            out->clear();
            return false;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    out->resize(filled);
    return true;
}

// Paths come back with the directory in front and folders marked by a closing slash. They are
// sorted because the iterators promise no order. An error in the middle is logged, and the entries
// found so far are still returned.
std::vector<std::string> listFolder(const std::string& directory, bool recursive) {
    std::vector<std::string> entries;
    if (!isDirectory(directory)) {
        return entries;
    }
    const std::string root = withTrailingSlash(directory);
    std::error_code error;
    auto addEntry = [&](const fs::directory_entry& entry) {
        // A separate error code, so an entry whose type cannot be read is listed without a slash
        // and does not stop the loops below.
        std::error_code statError;
        std::string path = entry.path().string();
        if (entry.is_directory(statError)) {
            path += '/';
        }
        entries.push_back(std::move(path));
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
             it.increment(error)) {
            addEntry(*it);
        }
    } else {
        for (fs::directory_iterator it(root, error), end; !error && it != end;
             it.increment(error)) {
            addEntry(*it);
        }
    }
    if (error) {
        log("FileUtils: cannot list \"%s\": %s", directory.c_str(), error.message().c_str());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

// Created on first use and not deleted, so it can still be used by destructors that run at exit.
FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

// The root is made absolute now, so a later change of the working directory does not move it. If
// that fails, the directory is kept as given.
void FileUtils::setResourceRoot(const std::string& directory) {
    std::error_code error;
    std::string absolute =
        directory.empty() ? directory : std::filesystem::absolute(directory, error).string();
    _resourceRoot = withTrailingSlash(error ? directory : absolute);
    ++_lookupGeneration;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    // Raised here as well because addSearchPath does so just when it adds something; replacing the
    // list with an empty one must also be noticed.
    ++_lookupGeneration;
    for (const std::string& path : paths) {
        addSearchPath(path);
    }
}

// The comparison is made after the slash is added, so "ui" and "ui/" are the same entry. A folder
// already listed keeps its place, even when front is set.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string entry = withTrailingSlash(path);
    if (entry.empty()) {
        return;
    }
    if (std::find(_searchPaths.begin(), _searchPaths.end(), entry) != _searchPaths.end()) {
        return;
    }
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), entry);
    } else {
        _searchPaths.push_back(entry);
    }
    ++_lookupGeneration;
}

std::string FileUtils::searchFolder(const std::string& searchPath) const {
    return isAbsolutePath(searchPath) ? searchPath : _resourceRoot + searchPath;
}

// The first match wins, and an empty result means not found. With the root "/res/" and the search
// path "hd/", "a.png" is tried as "/res/hd/a.png" and then as "/res/a.png"; the root need not be
// in the list.
std::string FileUtils::findPath(const std::string& name, PathTest accept) const {
    if (name.empty()) {
        return std::string();
    }
    if (isAbsolutePath(name)) {
        return accept(name) ? name : std::string();
    }
    for (const std::string& searchPath : _searchPaths) {
        std::string candidate = searchFolder(searchPath) + name;
        if (accept(candidate)) {
            return candidate;
        }
    }
    std::string candidate = _resourceRoot + name;
    return accept(candidate) ? candidate : std::string();
}

// Accepts folders and special files too, unlike resolveFile, which wants a regular file.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    return findPath(filename, existsAtAll);
}

void FileUtils::setWritablePath(const std::string& directory) {
    // Absolute, so that files made there are never looked up through the search paths.
    std::error_code error;
    std::string absolute =
        directory.empty() ? directory : std::filesystem::absolute(directory, error).string();
    std::string path = withTrailingSlash(error ? directory : absolute);
    // A folder that cannot be made is logged but still becomes the writable path, so the failure
    // shows up again when something is written there.
    if (!path.empty() && !createDirectory(path)) {
        log("FileUtils: cannot create the writable folder \"%s\"", path.c_str());
    }
    // Taken after the disk work, so that getWritablePath does not wait for the folder to be
    // created.
    std::lock_guard<std::mutex> lock(_writableMutex);
    _writablePath = std::move(path);
}

// The default is chosen on the first call and kept. The lock is held throughout, so two first
// callers get the same folder. Setting an empty path brings the default back at the next call.
std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(_writableMutex);
    if (_writablePath.empty()) {
        _writablePath = defaultWritablePath();
        createDirectory(_writablePath);
    }
    return _writablePath;
}

std::string FileUtils::resolveFile(const std::string& path) const {
    return findPath(path, isRegularFile);
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !resolveFile(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return !findPath(path, isDirectory).empty();
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

// The return value is what tells an empty file from a missing one, since *out is empty in both
// cases. getStringFromFile drops that difference.
bool FileUtils::getContents(const std::string& path, std::string* out) const {
    if (out == nullptr) {
        return false;
    }
    const std::string full = resolveFile(path);
    if (full.empty() || !readWholeFile(full, out)) {
        out->clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string text;
    getContents(path, &text);
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    std::vector<uint8_t> data;
    const std::string full = resolveFile(path);
    if (full.empty() || !readWholeFile(full, &data)) {
        data.clear();
    }
    return data;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeBytesAtomically(reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                                fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data,
                                const std::string& fullPath) const {
    return writeBytesAtomically(data.data(), data.size(), fullPath);
}

// Works on the path as given, without the search paths. A symbolic link to a folder is refused as
// well, because the test follows links.
bool FileUtils::removeFile(const std::string& path) const {
    if (isDirectory(path)) {
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        log("FileUtils: cannot rename \"%s\" to \"%s\": %s", from.c_str(), to.c_str(),
            std::strerror(errno));
        return false;
    }
    return true;
}

// Success is judged by the folder being there afterwards: create_directories returns false for one
// that already exists, which is fine here.
bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    fs::create_directories(path, error);
    return isDirectory(path);
}

bool FileUtils::removeDirectory(const std::string& path) const {
    if (!isDirectory(path)) {
        return false;
    }
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        log("FileUtils: cannot remove \"%s\": %s", path.c_str(), error.message().c_str());
        return false;
    }
    return !existsAtAll(path);
}

// A missing file gives -1, so that 0 can mean a file that is empty.
int64_t FileUtils::getFileSize(const std::string& path) const {
    struct stat st;
    if (!statPath(resolveFile(path), &st) || !S_ISREG(st.st_mode)) {
        return -1;
    }
    return static_cast<int64_t>(st.st_size);
}

std::vector<std::string> FileUtils::listFilesRecursively(const std::string& directory) const {
    return listFolder(directory, true);
}

std::vector<std::string> FileUtils::listFiles(const std::string& directory) const {
    return listFolder(directory, false);
}

// The pointer leads into the map, so it must not be kept across a later call, which may clear the
// map. After a change of the search setup the map was just emptied, so the answer is nullptr
// without a search.
const std::string* RememberedPaths::find(const std::string& name) {
    const uint64_t generation = FileUtils::getInstance()->getLookupGeneration();
    if (generation != _generation) {
        _fullPathByName.clear();
        _generation = generation;
        return nullptr;
    }
    auto found = _fullPathByName.find(name);
    return found != _fullPathByName.end() ? &found->second : nullptr;
}

}  // namespace engine
