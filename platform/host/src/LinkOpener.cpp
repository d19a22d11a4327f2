#include "host/LinkOpener.h"

#include <spawn.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/wait.h>

extern char** environ;

namespace host {

bool isWebAddress(const std::string& url) {
    size_t schemeLength = 0;
    if (strncasecmp(url.c_str(), "https://", 8) == 0) {
        schemeLength = 8;
    } else if (strncasecmp(url.c_str(), "http://", 7) == 0) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength)
        return false;
    for (unsigned char c : url) {
        // Spaces and control characters have no place in an address; bytes above 127 are
        // UTF-8 of an international address and pass.
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

std::string findOnPath(const std::string& program) {
    if (program.empty())
        return std::string();
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    }
    const char* path = std::getenv("PATH");
    if (!path)
        return std::string();
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

bool spawnWithArgument(const std::string& program, const std::string& argument) {
    std::vector<char> programText(program.begin(), program.end());
    programText.push_back('\0');
    std::vector<char> argumentText(argument.begin(), argument.end());
    argumentText.push_back('\0');
    char* argv[] = {programText.data(), argumentText.data(), nullptr};

    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener normally hands the address on and exits at once; waiting for it on the
    // main thread would stall a frame, and leaving it unreaped would leave a zombie.
    std::thread([pid]() {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace host
