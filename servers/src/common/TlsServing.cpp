#include "common/TlsServing.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include <sys/socket.h>

namespace servers {

const char* const PORT_OPTION = "port";
const char* const CERT_OPTION = "cert";
const char* const KEY_OPTION = "key";

namespace {

constexpr std::size_t KEEP_ALIVE_REQUESTS = 1000;

}  // namespace

bool portFrom(const CommandLine& commandLine, int* port, std::string* error) {
    if (!commandLine.has(PORT_OPTION)) {
        *error = std::string("--") + PORT_OPTION + " is required";
        return false;
    }
    long number = 0;
    if (!commandLine.integer(PORT_OPTION, 0, 65535, 0, &number, error))
        return false;
    *port = int(number);
    return true;
}

bool tlsFilesFrom(const CommandLine& commandLine, TlsFiles* files, std::string* error) {
    bool cert = commandLine.has(CERT_OPTION);
    bool key = commandLine.has(KEY_OPTION);
    if (cert != key) {
        *error = "--cert and --key go together";
        return false;
    }
    files->certificate = cert ? commandLine.value(CERT_OPTION) : SPRIG_DEV_CERT_FILE;
    files->key = key ? commandLine.value(KEY_OPTION) : SPRIG_DEV_KEY_FILE;
    return true;
}

int serveUntilStopped(httplib::Server& server, int port, const std::function<void()>& bound) {
    // Blocked here, before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-answer must not end the server.
    signal(SIGPIPE, SIG_IGN);
    // Stopping waits for idle kept-alive connections; keep that wait short.
    server.set_keep_alive_timeout(1);
    // A client that keeps its connection pays for one TLS handshake, not one every five
    // requests (the library's count).
    server.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    // Small answers go out at once rather than waiting for the peer's acknowledgement.
    server.set_tcp_nodelay(true);
    // Quick rebinding after a stop, but no port sharing (the library's default): a second
    // server on a taken port must fail, not split the requests with the first.
    server.set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    int boundPort = -1;
    if (port == 0) {
        boundPort = server.bind_to_any_port("127.0.0.1");
    } else if (server.bind_to_port("127.0.0.1", port)) {
        boundPort = port;
    }
    if (boundPort <= 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (bound)
        bound();

    std::atomic<bool> stopping{false};
    std::atomic<bool> failed{false};
    std::thread serving([&] {
        server.listen_after_bind();
        if (!stopping) {
            failed = true;
            kill(getpid(), SIGTERM);
        }
    });
    // The socket listens from the bind on: connections made from here on are queued.
    std::printf("listening on https://127.0.0.1:%d\n", boundPort);
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    stopping = true;
    server.stop();
    serving.join();
    if (failed) {
        std::fprintf(stderr, "the server stopped serving\n");
        return 1;
    }
    return 0;
}

int serveWithTls(const char* program, const TlsFiles& files, int port,
                 const std::function<void(httplib::Server&)>& install) {
    httplib::SSLServer server(files.certificate.c_str(), files.key.c_str());
    if (!server.is_valid()) {
        std::fprintf(stderr, "%s: cannot use the certificate %s with the key %s\n", program,
                     files.certificate.c_str(), files.key.c_str());
        return 1;
    }
    install(server);
    return serveUntilStopped(server, port);
}

}  // namespace servers
