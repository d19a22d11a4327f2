#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/network/Network.h"

namespace engine {
namespace network {

// Counts one request or download from the moment it is handed over until its last report has
// run on the main thread, or was dropped unrun. Safe to destroy on any thread.
class InFlightToken {
public:
    InFlightToken();
    ~InFlightToken();
    InFlightToken(const InFlightToken&) = delete;
    InFlightToken& operator=(const InFlightToken&) = delete;
    void complete();

private:
    std::atomic<bool> _done{false};
};

// One transfer run by the worker. Lives on the worker thread from submit() on, so it must not
// hold engine objects that are only safe on the main thread.
class Transfer {
public:
    virtual ~Transfer() = default;
    // Sets the transfer's options on a fresh handle; false (with a reason) when it cannot run.
    virtual bool prepare(CURL* easy, std::string& error) = 0;
    // The transfer has ended; result is CURLE_OK or why it failed, errorText its detail.
    virtual void finish(CURL* easy, CURLcode result, const std::string& errorText) = 0;
    // The worker is shutting down with the transfer unfinished: clean up, report nothing.
    virtual void abandon() {}

    char* errorBuffer() { return _errorBuffer; }

private:
    char _errorBuffer[CURL_ERROR_SIZE] = {};
};

// Peer and host verification against caFile, or the system trust store when it is empty.
void applyTlsVerification(CURL* easy, const std::string& caFile);

// An address may be http or https; redirects are followed to https only, at most
// MAX_REDIRECTS hops, so nothing sent or fetched over TLS continues in the clear.
void applyProtocolPolicy(CURL* easy);

// The one network thread: a curl multi handle serving every transfer at once.
class Worker {
public:
    static Worker& instance();
    ~Worker();

    void submit(std::unique_ptr<Transfer> transfer);

private:
    Worker();
    void run();
    void start(std::unique_ptr<Transfer> transfer);
    void collectFinished();

    CURLM* _multi = nullptr;
    std::mutex _mutex;
    std::vector<std::unique_ptr<Transfer>> _incoming;
    bool _stopping = false;
    // Worker thread only.
    std::vector<std::pair<CURL*, std::unique_ptr<Transfer>>> _active;
    std::thread _thread;
};

}  // namespace network
}  // namespace engine
