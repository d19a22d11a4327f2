/*
 * Collects an upload in a temporary file through a memory buffer, and checks that a file is a ZIP
 * backup. write() fills the buffer, flush() and writeOut() empty it, and finish() must succeed
 * before the file is read by its path. A failed write closes the file, so later writes are
 * refused.
 */
#include "transfer/UploadSpool.h"

#include <fcntl.h>
#include <unistd.h>
#include <unzip.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace servers {

UploadSpool::UploadSpool(const std::string& folder) {
    _buffer.reserve(BUFFER_BYTES);
    std::string pattern = folder + "/upload.part-XXXXXX";
    // mkostemp fills in the X's in place, so it needs a writable, terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    _fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (_fd < 0) {
        fail("cannot make a spool file in " + folder);
        return;
    }
    _path = name.data();
}

UploadSpool::~UploadSpool() {
    if (_fd >= 0)
        ::close(_fd);
    if (!_path.empty())
        ::unlink(_path.c_str());
}

void UploadSpool::fail(const std::string& what) {
    if (_error.empty())
        _error = what + ": " + std::strerror(errno);
}

bool UploadSpool::write(const char* data, std::size_t length) {
    if (_fd < 0)
        return false;
    // Flushed first to keep the bytes in order: with 200 KiB waiting, another 100 KiB empties the
    // buffer before being added.
    if (_buffer.size() + length > BUFFER_BYTES && !flush())
        return false;
    if (length >= BUFFER_BYTES) {
        if (!writeOut(data, length))
            return false;
    } else {
        _buffer.insert(_buffer.end(), data, data + length);
    }
    _size += std::int64_t(length);
    return true;
}

bool UploadSpool::flush() {
    bool written = writeOut(_buffer.data(), _buffer.size());
    _buffer.clear();
    return written;
}

bool UploadSpool::writeOut(const char* data, std::size_t length) {
    std::size_t written = 0;
    while (written < length) {
        ssize_t n = ::write(_fd, data + written, length - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Writing nothing sets no errno, and fail() reports errno.
            if (n == 0)
                errno = EIO;
            // Called before close(), which may change errno.
            fail("cannot write the upload to " + _path);
            ::close(_fd);
            _fd = -1;
            return false;
        }
        written += std::size_t(n);
    }
    return true;
}

bool UploadSpool::finish() {
    if (_fd < 0 || !flush())
        return false;
    bool synced = ::fsync(_fd) == 0;
    if (!synced)
        fail("cannot sync the upload " + _path);
    // Closed even when the sync failed, so the descriptor is not left open.
    bool closed = ::close(_fd) == 0;
    if (!closed)
        fail("cannot close the upload " + _path);
    _fd = -1;
    return synced && closed;
}

bool isBackupArchive(const std::string& path) {
    unzFile archive = unzOpen64(path.c_str());
    if (archive == nullptr)
        return false;
    // The 1 asks for an exact match of case: "Data.json" does not count.
    bool found = unzLocateFile(archive, "data.json", 1) == UNZ_OK;
    unzClose(archive);
    return found;
}

}  // namespace servers
