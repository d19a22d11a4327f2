/*
 * Sends requests through the shared HTTP client to local test servers and checks the answer each
 * callback receives. The send helper builds a request whose callback copies the response into an
 * Answer, and a test then pumps frames until that Answer has been called. Transfers run beside the
 * frame loop, but their answers are queued and delivered by it, so a callback does not run inside
 * send. Any failure without a usable HTTP answer arrives through the same callback with code -1,
 * an empty body and an error text. Certificate file and timeout are settings of the shared client
 * and apply to later requests too.
 */
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"

#include "NetworkFixture.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace sprigtest {
namespace {

// What a callback saw, copied out of the response while it was alive.
struct Answer {
    // Zero until the callback has run, which is what await watches; a value above 1 would mean an
    // answer delivered twice.
    int calls = 0;
    std::thread::id thread;
    HttpClient* client = nullptr;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string header;
    std::string error;
    std::string tag;
    void* userData = nullptr;
};

class HttpClientTest : public NetworkTest {
protected:
    // Sends a request that nothing but the client holds on to, as screens do.
    void send(HttpRequest::Type type, const std::string& address, Answer& answer,
              const std::vector<std::string>& headers = {}, const std::string& body = "",
              const std::string& tag = "", size_t sizeLimit = 0,
              const std::optional<std::string>& caFile = std::nullopt) {
        HttpRequest* request = HttpRequest::create();
        // Zero leaves the request's own default limit in force; it does not mean an answer of no
        // bytes.
        if (sizeLimit)
            request->setResponseSizeLimit(sizeLimit);
        // Without a value the setter is not called at all, and the request is verified with the
        // client's CA file.
        if (caFile)
            request->setSSLVerification(*caFile);
        request->setRequestType(type);
        request->setUrl(address);
        request->setHeaders(headers);
        // Pointer and length are passed together, so zero bytes in the body are sent too.
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        // The Answer's own address goes along as user data, so a test can check that the pointer
        // comes back unchanged.
        request->setUserData(&answer);
        // Holds a reference to the Answer, which must stay alive until the callback has run; tests
        // ensure this by waiting on it before it goes out of scope.
        request->setResponseCallback([&answer](HttpClient* client, HttpResponse* response) {
            ++answer.calls;
            answer.thread = std::this_thread::get_id();
            answer.client = client;
            answer.succeed = response->isSucceed();
            answer.code = response->getResponseCode();
            answer.body = response->getResponseDataString();
            answer.header = response->getResponseHeader();
            answer.error = response->getErrorBuffer();
            answer.tag = response->getHttpRequest()->getTag();
            answer.userData = response->getHttpRequest()->getUserData();
        });
        HttpClient::getInstance()->send(request);
    }

    bool await(const Answer& answer) {
        return pumpUntil([&answer] { return answer.calls > 0; });
    }
};

// A loopback port with nobody listening on it.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays zero from the braces above, so bind picks a free one and getsockname reads it
    // back. The socket is closed without ever listening, so a connection to that port is refused.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order. Port 8080 is 0x1f90; read unconverted on a
    // little-endian machine it would be 0x901f, or 36895.
    return ntohs(address.sin_port);
}

TEST_F(HttpClientTest, GetDeliversBodyBytesHeadersAndTag) {
    Answer answer;
    send(HttpRequest::Type::HTTP_GET, url("/hello"), answer, {}, "", "GET DATA");
    ASSERT_TRUE(await(answer));

    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.client, HttpClient::getInstance());
    EXPECT_TRUE(answer.succeed);
    EXPECT_EQ(answer.code, 200);
    // The length is given because the body holds a zero byte: 5 letters, the zero, 4 letters and
    // 0xff make 11. Without it the expected string would end after "sprig".
    EXPECT_EQ(answer.body, std::string("sprig\0loam\xff", 11));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins this way.
    EXPECT_EQ(answer.header.rfind("HTTP/1.1 200", 0), 0u) << answer.header;
    // With the line ends on both sides the whole Date line has to match, not just a part of it.
    EXPECT_NE(answer.header.find(std::string("\r\nDate: ") + SERVER_DATE + "\r\n"),
              std::string::npos)
        << answer.header;
    EXPECT_TRUE(answer.error.empty());
    EXPECT_EQ(answer.tag, "GET DATA");
    EXPECT_EQ(answer.userData, &answer);
}

TEST_F(HttpClientTest, PostSendsBodyBytesAndHeaderLines) {
    // Large enough that a client would otherwise wait for "100 Continue".
    std::string body = filePayload(1200 * 1024);
    Answer answer;
    send(HttpRequest::Type::HTTP_POST, url("/items"), answer, {"Token: abc123", "Auth-Code: 9876"},
         body);
    ASSERT_TRUE(await(answer));

    EXPECT_TRUE(answer.succeed);
    EXPECT_EQ(answer.code, 201);
    EXPECT_EQ(answer.body, "seen POST");
    // An interim answer would leave its own status line among the headers, so its absence shows
    // that the body was sent without waiting.
    EXPECT_EQ(answer.header.find("100 Continue"), std::string::npos) << answer.header;
    SeenRequest seen = lastSeen();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, body);
    // A missing header becomes a visible word in the failure message instead of a dereference of
    // the end iterator.
    auto header = [&seen](const std::string& name) {
        auto found = seen.headers.find(name);
        return found == seen.headers.end() ? std::string("<absent>") : found->second;
    };
    EXPECT_EQ(header("Token"), "abc123");
    EXPECT_EQ(header("Auth-Code"), "9876");
    // The caller named no content type, so this is what a request with a body gets by default.
    EXPECT_EQ(header("Content-Type"), "application/octet-stream");
}

TEST_F(HttpClientTest, MethodsBodiesAndContentTypesReachTheServer) {
    struct Case {
        HttpRequest::Type type;
        std::vector<std::string> headers;
        std::string body;
        const char* method;
        const char* contentType;
    };
    // The content type follows the body and the caller's lines: no body means none is sent, and
    // the caller's own line, though written in lower case, takes the place of the default for a
    // body.
    const Case cases[] = {
        {HttpRequest::Type::HTTP_DELETE, {}, "", "DELETE", ""},
        {HttpRequest::Type::HTTP_POST, {}, "", "POST", ""},  // empty: no content type at all
        {HttpRequest::Type::HTTP_PUT, {"content-type: text/plain"}, "new", "PUT", "text/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Answer answer;
        send(c.type, url("/items/42"), answer, c.headers, c.body);
        ASSERT_TRUE(await(answer));
        EXPECT_TRUE(answer.succeed);
        EXPECT_EQ(answer.body, std::string("seen ") + c.method);
        SeenRequest seen = lastSeen();
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.path, "/items/42");
        EXPECT_EQ(seen.body, c.body);
        auto type = seen.headers.find("Content-Type");
        // An absent header is compared as an empty string, which is what the cases without a
        // content type expect.
        EXPECT_EQ(type == seen.headers.end() ? "" : type->second, c.contentType);
    }
}

TEST_F(HttpClientTest, ServerErrorIsAnAnswerThatDidNotSucceed) {
    Answer answer;
    send(HttpRequest::Type::HTTP_GET, url("/fail"), answer);
    ASSERT_TRUE(await(answer));

    // Success depends on the status and not only on getting an answer. Code, body and header are
    // still passed on, unlike failures without an HTTP answer, which give -1.
    EXPECT_FALSE(answer.succeed);
    EXPECT_EQ(answer.code, 500);
    EXPECT_EQ(answer.body, "boom");
    EXPECT_EQ(answer.header.rfind("HTTP/1.1 500", 0), 0u);
}

// A server that answers /hello with a certificate of its own.
std::unique_ptr<TlsTestServer> startPeer(const std::string& certFile, const std::string& keyFile) {
    // The caller owns the server and has to hold the pointer for as long as requests are sent to
    // it.
    auto peer = std::make_unique<TlsTestServer>(certFile, keyFile);
    peer->server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("must not be read", "text/plain");
    });
    peer->start();
    return peer;
}

TEST_F(HttpClientTest, NoHttpAnswerGivesCodeMinusOne) {
    const TestCertificates& certs = certificates();
    auto stranger = startPeer(certs.untrustedCertFile(), certs.untrustedKeyFile());
    auto misnamed = startPeer(certs.misnamedCertFile(), certs.misnamedKeyFile());

    struct Case {
        const char* name;
        std::string address;
        std::string caFile;
    };
    // The cases fail at different points: the first has no connection at all, the second and third
    // are refused for the peer's certificate, and the fourth calls the good server but has no CA
    // file to check it with.
    const Case cases[] = {
        {"connection refused", "https://127.0.0.1:" + std::to_string(closedPort()) + "/hello",
         certs.caFile()},
        {"certificate the CA file does not verify", stranger->url("/hello"), certs.caFile()},
        {"certificate for another host", misnamed->url("/hello"), certs.caFile()},
        {"missing CA file", url("/hello"), certs.caFile() + ".missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each round, because this is a setting of the shared client and the last case
        // needs a different file from the others.
        HttpClient::getInstance()->setSSLVerification(c.caFile);
        Answer answer;
        send(HttpRequest::Type::HTTP_GET, c.address, answer);
        ASSERT_TRUE(await(answer));
        EXPECT_FALSE(answer.succeed);
        EXPECT_EQ(answer.code, -1);
        EXPECT_TRUE(answer.body.empty());
        EXPECT_FALSE(answer.error.empty());
    }
}

// A request that names its own authority is verified with it alone; the client's stays for
// every other request.
TEST_F(HttpClientTest, ARequestsOwnCAFileStandsInForTheClients) {
    const std::string good = certificates().caFile();
    const std::string missing = good + ".missing";
    // The client's file is unusable here and the request's own is good, so a success can only come
    // from the request's own. The second half swaps the two, which also rules out falling back to
    // the client's file when the request's own fails.
    HttpClient::getInstance()->setSSLVerification(missing);
    Answer own;
    send(HttpRequest::Type::HTTP_GET, url("/hello"), own, {}, "", "", 0, good);
    Answer plain;
    send(HttpRequest::Type::HTTP_GET, url("/hello"), plain);
    // Both requests are sent before either is awaited, so each has to carry its own choice of
    // file.
    ASSERT_TRUE(await(own));
    ASSERT_TRUE(await(plain));
    EXPECT_TRUE(own.succeed);
    EXPECT_FALSE(plain.succeed);

    HttpClient::getInstance()->setSSLVerification(good);
    Answer refused;
    send(HttpRequest::Type::HTTP_GET, url("/hello"), refused, {}, "", "", 0, missing);
    ASSERT_TRUE(await(refused));
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(HttpClient::getInstance()->getSSLVerification(), good);
}

TEST_F(HttpClientTest, ReadTimeOutGivesCodeMinusOne) {
    // The server takes the request but holds back its answer, so it is the read limit that ends
    // the wait, not the one for connecting.
    HttpClient::getInstance()->setTimeoutForRead(1);
    Answer answer;
    send(HttpRequest::Type::HTTP_GET, url("/stall"), answer);
    ASSERT_TRUE(await(answer));

    EXPECT_FALSE(answer.succeed);
    EXPECT_EQ(answer.code, -1);
    EXPECT_FALSE(answer.error.empty());
}

TEST_F(HttpClientTest, AnswerWaitsForTheFrameLoopAndRunsOnItsThread) {
    Answer answer;
    send(HttpRequest::Type::HTTP_GET, url("/hello"), answer);
    // A request counts as in flight from the moment it is sent, before any frame has run.
    EXPECT_EQ(engine::network::inFlightCount(), 1);

    // Waits for the answer to be queued without running a frame; pumping here would deliver it and
    // leave nothing to check below.
    ASSERT_TRUE(waitForQueuedTasks(1));
    EXPECT_EQ(answer.calls, 0);
    EXPECT_EQ(engine::network::inFlightCount(), 1);  // queued answers still count

    // A single frame is enough to run the queued callback, and it runs on the thread that called
    // mainLoop.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_EQ(engine::network::inFlightCount(), 0);
}

TEST_F(HttpClientTest, DroppedAnswersNoLongerCountAsInFlight) {
    Answer answer;
    send(HttpRequest::Type::HTTP_GET, url("/hello"), answer);
    ASSERT_TRUE(waitForQueuedTasks(1));

    // Throws the queued answer away before it runs. The count has to drop all the same, or
    // anything waiting for it to reach zero would wait forever.
    engine::Director::getInstance()->getScheduler()->discardPendingTasks();
    EXPECT_EQ(engine::network::inFlightCount(), 0);
    // Another frame shows that the callback is gone and not merely late.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    Answer second;
    // Made with new, so this test holds a reference of its own and gives it up right after
    // sending. From then on the request lives only through what the client and the response hold.
    HttpRequest* first = new HttpRequest();
    first->setUrl(url("/hello"));
    first->setResponseCallback([this, &second](HttpClient*, HttpResponse* response) {
        // Released by its sender already; the response keeps it.
        EXPECT_EQ(response->getHttpRequest()->getUrl(), url("/hello"));
        // Sends from inside a running callback, so the client must be ready to take a request
        // while it is still delivering an answer.
        send(HttpRequest::Type::HTTP_DELETE, url("/items/42"), second);
    });
    HttpClient::getInstance()->send(first);
    first->release();

    ASSERT_TRUE(await(second));
    EXPECT_EQ(second.body, "seen DELETE");
}

TEST_F(HttpClientTest, AnswerPastItsSizeLimitIsStoppedAndFails) {
    constexpr size_t LIMIT = 64 * 1024;
    constexpr size_t DEFAULT = HttpRequest::DEFAULT_RESPONSE_SIZE_LIMIT;
    struct Case {
        const char* name;
        const char* route;
        size_t limit;  // 0: the request's default
        size_t size;
        bool fits;
    };
    // The limit is inclusive: 65536 bytes fit and 65537 do not, whether the length is announced or
    // only found by counting. The fifth case leaves the limit at 0 to test the default, and the
    // last one fails on 81920 bytes of header lines, which are bounded apart from the body.
    const Case cases[] = {
        {"announced length at the limit", "/sized/", LIMIT, LIMIT, true},
        {"announced length one byte past", "/sized/", LIMIT, LIMIT + 1, false},
        {"chunked, at the limit", "/chunked/", LIMIT, LIMIT, true},
        {"chunked, one byte past", "/chunked/", LIMIT, LIMIT + 1, false},
        {"chunked, one byte past the default", "/chunked/", 0, DEFAULT + 1, false},
        {"header lines past their own bound", "/headers/", 0, 80 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer;
        send(HttpRequest::Type::HTTP_GET, url(c.route + std::to_string(c.size)), answer, {}, "", "",
             c.limit);
        ASSERT_TRUE(await(answer));
        EXPECT_EQ(answer.succeed, c.fits);
        if (c.fits) {
            EXPECT_EQ(answer.code, 200);
            EXPECT_EQ(answer.body.size(), c.size);
            continue;
        }
        // Neither the server's status nor the part of the body already received is passed on, so a
        // cut-off answer cannot be taken for a short one.
        EXPECT_EQ(answer.code, -1);
        EXPECT_TRUE(answer.body.empty());
        EXPECT_NE(answer.error.find("larger than"), std::string::npos) << answer.error;
    }
}

TEST_F(HttpClientTest, ControlCharacterInAHeaderLineOrAddressSendsNothing) {
    struct Case {
        const char* name;
        std::string path;
        std::string line;
    };
    // The line with the zero byte is given its length, 9 characters, the zero and a "b" making 11;
    // otherwise the string would end at "X-Note: a", which is a good line. Other cases cover CR
    // and LF apart and together, the bytes 1 and 127, and a line break in the address instead of a
    // header.
    const Case cases[] = {
        {"CR LF and a second header", "/items", "X-Note: a\r\nEvil: 1"},
        {"LF and a second request line", "/items", "X-Note: a\nPOST /items HTTP/1.1"},
        {"lone CR", "/items", "X-Note: a\r"},
        {"NUL", "/items", std::string("X-Note: a\0b", 11)},
        {"other control characters", "/items", "X-Note: \x01\x7f"},
        {"CR LF in the address", "/items HTTP/1.1\r\nEvil: 1\r\n", "X-Note: a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer;
        // The bad line follows a good one, so a single bad line has to hold back the whole request
        // and not just itself.
        send(HttpRequest::Type::HTTP_POST, url(c.path), answer, {"Token: abc123", c.line}, "body");
        EXPECT_EQ(answer.calls, 0);  // refused, but answered like any other request
        ASSERT_TRUE(await(answer));
        EXPECT_EQ(answer.thread, std::this_thread::get_id());
        EXPECT_FALSE(answer.succeed);
        EXPECT_EQ(answer.code, -1);
        EXPECT_FALSE(answer.error.empty());
    }
    // Counted over all the cases together: none of them may have reached the server, not even with
    // the offending line dropped.
    EXPECT_EQ(requestCount(), 0);

    // The same request without the bad line does arrive.
    Answer answer;
    send(HttpRequest::Type::HTTP_POST, url("/items"), answer, {"Token: abc123", "X-Note: a"},
         "body");
    ASSERT_TRUE(await(answer));
    EXPECT_TRUE(answer.succeed);
    // Exactly one request, this one, so the refusals above were due to the control characters and
    // not to the address, method or body.
    EXPECT_EQ(requestCount(), 1);
}

TEST_F(HttpClientTest, RedirectsFollowOnlyToHttpsAndOnlyAFewHops) {
    PlainServer plain;
    struct Case {
        const char* name;
        std::string address;
        bool arrives;
    };
    // The hop counts are built from the constant, one at the limit and one past it. The last case
    // is a redirect from https to a plain http address.
    const Case cases[] = {
        {"the most hops allowed", hops(engine::network::MAX_REDIRECTS), true},
        {"one hop too many", hops(engine::network::MAX_REDIRECTS + 1), false},
        {"to plain http", redirectTo(plain.url("/news.data")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer;
        send(HttpRequest::Type::HTTP_GET, c.address, answer);
        ASSERT_TRUE(await(answer));
        EXPECT_EQ(answer.succeed, c.arrives);
        if (c.arrives) {
            EXPECT_EQ(answer.body, "arrived");
            // The last hop's header lines only.
            EXPECT_EQ(answer.header.rfind("HTTP/1.1 200", 0), 0u) << answer.header;
            EXPECT_EQ(answer.header.find("302"), std::string::npos) << answer.header;
        } else {
            // A redirect that is not followed counts as no answer at all: the caller does not get
            // the 302 or its body.
            EXPECT_EQ(answer.code, -1);
            EXPECT_TRUE(answer.body.empty());
        }
    }
    EXPECT_EQ(plain.requests(), 0);

    // Asked for directly, the plain server answers: it was listening all along.
    Answer direct;
    // A plain http address is accepted when the caller names it; only a redirect leading there is
    // refused. The answer also gives meaning to the count of 0 above, which a server that was down
    // would have shown as well.
    send(HttpRequest::Type::HTTP_GET, plain.url("/news.data"), direct);
    ASSERT_TRUE(await(direct));
    EXPECT_EQ(direct.body, "sent in the clear");
    EXPECT_EQ(plain.requests(), 1);
}

}  // namespace
}  // namespace sprigtest
