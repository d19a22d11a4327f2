#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"

#include "EngineTestFixture.h"
#include "TlsTestServer.h"

namespace sprigtest {

// Holds server handlers back until the test lets them go (or a bound passes).
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

// What the server saw of the last request to a recording route.
struct SeenRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;  // names compare without case
};

constexpr const char* SERVER_DATE = "Tue, 03 Feb 2026 04:05:06 GMT";

// The bytes of a file the server offers for download.
inline std::string filePayload(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return bytes;
}

// A plain-HTTP server on loopback that answers everything and counts what reaches it: where a
// TLS transfer must never go.
class PlainServer {
public:
    PlainServer() {
        // One request per connection, so that stop() need not wait out a kept-alive one.
        _server.set_keep_alive_max_count(1);
        _server.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            ++_requests;
            res.set_content("sent in the clear", "application/zip");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PlainServer() {
        _server.stop();
        _thread.join();
    }
    PlainServer(const PlainServer&) = delete;
    PlainServer& operator=(const PlainServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int requests() const { return _requests.load(); }

private:
    httplib::Server _server;
    std::atomic<int> _requests{0};
    std::thread _thread;
    int _port = 0;
};

// A trusted TLS server with the routes the network tests use, started for each test, and
// an HTTP client told to trust its authority.
class NetworkTest : public EngineTestFixture {
protected:
    static constexpr size_t FILE_SIZE = 300 * 1024;

    static void SetUpTestSuite() { _certificates = new TestCertificates(); }
    static void TearDownTestSuite() {
        delete _certificates;
        _certificates = nullptr;
    }
    static const TestCertificates& certificates() { return *_certificates; }

    void SetUp() override {
        EngineTestFixture::SetUp();
        _server = std::make_unique<TlsTestServer>(certificates().serverCertFile(),
                                                  certificates().serverKeyFile());
        addRoutes(_server->server());
        _server->start();
        engine::HttpClient* client = engine::HttpClient::getInstance();
        client->setSSLVerification(certificates().caFile());
        client->setTimeoutForConnect(30);
        client->setTimeoutForRead(60);
    }

    void TearDown() override {
        _gate.open();
        // The reset waits for whatever is still arriving.
        EngineTestFixture::TearDown();
        _server.reset();
    }

    // Waits, without running any frame, until the worker has queued n main-thread tasks.
    static bool waitForQueuedTasks(size_t n) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        while (scheduler->pendingTaskCount() < n) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::string url(const std::string& path) const { return _server->url(path); }

    SeenRequest lastSeen() {
        std::lock_guard<std::mutex> lock(_seenMutex);
        return _seen;
    }

    Gate& gate() { return _gate; }

    // Requests that reached the TLS server, whatever their route.
    int requestCount() const { return _requests.load(); }

    // Redirected n times (each hop to the next) before "/hop/0" answers "arrived".
    std::string hops(int n) const { return url("/hop/" + std::to_string(n)); }
    // Redirects once, to the address given.
    std::string redirectTo(const std::string& target) const {
        return url("/to?url=" + httplib::detail::encode_query_param(target));
    }

private:
    void addRoutes(httplib::SSLServer& server) {
        server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++_requests;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // n bytes with their length announced.
        server.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 's'), "application/zip");
        });
        // n bytes in chunks, no length announced: only counting the bytes finds the end.
        server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            size_t size = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "application/zip", [size](size_t offset, httplib::DataSink& sink) {
                    if (offset >= size) {
                        sink.done();
                        return true;
                    }
                    std::string chunk(std::min<size_t>(16 * 1024, size - offset), 'c');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        // About n bytes of header lines, and a short body.
        server.Get(R"(/headers/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            size_t size = std::stoul(req.matches[1]);
            for (size_t i = 0; i * 64 < size; ++i)
                res.set_header("X-Filler-" + std::to_string(i), std::string(48, 'h'));
            res.set_content("short", "text/plain");
        });
        server.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "application/zip");
                return;
            }
            res.set_redirect(hops(left - 1));
        });
        server.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("url"));
        });
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", SERVER_DATE);
            res.set_content(std::string("sprig\0loam\xff", 11), "application/octet-stream");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(filePayload(FILE_SIZE), "application/zip");
        });
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(_seenMutex);
                _seen = {req.method, req.path, req.body, req.headers};
            }
            res.status = req.method == "POST" ? 201 : 200;
            res.set_content("seen " + req.method, "text/plain");
        };
        server.Post("/items", record);
        server.Post("/items/42", record);
        server.Put("/items/42", record);
        server.Delete("/items/42", record);
        // Answers only once the gate opens: a peer that has gone quiet.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            _gate.wait();
            res.set_content("late", "text/plain");
        });
        // One chunk at once, the rest after the gate opens; no length is announced.
        server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/zip",
                                             [this](size_t offset, httplib::DataSink& sink) {
                                                 if (offset > 0) {
                                                     _gate.wait();
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::string chunk(4096, 'x');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
    }

    static inline TestCertificates* _certificates = nullptr;
    std::unique_ptr<TlsTestServer> _server;
    Gate _gate;
    std::atomic<int> _requests{0};
    std::mutex _seenMutex;
    SeenRequest _seen;
};

}  // namespace sprigtest
