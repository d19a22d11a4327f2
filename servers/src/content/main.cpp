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

const char* const kProgram = "sprigloam-content";
const char* const kUsage =
    "usage: sprigloam-content --port N [--root DIR] [--days D] [--cert FILE --key FILE]\n";

}  // namespace

int main(int argc, char** argv) {
    servers::CommandLine commandLine;
    std::string error;
    if (!commandLine.parse(argc, argv,
                           {servers::kPortOption, "root", servers::ShiftedClock::kOption,
                            servers::kCertOption, servers::kKeyOption},
                           {}, &error)) {
        return servers::usageError(kProgram, kUsage, error);
    }
    int port = 0;
    long days = 0;
    servers::TlsFiles tls;
    if (!servers::portFrom(commandLine, &port, &error) ||
        !servers::ShiftedClock::dayShiftFrom(commandLine, &days, &error) ||
        !servers::tlsFilesFrom(commandLine, &tls, &error)) {
        return servers::usageError(kProgram, kUsage, error);
    }

    servers::ContentServer content(commandLine.value("root", SPRIG_CONTENT_ROOT), days);
    if (!content.load(&error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    return servers::serveWithTls(kProgram, tls, port,
                                 [&content](httplib::Server& server) { content.install(server); });
}
