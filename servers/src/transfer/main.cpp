// sprigloam-transfer --port N [--data DIR] [--overloaded] [--days D] [--max-upload BYTES]
//                    [--database CONNINFO] [--dev-admin] [--cert FILE --key FILE]
//
// The data-transfer service on 127.0.0.1 with TLS. The records and archives live under --data
// (made when missing) and outlast restarts, or with --database in PostgreSQL, shared by any
// number of instances (--data then holds only the uploads being received). --overloaded
// answers every get with 9; --days shifts the service's clock by whole days, so that backups
// can be let expire; --dev-admin opens POST /admin/days for tests to move it while it runs.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Config/BuildSettings.h"
#include "common/CommandLine.h"
#include "common/GuardedServer.h"
#include "common/PeriodicTask.h"
#include "common/ShiftedClock.h"
#include "common/TlsServing.h"
#include "transfer/FolderArchiveStore.h"
#include "transfer/PostgresStorage.h"
#include "transfer/SqliteBackupRecords.h"
#include "transfer/TransferService.h"

namespace {

const char* const PROGRAM = "sprigloam-transfer";
const char* const USAGE =
    "usage: sprigloam-transfer --port N [--data DIR] [--overloaded] [--days D]\n"
    "                          [--max-upload BYTES] [--database CONNINFO] [--dev-admin]\n"
    "                          [--cert FILE --key FILE]\n";
constexpr long MAX_UPLOAD_CEILING = 1L << 30;

int fail(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, reason.c_str());
    return 1;
}

// The folder the uploads are written to as they arrive, emptied of a killed process's parts.
bool prepareSpool(const std::string& folder, std::string* error) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure || !std::filesystem::is_directory(folder)) {
        *error = "cannot make the spool folder " + folder;
        return false;
    }
    servers::removeUnfinishedFiles(folder);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    servers::CommandLine commandLine;
    std::string error;
    if (!commandLine.parse(argc, argv,
                           {servers::PORT_OPTION, "data", servers::ShiftedClock::OPTION,
                            "max-upload", "database", servers::CERT_OPTION, servers::KEY_OPTION},
                           {"overloaded", "dev-admin"}, &error)) {
        return servers::usageError(PROGRAM, USAGE, error);
    }
    servers::TransferSettings settings;
    settings.appSecret = SPRIG_APP_SECRET;
    settings.overloaded = commandLine.has("overloaded");
    settings.devAdmin = commandLine.has("dev-admin");
    int port = 0;
    long days = 0;
    long maxUpload = 0;
    servers::TlsFiles tls;
    if (!servers::portFrom(commandLine, &port, &error) ||
        !servers::ShiftedClock::dayShiftFrom(commandLine, &days, &error) ||
        !commandLine.integer("max-upload", 1, MAX_UPLOAD_CEILING, long(settings.maxUploadBytes),
                             &maxUpload, &error) ||
        !servers::tlsFilesFrom(commandLine, &tls, &error)) {
        return servers::usageError(PROGRAM, USAGE, error);
    }
    if (commandLine.has("database") && commandLine.value("database").empty())
        return servers::usageError(PROGRAM, USAGE, "--database needs a connection string");
    settings.maxUploadBytes = std::size_t(maxUpload);

    const std::string data = commandLine.value("data", SPRIG_TRANSFER_DATA);
    settings.spoolFolder = data + "/spool";
    if (!prepareSpool(settings.spoolFolder, &error))
        return fail(error);

    std::unique_ptr<servers::FolderArchiveStore> folder;
    std::unique_ptr<servers::SqliteBackupRecords> file;
    std::unique_ptr<servers::PostgresStorage> database;
    servers::BackupRecords* records = nullptr;
    servers::ArchiveStore* archives = nullptr;
    if (commandLine.has("database")) {
        // The connection string may hold a password: it is never printed.
        database = servers::PostgresStorage::connect(commandLine.value("database"), &error);
        if (!database)
            return fail(error);
        records = database.get();
        archives = database.get();
    } else {
        folder = std::make_unique<servers::FolderArchiveStore>(data + "/archives");
        if (!folder->prepare(&error))
            return fail(error);
        file = servers::SqliteBackupRecords::open(data + "/backups.sqlite", &error);
        if (!file)
            return fail(error);
        records = file.get();
        archives = folder.get();
    }

    servers::GuardedServer server(tls, &error);
    if (!server.valid())
        return fail(error);
    servers::ShiftedClock clock(days);
    servers::TransferService service(*records, *archives, clock, settings);
    service.sweep();
    servers::PeriodicTask sweeping(servers::TransferService::SWEEP_SECONDS,
                                   [&service] { service.sweep(); });
    service.install(server);
    return servers::serveUntilStopped(server, port, [&server] { server.widenBacklog(); });
}
