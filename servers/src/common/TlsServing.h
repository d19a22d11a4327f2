#pragma once

#include <functional>
#include <string>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include "common/CommandLine.h"

namespace servers {

struct TlsFiles {
    std::string certificate;
    std::string key;
};

// The option names every server takes: its port and its certificate.
extern const char* const PORT_OPTION;
extern const char* const CERT_OPTION;
extern const char* const KEY_OPTION;

// --port N, required: 0 to 65535, 0 meaning any free port.
bool portFrom(const CommandLine& commandLine, int* port, std::string* error);

// --cert FILE and --key FILE together, or neither: then the development certificate the
// build made for 127.0.0.1 and localhost.
bool tlsFilesFrom(const CommandLine& commandLine, TlsFiles* files, std::string* error);

// Serves on 127.0.0.1:port (0: any free port) until SIGTERM or SIGINT. Once connections are
// taken it prints "listening on https://127.0.0.1:N" on standard output. Returns the exit
// code: 0 after a stop signal, 1 when it cannot listen.
// `bound`, when given, runs once the port is bound, before connections are taken.
int serveUntilStopped(httplib::Server& server, int port,
                      const std::function<void()>& bound = nullptr);

// An HTTPS server with these files, set up by `install`, served as serveUntilStopped does.
// 1, with the reason on standard error under the program's name, when the files do not serve.
int serveWithTls(const char* program, const TlsFiles& files, int port,
                 const std::function<void(httplib::Server&)>& install);

}  // namespace servers
