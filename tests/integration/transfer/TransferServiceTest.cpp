// The data-transfer service as its own process on loopback, spoken to over TLS: with
// cpp-httplib's client for exact control of every header, and once with the engine's HTTP
// client and downloader, as the game speaks to it.

#include <picojson.h>
#include <sqlite3.h>
#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"

#include "EngineTestFixture.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "kz/GameData.h"

namespace sprigtest {
namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8;";
constexpr const char* kBackups = "/app-dm/backups/";
constexpr const char* kUploads = "/app-dm/uploads/";
const std::regex kTransferCode("[2-9A-HJ-NP-Z]{10}");
const std::regex kAuthCode("[2-9A-HJ-NP-Z]{8}");
const std::regex kArchivePath("[0-9a-f]{2}/[0-9a-f]{32}");

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A ZIP archive as the export writes one: flat entries, deflated at level 9.
std::string makeArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    TempFolder folder;
    std::string path = folder / "backup.zip";
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        EXPECT_EQ(zipOpenNewFileInZip(archive, name.c_str(), nullptr, nullptr, 0, nullptr, 0,
                                      nullptr, Z_DEFLATED, 9),
                  ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(archive, bytes.data(), unsigned(bytes.size())), ZIP_OK);
        EXPECT_EQ(zipCloseFileInZip(archive), ZIP_OK);
    }
    EXPECT_EQ(zipClose(archive, nullptr), ZIP_OK);
    return readFile(path);
}

// One entry of an archive, or "(none)" when the bytes are no archive or lack it.
std::string entryOf(const std::string& archiveBytes, const std::string& name) {
    TempFolder folder;
    std::string path = folder / "restore.zip";
    std::ofstream(path, std::ios::binary) << archiveBytes;
    unzFile archive = unzOpen(path.c_str());
    if (archive == nullptr)
        return "(none)";
    std::string bytes = "(none)";
    if (unzLocateFile(archive, name.c_str(), 1) == UNZ_OK &&
        unzOpenCurrentFile(archive) == UNZ_OK) {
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

std::string sampleArchive(const std::string& note) {
    std::string photo;
    for (int i = 0; i < 3000; ++i)
        photo += char(i * 7 % 256);
    return makeArchive({{"data.json", "{\"Silver\":\"120\",\"note\":\"" + note + "\"}"},
                        {"photo_3_1.png", photo}});
}

// Files under a folder, recursively.
int filesUnder(const std::string& folder) {
    int count = 0;
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        count += it->is_regular_file() ? 1 : 0;
    }
    return count;
}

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

Reply replyOf(int status, const std::string& body) {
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

Reply replyOf(const httplib::Result& result) {
    return result ? replyOf(result->status, result->body) : Reply{};
}

struct Backup {
    std::string id;
    std::string key;
};

class TransferServiceTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // A refused upload may close the connection while the client still writes.
        std::signal(SIGPIPE, SIG_IGN);
        _bundle = std::string(SPRIG_RESOURCES_DIR) + "/res/cacert.pem";
    }

    // Starts the service on a free port with its data in `data` (this test's own folder when
    // empty).
    void start(ServerProcess& server, const std::vector<std::string>& extra = {},
               const std::string& data = "") {
        std::vector<std::string> args{"--port", "0", "--data", data.empty() ? dataFolder() : data};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(server.start(SPRIG_TRANSFER_SERVER, args)) << server.errors();
    }

    std::string dataFolder() const { return _data / "service"; }

    std::unique_ptr<httplib::SSLClient> client(const ServerProcess& server) const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server.port());
        client->set_ca_cert_path(_bundle.c_str());
        client->enable_server_certificate_verification(true);
        client->set_read_timeout(20, 0);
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

    Reply upload(const ServerProcess& server, const std::string& bytes,
                 const std::string& withToken = token()) {
        return replyOf(client(server)->Post(kBackups, headers(withToken), bytes, kJsonType));
    }
    Backup uploaded(const ServerProcess& server, const std::string& bytes) {
        Reply reply = upload(server, bytes);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.code, 0);
        return {reply.text("id"), reply.text("key")};
    }
    Reply getBackup(const ServerProcess& server, const std::string& id, const std::string& key,
                    const std::string& withToken = token()) {
        return replyOf(client(server)->Get((kBackups + id).c_str(), headers(withToken, key)));
    }
    Reply deleteBackup(const ServerProcess& server, const std::string& id, const std::string& key,
                       const std::string& withToken = token()) {
        return replyOf(client(server)->Delete((kBackups + id).c_str(), headers(withToken, key), "",
                                              kJsonType));
    }
    // The archive's path, as the new device gets it.
    std::string pathOf(const ServerProcess& server, const Backup& backup) {
        Reply reply = getBackup(server, backup.id, backup.key);
        EXPECT_EQ(reply.code, 0);
        return reply.text("path");
    }
    // The downloader sends no headers of the game's.
    std::pair<int, std::string> download(const ServerProcess& server, const std::string& path) {
        httplib::Result result = client(server)->Get((kUploads + path + ".zip").c_str());
        return result ? std::make_pair(result->status, result->body) : std::make_pair(-1, "");
    }
    void shiftDays(const ServerProcess& server, long days) {
        httplib::Result result =
            client(server)->Post(("/admin/days?d=" + std::to_string(days)).c_str());
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }

    std::string _bundle;
    TempFolder _data;
};

TEST_F(TransferServiceTest, UploadIsServedBackOnlyWithTheRightTokenAndCodes) {
    ServerProcess server;
    start(server);
    const std::string archive = sampleArchive("old device");
    Backup backup = uploaded(server, archive);
    Backup other = uploaded(server, sampleArchive("another player"));
    EXPECT_TRUE(std::regex_match(backup.id, kTransferCode)) << backup.id;
    EXPECT_TRUE(std::regex_match(backup.key, kAuthCode)) << backup.key;
    EXPECT_NE(backup.id, other.id);
    EXPECT_NE(backup.key, other.key);

    std::string forged = token();
    forged[0] = forged[0] == 'a' ? 'b' : 'a';
    struct Refusal {
        const char* what;
        std::string id, key, token;
        int status, code;
    };
    const std::vector<Refusal> refusals = {
        {"no token", backup.id, backup.key, "", 401, 1},
        {"forged token", backup.id, backup.key, forged, 401, 1},
        {"no auth code", backup.id, "", token(), 200, 3},
        {"wrong auth code", backup.id, other.key, token(), 200, 3},
        {"unknown transfer code", "ZZZZZZZZZZ", backup.key, token(), 200, 3},
        {"the codes of two backups crossed", other.id, backup.key, token(), 200, 3},
    };
    for (const Refusal& refusal : refusals) {
        Reply reply = getBackup(server, refusal.id, refusal.key, refusal.token);
        EXPECT_EQ(reply.status, refusal.status) << refusal.what;
        EXPECT_EQ(reply.code, refusal.code) << refusal.what;
        EXPECT_EQ(reply.text("path"), "") << refusal.what;
    }

    // Typed in lower case, as a phone keyboard may.
    Reply got = getBackup(server, lowerCase(backup.id), lowerCase(backup.key));
    ASSERT_EQ(got.code, 0);
    std::string path = got.text("path");
    EXPECT_TRUE(std::regex_match(path, kArchivePath)) << path;
    EXPECT_EQ(pathOf(server, backup), path) << "a new device may ask again";

    auto [status, bytes] = download(server, path);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(bytes, archive);
    EXPECT_EQ(entryOf(bytes, "data.json"), "{\"Silver\":\"120\",\"note\":\"old device\"}");

    // Only the service's own names of handed-out archives are there to download.
    const std::vector<std::string> madeUp = {
        "00/00000000000000000000000000000000", path.substr(0, 3) + std::string(32, '0'),
        path + "/../" + path, "../service/backups.sqlite", backup.id};
    for (const std::string& made : madeUp) {
        EXPECT_EQ(download(server, made).first, 404) << made;
    }
}

TEST_F(TransferServiceTest, CodesAreKeptOnlyAsSaltedHashesAndStayOutOfTheLog) {
    ServerProcess server;
    start(server);
    std::vector<Backup> backups = {uploaded(server, sampleArchive("a")),
                                   uploaded(server, sampleArchive("b"))};
    EXPECT_EQ(pathOf(server, backups[0]).size(), 35u);
    ASSERT_EQ(server.terminate(), 0) << server.errors();

    std::string stored;
    for (const char* file : {"backups.sqlite", "backups.sqlite-wal"})
        stored += readFile(dataFolder() + "/" + file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dataFolder() + "/backups.sqlite").c_str(), &db, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT id, auth_hash FROM backups ORDER BY created_at", -1,
                                 &select, nullptr),
              SQLITE_OK);
    std::vector<std::string> hashes;
    while (sqlite3_step(select) == SQLITE_ROW) {
        hashes.push_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
        EXPECT_TRUE(std::regex_match(
            hashes.back(), std::regex("pbkdf2-sha256\\$[0-9]+\\$[0-9a-f]{32}\\$[0-9a-f]{64}")))
            << hashes.back();
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_NE(hashes[0].substr(0, 50), hashes[1].substr(0, 50)) << "each has its own salt";

    const std::string log = server.output() + server.errors();
    for (const Backup& backup : backups) {
        EXPECT_EQ(stored.find(backup.key), std::string::npos) << "auth code stored in the clear";
        EXPECT_EQ(log.find(backup.key), std::string::npos) << log;
        EXPECT_EQ(log.find(backup.id), std::string::npos) << log;
    }
}

// A DELETE after the archive was handed out is the new device finishing; the old device's
// cancel then learns that the data has moved.
TEST_F(TransferServiceTest, FinishedTransferAnswersTheOldDevicesCancelWith8) {
    ServerProcess server;
    start(server);
    Backup backup = uploaded(server, sampleArchive("moving"));
    std::string path = pathOf(server, backup);
    ASSERT_EQ(download(server, path).first, 200);

    EXPECT_EQ(deleteBackup(server, backup.id, "ZZZZZZZZ").code, 3);
    Reply finished = deleteBackup(server, backup.id, backup.key);
    EXPECT_EQ(finished.status, 200);
    EXPECT_EQ(finished.code, 0);
    EXPECT_EQ(download(server, path).first, 404) << "the data lives on the new device now";

    Reply cancel = deleteBackup(server, backup.id, backup.key);
    EXPECT_EQ(cancel.status, 200);
    EXPECT_EQ(cancel.code, 8);
    EXPECT_EQ(deleteBackup(server, backup.id, backup.key).code, 8) << "for good";
    Reply again = getBackup(server, backup.id, backup.key);
    EXPECT_NE(again.code, 0);
    EXPECT_EQ(again.text("path"), "");
    // Without its auth code nothing is told about it.
    EXPECT_EQ(deleteBackup(server, backup.id, "ZZZZZZZZ").code, 3);
}

TEST_F(TransferServiceTest, CancelBeforeAnyDeviceFetchedRemovesTheBackup) {
    ServerProcess server;
    start(server);
    Backup backup = uploaded(server, sampleArchive("staying"));
    const std::string archives = dataFolder() + "/archives";
    EXPECT_EQ(filesUnder(archives), 1);

    EXPECT_EQ(deleteBackup(server, backup.id, "ZZZZZZZZ").code, 3);
    EXPECT_EQ(deleteBackup(server, backup.id, backup.key, "").status, 401);
    EXPECT_EQ(filesUnder(archives), 1) << "refused cancels leave it";

    Reply cancelled = deleteBackup(server, backup.id, backup.key);
    EXPECT_EQ(cancelled.status, 200);
    EXPECT_EQ(cancelled.code, 0);
    EXPECT_EQ(filesUnder(archives), 0);
    EXPECT_EQ(getBackup(server, backup.id, backup.key).code, 3);
    EXPECT_EQ(deleteBackup(server, backup.id, backup.key).code, 3);
}

TEST_F(TransferServiceTest, OverloadedServiceAnswersEveryGetWith9) {
    ServerProcess server;
    start(server, {"--overloaded"});
    Backup backup = uploaded(server, sampleArchive("busy"));
    EXPECT_EQ(getBackup(server, backup.id, backup.key).code, 9);
    EXPECT_EQ(getBackup(server, "ZZZZZZZZZZ", "ZZZZZZZZ").code, 9);
    EXPECT_EQ(getBackup(server, backup.id, backup.key, "").status, 401);
    // The old device can still cancel.
    EXPECT_EQ(deleteBackup(server, backup.id, backup.key).code, 0);
}

TEST_F(TransferServiceTest, BackupsExpireAfterThirtyDaysOnTheServicesClock) {
    ServerProcess server;
    start(server);
    const std::string archive = sampleArchive("old");
    Backup fetched = uploaded(server, archive);
    Backup waiting = uploaded(server, sampleArchive("waiting"));

    shiftDays(server, 29);
    std::string path = pathOf(server, fetched);
    EXPECT_EQ(download(server, path).second, archive);

    shiftDays(server, 31);
    for (const Backup& backup : {fetched, waiting}) {
        Reply reply = getBackup(server, backup.id, backup.key);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.code, 10);
        EXPECT_EQ(reply.text("path"), "");
        EXPECT_EQ(getBackup(server, backup.id, "ZZZZZZZZ").code, 3) << "told only with the codes";
    }
    EXPECT_EQ(download(server, path).first, 404);
    EXPECT_EQ(filesUnder(dataFolder() + "/archives"), 0) << "expired archives are let go";
    // Moving the clock back brings nothing back, and the old device can still unlock.
    shiftDays(server, 0);
    EXPECT_EQ(getBackup(server, waiting.id, waiting.key).code, 10);
    EXPECT_EQ(deleteBackup(server, waiting.id, waiting.key).code, 0);
}

TEST_F(TransferServiceTest, BackupsAreKeptAcrossARestart) {
    const std::string archive = sampleArchive("kept");
    Backup waiting;
    Backup fetched;
    Backup later;
    {
        ServerProcess first;
        start(first);
        waiting = uploaded(first, archive);
        fetched = uploaded(first, sampleArchive("fetched"));
        later = uploaded(first, sampleArchive("later"));
        pathOf(first, fetched);
        ASSERT_EQ(first.terminate(), 0) << first.errors();
    }
    {
        ServerProcess second;
        start(second);
        std::string path = pathOf(second, waiting);
        auto [status, bytes] = download(second, path);
        EXPECT_EQ(status, 200);
        EXPECT_EQ(bytes, archive);
        // Fetched before the restart: this DELETE finishes, the next is a late cancel.
        EXPECT_EQ(deleteBackup(second, fetched.id, fetched.key).code, 0);
        EXPECT_EQ(deleteBackup(second, fetched.id, fetched.key).code, 8);
        ASSERT_EQ(second.terminate(), 0) << second.errors();
    }
    // Started a month on, the backups it still holds have expired.
    ServerProcess third;
    start(third, {"--days", "31"});
    EXPECT_EQ(getBackup(third, later.id, later.key).code, 10);
    EXPECT_EQ(deleteBackup(third, fetched.id, fetched.key).code, 8);
}

// Finish and cancel race on one backup: the state moves once, whoever is first.
TEST_F(TransferServiceTest, SimultaneousDeletesMoveTheBackupOnce) {
    ServerProcess server;
    start(server);
    Backup pending = uploaded(server, sampleArchive("pending"));
    Backup fetched = uploaded(server, sampleArchive("fetched"));
    pathOf(server, fetched);
    struct Race {
        Backup backup;
        int losersCode;
    };
    for (const Race& race : {Race{pending, 3}, Race{fetched, 8}}) {
        std::vector<int> codes(6, -1);
        std::vector<std::thread> devices;
        for (int& code : codes) {
            // Tokens come from the game's random source, which is the main thread's.
            devices.emplace_back([&, this, withToken = token()] {
                code = deleteBackup(server, race.backup.id, race.backup.key, withToken).code;
            });
        }
        for (std::thread& device : devices)
            device.join();
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (std::vector<int>{0, race.losersCode, race.losersCode, race.losersCode,
                                           race.losersCode, race.losersCode}));
    }
}

TEST_F(TransferServiceTest, WrongAuthCodesLockTheTransferCodeForAWhile) {
    ServerProcess server;
    start(server);
    Backup tried = uploaded(server, sampleArchive("tried"));
    Backup untouched = uploaded(server, sampleArchive("untouched"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(getBackup(server, tried.id, "ZZZZZZZ" + std::to_string(i + 2)).code, 3) << i;
    // Locked: the right code is refused too, answered as a wrong one, for every request.
    EXPECT_EQ(getBackup(server, tried.id, tried.key).code, 3);
    EXPECT_EQ(deleteBackup(server, tried.id, tried.key).code, 3);
    EXPECT_EQ(getBackup(server, untouched.id, untouched.key).code, 0) << "other codes are open";

    shiftDays(server, 1);
    EXPECT_EQ(getBackup(server, tried.id, tried.key).code, 0);

    // A right code starts the count again: wrong tries spread over time never lock.
    Backup careless = uploaded(server, sampleArchive("careless"));
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(getBackup(server, careless.id, "ZZZZZZZZ").code, 3);
        EXPECT_EQ(getBackup(server, careless.id, careless.key).code, 0) << round;
    }
}

TEST_F(TransferServiceTest, UploadsOverTheLimitAreRefused) {
    ServerProcess server;
    start(server, {"--max-upload", "1000"});
    struct Case {
        const char* what;
        std::string body;
        int status, code;
    };
    const std::vector<Case> cases = {
        {"at the limit", std::string(1000, 'z'), 200, 0},
        {"one byte over", std::string(1001, 'z'), 413, 4},
        {"far over", std::string(200000, 'z'), 413, 4},
        {"empty", "", 400, 2},
    };
    for (const Case& c : cases) {
        Reply reply = upload(server, c.body);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.code, c.code) << c.what;
        EXPECT_EQ(reply.text("id").empty(), c.code != 0) << c.what;
    }
    // Sent in chunks, without a length: counted as it comes. The service stops reading at the
    // limit, so the client may not even get to read the refusal.
    const std::string big(5000, 'z');
    Reply chunked = replyOf(client(server)->Post(
        kBackups, headers(token()),
        [&big](size_t offset, httplib::DataSink& sink) {
            if (offset < big.size())
                sink.write(big.data() + offset, std::min<size_t>(700, big.size() - offset));
            else
                sink.done();
            return true;
        },
        kJsonType));
    EXPECT_TRUE(chunked.status == -1 || (chunked.status == 413 && chunked.code == 4))
        << chunked.status << " " << chunked.code;
    EXPECT_EQ(filesUnder(dataFolder() + "/archives"), 1);
}

TEST_F(TransferServiceTest, WrongTokensAreRefusedForEveryRequest) {
    ServerProcess server;
    start(server);
    Backup backup = uploaded(server, sampleArchive("guarded"));
    std::string valid = token();
    std::vector<std::string> wrong = {"", valid.substr(0, 63), valid + "0", valid};
    wrong.back()[60] = valid[60] == '0' ? '1' : '0';  // another nonce, the same digest
    std::string upper = valid;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (upper != valid)
        wrong.push_back(upper);
    for (const std::string& bad : wrong) {
        SCOPED_TRACE("token \"" + bad + "\"");
        for (const Reply& reply : {upload(server, sampleArchive("x"), bad),
                                   getBackup(server, backup.id, backup.key, bad),
                                   deleteBackup(server, backup.id, backup.key, bad)}) {
            EXPECT_EQ(reply.status, 401);
            EXPECT_EQ(reply.code, 1);
        }
    }
    EXPECT_EQ(filesUnder(dataFolder() + "/archives"), 1) << "nothing was stored";
    EXPECT_EQ(getBackup(server, backup.id, backup.key).code, 0) << "nor removed";
}

// The requests as the game sends them, through the engine's HTTP client and downloader.
TEST_F(TransferServiceTest, TheGamesHttpClientAndDownloaderCarryATransferThrough) {
    ServerProcess server;
    start(server);
    engine::HttpClient::getInstance()->setSSLVerification(_bundle);
    auto send = [&](engine::HttpRequest::Type type, const std::string& path,
                    const std::string& authCode, const std::string& body) {
        std::vector<std::string> lines = {std::string("Content-Type: ") + kJsonType,
                                          "Token: " + kz::GameData::getAppToken()};
        if (!authCode.empty())
            lines.push_back("Auth-Code: " + authCode);
        Reply reply;
        bool done = false;
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(server.url(path));
        request->setHeaders(lines);
        request->setRequestData(body.data(), body.size());
        request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* response) {
            done = true;
            EXPECT_TRUE(response->isSucceed()) << response->getResponseCode();
            reply = replyOf(int(response->getResponseCode()), response->getResponseDataString());
        });
        engine::HttpClient::getInstance()->send(request);
        EXPECT_TRUE(pumpUntil([&] { return done; }));
        return reply;
    };
    using Type = engine::HttpRequest::Type;
    const std::string archive = sampleArchive("through the game");
    Reply uploadedReply = send(Type::HTTP_POST, kBackups, "", archive);
    ASSERT_EQ(uploadedReply.code, 0);
    Backup backup{uploadedReply.text("id"), uploadedReply.text("key")};

    Reply got = send(Type::HTTP_GET, kBackups + backup.id, backup.key, "");
    ASSERT_EQ(got.code, 0);
    std::string path = got.text("path");
    ASSERT_NE(path.find('/'), std::string::npos);

    TempFolder device;
    engine::Downloader downloader;
    downloader.setTimeoutForConnect(8);
    downloader.setSSLVerification(_bundle);
    bool finished = false;
    downloader.onFileTaskSuccess = [&](const engine::DownloadTask&) { finished = true; };
    downloader.onTaskError = [&](const engine::DownloadTask&, int, int, const std::string& text) {
        ADD_FAILURE() << text;
        finished = true;
    };
    downloader.createDownloadFileTask(server.url(kUploads + path + ".zip"), device / "restore.zip");
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_EQ(readFile(device / "restore.zip"), archive);

    EXPECT_EQ(send(Type::HTTP_DELETE, kBackups + backup.id, backup.key, "").code, 0);
    EXPECT_EQ(send(Type::HTTP_DELETE, kBackups + backup.id, backup.key, "").code, 8);
}

TEST_F(TransferServiceTest, BadCommandLinesAreRefusedWithAReason) {
    TempFolder scratch;
    std::ofstream(scratch / "plain-file") << "not a folder";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--port", "0", "--overloaded", "yes"}, 2},
        {{"--port", "0", "--max-upload", "0"}, 2},
        {{"--port", "0", "--max-upload", "lots"}, 2},
        {{"--port", "0", "--days", "1.5"}, 2},
        {{"--port", "0", "--key", "server.key"}, 2},
        {{"--port", "0", "--data", scratch / "plain-file"}, 1},
        {{"--port", "0", "--data", scratch.path(), "--cert", scratch / "none.pem", "--key",
          scratch / "none.key"},
         1},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        ServerProcess server;
        EXPECT_EQ(server.runToExit(SPRIG_TRANSFER_SERVER, c.args), c.exitCode) << line;
        EXPECT_FALSE(server.errors().empty()) << line;
        EXPECT_EQ(server.output().find("listening"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace sprigtest
