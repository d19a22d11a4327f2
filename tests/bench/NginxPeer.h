#pragma once

// nginx with TLS on a free loopback port, as the service benchmark's peer: a throwaway
// configuration in a folder of its own, the build's development certificate, a static file
// to download and a location that stores request bodies in files (WebDAV PUT: nginx reads
// the whole body into a file, then links it in). Stopped and removed with this object.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>

#include "LoopbackPort.h"
#include "TempFolder.h"

namespace sprigtest {

class NginxPeer {
public:
    static constexpr const char* FILE_PATH = "/files/archive.zip";
    static constexpr const char* UPLOAD_PATH = "/uploads/";

    // The installed nginx, or "" when there is none.
    static std::string program() {
        for (const char* path : {"/usr/sbin/nginx", "/usr/bin/nginx", "/usr/local/sbin/nginx"}) {
            if (::access(path, X_OK) == 0)
                return path;
        }
        return "";
    }

    ~NginxPeer() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }

    // Serves `file` at FILE_PATH and takes bodies up to `maxBodyBytes` at UPLOAD_PATH.
    bool start(const std::string& certificate, const std::string& key, const std::string& file,
               std::size_t maxBodyBytes, std::string* error) {
        const std::string nginx = program();
        if (nginx.empty()) {
            *error = "nginx is not installed";
            return false;
        }
        // Workers may run as another user: the folder is theirs to read and write.
        ::chmod(_folder.path().c_str(), 0777);
        for (const char* sub : {"files", "uploads", "body", "temp"}) {
            ::mkdir((_folder / sub).c_str(), 0777);
            ::chmod((_folder / sub).c_str(), 0777);
        }
        { std::ofstream(_folder / "files/archive.zip", std::ios::binary) << file; }
        ::chmod((_folder / "files/archive.zip").c_str(), 0644);
        _port = freePort();
        const std::string temp = _folder / "temp";
        std::ofstream config(_folder / "nginx.conf");
        config << (::geteuid() == 0 ? "user root;\n" : "") << "worker_processes auto;\n"
               << "daemon off;\n"
               << "pid " << (_folder / "nginx.pid") << ";\n"
               << "error_log " << (_folder / "error.log") << " warn;\n"
               << "events { worker_connections 1024; }\n"
               << "http {\n"
               << "  access_log off;\n"
               << "  client_body_temp_path " << (_folder / "body") << ";\n"
               << "  proxy_temp_path " << temp << "; fastcgi_temp_path " << temp << ";\n"
               << "  uwsgi_temp_path " << temp << "; scgi_temp_path " << temp << ";\n"
               << "  keepalive_requests 100000;\n"
               << "  server {\n"
               << "    listen 127.0.0.1:" << _port << " ssl;\n"
               << "    ssl_certificate " << certificate << ";\n"
               << "    ssl_certificate_key " << key << ";\n"
               << "    root " << _folder.path() << ";\n"
               << "    client_body_buffer_size 1m;\n"
               << "    client_max_body_size " << maxBodyBytes << ";\n"
               << "    location /files/ { }\n"
               << "    location /uploads/ { client_body_in_file_only on; dav_methods PUT; }\n"
               << "  }\n"
               << "}\n";
        config.close();
        _pid = ::fork();
        if (_pid == 0) {
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string configPath = _folder / "nginx.conf";
            ::execl(nginx.c_str(), nginx.c_str(), "-p", _folder.path().c_str(), "-c",
                    configPath.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (_pid < 0 || !acceptsConnections(_port)) {
            std::ifstream log(_folder / "error.log");
            *error = "nginx did not start: " + std::string(std::istreambuf_iterator<char>(log), {});
            return false;
        }
        return true;
    }

    int port() const { return _port; }

private:
    TempFolder _folder;
    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace sprigtest
