#pragma once

#include <map>
#include <mutex>
#include <string>

#include <openssl/ssl.h>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include "common/TlsServing.h"

namespace servers {

// An HTTPS server that holds up against hostile clients. The library parses and routes; this
// class owns the connection: TLS on a non-blocking socket with a hard deadline for the
// handshake and headers and another for the whole request, a cap on connections per peer
// address, a wide pool of workers, no request with ambiguous framing, and no second request
// on a connection after an answer of 400 or more (the rest of a refused body is never read
// as a request).
//
// Threads rather than an event loop: the handlers are short and block on storage, and with
// the deadlines and the per-peer cap a slow client holds one worker for a bounded time, so
// the pool outlasts every peer that is not many addresses at once (a reverse proxy in front
// buffers requests for those).
class GuardedServer : public httplib::Server {
public:
    static constexpr int WORKERS = 256;
    // Half the pool: one address never holds it all.
    static constexpr int CONNECTIONS_PER_PEER = 128;
    static constexpr int HEADER_SECONDS = 10;    // the handshake, then each request's headers
    static constexpr int REQUEST_SECONDS = 300;  // a request from its headers to its answer

    GuardedServer(const TlsFiles& files, std::string* error);
    ~GuardedServer() override;

    bool valid() const { return _context != nullptr; }
    // Once bound: a burst of connections queues in the kernel rather than being dropped (the
    // library listens with a backlog of five).
    void widenBacklog();
    // Once stop() has closed the listening socket: connections end at their next wait.
    bool stopping() const { return svr_sock_ == INVALID_SOCKET; }

    // In place of the library's: every answer of 400 or more also closes the connection.
    void onError(HandlerWithResponse handler);
    // Checks the framing first: two lengths, a length beside chunks or any other transfer
    // coding is answered 400 (and the connection closed) before a handler sees it.
    void onPreRouting(HandlerWithResponse handler);

private:
    bool process_and_close_socket(socket_t sock) override;
    // Serves the connection's requests; true when it ends on a refusal the service chose to
    // close after.
    bool serveConnection(socket_t sock, SSL* ssl);
    bool admitPeer(const std::string& address);
    void releasePeer(const std::string& address);

    SSL_CTX* _context = nullptr;
    HandlerWithResponse _errorHandler;
    HandlerWithResponse _preRouting;
    std::mutex _peersMutex;
    std::map<std::string, int> _connectionsByPeer;
};

// Whether the request's framing is unambiguous: at most one Content-Length of digits only,
// or else at most one Transfer-Encoding that is exactly "chunked".
bool framingIsClear(const httplib::Request& request);

}  // namespace servers
