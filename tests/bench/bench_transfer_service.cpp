// The data-transfer service over TLS on loopback, as deployed three ways: the embedded storage
// (SQLite file and folder), one instance on PostgreSQL, and three instances sharing one
// PostgreSQL (the clients spread over them). Uploads and gets at 8 and 64 clients at once:
// requests a second (per_s) and the p50 and p99 of their latency (ms). The cluster and the
// services are this process's own. Last, the service's peak memory while 32 uploads of 30 MiB
// arrive at once (peak_MiB).
//
// Then each figure beside its floor, printed once at the end as "floor:" lines with the ratio
// and its goal: an authenticated get on an idle service against one hash of the service's
// scheme, and downloads and uploads of a 4 MiB backup against nginx with TLS on the same
// machine (nginx serving the same file, and storing the same bodies plus one hash each, as
// the service hashes each upload's auth code once).

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include "NginxPeer.h"
#include "PostgresCluster.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "kz/GameData.h"
#include "transfer/Codes.h"

namespace {

using Clock = std::chrono::steady_clock;
using sprigtest::PostgresCluster;
using sprigtest::ServerProcess;

constexpr const char* BACKUPS = "/app-dm/backups/";
constexpr const char* JSON_TYPE = "application/json; charset=utf-8;";
// Every run is bounded in count and in time.
constexpr int REQUESTS_PER_RUN = 192;
constexpr auto RUN_LIMIT = std::chrono::seconds(20);
constexpr int GET_POOL = 64;

enum class Setup { Embedded, PostgresOne, PostgresThree };
enum class Operation { Upload, Get };

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A backup archive: the document and `photoBytes` of stored noise (photos do not deflate).
std::string backupArchive(std::size_t photoBytes) {
    TempFolder folder;
    const std::string path = folder / "backup.zip";
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    std::string photo(photoBytes, '\0');
    std::uint32_t noise = 2463534242u;
    for (char& byte : photo) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        byte = char(noise);
    }
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"data.json", "{\"Silver\":\"120\"}"}, {"1767225600.png", photo}};
    for (const auto& [name, bytes] : entries) {
        zipOpenNewFileInZip64(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1);
        zipWriteInFileInZip(zip, bytes.data(), unsigned(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return readFile(path);
}

std::unique_ptr<httplib::SSLClient> clientOf(int port) {
    // A connection the service has closed must not end the benchmark on the next write.
    static const bool ignoringBrokenPipes = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)ignoringBrokenPipes;
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    client->set_ca_cert_path(SPRIG_CA_BUNDLE_FILE);
    client->enable_server_certificate_verification(true);
    // As the game's HTTP client does: one connection for many requests (the library's
    // client asks for a close after each by default), and no wait for a request's last piece.
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_read_timeout(60, 0);
    client->set_write_timeout(60, 0);
    return client;
}

// Tokens are made on the main thread (the game's random source is its own) before a run.
std::vector<std::string> tokens(int count) {
    std::vector<std::string> made;
    for (int i = 0; i < count; ++i)
        made.push_back(kz::GameData::getAppToken());
    return made;
}

struct Backup {
    std::string id, key;
};

// The instances of one way of deploying, started on first use, with backups to get.
struct Deployment {
    TempFolder data;
    std::vector<std::unique_ptr<ServerProcess>> instances;
    std::vector<Backup> stored;

    int port(std::size_t i) const { return instances[i % instances.size()]->port(); }
};

Deployment& deployment(Setup setup) {
    static std::map<Setup, std::unique_ptr<Deployment>> made;
    std::unique_ptr<Deployment>& found = made[setup];
    if (found)
        return *found;
    found = std::make_unique<Deployment>();
    std::string database;
    if (setup != Setup::Embedded) {
        PostgresCluster* cluster = PostgresCluster::shared();
        if (cluster == nullptr) {
            std::fprintf(stderr, "%s\n", PostgresCluster::startError().c_str());
            std::exit(1);
        }
        database = cluster->newDatabase();
    }
    int count = setup == Setup::PostgresThree ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> args{"--port", "0", "--data",
                                      found->data / ("service" + std::to_string(i))};
        if (!database.empty()) {
            args.push_back("--database");
            args.push_back(database);
        }
        found->instances.push_back(std::make_unique<ServerProcess>());
        if (!found->instances.back()->start(SPRIG_TRANSFER_SERVER, args)) {
            std::fprintf(stderr, "the service did not start: %s\n",
                         found->instances.back()->errors().c_str());
            std::exit(1);
        }
    }
    const std::string archive = backupArchive(32 * 1024);
    std::vector<std::string> made_tokens = tokens(GET_POOL);
    for (int i = 0; i < GET_POOL; ++i) {
        httplib::Result result =
            clientOf(found->port(std::size_t(i)))
                ->Post(BACKUPS, {{"Token", made_tokens[std::size_t(i)]}}, archive, JSON_TYPE);
        std::string body = result ? result->body : "";
        auto field = [&body](const std::string& name) {
            std::size_t at = body.find("\"" + name + "\":\"");
            if (at == std::string::npos)
                return std::string();
            at += name.size() + 4;
            return body.substr(at, body.find('"', at) - at);
        };
        found->stored.push_back({field("id"), field("key")});
    }
    return *found;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

void BM_Requests(benchmark::State& state, Setup setup, Operation operation) {
    const int clients = int(state.range(0));
    Deployment& service = deployment(setup);
    static const std::string archive = backupArchive(32 * 1024);
    double seconds = 0;
    std::vector<double> latencies;
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::string> withTokens = tokens(REQUESTS_PER_RUN);
        std::mutex mutex;
        std::atomic<int> next{0};
        const auto started = Clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                // Each client keeps its connection, to the instance it was given.
                auto client = clientOf(service.port(std::size_t(c)));
                std::vector<double> own;
                int failed = 0;
                for (int n;
                     (n = next++) < REQUESTS_PER_RUN && Clock::now() - started < RUN_LIMIT;) {
                    const std::string& token = withTokens[std::size_t(n)];
                    const auto sent = Clock::now();
                    const Backup& backup = service.stored[std::size_t(n) % service.stored.size()];
                    httplib::Result result =
                        operation == Operation::Upload
                            ? client->Post(BACKUPS, {{"Token", token}}, archive, JSON_TYPE)
                            : client->Get((BACKUPS + backup.id).c_str(),
                                          {{"Token", token}, {"Auth-Code", backup.key}});
                    own.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    if (!result || result->status != 200 ||
                        result->body.find("\"error_code\":0") == std::string::npos)
                        ++failed;
                }
                std::lock_guard<std::mutex> lock(mutex);
                latencies.insert(latencies.end(), own.begin(), own.end());
                failures += failed;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["per_s"] = seconds > 0 ? double(latencies.size()) / seconds : 0;
    state.counters["p50_ms"] = percentile(latencies, 0.50);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["failed"] = failures;
}

void registerAt(benchmark::internal::Benchmark* bench) {
    bench->Arg(8)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Requests, Upload_Embedded, Setup::Embedded, Operation::Upload)
    ->Apply(registerAt);
BENCHMARK_CAPTURE(BM_Requests, Upload_PostgresOne, Setup::PostgresOne, Operation::Upload)
    ->Apply(registerAt);
BENCHMARK_CAPTURE(BM_Requests, Upload_PostgresThree, Setup::PostgresThree, Operation::Upload)
    ->Apply(registerAt);
BENCHMARK_CAPTURE(BM_Requests, Get_Embedded, Setup::Embedded, Operation::Get)->Apply(registerAt);
BENCHMARK_CAPTURE(BM_Requests, Get_PostgresOne, Setup::PostgresOne, Operation::Get)
    ->Apply(registerAt);
BENCHMARK_CAPTURE(BM_Requests, Get_PostgresThree, Setup::PostgresThree, Operation::Get)
    ->Apply(registerAt);

// Figures gathered over the repetitions, printed once as "floor:" lines when the binary ends.
class FloorReport {
public:
    static FloorReport& shared() {
        static FloorReport report;
        return report;
    }
    void add(const std::string& figure, double value) {
        std::lock_guard<std::mutex> lock(_mutex);
        _values[figure].push_back(value);
    }
    void note(const std::string& line) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (std::find(_notes.begin(), _notes.end(), line) == _notes.end())
            _notes.push_back(line);
    }
    ~FloorReport() {
        for (const std::string& line : _notes)
            std::printf("floor: %s\n", line.c_str());
        if (has("get_ms") && has("pbkdf2_ms")) {
            std::printf(
                "floor: get on an idle service: %.1f ms, PBKDF2 %.1f ms, ratio %.2f (goal <= "
                "1.2)\n",
                median("get_ms"), median("pbkdf2_ms"), median("get_ms") / median("pbkdf2_ms"));
        }
        for (const char* operation : {"downloads", "uploads"}) {
            for (int clients : {8, 64}) {
                const std::string at = std::string(operation) + "@" + std::to_string(clients);
                if (!has(at + ":service") || !has(at + ":nginx"))
                    continue;
                double service = median(at + ":service");
                double nginx = median(at + ":nginx");
                std::printf(
                    "floor: %s/s of 4 MiB at %d clients: service %.0f, nginx %.0f%s, ratio "
                    "%.2f (goal <= 2)\n",
                    operation, clients, service, nginx,
                    std::string(operation) == "uploads"
                        ? " (storing the same bodies plus one PBKDF2 each)"
                        : " (the same file)",
                    service > 0 ? nginx / service : 0);
            }
        }
        std::fflush(stdout);
    }

private:
    bool has(const std::string& figure) const { return _values.count(figure) > 0; }
    double median(const std::string& figure) const {
        std::vector<double> values = _values.at(figure);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    std::mutex _mutex;
    std::map<std::string, std::vector<double>> _values;
    std::vector<std::string> _notes;
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

// One hash of the service's scheme, as an upload makes it and a get checks it.
double pbkdf2Milliseconds() {
    const auto started = Clock::now();
    benchmark::DoNotOptimize(servers::hashAuthCode(servers::randomCode(servers::AUTH_CODE_LENGTH)));
    return millisecondsSince(started);
}

std::string jsonField(const std::string& body, const std::string& name) {
    std::size_t at = body.find("\"" + name + "\":\"");
    if (at == std::string::npos)
        return "";
    at += name.size() + 4;
    std::string value = body.substr(at, body.find('"', at) - at);
    // JSON may escape the slash of an archive's path.
    for (std::size_t slash; (slash = value.find("\\/")) != std::string::npos;)
        value.erase(slash, 1);
    return value;
}

// A fresh embedded service of its own: nothing else runs on it.
struct IdleService {
    TempFolder data;
    ServerProcess process;

    bool start() {
        return process.start(SPRIG_TRANSFER_SERVER, {"--port", "0", "--data", data / "s"});
    }

    Backup upload(httplib::SSLClient& client, const std::string& archive) {
        httplib::Result result =
            client.Post(BACKUPS, {{"Token", kz::GameData::getAppToken()}}, archive, JSON_TYPE);
        std::string body = result ? result->body : "";
        return {jsonField(body, "id"), jsonField(body, "key")};
    }
};

constexpr int GETS_TIMED = 15;

// The first get of each of a few fresh backups, on one kept connection, beside as many hashes
// made here, one after the other so that both meet the machine in the same state.
void BM_GetAgainstItsHash(benchmark::State& state) {
    IdleService service;
    if (!service.start()) {
        state.SkipWithError("the service did not start");
        return;
    }
    static const std::string archive = backupArchive(32 * 1024);
    auto client = clientOf(service.process.port());
    std::vector<Backup> backups;
    for (int i = 0; i < GETS_TIMED; ++i)
        backups.push_back(service.upload(*client, archive));
    std::vector<std::string> withTokens = tokens(GETS_TIMED);
    std::vector<double> gets, hashes;
    int failures = 0;
    for (auto _ : state) {
        for (int i = 0; i < GETS_TIMED; ++i) {
            hashes.push_back(pbkdf2Milliseconds());
            const auto sent = Clock::now();
            httplib::Result result = client->Get((BACKUPS + backups[std::size_t(i)].id).c_str(),
                                                 {{"Token", withTokens[std::size_t(i)]},
                                                  {"Auth-Code", backups[std::size_t(i)].key}});
            gets.push_back(millisecondsSince(sent));
            if (!result || result->body.find("\"error_code\":0") == std::string::npos)
                ++failures;
        }
    }
    state.counters["get_ms"] = median(gets);
    state.counters["pbkdf2_ms"] = median(hashes);
    state.counters["failed"] = failures;
    FloorReport::shared().add("get_ms", median(gets));
    FloorReport::shared().add("pbkdf2_ms", median(hashes));
}

BENCHMARK(BM_GetAgainstItsHash)->Iterations(1)->Unit(benchmark::kMillisecond);

enum class Peer { Service, Nginx };
constexpr std::size_t FLOOR_ARCHIVE_BYTES = 4u << 20;
constexpr int FLOOR_REQUESTS = REQUESTS_PER_RUN;

const std::string& floorArchive() {
    static const std::string archive = backupArchive(FLOOR_ARCHIVE_BYTES);
    return archive;
}

// `request(client, n)` on `clients` kept connections to `port`, FLOOR_REQUESTS of them at
// most and RUN_LIMIT long at most: requests a second, and whether all of them succeeded.
double requestsPerSecond(int port, int clients, int* failures,
                         const std::function<bool(httplib::SSLClient&, int)>& request) {
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            auto client = clientOf(port);
            for (int n; (n = next++) < FLOOR_REQUESTS && Clock::now() - started < RUN_LIMIT;) {
                if (!request(*client, n))
                    ++failed;
                ++done;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    *failures += failed;
    return double(done) / std::chrono::duration<double>(Clock::now() - started).count();
}

bool startNginx(sprigtest::NginxPeer* nginx, benchmark::State& state) {
    std::string error;
    if (nginx->start(SPRIG_DEV_CERT_FILE, SPRIG_DEV_KEY_FILE, floorArchive(),
                     2 * FLOOR_ARCHIVE_BYTES, &error))
        return true;
    FloorReport::shared().note(error + ": the nginx rows are skipped");
    state.SkipWithError(error.c_str());
    return false;
}

void BM_Downloads(benchmark::State& state, Peer peer) {
    const int clients = int(state.range(0));
    IdleService service;
    sprigtest::NginxPeer nginx;
    std::string path;
    int port = 0;
    if (peer == Peer::Nginx) {
        if (!startNginx(&nginx, state))
            return;
        path = sprigtest::NginxPeer::FILE_PATH;
        port = nginx.port();
    } else {
        if (!service.start()) {
            state.SkipWithError("the service did not start");
            return;
        }
        port = service.process.port();
        auto client = clientOf(port);
        Backup backup = service.upload(*client, floorArchive());
        httplib::Result got =
            client->Get((BACKUPS + backup.id).c_str(),
                        {{"Token", kz::GameData::getAppToken()}, {"Auth-Code", backup.key}});
        path = "/app-dm/uploads/" + jsonField(got ? got->body : "", "path") + ".zip";
    }
    int failures = 0;
    double perSecond = 0;
    for (auto _ : state) {
        perSecond =
            requestsPerSecond(port, clients, &failures, [&path](httplib::SSLClient& client, int) {
                httplib::Result result = client.Get(path.c_str());
                return result && result->status == 200 &&
                       result->body.size() == floorArchive().size();
            });
    }
    state.counters["per_s"] = perSecond;
    state.counters["failed"] = failures;
    FloorReport::shared().add(
        "downloads@" + std::to_string(clients) + (peer == Peer::Nginx ? ":nginx" : ":service"),
        perSecond);
}

void BM_Uploads(benchmark::State& state, Peer peer) {
    const int clients = int(state.range(0));
    IdleService service;
    sprigtest::NginxPeer nginx;
    int port = 0;
    if (peer == Peer::Nginx) {
        if (!startNginx(&nginx, state))
            return;
        port = nginx.port();
    } else {
        if (!service.start()) {
            state.SkipWithError("the service did not start");
            return;
        }
        port = service.process.port();
    }
    std::vector<std::string> withTokens = tokens(FLOOR_REQUESTS);
    int failures = 0;
    double perSecond = 0;
    for (auto _ : state) {
        perSecond =
            requestsPerSecond(port, clients, &failures, [&](httplib::SSLClient& client, int n) {
                if (peer == Peer::Service) {
                    httplib::Result result =
                        client.Post(BACKUPS, {{"Token", withTokens[std::size_t(n)]}},
                                    floorArchive(), JSON_TYPE);
                    return result && result->body.find("\"error_code\":0") != std::string::npos;
                }
                // nginx's part of the floor: the body stored, then the one hash the service makes.
                httplib::Result result = client.Put(
                    (std::string(sprigtest::NginxPeer::UPLOAD_PATH) + std::to_string(n)).c_str(),
                    floorArchive(), "application/zip");
                pbkdf2Milliseconds();
                return result && (result->status == 201 || result->status == 204);
            });
    }
    state.counters["per_s"] = perSecond;
    state.counters["failed"] = failures;
    FloorReport::shared().add(
        "uploads@" + std::to_string(clients) + (peer == Peer::Nginx ? ":nginx" : ":service"),
        perSecond);
}

void registerFloorAt(benchmark::internal::Benchmark* bench) {
    bench->Arg(8)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Downloads, Service, Peer::Service)->Apply(registerFloorAt);
BENCHMARK_CAPTURE(BM_Downloads, Nginx, Peer::Nginx)->Apply(registerFloorAt);
BENCHMARK_CAPTURE(BM_Uploads, Service, Peer::Service)->Apply(registerFloorAt);
BENCHMARK_CAPTURE(BM_Uploads, Nginx, Peer::Nginx)->Apply(registerFloorAt);

// The service's high-water mark of resident memory, from the kernel.
double peakMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Bodies go to storage as they arrive: 32 uploads of 30 MiB at once stay far below their sum.
void BM_PeakMemoryOfLargeUploadsAtOnce(benchmark::State& state, Setup setup) {
    static const std::string archive = backupArchive(30u << 20);
    TempFolder data;
    std::vector<std::string> args{"--port", "0", "--data", data / "service"};
    if (setup != Setup::Embedded) {
        args.push_back("--database");
        args.push_back(PostgresCluster::shared()->newDatabase());
    }
    ServerProcess server;
    if (!server.start(SPRIG_TRANSFER_SERVER, args)) {
        state.SkipWithError("the service did not start");
        return;
    }
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::string> withTokens = tokens(32);
        std::atomic<int> failed{0};
        const auto started = Clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < 32; ++c) {
            threads.emplace_back([&, c] {
                httplib::Result result =
                    clientOf(server.port())
                        ->Post(BACKUPS, {{"Token", withTokens[std::size_t(c)]}}, archive,
                               JSON_TYPE);
                if (!result || result->status != 200)
                    ++failed;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        failures += failed;
    }
    state.counters["peak_MiB"] = peakMiB(server.pid());
    state.counters["failed"] = failures;
}

BENCHMARK_CAPTURE(BM_PeakMemoryOfLargeUploadsAtOnce, Embedded, Setup::Embedded)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemoryOfLargeUploadsAtOnce, PostgresOne, Setup::PostgresOne)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
