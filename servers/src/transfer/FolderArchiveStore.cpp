#include "transfer/FolderArchiveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace servers {

namespace {

bool writeAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += std::size_t(n);
    }
    return true;
}

}  // namespace

bool FolderArchiveStore::isValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find("//") != std::string::npos)
        return false;
    return name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789/") == std::string::npos;
}

bool FolderArchiveStore::prepare(std::string* error) {
    std::error_code failure;
    std::filesystem::create_directories(_folder, failure);
    if (failure || !std::filesystem::is_directory(_folder)) {
        *error = "cannot make the archive folder " + _folder;
        return false;
    }
    return true;
}

bool FolderArchiveStore::put(const std::string& name, const std::string& bytes) {
    if (!isValidName(name))
        return false;
    std::string path = pathOf(name);
    std::error_code failure;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failure);
    if (failure)
        return false;
    // Written beside its place and renamed into it: a reader finds the whole file or none.
    std::string part = path + ".part-XXXXXX";
    std::vector<char> pattern(part.begin(), part.end());
    pattern.push_back('\0');
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(pattern.data(), path.c_str()) != 0) {
        ::unlink(pattern.data());
        return false;
    }
    return true;
}

bool FolderArchiveStore::get(const std::string& name, std::string* bytes) {
    if (!isValidName(name))
        return false;
    std::ifstream file(pathOf(name), std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad())
        return false;
    *bytes = content.str();
    return true;
}

bool FolderArchiveStore::remove(const std::string& name) {
    if (!isValidName(name))
        return false;
    return ::unlink(pathOf(name).c_str()) == 0 || errno == ENOENT;
}

}  // namespace servers
