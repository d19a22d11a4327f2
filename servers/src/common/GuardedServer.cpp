/*
 * Takes each accepted socket through a worker: the peer is counted against its cap, the socket
 * made non-blocking, the TLS handshake done and requests served in a loop until one ends the
 * connection. The stream carries one deadline that the loop moves forward at each stage, and its
 * reads, writes and handshake all wait against it. The handler wrappers run inside the library's
 * request processing on the same worker thread, and tell the loop to close through a thread-local
 * pointer. After such a refusal the rest of the input is drained before the socket closes and the
 * peer's count goes down.
 */
#include "common/GuardedServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <sys/socket.h>

namespace servers {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t READ_BUFFER_BYTES = 64u << 10;

// The connection the calling worker serves, so that the error handler can end it.
thread_local bool* closeThisConnection = nullptr;

// Empty for any family but IPv4 and IPv6, and process_and_close_socket turns away a peer whose
// address is empty.
std::string addressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                  sizeof text);
    } else if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                  sizeof text);
    }
    return text;
}

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

// One end of a socket, the peer's with getpeername or ours with getsockname; left as it was
// when the socket cannot say.
void endOf(socket_t sock, int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (name(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        ip = addressOf(address);
        port = portOf(address);
    }
}

// A client refused in the middle of its body is still sending it. Closing at once would make
// the kernel answer the rest with a reset, which can destroy the refusal before the client
// reads it; so what still comes is read and dropped for a moment, within a bound.
void drainBeforeClose(socket_t sock, SSL* ssl) {
    constexpr auto DRAIN_TIME = std::chrono::seconds(2);
    constexpr std::size_t DRAIN_BYTES = 64u << 20;
    const auto deadline = Clock::now() + DRAIN_TIME;
    std::size_t drained = 0;
    char buffer[16384];
    // While bytes are ready, the byte count ends the loop; the clock is consulted once a read
    // finds nothing.
    while (drained < DRAIN_BYTES) {
        const int read = SSL_read(ssl, buffer, sizeof buffer);
        if (read > 0) {
            drained += std::size_t(read);
            continue;
        }
        const int error = SSL_get_error(ssl, read);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if ((error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) || left.count() <= 0)
            break;
        // TLS may need to write in order to go on reading, so the event to wait for comes from the
        // error and not from the call.
        pollfd wait{sock, short(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
        if (::poll(&wait, 1, int(left.count())) <= 0)
            break;
    }
}

// TLS over a non-blocking socket: every wait ends at the deadline, however slowly the peer
// trickles bytes in.
class DeadlineTlsStream : public httplib::Stream {
public:
    DeadlineTlsStream(socket_t sock, SSL* ssl, const GuardedServer& server)
        : _sock(sock), _ssl(ssl), _server(server) {}

    void setDeadline(Clock::time_point deadline) { _deadline = deadline; }

    bool handshake() {
        for (;;) {
            int result = SSL_accept(_ssl);
            if (result == 1)
                return true;
            if (!waitAfter(SSL_get_error(_ssl, result)))
                return false;
        }
    }

    // Whether another request starts within `seconds`.
    bool awaitsRequest(int seconds) {
        // With read-ahead on, a pipelined request may already have left the socket, where poll
        // cannot see it. The wait has its own limit because _deadline still belongs to the
        // handshake or the previous request.
        return SSL_has_pending(_ssl) == 1 ||
               waitFor(POLLIN, Clock::now() + std::chrono::seconds(seconds));
    }

    bool is_readable() const override {
        // Read ahead: bytes may wait in the library's buffer, not yet a whole record.
        return SSL_has_pending(_ssl) == 1 || waitFor(POLLIN, _deadline);
    }
    bool is_writable() const override { return waitFor(POLLOUT, _deadline); }

    ssize_t read(char* ptr, size_t size) override {
        // SSL_read takes an int, so a larger size is cut to INT_MAX; the caller gets a short read.
        int wanted = int(std::min<size_t>(size, INT_MAX));
        for (;;) {
            int n = SSL_read(_ssl, ptr, wanted);
            if (n > 0)
                return n;
            int error = SSL_get_error(_ssl, n);
            // The peer closed TLS properly, which is an end of input and not an error.
            if (error == SSL_ERROR_ZERO_RETURN)
                return 0;
            if (!waitAfter(error))
                return -1;
        }
    }

    ssize_t write(const char* ptr, size_t size) override {
        int wanted = int(std::min<size_t>(size, INT_MAX));
        for (;;) {
            // After a wait the call is repeated with the same pointer and length, as OpenSSL
            // requires of a retried write. The result may be less than size, since partial writes
            // are enabled, and the caller sends the rest.
            int n = SSL_write(_ssl, ptr, wanted);
            if (n > 0)
                return n;
            if (!waitAfter(SSL_get_error(_ssl, n)))
                return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        endOf(_sock, ::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        endOf(_sock, ::getsockname, ip, port);
    }
    socket_t socket() const override { return _sock; }

private:
    // After SSL_ERROR_WANT_READ or _WRITE, waits for the socket; false on any other error or
    // when the deadline passes.
    bool waitAfter(int error) const {
        if (error == SSL_ERROR_WANT_READ)
            return waitFor(POLLIN, _deadline);
        if (error == SSL_ERROR_WANT_WRITE)
            return waitFor(POLLOUT, _deadline);
        // The OpenSSL error queue belongs to the thread, and a leftover entry could make a later
        // SSL_get_error misreport.
        ERR_clear_error();
        return false;
    }

    // Also false once the server stops, so that a stop waits for no slow client.
    bool waitFor(short events, Clock::time_point until) const {
        for (;;) {
            // The cast drops fractions, so less than a millisecond left counts as expired.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0 || _server.stopping())
                return false;
            pollfd watched{_sock, events, 0};
            // Polls in slices of at most 250 ms: with 10 s left it wakes about forty times,
            // looking at stopping() each time. An empty slice or an interrupted poll just goes
            // round again.
            int ready = ::poll(&watched, 1, int(std::min<long long>(left.count(), STOP_CHECK_MS)));
            // A hang-up or socket error counts as ready, so that the next TLS call meets it and
            // reports it.
            if (ready > 0)
                return (watched.revents & (events | POLLHUP | POLLERR)) != 0;
            if (ready < 0 && errno != EINTR)
                return false;
        }
    }

    static constexpr long long STOP_CHECK_MS = 250;

    socket_t _sock;
    SSL* _ssl;
    const GuardedServer& _server;
    // Already expired at construction: a wait made before setDeadline fails at once.
    Clock::time_point _deadline = Clock::now();
};

bool allDigits(const std::string& text) {
    // isdigit is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

}  // namespace

bool framingIsClear(const httplib::Request& request) {
    std::size_t lengths = request.get_header_value_count("Content-Length");
    std::size_t codings = request.get_header_value_count("Transfer-Encoding");
    // Two headers of either kind, or one of each, leave the body's end open to two readings. With
    // neither header the request passes as one without a body.
    if (lengths + codings > 1)
        return false;
    // "12" passes; "+12", "12, 12" and an empty value do not.
    if (lengths == 1)
        return allDigits(request.get_header_value("Content-Length"));
    if (codings == 1) {
        std::string coding = request.get_header_value("Transfer-Encoding");
        std::transform(coding.begin(), coding.end(), coding.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // Case is ignored, so "Chunked" passes, while "gzip, chunked" does not.
        return coding == "chunked";
    }
    return true;
}

GuardedServer::GuardedServer(const TlsFiles& files, std::string* error) {
    new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
    set_tcp_nodelay(true);
    _context = SSL_CTX_new(TLS_server_method());
    if (_context == nullptr || SSL_CTX_set_min_proto_version(_context, TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(_context, files.certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(_context, files.key.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(_context) != 1) {
        *error = "cannot use the certificate " + files.certificate + " with the key " + files.key;
        SSL_CTX_free(_context);
        // A null context makes valid() false, has process_and_close_socket close every socket, and
        // leaves the destructor nothing to free.
        _context = nullptr;
        ERR_clear_error();
    } else {
        SSL_CTX_set_options(_context, SSL_OP_NO_COMPRESSION);
        SSL_CTX_set_mode(_context, SSL_MODE_ENABLE_PARTIAL_WRITE);
        // A large body comes in a few records a read rather than two reads a record.
        SSL_CTX_set_read_ahead(_context, 1);
        SSL_CTX_set_default_read_buffer_len(_context, READ_BUFFER_BYTES);
    }
    // Installs both wrappers even if the service sets no handlers, so the closing rule and the
    // framing check hold from the start.
    onError(nullptr);
    onPreRouting(nullptr);
}

void GuardedServer::widenBacklog() {
    ::listen(svr_sock_, SOMAXCONN);
}

GuardedServer::~GuardedServer() {
    SSL_CTX_free(_context);
}

void GuardedServer::onError(HandlerWithResponse handler) {
    _errorHandler = std::move(handler);
    set_error_handler(
        HandlerWithResponse([this](const httplib::Request& request, httplib::Response& response) {
            HandlerResponse handled =
                _errorHandler ? _errorHandler(request, response) : HandlerResponse::Unhandled;
            // The status is read after the service's handler has run, so an answer it changes from
            // 404 to 200 keeps the connection open.
            if (response.status >= 400) {
                response.set_header("Connection", "close");
                if (closeThisConnection != nullptr)
                    *closeThisConnection = true;
            }
            return handled;
        }));
}

void GuardedServer::onPreRouting(HandlerWithResponse handler) {
    _preRouting = std::move(handler);
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!framingIsClear(request)) {
            response.status = 400;
            // Handled skips routing; the 400 then reaches the error wrapper, which closes the
            // connection.
            return HandlerResponse::Handled;
        }
        return _preRouting ? _preRouting(request, response) : HandlerResponse::Unhandled;
    });
}

bool GuardedServer::admitPeer(const std::string& address) {
    std::lock_guard<std::mutex> lock(_peersMutex);
    // A new address starts at 0. With a cap of 128, the connection that finds 127 is admitted and
    // the one that finds 128 is refused.
    int& connections = _connectionsByPeer[address];
    if (connections >= CONNECTIONS_PER_PEER)
        return false;
    ++connections;
    return true;
}

void GuardedServer::releasePeer(const std::string& address) {
    std::lock_guard<std::mutex> lock(_peersMutex);
    auto found = _connectionsByPeer.find(address);
    // The entry goes with its last connection, so the map holds only addresses that are connected
    // now.
    if (found != _connectionsByPeer.end() && --found->second <= 0)
        _connectionsByPeer.erase(found);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    std::string peer;
    int port = 0;
    endOf(sock, ::getpeername, peer, port);
    // admitPeer comes last because it counts the peer: a socket refused here was never counted and
    // must not be released.
    if (_context == nullptr || peer.empty() || !admitPeer(peer)) {
        ::close(sock);
        return false;
    }
    int yes = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
    SSL* ssl = SSL_new(_context);
    // Draining follows only a true result, a refusal after a completed handshake; a failed
    // handshake or an ordinary end goes straight to the shutdown.
    if (ssl != nullptr && SSL_set_fd(ssl, int(sock)) == 1 && serveConnection(sock, ssl))
        drainBeforeClose(sock, ssl);
    if (ssl != nullptr) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    // The worker goes on to other connections, so no error may stay in its queue.
    ERR_clear_error();
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    // Every admitted connection must reach this line, or its address would lose one place for
    // good.
    releasePeer(peer);
    return true;
}

bool GuardedServer::serveConnection(socket_t sock, SSL* ssl) {
    DeadlineTlsStream stream(sock, ssl, *this);
    stream.setDeadline(Clock::now() + std::chrono::seconds(HEADER_SECONDS));
    if (!stream.handshake())
        return false;
    bool close = false;
    closeThisConnection = &close;
    for (std::size_t count = keep_alive_max_count_; count > 0 && !close && !stopping(); --count) {
        if (!stream.awaitsRequest(int(keep_alive_timeout_sec_)))
            break;
        // Set only once the request begins to arrive, so idle time between requests does not use
        // up its 10 s.
        stream.setDeadline(Clock::now() + std::chrono::seconds(HEADER_SECONDS));
        bool closedByPeer = false;
        bool served =
            process_request(stream, count == 1, closedByPeer, [&stream](httplib::Request&) {
                stream.setDeadline(Clock::now() + std::chrono::seconds(REQUEST_SECONDS));
            });
        if (!served || closedByPeer)
            break;
    }
    // The pointer refers to a local of this call and would dangle when the worker takes its next
    // connection.
    closeThisConnection = nullptr;
    return close;
}

}  // namespace servers
