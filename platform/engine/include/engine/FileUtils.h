#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Files under the resource root and the writable folder. Relative names are looked up
// through the search paths, in order, then the resource root itself.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    // Paths relative to the resource root (or absolute); each ends with "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // The full path of a resource, or empty when none of the search paths has it.
    std::string fullPathForFilename(const std::string& filename) const;

    // The per-device writable folder; always ends with "/".
    void setWritablePath(const std::string& directory);
    std::string getWritablePath() const;

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;
    // Whole-file reads; a missing file gives false / empty.
    bool getContents(const std::string& path, std::string* out) const;
    std::string getStringFromFile(const std::string& path) const;
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;
    // Writes through a temporary file and a rename; false (and one log line) on failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    bool createDirectory(const std::string& path) const;  // with missing parents
    bool removeDirectory(const std::string& path) const;  // recursively
    int64_t getFileSize(const std::string& path) const;   // -1 when missing
    // Every file below the folder (full paths, sorted); folders end with "/".
    std::vector<std::string> listFilesRecursively(const std::string& directory) const;
    std::vector<std::string> listFiles(const std::string& directory) const;

private:
    FileUtils() = default;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

}  // namespace engine
