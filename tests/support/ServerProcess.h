#pragma once

// A development server run as its own process, as scripts run it: started with its real
// command line, waited for until it announces its port, stopped with SIGTERM. Its standard
// output and error go to files, so a chatty server never blocks on a full pipe.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "TempFolder.h"

extern char** environ;

namespace sprigtest {

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts `program args...` and waits, at most `seconds` of real time, for its line
    // "listening on https://127.0.0.1:N". False when it ends or the time passes first.
    bool start(const std::string& program, const std::vector<std::string>& args, int seconds = 10) {
        if (!spawn(program, args))
            return false;
        static const std::regex listening("listening on https://127\\.0\\.0\\.1:([0-9]+)\n");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            std::smatch match;
            std::string out = output();
            if (std::regex_search(out, match, listening)) {
                _port = std::stoi(match[1].str());
                return true;
            }
            if (reap(WNOHANG))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Runs `program args...` to its end: its exit code, or -1 when it did not end by itself
    // within `seconds` (it is killed then) or died of a signal.
    int runToExit(const std::string& program, const std::vector<std::string>& args,
                  int seconds = 10) {
        if (!spawn(program, args))
            return -1;
        return awaitExit(seconds);
    }

    // SIGTERM, then the exit code as runToExit gives it.
    int terminate(int seconds = 10) {
        if (_pid <= 0)
            return _exitCode;
        ::kill(_pid, SIGTERM);
        return awaitExit(seconds);
    }

    // SIGKILL, as a crash or the kernel ends a process: nothing of its own runs after it.
    void kill() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            reap(0);
        }
    }

    bool running() const { return _pid > 0; }
    pid_t pid() const { return _pid; }
    int port() const { return _port; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(_port) + path;
    }
    std::string output() const { return readFile(_files / "stdout.txt"); }
    std::string errors() const { return readFile(_files / "stderr.txt"); }

private:
    bool spawn(const std::string& program, const std::vector<std::string>& args) {
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        std::string out = _files / "stdout.txt";
        std::string err = _files / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int failed = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            _pid = -1;
        _exitCode = -1;
        _port = 0;
        return failed == 0;
    }

    // True when the process has ended (and is reaped).
    bool reap(int options) {
        if (_pid <= 0)
            return true;
        int status = 0;
        if (::waitpid(_pid, &status, options) != _pid)
            return false;
        _pid = -1;
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    int awaitExit(int seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!reap(WNOHANG)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(_pid, SIGKILL);
                reap(0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return _exitCode;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    TempFolder _files;
    pid_t _pid = -1;
    int _exitCode = -1;
    int _port = 0;
};

}  // namespace sprigtest
