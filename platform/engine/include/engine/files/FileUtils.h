#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Files under the resource root and the writable folder. Relative names are looked up
// through the search paths, in order, then the resource root itself; absolute paths are used
// as they are. Reads, existence checks and sizes resolve relative names that way; writes,
// removals, renames and listings take full paths.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    // Paths relative to the resource root (or absolute); each ends with "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // Changes whenever the resource root or the search paths do. Resources do not come and
    // go while the game runs, so a caller may keep what names resolved to until it changes.
    uint64_t getLookupGeneration() const { return _lookupGeneration; }
    // The full path of a resource (file or folder), or empty when none of the search paths
    // has it.
    std::string fullPathForFilename(const std::string& filename) const;

    // The per-device writable folder; always ends with "/". Setting it creates it; when never
    // set, a per-user data folder is used.
    void setWritablePath(const std::string& directory);
    std::string getWritablePath() const;

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;
    // Whole-file reads; a missing file gives false / empty.
    bool getContents(const std::string& path, std::string* out) const;
    std::string getStringFromFile(const std::string& path) const;
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;
    // Writes through a temporary file in the same folder, synced, then renamed over the target;
    // false (and one log line) on failure, with the old file left as it was.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& path) const;  // false when missing or a folder
    bool renameFile(const std::string& from, const std::string& to) const;
    bool createDirectory(const std::string& path) const;  // with missing parents
    bool removeDirectory(const std::string& path) const;  // recursively; false when missing
    int64_t getFileSize(const std::string& path) const;   // -1 when missing
    // Every file below the folder (full paths, sorted); folders end with "/".
    std::vector<std::string> listFilesRecursively(const std::string& directory) const;
    // The direct entries of the folder, in the same form.
    std::vector<std::string> listFiles(const std::string& directory) const;

private:
    FileUtils() = default;
    using PathTest = bool (*)(const std::string& fullPath);
    std::string searchFolder(const std::string& searchPath) const;
    // The first candidate for the name that passes the test, or empty.
    std::string findPath(const std::string& name, PathTest accept) const;
    std::string resolveFile(const std::string& path) const;

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    uint64_t _lookupGeneration = 0;
    // Read from worker threads too (downloads, render-texture saves).
    mutable std::mutex _writableMutex;
    mutable std::string _writablePath;
};

// What names resolved to through FileUtils, kept until its search paths change: a name
// used again touches no file system. For one thread.
class RememberedPaths {
public:
    // The full path remembered for the name, or null.
    const std::string* find(const std::string& name);
    void remember(const std::string& name, const std::string& fullPath) {
        _fullPathByName[name] = fullPath;
    }
    void clear() { _fullPathByName.clear(); }

private:
    std::unordered_map<std::string, std::string> _fullPathByName;
    uint64_t _generation = 0;
};

}  // namespace engine
