/*
 * Builds ZIP archives in memory, launches the service process, and turns every HTTP outcome into a
 * Reply that tests can compare. A typical test calls start(), uploads bytes to receive an id and
 * key, trades those for a path through getBackup(), and fetches the archive by that path. Each
 * request helper opens its own TLS client, so no connection or header carries over between calls.
 * Servers started by one test share its records when they use the same folder, or on PostgreSQL
 * its one database; query() and the counts read those records directly, without asking the
 * service.
 */
#pragma once

// The data-transfer service as its own process (or several) on loopback, spoken to over TLS
// with cpp-httplib's client for exact control of every header. Every suite runs against both
// storages: the embedded one (an SQLite file and a folder under --data) and PostgreSQL (a
// fresh database of the binary's throwaway cluster for each test).

#include <picojson.h>
#include <sqlite3.h>
#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include "EngineTestFixture.h"
#include "PostgresCluster.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "kz/GameData.h"

namespace sprigtest {

// The trailing semicolon belongs to the value: the client tests expect exactly this text from the
// game.
inline constexpr const char* JSON_TYPE = "application/json; charset=utf-8;";
// Both prefixes end in a slash because ids and paths are appended to them directly.
inline constexpr const char* BACKUPS = "/app-dm/backups/";
inline constexpr const char* UPLOADS = "/app-dm/uploads/";

// A file that cannot be opened gives an empty string, not an error.
inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A ZIP archive as the export writes one: flat entries, deflated at `level` (9 as the game
// does; 0 stores, for bulk).
inline std::string makeArchive(const std::vector<std::pair<std::string, std::string>>& entries,
                               int level = 9) {
    TempFolder folder;
    std::string path = folder / "backup.zip";
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // Method 0 stores the bytes unchanged, while Z_DEFLATED compresses them at the given
        // level. The last argument adds the zip64 size fields to the entry's header.
        EXPECT_EQ(zipOpenNewFileInZip64(archive, name.c_str(), nullptr, nullptr, 0, nullptr, 0,
                                        nullptr, level == 0 ? 0 : Z_DEFLATED, level, 1),
                  ZIP_OK);
        // minizip takes the length as an unsigned int, so one entry has to stay below 4 GiB.
        EXPECT_EQ(zipWriteInFileInZip(archive, bytes.data(), unsigned(bytes.size())), ZIP_OK);
        EXPECT_EQ(zipCloseFileInZip(archive), ZIP_OK);
    }
    // Closing writes the central directory, without which the file is no readable archive, so it
    // has to come before readFile().
    EXPECT_EQ(zipClose(archive, nullptr), ZIP_OK);
    return readFile(path);
}

// One entry of an archive, or "(none)" when the bytes are no archive or lack it.
inline std::string entryOf(const std::string& archiveBytes, const std::string& name) {
    TempFolder folder;
    std::string path = folder / "restore.zip";
    // The temporary stream is destroyed at the end of this statement, which flushes the file
    // before unzOpen() reads it.
    std::ofstream(path, std::ios::binary) << archiveBytes;
    unzFile archive = unzOpen(path.c_str());
    if (archive == nullptr)
        return "(none)";
    std::string bytes = "(none)";
    // The 1 asks for a case-sensitive match of the entry's name.
    if (unzLocateFile(archive, name.c_str(), 1) == UNZ_OK &&
        unzOpenCurrentFile(archive) == UNZ_OK) {
        // Cleared only once the entry is open, so an empty entry gives "" and stays distinct from
        // a missing one.
        bytes.clear();
        char buffer[4096];
        int n = 0;
        while ((n = unzReadCurrentFile(archive, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, std::size_t(n));
        unzCloseCurrentFile(archive);
    }
    unzClose(archive);
    return bytes;
}

// The photo repeats every 256 bytes and holds every byte value, zero included, since 7 is odd:
// byte 37 is 259 % 256 = 3. Text handling anywhere on the way would damage it. The note tells
// archives apart; it goes into the JSON unescaped, so it must hold no quotes or backslashes.
inline std::string sampleArchive(const std::string& note) {
    std::string photo;
    for (int i = 0; i < 3000; ++i)
        photo += char(i * 7 % 256);
    return makeArchive({{"data.json", "{\"Silver\":\"120\",\"note\":\"" + note + "\"}"},
                        {"photo_3_1.png", photo}});
}

// Files under a folder, recursively.
inline int filesUnder(const std::string& folder) {
    int count = 0;
    std::error_code ignored;
    // With the error code, a folder that does not exist gives the end iterator at once and the
    // count is 0, where the plain constructor would throw.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        count += it->is_regular_file() ? 1 : 0;
    }
    return count;
}

// What a test sees of one answer. The code stays -1000 unless the body is a JSON object with a
// numeric error_code, so it cannot be mistaken for the 0 of success.
struct Reply {
    int status = -1;  // -1: no answer at all
    int code = -1000;
    picojson::object body;

    std::string text(const std::string& name) const {
        auto found = body.find(name);
        return found != body.end() && found->second.is<std::string>()
                   ? found->second.get<std::string>()
                   : "";
    }
};

// A body that is no JSON object still keeps its HTTP status, with an empty body and code -1000. An
// error_code sent as the string "0" also leaves -1000.
inline Reply replyOf(int status, const std::string& body) {
    Reply reply;
    reply.status = status;
    picojson::value value;
    std::string error = picojson::parse(value, body);
    if (error.empty() && value.is<picojson::object>()) {
        reply.body = value.get<picojson::object>();
        auto code = reply.body.find("error_code");
        if (code != reply.body.end() && code->second.is<double>())
            reply.code = int(code->second.get<double>());
    }
    return reply;
}

// An empty result means the exchange itself failed, for example on a refused connection or
// certificate; the default Reply then reports status -1.
inline Reply replyOf(const httplib::Result& result) {
    return result ? replyOf(result->status, result->body) : Reply{};
}

// The pair an upload answers with; the key later travels as the Auth-Code header.
struct Backup {
    std::string id;
    std::string key;
};

enum class Storage { Embedded, Postgres };

// GoogleTest accepts only letters, digits and underscores in parameter names, which both of these
// satisfy.
inline std::string storageName(const ::testing::TestParamInfo<Storage>& info) {
    return info.param == Storage::Embedded ? "Embedded" : "Postgres";
}

class TransferServiceFixture : public EngineTestFixture,
                               public ::testing::WithParamInterface<Storage> {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // A refused upload may close the connection while the client still writes.
        std::signal(SIGPIPE, SIG_IGN);
        // The client checks the service's certificate against this bundle, so a certificate that
        // does not chain to it makes requests end with status -1.
        _bundle = std::string(SPRIG_RESOURCES_DIR) + "/res/cacert.pem";
        if (GetParam() == Storage::Postgres) {
            PostgresCluster* cluster = PostgresCluster::shared();
            // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs
            // without its database.
            ASSERT_NE(cluster, nullptr) << PostgresCluster::startError();
            _database = cluster->newDatabase();
            ASSERT_FALSE(_database.empty());
        }
    }

    bool onPostgres() const { return GetParam() == Storage::Postgres; }

    // Starts the service on a free port with its data in `data` (this test's own folder when
    // empty) and, on PostgreSQL, this test's database.
    void start(ServerProcess& server, const std::vector<std::string>& extra = {},
               const std::string& data = "") {
        // Port 0 lets the system choose, so several services can run side by side; server.port()
        // tells the clients which one it became.
        std::vector<std::string> args{"--port", "0", "--data", data.empty() ? dataFolder() : data};
        if (onPostgres()) {
            args.push_back("--database");
            args.push_back(_database);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(server.start(SPRIG_TRANSFER_SERVER, args)) << server.errors();
    }

    // Instance 0 is "service" and instance 2 is "service2". query() and archiveCount() look only
    // into instance 0 when the storage is embedded.
    std::string dataFolder(int instance = 0) const {
        return _data / ("service" + (instance == 0 ? "" : std::to_string(instance)));
    }

    std::unique_ptr<httplib::SSLClient> client(const ServerProcess& server) const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server.port());
        client->set_ca_cert_path(_bundle.c_str());
        client->enable_server_certificate_verification(true);
        client->set_read_timeout(60, 0);
        client->set_write_timeout(60, 0);
        return client;
    }

    // The game's own token for each request; "" sends none.
    static httplib::Headers headers(const std::string& token, const std::string& authCode = "") {
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("Token", token);
        if (!authCode.empty())
            headers.emplace("Auth-Code", authCode);
        return headers;
    }
    static std::string token() { return kz::GameData::getAppToken(); }

    // The default argument is evaluated at each call, so a fresh token is requested every time;
    // passing "" leaves the header out.
    Reply upload(const ServerProcess& server, const std::string& bytes,
                 const std::string& withToken = token()) {
        return replyOf(client(server)->Post(BACKUPS, headers(withToken), bytes, JSON_TYPE));
    }
    // The checks are not fatal: after a refused upload the test goes on with an empty id and key.
    Backup uploaded(const ServerProcess& server, const std::string& bytes) {
        Reply reply = upload(server, bytes);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.code, 0);
        return {reply.text("id"), reply.text("key")};
    }
    Reply getBackup(const ServerProcess& server, const std::string& id, const std::string& key,
                    const std::string& withToken = token()) {
        return replyOf(client(server)->Get((BACKUPS + id).c_str(), headers(withToken, key)));
    }
    Reply deleteBackup(const ServerProcess& server, const std::string& id, const std::string& key,
                       const std::string& withToken = token()) {
        return replyOf(
            client(server)->Delete((BACKUPS + id).c_str(), headers(withToken, key), "", JSON_TYPE));
    }
    // The archive's path, as the new device gets it.
    std::string pathOf(const ServerProcess& server, const Backup& backup) {
        Reply reply = getBackup(server, backup.id, backup.key);
        EXPECT_EQ(reply.code, 0);
        return reply.text("path");
    }
    // The downloader sends no headers of the game's.
    std::pair<int, std::string> download(const ServerProcess& server, const std::string& path) {
        // The service's path comes without the extension: "ab/cd" is fetched as
        // /app-dm/uploads/ab/cd.zip.
        httplib::Result result = client(server)->Get((UPLOADS + path + ".zip").c_str());
        return result ? std::make_pair(result->status, result->body) : std::make_pair(-1, "");
    }
    // Needs a service started with --dev-admin.
    void shiftDays(const ServerProcess& server, long days) {
        httplib::Result result =
            client(server)->Post(("/admin/days?d=" + std::to_string(days)).c_str());
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }

    // Rows of a query on the service's records (the records file, read while no service
    // writes it, or the database), every value as text.
    std::vector<std::vector<std::string>> query(const std::string& sql) const {
        std::vector<std::vector<std::string>> rows;
        if (onPostgres()) {
            PGconn* db = PQconnectdb(_database.c_str());
            PGresult* result = PQexec(db, sql.c_str());
            EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQerrorMessage(db);
            // A failed query has no tuples, so the caller gets an empty list besides the failed
            // expectation.
            for (int row = 0; row < PQntuples(result); ++row) {
                rows.emplace_back();
                for (int column = 0; column < PQnfields(result); ++column)
                    rows.back().push_back(PQgetvalue(result, row, column));
            }
            PQclear(result);
            PQfinish(db);
            return rows;
        }
        sqlite3* db = nullptr;
        // Without SQLITE_OPEN_CREATE a missing records file fails here instead of becoming a new,
        // empty database.
        EXPECT_EQ(sqlite3_open_v2((dataFolder() + "/backups.sqlite").c_str(), &db,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        while (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
            rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(select); ++column) {
                const unsigned char* text = sqlite3_column_text(select, column);
                // A NULL column becomes "", matching what PQgetvalue() returns for it on
                // PostgreSQL.
                rows.back().push_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
            }
        }
        // The statement has to be finalized first, as sqlite3_close() refuses a connection that
        // still has one.
        sqlite3_finalize(select);
        sqlite3_close(db);
        return rows;
    }
    // Gives -1 when the query failed, which no real count can equal.
    int count(const std::string& table) const {
        auto rows = query("SELECT count(*) FROM " + table);
        return rows.size() == 1 ? std::stoi(rows[0][0]) : -1;
    }
    // Archives the service holds, in its folder or its database.
    int archiveCount() const {
        return onPostgres() ? count("archives") : filesUnder(dataFolder() + "/archives");
    }

    std::string _bundle;
    std::string _database;
    // GoogleTest creates a new fixture object for each test, so no test finds another's records
    // here.
    TempFolder _data;
};

}  // namespace sprigtest
