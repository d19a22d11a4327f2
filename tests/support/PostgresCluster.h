#pragma once

// A throwaway PostgreSQL cluster on a free loopback port: initdb into a temporary folder, the
// server started from the installed binaries (as the "postgres" user when the tests run as
// root, since the server refuses to run as root), one fresh database per test, and all of it
// stopped and removed when the test binary ends. Nothing has to be started by hand.

#include <fcntl.h>
#include <glob.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <libpq-fe.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "LoopbackPort.h"

namespace sprigtest {

class PostgresCluster {
public:
    static constexpr const char* USER = "sprig";

    // The cluster shared by every test of this binary, started on first use; null (with the
    // reason in startError()) when it cannot start.
    static PostgresCluster* shared() {
        static std::unique_ptr<PostgresCluster> cluster = [] {
            auto made = std::unique_ptr<PostgresCluster>(new PostgresCluster);
            made->start();
            return made;
        }();
        return cluster->_pid > 0 ? cluster.get() : nullptr;
    }
    static std::string startError() {
        PostgresCluster* cluster = shared();
        return cluster != nullptr ? "" : lastError();
    }

    ~PostgresCluster() {
        if (_pid > 0) {
            ::kill(_pid, SIGINT);  // fast shutdown: open sessions are ended
            ::waitpid(_pid, nullptr, 0);
        }
        std::error_code ignored;
        if (!_folder.empty())
            std::filesystem::remove_all(_folder, ignored);
    }

    int port() const { return _port; }

    // The connection string of a database of that name (made by newDatabase).
    std::string conninfo(const std::string& database) const {
        return "postgresql://" + std::string(USER) + "@127.0.0.1:" + std::to_string(_port) + "/" +
               database;
    }

    // A new, empty database: its connection string, or "" when it cannot be made.
    std::string newDatabase() {
        std::lock_guard<std::mutex> lock(_mutex);
        std::string name = "transfer_" + std::to_string(++_databases);
        PGconn* admin = PQconnectdb(conninfo("postgres").c_str());
        bool made = false;
        if (PQstatus(admin) == CONNECTION_OK) {
            PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
            made = PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
        }
        PQfinish(admin);
        return made ? conninfo(name) : "";
    }

    // Stops the server (fast shutdown) and starts it again on the same port and data, as a
    // database restart looks to its clients.
    bool restart() {
        if (_pid > 0) {
            ::kill(_pid, SIGINT);
            ::waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
        return launch();
    }

private:
    PostgresCluster() = default;

    static std::string& lastError() {
        static std::string error;
        return error;
    }

    static std::string binaries() {
        glob_t found{};
        std::string directory;
        if (::glob("/usr/lib/postgresql/*/bin/postgres", 0, nullptr, &found) == 0) {
            std::vector<std::string> paths(found.gl_pathv, found.gl_pathv + found.gl_pathc);
            std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
                return std::stoi(a.substr(20)) < std::stoi(b.substr(20));
            });
            directory = std::filesystem::path(paths.back()).parent_path().string();
        }
        ::globfree(&found);
        return directory;
    }

    // Runs the program as the cluster's owner with its output into the log; its pid.
    pid_t spawn(const std::vector<std::string>& words) const {
        std::vector<char*> argv;
        std::vector<std::string> copy = words;
        for (std::string& word : copy)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::string log = _folder + "/server.log";
        pid_t pid = ::fork();
        if (pid == 0) {
            int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd >= 0) {
                ::dup2(fd, STDOUT_FILENO);
                ::dup2(fd, STDERR_FILENO);
            }
            if (_asUser && (::setgid(_gid) != 0 || ::setuid(_uid) != 0))
                ::_exit(127);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    void start() {
        std::string bin = binaries();
        if (bin.empty()) {
            lastError() = "no PostgreSQL server under /usr/lib/postgresql";
            return;
        }
        _bin = bin;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sprig-postgres-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            lastError() = "cannot make a temporary folder";
            return;
        }
        _folder = pattern;
        if (::geteuid() == 0) {
            passwd* owner = ::getpwnam("postgres");
            if (owner == nullptr) {
                lastError() = "running as root and there is no postgres user";
                return;
            }
            _asUser = true;
            _uid = owner->pw_uid;
            _gid = owner->pw_gid;
            if (::chown(_folder.c_str(), _uid, _gid) != 0) {
                lastError() = "cannot give the temporary folder to postgres";
                return;
            }
        }
        ::chmod(_folder.c_str(), 0700);
        pid_t initdb = spawn({_bin + "/initdb", "-D", _folder + "/data", "-U", USER, "--auth=trust",
                              "--no-sync", "-E", "UTF8", "--no-locale"});
        int status = 0;
        if (initdb <= 0 || ::waitpid(initdb, &status, 0) != initdb || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            lastError() = "initdb failed (see " + _folder + "/server.log)";
            return;
        }
        _port = freePort();
        if (!launch())
            lastError() = "the server did not come up (see " + _folder + "/server.log)";
    }

    // Small and unsynced: a throwaway cluster outlives no crash of the machine, and many test
    // binaries may run one each at once.
    bool launch() {
        _pid = spawn({_bin + "/postgres", "-D", _folder + "/data", "-k", _folder, "-h", "127.0.0.1",
                      "-p", std::to_string(_port), "-c", "max_connections=300", "-c",
                      "shared_buffers=16MB", "-c", "fsync=off"});
        if (_pid <= 0)
            return false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            PGconn* probe = PQconnectdb(conninfo("postgres").c_str());
            bool ready = PQstatus(probe) == CONNECTION_OK;
            PQfinish(probe);
            if (ready)
                return true;
            if (::waitpid(_pid, nullptr, WNOHANG) == _pid) {
                _pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::string _bin;
    std::string _folder;
    bool _asUser = false;
    uid_t _uid = 0;
    gid_t _gid = 0;
    int _port = 0;
    pid_t _pid = -1;
    std::mutex _mutex;
    int _databases = 0;
};

}  // namespace sprigtest
