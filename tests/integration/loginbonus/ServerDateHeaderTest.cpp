// The login bonus needs the server's day from the news reply. Header names carry no case:
// an HTTP/2 server (nghttpd, which libcurl reaches over HTTP/2 by default) sends "date:", and
// so may an HTTP/1.1 one. Both peers are verified with the game's own choice of CA bundle.

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/network/HttpClient.h"

#include "Config/RuntimeSettings.h"
#include "LoginBonusFixture.h"
#include "LoopbackPort.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "TlsTestServer.h"
#include "kz/DateLayer.h"
#include "kz/GameData.h"

namespace {

using namespace loginbonustest;

constexpr int NEWS_VERSION = 7;

std::string newsBody() {
    return kz::GameData::encrypt("{\"version\": " + std::to_string(NEWS_VERSION) + "}");
}

// The HTTP date of the system clock now, "Wed, 30 Dec 2026 09:46:15 GMT".
std::string httpDateNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// nghttpd, a real HTTP/2 server, serving the news file from its own folder with the
// development certificate. It prints nothing when ready, so the shell announces the port the
// way ServerProcess expects and the start waits until the port accepts.
class Http2NewsServer {
public:
    bool start() {
        std::filesystem::create_directories(_root / "api/Sprigloam");
        std::ofstream(_root / "api/Sprigloam/news.data", std::ios::binary) << newsBody();
        const std::string port = std::to_string(sprigtest::freePort());
        const std::string command = "echo listening on https://127.0.0.1:" + port +
                                    "; exec \"$0\" -a 127.0.0.1 -d \"$1\" " + port +
                                    " \"$2\" \"$3\"";
        return _process.start("/bin/sh", {"-c", command, SPRIG_NGHTTPD, _root.path(),
                                          SPRIG_DEV_KEY_FILE, SPRIG_DEV_CERT_FILE}) &&
               sprigtest::acceptsConnections(_process.port());
    }
    std::string url(const std::string& path) const { return _process.url(path); }
    std::string errors() const { return _process.errors(); }

private:
    TempFolder _root;
    sprigtest::ServerProcess _process;
};

struct Reply {
    bool done = false;
    bool succeed = false;
    std::string header;
};

class ServerDateHeaderTest : public LoginBonusFixture {
protected:
    // One news request as the game sends it, with the game's CA bundle for the address (found
    // through the search paths the launch set).
    Reply fetchNews(const std::string& baseUrl) {
        Reply reply;
        engine::HttpClient* client = engine::HttpClient::getInstance();
        client->setSSLVerification(RuntimeSettings::caBundleFor(baseUrl));
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setRequestType(engine::HttpRequest::Type::HTTP_GET);
        request->setUrl(baseUrl + kz::DateLayer::NEWS_PATH + "?1");
        request->setResponseCallback([&reply](engine::HttpClient*, engine::HttpResponse* answer) {
            reply.done = true;
            reply.succeed = answer->isSucceed();
            reply.header = answer->getResponseHeader();
        });
        client->send(request);
        EXPECT_TRUE(pumpUntil([&reply] { return reply.done; }));
        return reply;
    }

    // The reply really is what the test is about: that protocol and a lower-case "date".
    void expectLowerCaseDate(const std::string& baseUrl, const std::string& statusPrefix) {
        Reply reply = fetchNews(baseUrl);
        ASSERT_TRUE(reply.succeed) << reply.header;
        EXPECT_EQ(reply.header.rfind(statusPrefix, 0), 0u) << reply.header;
        EXPECT_NE(reply.header.find("\ndate: "), std::string::npos) << reply.header;
        EXPECT_EQ(reply.header.find("\nDate:"), std::string::npos) << reply.header;
    }

    // Launches the game against the server and collects the first bonus of the cycle.
    void expectBonusFrom(const std::string& baseUrl, const std::string& errors) {
        RuntimeSettings::setContentBaseUrl(baseUrl);
        const int silver = user()->getSilver();
        ASSERT_TRUE(engine::lifecycle::launch(_app));
        collectBonus(errors);

        kz::GameData* data = kz::GameData::getInstance();
        const std::string day = data->getDateString();
        EXPECT_TRUE(isServerDay(day, 0)) << day;
        EXPECT_TRUE(user()->hasLoginBonusGot(day));
        EXPECT_EQ(user()->getSilver(), silver + 100);
        EXPECT_EQ(user()->getLoginDays(), 1);
        // The clock is corrected by the server's, not left on the virtual device clock.
        const long deviceNow = static_cast<long>(engine::Clock::getInstance().nowSeconds());
        EXPECT_NEAR(data->getTimeDiff(), systemSeconds() - deviceNow, CLOCK_SLACK);
        EXPECT_EQ(data->getNewsVersion(), NEWS_VERSION);
    }
};

TEST_F(ServerDateHeaderTest, AnHttp2ServerGivesTheDayOfTheLoginBonus) {
    ASSERT_NE(std::string(SPRIG_NGHTTPD), "") << "nghttpd is missing: run scripts/bootstrap";
    Http2NewsServer server;
    ASSERT_TRUE(server.start()) << server.errors();
    expectBonusFrom(server.url(""), server.errors());
    expectLowerCaseDate(server.url(""), "HTTP/2 200");
}

TEST_F(ServerDateHeaderTest, AnHttp11ServerWithALowerCaseDateGivesTheDayOfTheLoginBonus) {
    sprigtest::TlsTestServer server(SPRIG_DEV_CERT_FILE, SPRIG_DEV_KEY_FILE);
    server.server().Get(kz::DateLayer::NEWS_PATH,
                        [](const httplib::Request&, httplib::Response& response) {
                            response.set_header("date", httpDateNow());
                            response.set_content(newsBody(), "application/octet-stream");
                        });
    server.start();
    expectBonusFrom(server.url(""), "");
    expectLowerCaseDate(server.url(""), "HTTP/1.1 200");
}

}  // namespace
