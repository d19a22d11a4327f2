// sprigloam-transfer --port N [--data DIR] [--overloaded] [--days D] [--max-upload BYTES]
//                    [--cert FILE --key FILE]
//
// The development data-transfer service on 127.0.0.1 with TLS. The records and archives live
// under --data (made when missing) and outlast restarts. --overloaded answers every get with 9;
// --days shifts the service's clock by whole days, so that backups can be let expire.

#include <cstdio>
#include <string>

#include "Config/BuildSettings.h"
#include "common/CommandLine.h"
#include "common/ShiftedClock.h"
#include "common/TlsServing.h"
#include "transfer/FolderArchiveStore.h"
#include "transfer/SqliteBackupRecords.h"
#include "transfer/TransferService.h"

namespace {

const char* const kProgram = "sprigloam-transfer";
const char* const kUsage =
    "usage: sprigloam-transfer --port N [--data DIR] [--overloaded] [--days D]\n"
    "                          [--max-upload BYTES] [--cert FILE --key FILE]\n";
constexpr long kMaxUploadCeiling = 1L << 30;

}  // namespace

int main(int argc, char** argv) {
    servers::CommandLine commandLine;
    std::string error;
    if (!commandLine.parse(argc, argv,
                           {servers::kPortOption, "data", servers::ShiftedClock::kOption,
                            "max-upload", servers::kCertOption, servers::kKeyOption},
                           {"overloaded"}, &error)) {
        return servers::usageError(kProgram, kUsage, error);
    }
    servers::TransferSettings settings;
    settings.appSecret = SPRIG_APP_SECRET;
    settings.overloaded = commandLine.has("overloaded");
    int port = 0;
    long days = 0;
    long maxUpload = 0;
    servers::TlsFiles tls;
    if (!servers::portFrom(commandLine, &port, &error) ||
        !servers::ShiftedClock::dayShiftFrom(commandLine, &days, &error) ||
        !commandLine.integer("max-upload", 1, kMaxUploadCeiling, long(settings.maxUploadBytes),
                             &maxUpload, &error) ||
        !servers::tlsFilesFrom(commandLine, &tls, &error)) {
        return servers::usageError(kProgram, kUsage, error);
    }
    settings.maxUploadBytes = std::size_t(maxUpload);

    const std::string data = commandLine.value("data", SPRIG_TRANSFER_DATA);
    servers::FolderArchiveStore archives(data + "/archives");
    if (!archives.prepare(&error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    auto records = servers::SqliteBackupRecords::open(data + "/backups.sqlite", &error);
    if (!records) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    servers::ShiftedClock clock(days);
    servers::TransferService service(*records, archives, clock, settings);
    service.expireOldBackups();
    return servers::serveWithTls(kProgram, tls, port,
                                 [&service](httplib::Server& server) { service.install(server); });
}
