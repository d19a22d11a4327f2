// sprigloam-content --port N [--root DIR] [--days D] [--cert FILE --key FILE]
//
// The development content server on 127.0.0.1 with TLS. --port 0 takes any free port; the
// port taken is in the "listening on" line. --days shifts the server's clock by whole days.

#include <cstdio>
#include <string>

#include "common/CommandLine.h"
#include "common/TlsServing.h"
#include "content/ContentServer.h"

namespace {

const char* const kUsage =
    "usage: sprigloam-content --port N [--root DIR] [--days D] [--cert FILE --key FILE]\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "sprigloam-content: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    servers::CommandLine commandLine;
    std::string error;
    if (!commandLine.parse(argc, argv,
                           {"port", "root", "days", servers::kCertOption, servers::kKeyOption}, {},
                           &error)) {
        return usageError(error);
    }
    long port = 0;
    long days = 0;
    servers::TlsFiles tls;
    if (!commandLine.has("port"))
        return usageError("--port is required");
    if (!commandLine.integer("port", 0, 65535, 0, &port, &error) ||
        !commandLine.integer("days", -servers::ContentServer::kMaxDayShift,
                             servers::ContentServer::kMaxDayShift, 0, &days, &error) ||
        !servers::tlsFilesFrom(commandLine, &tls, &error)) {
        return usageError(error);
    }

    servers::ContentServer content(commandLine.value("root", SPRIG_CONTENT_ROOT), days);
    if (!content.load(&error)) {
        std::fprintf(stderr, "sprigloam-content: %s\n", error.c_str());
        return 1;
    }
    httplib::SSLServer server(tls.certificate.c_str(), tls.key.c_str());
    if (!server.is_valid()) {
        std::fprintf(stderr, "sprigloam-content: cannot use the certificate %s with the key %s\n",
                     tls.certificate.c_str(), tls.key.c_str());
        return 1;
    }
    content.install(server);
    return servers::serveUntilStopped(server, int(port));
}
