// sprigloam-content --port N [--root DIR] [--days D] [--cert FILE --key FILE]
//
// The development content server on 127.0.0.1 with TLS. --port 0 takes any free port; the
// port taken is in the "listening on" line. --days shifts the server's clock by whole days.

#include <cstdio>
#include <string>

#include "common/CommandLine.h"
#include "common/ShiftedClock.h"
#include "common/TlsServing.h"
#include "content/ContentServer.h"

namespace {

const char* const PROGRAM = "sprigloam-content";
const char* const USAGE =
    "usage: sprigloam-content --port N [--root DIR] [--days D] [--cert FILE --key FILE]\n";

}  // namespace

int main(int argc, char** argv) {
    servers::CommandLine commandLine;
    std::string error;
    if (!commandLine.parse(argc, argv,
                           {servers::PORT_OPTION, "root", servers::ShiftedClock::OPTION,
                            servers::CERT_OPTION, servers::KEY_OPTION},
                           {}, &error)) {
        return servers::usageError(PROGRAM, USAGE, error);
    }
    int port = 0;
    long days = 0;
    servers::TlsFiles tls;
    if (!servers::portFrom(commandLine, &port, &error) ||
        !servers::ShiftedClock::dayShiftFrom(commandLine, &days, &error) ||
        !servers::tlsFilesFrom(commandLine, &tls, &error)) {
        return servers::usageError(PROGRAM, USAGE, error);
    }

    servers::ContentServer content(commandLine.value("root", SPRIG_CONTENT_ROOT), days);
    if (!content.load(&error)) {
        std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
        return 1;
    }
    return servers::serveWithTls(PROGRAM, tls, port,
                                 [&content](httplib::Server& server) { content.install(server); });
}
