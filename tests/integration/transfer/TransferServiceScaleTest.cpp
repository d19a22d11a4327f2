// The data-transfer service past one process: the lock-out under tries at once, instances
// sharing one database, a kill in the middle of uploads, the sweep, the largest backup, and
// clients that frame requests ambiguously or trickle bytes.

#include <poll.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include "FileSizeLimit.h"
#include "TransferServiceFixture.h"

namespace sprigtest {
namespace {

// Wrong auth codes for a backup: never its own (codes are drawn from a 32-letter alphabet
// without "1").
std::string wrongCode(int i) {
    return "1111" + std::to_string(1000 + i);
}

// `count` requests at once, each from its own thread; their answers in the order given.
std::vector<Reply> atOnce(int count, const std::function<Reply(int)>& request) {
    std::vector<Reply> replies(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] { replies[std::size_t(i)] = request(i); });
    for (std::thread& thread : threads)
        thread.join();
    return replies;
}

// A TCP connection to the service from a loopback address of our choosing, speaking raw bytes
// (or TLS over them) so that a test can send what no HTTP client would.
class RawConnection {
public:
    RawConnection(int port, const std::string& from = "127.0.0.1") {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &source.sin_addr);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(std::uint16_t(port));
        ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
        _connected = ::bind(_fd, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                     ::connect(_fd, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
    }
    ~RawConnection() {
        if (_ssl != nullptr)
            SSL_free(_ssl);
        if (_context != nullptr)
            SSL_CTX_free(_context);
        ::close(_fd);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return _connected; }

    bool startTls() {
        _context = SSL_CTX_new(TLS_client_method());
        _ssl = SSL_new(_context);
        SSL_set_fd(_ssl, _fd);
        return SSL_connect(_ssl) == 1;
    }
    bool send(const std::string& bytes) {
        if (_ssl != nullptr)
            return SSL_write(_ssl, bytes.data(), int(bytes.size())) == int(bytes.size());
        return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Everything the service sends until it closes the connection; "(open)" at the end when
    // it is still open after `seconds`.
    std::string readUntilClosed(int seconds) {
        std::string bytes;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            if (_ssl == nullptr || SSL_pending(_ssl) == 0) {
                pollfd watched{_fd, POLLIN, 0};
                if (::poll(&watched, 1, 100) <= 0)
                    continue;
            }
            int n = _ssl != nullptr ? SSL_read(_ssl, buffer, sizeof buffer)
                                    : int(::recv(_fd, buffer, sizeof buffer, 0));
            if (n <= 0)
                return bytes;
            bytes.append(buffer, std::size_t(n));
        }
        return bytes + "(open)";
    }
    // Whether the service has closed the connection within `milliseconds`.
    bool closedWithin(int milliseconds) {
        for (pollfd watched{_fd, POLLIN, 0}; ::poll(&watched, 1, milliseconds) > 0;) {
            char buffer[512];
            if (::recv(_fd, buffer, sizeof buffer, 0) <= 0)  // an alert may come first
                return true;
        }
        return false;
    }

private:
    int _fd = -1;
    bool _connected = false;
    SSL_CTX* _context = nullptr;
    SSL* _ssl = nullptr;
};

int statusLines(const std::string& answer) {
    int count = 0;
    for (std::size_t at = answer.find("HTTP/1.1 "); at != std::string::npos;
         at = answer.find("HTTP/1.1 ", at + 1))
        ++count;
    return count;
}

class TransferLockOutTest : public TransferServiceFixture {};

// Fourteen wrong codes at once: the fifth locks the code and the rest are refused without a
// look, on one instance as across two (PostgreSQL). Nothing past the fifth is counted either,
// so once the lock has run out four more wrong codes still leave the right one open.
TEST_P(TransferLockOutTest, WrongCodesAtOnceLockAtExactlyFive) {
    std::vector<std::unique_ptr<ServerProcess>> instances;
    for (int i = 1; i <= (onPostgres() ? 2 : 1); ++i) {
        instances.push_back(std::make_unique<ServerProcess>());
        start(*instances.back(), {"--dev-admin"}, dataFolder(i));
    }
    auto instance = [&](int i) -> const ServerProcess& { return *instances[i % instances.size()]; };
    Backup backup = uploaded(instance(0), sampleArchive("guessed at"));
    const std::string token = TransferServiceFixture::token();
    auto wrongTries = [&](int count) {
        return atOnce(count, [&](int i) {
            return replyOf(client(instance(i))
                               ->Get((BACKUPS + backup.id).c_str(), headers(token, wrongCode(i))));
        });
    };

    for (const Reply& reply : wrongTries(4))
        EXPECT_EQ(reply.code, 3);
    EXPECT_EQ(getBackup(instance(1), backup.id, backup.key).code, 0) << "four do not lock";

    for (const Reply& reply : wrongTries(14))
        EXPECT_EQ(reply.code, 3);
    for (std::size_t i = 0; i < instances.size(); ++i)
        EXPECT_EQ(getBackup(instance(int(i)), backup.id, backup.key).code, 3) << "locked " << i;

    for (auto& server : instances)
        shiftDays(*server, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(getBackup(instance(i), backup.id, wrongCode(i)).code, 3);
    EXPECT_EQ(getBackup(instance(0), backup.id, backup.key).code, 0)
        << "the tries refused while locked were counted";
}

class TransferDurabilityTest : public TransferServiceFixture {};

// Uploads keep coming while the instance is killed; every upload it answered with codes is
// there afterwards: on the same data after a restart, or through another instance.
TEST_P(TransferDurabilityTest, AKilledInstanceLosesNoUploadItAcknowledged) {
    ServerProcess victim;
    start(victim, {}, dataFolder(1));
    std::mutex mutex;
    std::vector<std::pair<Backup, std::string>> acknowledged;
    std::atomic<bool> killed{false};
    std::vector<std::thread> devices;
    for (int d = 0; d < 6; ++d) {
        devices.emplace_back([&, d, withToken = token()] {
            for (int n = 0; !killed && n < 200; ++n) {
                std::string archive = sampleArchive(std::to_string(d) + "-" + std::to_string(n));
                Reply reply = upload(victim, archive, withToken);
                if (reply.code == 0) {
                    std::lock_guard<std::mutex> lock(mutex);
                    acknowledged.push_back({{reply.text("id"), reply.text("key")}, archive});
                }
            }
        });
    }
    for (int waited = 0; waited < 600; ++waited) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (acknowledged.size() >= 12)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    victim.kill();
    killed = true;
    for (std::thread& device : devices)
        device.join();
    ASSERT_GE(acknowledged.size(), 12u);

    ServerProcess survivor;
    start(survivor, {}, onPostgres() ? dataFolder(2) : dataFolder(1));
    for (const auto& [backup, archive] : acknowledged) {
        Reply got = getBackup(survivor, backup.id, backup.key);
        ASSERT_EQ(got.code, 0) << backup.id;
        EXPECT_EQ(download(survivor, got.text("path")).second, archive);
    }
    if (!onPostgres()) {
        EXPECT_EQ(filesUnder(dataFolder(1) + "/spool"), 0) << "cut uploads are cleared on start";
    }
}

// Every cat's album full: 46 cats × 30 photos of the camera's size (about 35 KB each as PNG),
// some 48 MB, under the default limit.
TEST_P(TransferDurabilityTest, TheLargestBackupTheGameMakesIsAccepted) {
    std::vector<std::pair<std::string, std::string>> entries = {
        {"data.json", "{\"Silver\":\"999999\"}"}};
    std::uint32_t noise = 12345;
    for (int cat = 1; cat <= 46; ++cat) {
        for (int photo = 0; photo < 30; ++photo) {
            std::string bytes(35 * 1024, '\0');
            for (char& byte : bytes) {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                byte = char(noise);
            }
            entries.push_back({std::to_string(1767225600 + cat * 100 + photo) + ".png", bytes});
        }
    }
    const std::string archive = makeArchive(entries, 0);
    ASSERT_GT(archive.size(), 48u * 1000 * 1000);
    ServerProcess server;
    start(server);
    Backup backup = uploaded(server, archive);
    auto [status, bytes] = download(server, pathOf(server, backup));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(bytes == archive) << "downloaded " << bytes.size() << " of " << archive.size();
}

// A disk that fills under an upload: refused as a server error with the reason in the log,
// nothing kept of it, and the next upload that fits is stored.
TEST_P(TransferDurabilityTest, AnUploadTheDiskCannotHoldIsRefusedWithItsReason) {
    ServerProcess server;
    {
        FileSizeLimit diskFull(1 << 20);  // for the service, which inherits it
        start(server);
    }
    std::string noise(2 << 20, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    Reply refused = upload(server, makeArchive({{"data.json", "{}"}, {"1.png", noise}}, 0));
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.code, 5);
    EXPECT_NE(server.errors().find("upload: 500 cannot write the upload"), std::string::npos)
        << server.errors();
    EXPECT_NE(server.errors().find("File too large"), std::string::npos) << server.errors();
    EXPECT_EQ(filesUnder(dataFolder() + "/spool"), 0);
    EXPECT_EQ(archiveCount(), 0);
    uploaded(server, sampleArchive("small enough"));
}

class TransferSweepTest : public TransferServiceFixture {};

// Started two months on, the service forgets the backups that ended (finished, expired, and
// past the time their answers 8 and 10 are still given), archives that a kill left without a
// record, and the parts of cut writes; what is current stays.
TEST_P(TransferSweepTest, TheSweepOnStartRemovesWhatHasEnded) {
    const std::string archiveName = "ab/" + std::string(30, '0') + "ab";
    {
        ServerProcess old;
        start(old, {"--days", "-61"});
        Backup finished = uploaded(old, sampleArchive("finished"));
        pathOf(old, finished);
        EXPECT_EQ(deleteBackup(old, finished.id, finished.key).code, 0);
        Backup fetched = uploaded(old, sampleArchive("fetched"));
        pathOf(old, fetched);
        uploaded(old, sampleArchive("never fetched"));
        Backup cancelled = uploaded(old, sampleArchive("cancelled"));
        EXPECT_EQ(deleteBackup(old, cancelled.id, cancelled.key).code, 0);
        ASSERT_EQ(old.terminate(), 0) << old.errors();
    }
    EXPECT_EQ(count("backups"), 3);
    EXPECT_EQ(archiveCount(), 2);
    // A stray archive two hours old, as a process killed between archive and record leaves.
    if (onPostgres()) {
        query("INSERT INTO archives (name, size, stored_at) VALUES ('" + archiveName +
              "', 1, now() - interval '2 hours') RETURNING name");
    } else {
        std::filesystem::create_directories(dataFolder() + "/archives/ab");
        const std::string stray = dataFolder() + "/archives/" + archiveName + ".zip";
        std::ofstream(stray) << "PK";
        utimbuf twoHoursAgo{std::time(nullptr) - 7200, std::time(nullptr) - 7200};
        ASSERT_EQ(::utime(stray.c_str(), &twoHoursAgo), 0);
        std::ofstream(dataFolder() + "/archives/ab/cut.zip.part-X1y2Z3") << "PK";
    }
    std::ofstream(dataFolder() + "/spool/upload.part-a1B2c3") << "PK";
    EXPECT_EQ(archiveCount(), onPostgres() ? 3 : 4);

    ServerProcess later;
    start(later);
    EXPECT_EQ(count("backups"), 0);
    EXPECT_EQ(archiveCount(), 0);
    EXPECT_EQ(filesUnder(dataFolder() + "/spool"), 0);

    Backup current = uploaded(later, sampleArchive("current"));
    EXPECT_EQ(count("backups"), 1);
    EXPECT_EQ(archiveCount(), 1);
    EXPECT_EQ(pathOf(later, current).size(), 35u);
    if (!onPostgres()) {
        struct stat records {};
        ASSERT_EQ(::stat((dataFolder() + "/backups.sqlite").c_str(), &records), 0);
        EXPECT_EQ(records.st_mode & 0777, 0600u) << "the records are the owner's only";
    }
}

class TransferInstancesTest : public TransferServiceFixture {
protected:
    // `count` instances on this test's database, each with its own empty data folder.
    void startInstances(int count) {
        for (int i = 1; i <= count; ++i) {
            _instances.push_back(std::make_unique<ServerProcess>());
            start(*_instances.back(), {}, dataFolder(i));
        }
    }
    const ServerProcess& instance(std::size_t i) const {
        return *_instances[i % _instances.size()];
    }

    std::vector<std::unique_ptr<ServerProcess>> _instances;
};

// Instances started at the same moment on an empty database take turns making the schema.
TEST_P(TransferInstancesTest, InstancesStartingTogetherAllComeUp) {
    std::vector<ServerProcess> instances(4);
    std::vector<char> started(instances.size(), 0);
    std::vector<std::thread> starting;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        starting.emplace_back([&, i] {
            started[i] = instances[i].start(
                SPRIG_TRANSFER_SERVER,
                {"--port", "0", "--data", dataFolder(int(i) + 1), "--database", _database});
        });
    }
    for (std::thread& thread : starting)
        thread.join();
    for (std::size_t i = 0; i < instances.size(); ++i)
        EXPECT_TRUE(started[i]) << instances[i].errors();
    Backup backup = uploaded(instances[0], sampleArchive("first"));
    EXPECT_EQ(getBackup(instances[3], backup.id, backup.key).code, 0);
    EXPECT_EQ(query("SELECT version FROM schema_version"),
              (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_P(TransferInstancesTest, AnyInstanceServesWhatAnotherStored) {
    startInstances(3);
    const std::string archive = sampleArchive("moving house");
    Backup moving = uploaded(instance(0), archive);
    Reply got = getBackup(instance(1), moving.id, moving.key);
    ASSERT_EQ(got.code, 0);
    EXPECT_EQ(download(instance(2), got.text("path")), std::make_pair(200, archive));
    EXPECT_EQ(deleteBackup(instance(1), moving.id, moving.key).code, 0);
    EXPECT_EQ(deleteBackup(instance(0), moving.id, moving.key).code, 8);
    EXPECT_EQ(download(instance(2), got.text("path")).first, 404);

    Backup staying = uploaded(instance(2), sampleArchive("staying"));
    EXPECT_EQ(deleteBackup(instance(0), staying.id, staying.key).code, 0);
    EXPECT_EQ(getBackup(instance(1), staying.id, staying.key).code, 3);
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(filesUnder(dataFolder(int(i)) + "/spool"), 0);
}

TEST_P(TransferInstancesTest, UploadsAtOnceGetDistinctCodesThatEveryInstanceFinds) {
    startInstances(3);
    const std::string token = TransferServiceFixture::token();
    std::vector<Reply> replies = atOnce(45, [&](int i) {
        return replyOf(
            client(instance(std::size_t(i)))
                ->Post(BACKUPS, headers(token), sampleArchive(std::to_string(i)), JSON_TYPE));
    });
    std::set<std::string> ids;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        ASSERT_EQ(replies[i].code, 0) << i;
        ids.insert(replies[i].text("id"));
        Reply got = getBackup(instance(i + 1), replies[i].text("id"), replies[i].text("key"));
        EXPECT_EQ(got.code, 0) << i;
        EXPECT_EQ(entryOf(download(instance(i + 2), got.text("path")).second, "data.json"),
                  "{\"Silver\":\"120\",\"note\":\"" + std::to_string(i) + "\"}");
    }
    EXPECT_EQ(ids.size(), replies.size());
}

// The database restarts under a running instance: a request that meets the broken
// connection fails as a server error, and the next ones are served on new connections.
TEST_P(TransferInstancesTest, ALostDatabaseFailsAsAServerErrorAndIsFoundAgain) {
    startInstances(1);
    Backup backup = uploaded(instance(0), sampleArchive("through a restart"));
    ASSERT_TRUE(PostgresCluster::shared()->restart());
    int served = 0;
    for (int i = 0; i < 5 && served == 0; ++i) {
        Reply reply = getBackup(instance(0), backup.id, backup.key);
        if (reply.code == 0) {
            ++served;
        } else {
            EXPECT_EQ(reply.status, 500);
            EXPECT_EQ(reply.code, 5);
        }
    }
    EXPECT_EQ(served, 1);
    EXPECT_EQ(upload(instance(0), sampleArchive("after")).code, 0);
    EXPECT_NE(instance(0).errors().find("database:"), std::string::npos) << "the reason is logged";
}

class TransferHostileClientTest : public TransferServiceFixture {};

// Requests no proxy may read two ways are refused, the connection closes, and what followed
// on it (here a smuggled request) is never answered.
TEST_P(TransferHostileClientTest, AmbiguousFramingAndRefusedBodiesCloseTheConnection) {
    ServerProcess server;
    start(server, {"--max-upload", "1000"});
    const std::string smuggled = "GET /app-dm/uploads/x.zip HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string post =
        "POST /app-dm/backups/ HTTP/1.1\r\nHost: x\r\nToken: " + token() + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    };
    const std::vector<Case> cases = {
        {"two lengths", post + "Content-Length: 4\r\nContent-Length: 5\r\n\r\nPK\3\4x", "400"},
        {"a length beside chunks",
         post + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nPK\3\4\r\n0\r\n\r\n",
         "400"},
        {"another transfer coding", post + "Transfer-Encoding: gzip, chunked\r\n\r\n", "400"},
        {"a length with a sign", post + "Content-Length: +4\r\n\r\nPK\3\4", "400"},
        {"a length over the limit, its body unsent", post + "Content-Length: 5000\r\n\r\n", "413"},
        {"chunks over the limit",
         post + "Transfer-Encoding: chunked\r\n\r\n800\r\n" + std::string(2048, 'z') + "\r\n",
         "413"},
        {"a body on a get",
         "GET /app-dm/backups/X HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n", "413"},
        {"no token", "POST /app-dm/backups/ HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n",
         "401"},
    };
    for (const Case& c : cases) {
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.connected() && connection.startTls()) << c.what;
        connection.send(c.request + smuggled);
        std::string answer = connection.readUntilClosed(20);
        EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << c.what << answer;
        EXPECT_EQ(statusLines(answer), 1) << c.what << ": " << answer;
        EXPECT_EQ(answer.find("(open)"), std::string::npos) << c.what << ": left open";
    }
    EXPECT_EQ(archiveCount(), 0);
}

// Slow clients, many from one address, hold no worker the others need: one address gets at
// most 128 connections at once (the rest are closed at once), and a client that trickles its
// handshake is cut at the deadline however steadily it trickles.
TEST_P(TransferHostileClientTest, SlowClientsHoldNoWorkerThatOthersNeed) {
    constexpr int CONNECTIONS_PER_PEER = 128;
    ServerProcess server;
    start(server);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < CONNECTIONS_PER_PEER + 3; ++i) {
        crowd.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.3"));
        ASSERT_TRUE(crowd.back()->connected());
    }
    int refused = 0;
    for (int waited = 0; waited < 50 && refused < 3; ++waited) {
        refused = 0;
        for (auto& connection : crowd)
            refused += connection->closedWithin(0) ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(refused, 3);

    // A TLS record header and then one byte a second: each read gets something, but the
    // handshake never ends.
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<RawConnection>> tricklers;
    for (int i = 0; i < 20; ++i)
        tricklers.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.2"));
    std::thread trickling([&] {
        for (int second = 0; second < 40 && !stop; ++second) {
            for (auto& trickler : tricklers)
                trickler->send(second == 0 ? std::string("\x16\x03\x01\x02\x00", 5) : "\x01");
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });

    const std::string archive = sampleArchive("past the crowd");
    Backup backup = uploaded(server, archive);
    EXPECT_EQ(download(server, pathOf(server, backup)).second, archive);
    EXPECT_EQ(deleteBackup(server, backup.id, backup.key).code, 0);

    int cut = 0;
    for (int waited = 0; waited < 300 && cut < 20; ++waited) {
        cut = 0;
        for (auto& trickler : tricklers)
            cut += trickler->closedWithin(0) ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    stop = true;
    trickling.join();
    EXPECT_EQ(cut, 20) << "tricklers still held after 30 s";
}

// A client that keeps its connection pays for one TLS handshake: a dozen requests in a row
// are all answered on it, and it closes only when the client asks.
TEST_P(TransferHostileClientTest, AKeptConnectionServesManyRequests) {
    ServerProcess server;
    start(server);
    constexpr int REQUESTS = 12;
    // No auth code: refused with 3 before any hash, and the connection stays open.
    const std::string get =
        "GET /app-dm/backups/X HTTP/1.1\r\nHost: x\r\nToken: " + token() + "\r\n";
    std::string requests;
    for (int i = 1; i < REQUESTS; ++i)
        requests += get + "\r\n";
    requests += get + "Connection: close\r\n\r\n";
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.connected() && connection.startTls());
    connection.send(requests);
    std::string answers = connection.readUntilClosed(20);
    EXPECT_EQ(statusLines(answers), REQUESTS) << answers;
    EXPECT_EQ(answers.find("HTTP/1.1 4"), std::string::npos) << answers;
    EXPECT_EQ(answers.find("(open)"), std::string::npos) << "left open";
}

TEST_P(TransferHostileClientTest, TheClockMovesOnlyWithTheDevAdminFlag) {
    for (bool devAdmin : {false, true}) {
        ServerProcess server;
        start(server,
              devAdmin ? std::vector<std::string>{"--dev-admin"} : std::vector<std::string>{});
        httplib::Result shown = client(server)->Get("/admin/days");
        httplib::Result moved = client(server)->Post("/admin/days?d=31");
        ASSERT_TRUE(shown && moved);
        EXPECT_EQ(shown->status, devAdmin ? 200 : 404);
        EXPECT_EQ(moved->status, devAdmin ? 200 : 404);
    }
}

const auto BOTH = ::testing::Values(Storage::Embedded, Storage::Postgres);
INSTANTIATE_TEST_SUITE_P(Storages, TransferLockOutTest, BOTH, storageName);
INSTANTIATE_TEST_SUITE_P(Storages, TransferDurabilityTest, BOTH, storageName);
INSTANTIATE_TEST_SUITE_P(Storages, TransferSweepTest, BOTH, storageName);
// Only a shared database has instances to share it.
INSTANTIATE_TEST_SUITE_P(Storages, TransferInstancesTest, ::testing::Values(Storage::Postgres),
                         storageName);
// The connection handling is the same whatever is stored.
INSTANTIATE_TEST_SUITE_P(Storages, TransferHostileClientTest, ::testing::Values(Storage::Embedded),
                         storageName);

}  // namespace
}  // namespace sprigtest
