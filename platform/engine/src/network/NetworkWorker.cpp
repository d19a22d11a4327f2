/*
 * Runs network transfers on one background thread that drives them together through a curl multi
 * handle. submit() puts a transfer in a mutex-guarded queue and wakes the thread; run() takes the
 * queue, starts its entries, lets curl make progress, passes ended transfers to their finish() and
 * then sleeps in poll. The queue and the stop flag are shared under the mutex, while the list of
 * active transfers belongs to the thread alone. An atomic counter tracks requests in flight,
 * separately from the queue.
 */
#include "NetworkWorker.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/network/Network.h"

namespace engine {
namespace network {

namespace {

std::atomic<int> gInFlight{0};

// How long the worker sleeps in poll when nothing happens; new work wakes it at once.
constexpr int POLL_MILLIS = 1000;

}  // namespace

int inFlightCount() {
    return gInFlight.load();
}

InFlightToken::InFlightToken() {
    gInFlight.fetch_add(1);
}

InFlightToken::~InFlightToken() {
    complete();
}

void InFlightToken::complete() {
    // The exchange lets just the first call subtract, so an early complete() followed by the
    // destructor still takes one off the count, even from two threads.
    if (!_done.exchange(true))
        gInFlight.fetch_sub(1);
}

void applyTlsVerification(CURL* easy, const std::string& caFile) {
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        // Only the named file: the system's folder of authorities must not widen the trust.
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
}

void applyProtocolPolicy(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(MAX_REDIRECTS));
}

bool hasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Plain char may be signed: the UTF-8 byte 0xC3 would read as -61, fall below 0x20 and
        // pass for a control character. Empty text gives false; tab and newline count as control
        // characters.
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

Worker& Worker::instance() {
    static Worker worker;
    return worker;
}

Worker::Worker() {
    // Reports go through the director's task queue; creating it first makes it outlive us at
    // exit, while the thread may still be posting.
    Director::getInstance();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    _thread = std::thread([this] { run(); });
}

Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    curl_multi_wakeup(_multi);
    // The thread uses the multi handle until run() returns, so cleanup has to follow the join.
    _thread.join();
    curl_multi_cleanup(_multi);
    curl_global_cleanup();
}

void Worker::submit(std::unique_ptr<Transfer> transfer) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi);
}

void Worker::run() {
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> incoming;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) {
                incoming.swap(_incoming);
                break;
            }
            incoming.swap(_incoming);
        }
        for (auto& transfer : incoming)
            start(std::move(transfer));
        int running = 0;
        curl_multi_perform(_multi, &running);
        collectFinished();
        // curl remembers a wakeup sent before poll begins, so a transfer submitted since the swap
        // above is not left waiting for the timeout.
        curl_multi_poll(_multi, nullptr, 0, POLL_MILLIS, nullptr);
    }
    std::vector<std::unique_ptr<Transfer>> unstarted;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        unstarted.swap(_incoming);
    }
    for (auto& transfer : unstarted)
        transfer->abandon();
    for (auto& [easy, transfer] : _active) {
        curl_multi_remove_handle(_multi, easy);
        transfer->abandon();
        curl_easy_cleanup(easy);
    }
    _active.clear();
}

void Worker::start(std::unique_ptr<Transfer> transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        // finish() receives a null handle on this path, as none could be created.
        transfer->finish(nullptr, CURLE_FAILED_INIT, "cannot create a transfer");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer());
    std::string error;
    if (!transfer->prepare(easy, error)) {
        transfer->finish(easy, CURLE_FAILED_INIT, error);
        curl_easy_cleanup(easy);
        return;
    }
    CURLMcode added = curl_multi_add_handle(_multi, easy);
    if (added != CURLM_OK) {
        transfer->finish(easy, CURLE_FAILED_INIT, curl_multi_strerror(added));
        curl_easy_cleanup(easy);
        return;
    }
    _active.emplace_back(easy, std::move(transfer));
}

void Worker::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Removing the handle from the multi handle invalidates the message, so what is needed is
        // copied out first.
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        auto found = std::find_if(_active.begin(), _active.end(),
                                  [easy](const auto& entry) { return entry.first == easy; });
        if (found == _active.end())
            continue;
        // Taking ownership here keeps the transfer and its error buffer alive until the end of
        // this pass, after the handle that points to the buffer is cleaned up.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        _active.erase(found);
        curl_multi_remove_handle(_multi, easy);
        std::string errorText;
        if (result != CURLE_OK) {
            // The buffer, when curl filled it, says more than the generic text for the code.
            errorText =
                transfer->errorBuffer()[0] ? transfer->errorBuffer() : curl_easy_strerror(result);
        }
        transfer->finish(easy, result, errorText);
        curl_easy_cleanup(easy);
    }
}

}  // namespace network
}  // namespace engine
