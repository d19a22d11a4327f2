// The data-transfer service over TLS on loopback, as deployed three ways: the embedded storage
// (SQLite file and folder), one instance on PostgreSQL, and three instances sharing one
// PostgreSQL (the clients spread over them). Uploads and gets at 8 and 64 clients at once:
// requests a second (per_s) and the p50 and p99 of their latency (ms). The cluster and the
// services are this process's own. Last, the service's peak memory while 32 uploads of 30 MiB
// arrive at once (peak_MiB).

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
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

#include "PostgresCluster.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "kz/GameData.h"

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
