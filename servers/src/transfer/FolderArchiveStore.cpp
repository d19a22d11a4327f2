/*
 * Keeps archives as files under one folder, with the file system as the only record of them. put
 * links a finished upload in under its archive name, open hands out a reader that holds its own
 * descriptor, and remove and strays serve the clean-up. Names pass isValidName before they become
 * paths, and prepare runs before the first put because it sweeps away partial files.
 */
#include "transfer/FolderArchiveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace servers {

namespace {

namespace fs = std::filesystem;

// Syncing a file does not make its directory entry durable; a new name survives a crash once its
// folder is synced too.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Owns the descriptor and closes it. Since pread leaves the file position alone, reads at
// different offsets do not disturb one another, and a file removed meanwhile stays readable until
// the reader goes.
class FileArchiveReader : public ArchiveReader {
public:
    FileArchiveReader(int fd, std::int64_t size) : _fd(fd), _size(size) {}
    ~FileArchiveReader() override { ::close(_fd); }

    std::int64_t size() const override { return _size; }
    bool read(std::int64_t offset, std::size_t length, std::string* bytes) override {
        bytes->resize(length);
        for (;;) {
            ssize_t n = ::pread(_fd, bytes->data(), length, off_t(offset));
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means the offset is at or past the end. A short read is a success with fewer
            // bytes, so the caller goes on from there.
            if (n <= 0)
                return false;
            bytes->resize(std::size_t(n));
            return true;
        }
    }

private:
    int _fd;
    std::int64_t _size;
};

}  // namespace

// Not to be run while writes are under way: it cannot tell a live ".part-" file from an abandoned
// one.
void removeUnfinishedFiles(const std::string& folder) {
    std::error_code failure;
    for (auto it = fs::recursive_directory_iterator(folder, failure);
         !failure && it != fs::recursive_directory_iterator(); it.increment(failure)) {
        if (it->is_regular_file() &&
            it->path().filename().string().find(".part-") != std::string::npos) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

bool FolderArchiveStore::isValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find("//") != std::string::npos)
        return false;
    // With no dot allowed, ".." cannot occur: "ab/12" passes, "../ab" does not.
    return name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789/") == std::string::npos;
}

bool FolderArchiveStore::prepare(std::string* error) {
    std::error_code failure;
    fs::create_directories(_folder, failure);
    if (failure || !fs::is_directory(_folder)) {
        *error = "cannot make the archive folder " + _folder;
        return false;
    }
    removeUnfinishedFiles(_folder);
    return true;
}

// link refuses a name that exists, so a second put of one name fails and leaves the first archive
// as it was.
bool FolderArchiveStore::put(const std::string& name, const std::string& file, std::string* error) {
    if (!isValidName(name)) {
        *error = "not an archive name";
        return false;
    }
    std::string path = pathOf(name);
    std::string parent = fs::path(path).parent_path().string();
    std::error_code failure;
    fs::create_directories(parent, failure);
    if (failure) {
        *error = "cannot make " + parent + ": " + failure.message();
        return false;
    }
    // The spooled file is complete and synced: linked in, a reader finds the whole file or
    // none, and the spool still removes only its own name.
    if (::link(file.c_str(), path.c_str()) != 0) {
        *error = "cannot move the upload into " + parent + ": " + std::strerror(errno);
        return false;
    }
    if (!syncFolder(parent)) {
        *error = "cannot sync " + parent + ": " + std::strerror(errno);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<ArchiveReader> FolderArchiveStore::open(const std::string& name) {
    if (!isValidName(name))
        return nullptr;
    int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileArchiveReader>(fd, std::int64_t(size));
}

bool FolderArchiveStore::remove(const std::string& name) {
    if (!isValidName(name))
        return false;
    // A file already gone counts as removed, so a remove can be repeated.
    return ::unlink(pathOf(name).c_str()) == 0 || errno == ENOENT;
}

// Goes by age alone and knows nothing of backup records. Linking keeps the modification time, so
// age counts from the last write to the spooled file.
bool FolderArchiveStore::strays(std::int64_t seconds, std::vector<std::string>* names) {
    names->clear();
    const auto before = fs::file_time_type::clock::now() - std::chrono::seconds(seconds);
    const std::string suffix = ".zip";
    std::error_code failure;
    for (auto it = fs::recursive_directory_iterator(_folder, failure);
         !failure && it != fs::recursive_directory_iterator(); it.increment(failure)) {
        std::string relative = fs::relative(it->path(), _folder).string();
        // The time lookup has its own error code, so a file that vanishes during the scan is
        // skipped instead of ending the walk.
        std::error_code unreadable;
        if (!it->is_regular_file() || relative.size() <= suffix.size() ||
            relative.compare(relative.size() - suffix.size(), suffix.size(), suffix) != 0 ||
            fs::last_write_time(it->path(), unreadable) >= before || unreadable) {
            continue;
        }
        std::string name = relative.substr(0, relative.size() - suffix.size());
        if (isValidName(name))
            names->push_back(name);
    }
    return !failure;
}

}  // namespace servers
