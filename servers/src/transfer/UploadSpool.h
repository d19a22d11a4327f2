#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace servers {

// An upload's body written to a file of its own as it arrives, so that no upload is held in
// memory: "upload.part-XXXXXX" in the spool folder, removed at the end unless a store has
// moved it away. Left-over parts of a killed process are removed at the next start.
class UploadSpool {
public:
    // Bodies arrive a few KiB at a time; they reach the file in pieces of this size.
    static constexpr std::size_t BUFFER_BYTES = 256u << 10;

    explicit UploadSpool(const std::string& folder);
    ~UploadSpool();
    UploadSpool(const UploadSpool&) = delete;
    UploadSpool& operator=(const UploadSpool&) = delete;

    // False, with the reason in error(), when the file cannot be made or written.
    bool opened() const { return _fd >= 0; }
    bool write(const char* data, std::size_t length);
    // Written out, synced and closed: the file is complete.
    bool finish();

    std::int64_t size() const { return _size; }
    const std::string& path() const { return _path; }
    const std::string& error() const { return _error; }

private:
    void fail(const std::string& what);
    bool writeOut(const char* data, std::size_t length);
    bool flush();

    std::string _path;
    std::string _error;
    int _fd = -1;
    std::int64_t _size = 0;
    std::vector<char> _buffer;
};

// Whether the file is a ZIP archive with an entry "data.json", as every backup is.
bool isBackupArchive(const std::string& path);

}  // namespace servers
