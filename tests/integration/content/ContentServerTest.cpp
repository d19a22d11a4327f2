/*
 * Runs the content server as a process of its own and checks what it answers over TLS. SetUp()
 * gives the shared HttpClient the game's CA bundle; a test then starts a ServerProcess and calls
 * fetch(), which pumps the engine until the reply is in an Answer. The date helpers turn the
 * reply's "Date:" line into seconds, which the clock tests compare with the system clock. The last
 * tests turn to the process itself: how it stops, which certificate and port it takes, and which
 * command lines it refuses.
 */
#include <cstdio>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"
#include "engine/ui/WebPageText.h"

#include "Config/BuildSettings.h"
#include "EngineTestFixture.h"
#include "FileBytes.h"
#include "LoopbackPort.h"
#include "ServerDay.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "TlsTestServer.h"
#include "kz/GameData.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace sprigtest {
namespace {

constexpr const char* NEWS_PATH = "/api/Sprigloam/news.data";
// What fetch() copies out of a response. `done` tells a request that failed from one still under
// way, and `code` is the HTTP status, or -1 when no HTTP answer came, as with a stopped server or
// a refused certificate.
struct Answer {
    bool done = false;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string header;
};

// The "Date:" line of a header text, as the game picks it: the whole line, line end cut.
std::string dateLine(const std::string& header) {
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        // The match is exact in case and only at the start of a line, so "date:" is passed over
        // and the result is empty.
        if (line.rfind("Date:", 0) == 0) {
            // getline takes the "\n" of a "\r\n" line end but leaves the "\r", which would fail
            // the end check in dateLineSeconds().
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
    }
    return "";
}

// Unix seconds of a "Date:" line read the way the game reads it; -1 when it does not read.
long dateLineSeconds(const std::string& line) {
    // Zeroed first, because strptime sets only the fields its format names.
    std::tm utc{};
    const char* end = strptime(line.c_str(), "Date: %a, %d %b %Y %H:%M:%S GMT", &utc);
    // The whole line has to be used up: a valid date with more text after it counts as unreadable.
    if (end == nullptr || *end != '\0')
        return -1;
    // timegm takes the fields as UTC; mktime would shift them by the local time zone.
    return long(timegm(&utc));
}

// A header field's value (names compare without case), or empty.
std::string headerField(const std::string& header, const std::string& name) {
    // `name` goes into the pattern as it is, so it must hold no regex signs. Group 2 is the value
    // without leading blanks or line end: "content-type: text/html\r\n" asked for as
    // "Content-Type" gives "text/html".
    std::regex field("(^|\n)" + name + ":[ \t]*([^\r\n]*)", std::regex::icase);
    std::smatch match;
    return std::regex_search(header, match, field) ? match[2].str() : "";
}

class ContentServerTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // The game's own resource root and search paths: the bundle is found as it finds it.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(SPRIG_RESOURCES_DIR);
        files->setSearchPaths({"res/", "sounds/", "csb/", "res-sc/"});
        // The lookup goes through the root and the search paths, so both are set before it; the
        // file is found under "res/".
        _bundle = files->fullPathForFilename("cacert.pem");
        HttpClient* client = HttpClient::getInstance();
        // The setting stays in the shared client, so it is made anew for each test; the
        // certificate test replaces it with another authority.
        client->setSSLVerification(_bundle);
        client->setTimeoutForConnect(10);
        client->setTimeoutForRead(20);
    }

    // Starts the content server on a free port with these extra arguments.
    void startServer(ServerProcess& server, const std::vector<std::string>& args = {}) {
        std::vector<std::string> all{"--port", "0"};
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_TRUE(server.start(SPRIG_CONTENT_SERVER, all)) << server.errors();
    }

    // Turns the asynchronous client into a plain call: the request is sent, then the engine is
    // pumped until the callback has filled `answer`. A transfer that fails ends the wait as well,
    // with `succeed` false, so callers check that or the code.
    Answer fetch(const std::string& url, HttpRequest::Type type = HttpRequest::Type::HTTP_GET,
                 const std::string& body = "") {
        Answer answer;
        HttpRequest* request = HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url);
        request->setRequestData(body.data(), body.size());
        request->setResponseCallback([&answer](HttpClient*, HttpResponse* response) {
            answer.done = true;
            answer.succeed = response->isSucceed();
            answer.code = response->getResponseCode();
            answer.body = response->getResponseDataString();
            answer.header = response->getResponseHeader();
        });
        HttpClient::getInstance()->send(request);
        EXPECT_TRUE(pumpUntil([&answer] { return answer.done; })) << url;
        return answer;
    }

    Answer post(const std::string& url) { return fetch(url, HttpRequest::Type::HTTP_POST); }

    // How far the server's "Date:" is ahead of this process's clock, in seconds.
    long serverClockLead(const ServerProcess& server) {
        Answer answer = fetch(server.url(NEWS_PATH));
        long seconds = dateLineSeconds(dateLine(answer.header));
        EXPECT_GE(seconds, 0) << answer.header;
        // The local clock is read after the reply, so the lead comes out low by the time the
        // answer took: a date of 1000 read at 1001 gives -1. Callers therefore compare within
        // CLOCK_SLACK.
        return seconds - systemSeconds();
    }

    std::string _bundle;
};

TEST_F(ContentServerTest, GameFindsTheBundleOfTheBuildsAuthority) {
    ASSERT_FALSE(_bundle.empty());
    EXPECT_EQ(_bundle, std::string(SPRIG_RESOURCES_DIR) + "/res/cacert.pem");
    std::string pem = readFile(_bundle);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
    // and npos means it does not.
    EXPECT_EQ(pem.rfind("-----BEGIN CERTIFICATE-----", 0), 0u) << pem;
}

TEST_F(ContentServerTest, NewsFileDeciphersToTheRootsDocument) {
    TempFolder root;
    // Written as it stands, Chinese included: the server enciphers the bytes, not a reading.
    const std::string document =
        "{\"version\": 7, \"news\": false, \"event\": \"2026/01/01 00:00:00-2026/01/31 "
        "23:59:59\", \"friend_id\": 4, \"ap\": 50, \"cp\": 20, \"note\": \"冬のイベント\"}\n";
    // Written before the server starts, since an empty root makes it exit with 1, as the command
    // line test shows.
    writeFile(root / "news.json", document);
    ServerProcess server;
    startServer(server, {"--root", root.path()});

    // The game asks with the device time after "?", so that no cache answers.
    Answer answer = fetch(server.url(std::string(NEWS_PATH) + "?1767225600"));
    ASSERT_TRUE(answer.succeed) << answer.code;
    EXPECT_EQ(answer.code, 200);
    EXPECT_NE(answer.body, document);
    // No character outside the Base64 set is found, which rules out line breaks too, even a last
    // one.
    EXPECT_EQ(answer.body.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "one line of Base64";
    // The comparison is byte for byte, including the line break at the document's end.
    EXPECT_EQ(kz::GameData::decrypt(answer.body), document);
}

TEST_F(ContentServerTest, ShippedNewsIsADocumentTheGameApplies) {
    ServerProcess server;
    // With no --root the server takes the content folder that ships with it, which the comparison
    // with its news.json confirms.
    startServer(server);
    Answer answer = fetch(server.url(NEWS_PATH));
    ASSERT_TRUE(answer.succeed) << answer.code;
    std::string text = kz::GameData::decrypt(answer.body);
    EXPECT_EQ(text, readFile(std::string(SPRIG_SERVERS_DIR) + "/content/news.json"));

    rapidjson::Document news;
    news.Parse(text.c_str());
    ASSERT_FALSE(news.HasParseError());
    ASSERT_TRUE(news.IsObject());
    for (const char* member : {"version", "friend_id", "ap", "cp"}) {
        // HasMember comes first because rapidjson's operator[] asserts on a member that is not
        // there.
        ASSERT_TRUE(news.HasMember(member) && news[member].IsInt()) << member;
    }
    EXPECT_TRUE(news["news"].IsBool());
    EXPECT_TRUE(news["force_event_label"].IsBool());
    // The event period: two local date-times joined by "-", begin first.
    ASSERT_TRUE(news["event"].IsString());
    std::string period = news["event"].GetString();
    std::smatch parts;
    // Exactly one "-" is allowed, so the dates inside must use "/": "2026/01/01
    // 00:00:00-2026/01/31 23:59:59" splits into its two ends, while "2026-01-01" within it would
    // not match.
    ASSERT_TRUE(std::regex_match(period, parts, std::regex("([^-]+)-([^-]+)"))) << period;
    std::tm begin{}, end{};
    const char* format = "%Y/%m/%d %H:%M:%S";
    ASSERT_NE(strptime(parts[1].str().c_str(), format, &begin), nullptr);
    ASSERT_NE(strptime(parts[2].str().c_str(), format, &end), nullptr);
    // Reading both local times as UTC is enough here, as only their order is compared.
    EXPECT_LT(timegm(&begin), timegm(&end));
    EXPECT_GE(news["ap"].GetInt(), 0);
    EXPECT_LE(news["ap"].GetInt(), 100);
    EXPECT_GE(news["cp"].GetInt(), 0);
    EXPECT_LE(news["cp"].GetInt(), 100);
}

// Every answer carries the date, in the form the game reads, from the shifted clock.
TEST_F(ContentServerTest, DateHeaderFollowsTheDayShift) {
    const std::regex httpDate(
        "Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-9]{2} "
        "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4} "
        "[0-9]{2}:[0-9]{2}:[0-9]{2} GMT");
    // No shift, forward, back, and far enough to pass into another year; each runs on a server of
    // its own.
    for (long days : {0L, 3L, -2L, 400L}) {
        SCOPED_TRACE("days " + std::to_string(days));
        ServerProcess server;
        startServer(server, {"--days", std::to_string(days)});
        // An enciphered answer, a plain page and a 404: the date has to be on errors as well.
        for (const char* path : {NEWS_PATH, "/Sprigloam/en/help.html", "/missing.html"}) {
            Answer answer = fetch(server.url(path));
            std::string line = dateLine(answer.header);
            EXPECT_TRUE(std::regex_match(line, httpDate)) << path << ": " << answer.header;
            long lead = dateLineSeconds(line) - systemSeconds();
            EXPECT_NEAR(double(lead), double(days * DAY), double(CLOCK_SLACK)) << path;
        }
    }
}

TEST_F(ContentServerTest, LoopbackAdminRequestShiftsTheClockAtRunTime) {
    ServerProcess server;
    startServer(server, {"--days", "1"});
    EXPECT_NEAR(double(serverClockLead(server)), double(DAY), double(CLOCK_SLACK));

    // The shift is absolute, not added to the one in force: from 1, d=5 gives 5 days and not 6,
    // and d=-1 then gives -1 and not 4.
    Answer shifted = post(server.url("/admin/days?d=5"));
    EXPECT_EQ(shifted.code, 200) << shifted.body;
    EXPECT_NEAR(double(serverClockLead(server)), double(5 * DAY), double(CLOCK_SLACK));
    Answer back = post(server.url("/admin/days?d=-1"));
    EXPECT_EQ(back.code, 200) << back.body;
    EXPECT_NEAR(double(serverClockLead(server)), double(-DAY), double(CLOCK_SLACK));
    // A GET on the same path reports the shift. The line break in the expected text keeps "days
    // -10" from passing as "days -1".
    EXPECT_EQ(fetch(server.url("/admin/days")).body.rfind("days -1\n", 0), 0u);

    // A bad shift changes nothing.
    for (const char* query : {"", "?d=", "?d=two", "?d=1.5", "?d=99999999"}) {
        // In turn: no query, an empty value, a word, a fraction and a number out of range.
        Answer refused = post(server.url(std::string("/admin/days") + query));
        EXPECT_EQ(refused.code, 400) << query;
    }
    // Still one day back: the refused requests neither moved the shift nor reset it to 0.
    EXPECT_NEAR(double(serverClockLead(server)), double(-DAY), double(CLOCK_SLACK));
}

// The web view's pages: every language has both, and every link on them either stays on
// this server and answers, or is an address the web view sends to the device's browser.
TEST_F(ContentServerTest, PagesOfEveryLanguageAnswerAndTheirLinksLeadSomewhere) {
    ServerProcess server;
    startServer(server);
    const std::string base = server.url("");
    const std::vector<std::string> outside = {SPRIG_OUTSIDE_PREFIX_ANDROID_STORE,
                                              SPRIG_OUTSIDE_PREFIX_IOS_STORE,
                                              SPRIG_OUTSIDE_PREFIX_SHORT_LINK};
    for (const char* language : {"ja", "zh-tw", "zh-cn", "en"}) {
        for (const char* page : {"data-transfer.html", "help.html"}) {
            // As the data-transfer pop-up asks: a time stamp after "?".
            std::string url =
                base + "/Sprigloam/" + language + "/" + page + "?" + std::to_string(1767220000);
            SCOPED_TRACE(url);
            Answer answer = fetch(url);
            ASSERT_TRUE(answer.succeed) << answer.code;
            EXPECT_EQ(headerField(answer.header, "Content-Type").rfind("text/html", 0), 0u);
            engine::ui::web::PageContent content = engine::ui::web::readPage(answer.body, url);
            EXPECT_FALSE(content.title.empty());
            EXPECT_GT(content.text.size(), 500u);
            EXPECT_GE(content.links.size(), 4u);
            for (const std::string& link : content.links) {
                // The slash ends the port number: without it, a base on port 4433 would also match
                // an address on port 44330.
                if (link.rfind(base + "/", 0) == 0) {
                    EXPECT_TRUE(fetch(link).succeed) << link;
                    continue;
                }
                // One matching prefix is enough for the link to count as going out.
                bool sentOut = false;
                for (const std::string& prefix : outside)
                    sentOut = sentOut || link.find(prefix) != std::string::npos;
                EXPECT_TRUE(sentOut) << link;
            }
        }
    }
}

TEST_F(ContentServerTest, UnknownPathsAndTheNewsSourceAreNotFound) {
    ServerProcess server;
    startServer(server);
    // An unknown name, the news source at two addresses, and a page in a language the server does
    // not have.
    for (const char* path :
         {"/nothing", "/news.json", "/Sprigloam/fr/help.html", "/api/Sprigloam/news.json"}) {
        Answer answer = fetch(server.url(path));
        EXPECT_FALSE(answer.succeed) << path;
        // The status shows that the server itself answered; a lost connection would give -1.
        EXPECT_EQ(answer.code, 404) << path;
    }
}

TEST_F(ContentServerTest, SigtermStopsTheServer) {
    ServerProcess server;
    startServer(server);
    std::string url = server.url(NEWS_PATH);
    // Shows that the server was answering, so the failure below comes from the stop.
    ASSERT_TRUE(fetch(url).succeed);
    EXPECT_EQ(server.terminate(), 0) << server.errors();
    Answer after = fetch(url);
    EXPECT_FALSE(after.succeed);
    EXPECT_EQ(after.code, -1);
}

TEST_F(ContentServerTest, CertificateGivenOnTheCommandLineReplacesTheBuilds) {
    TestCertificates other;
    ServerProcess server;
    // Certificate and key go together: --cert alone is refused with exit code 2.
    startServer(server, {"--cert", other.serverCertFile(), "--key", other.serverKeyFile()});
    // The game's bundle does not vouch for it...
    Answer refused = fetch(server.url(NEWS_PATH));
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.code, -1);
    // ...its own authority does.
    HttpClient::getInstance()->setSSLVerification(other.caFile());
    EXPECT_TRUE(fetch(server.url(NEWS_PATH)).succeed);
}

TEST_F(ContentServerTest, FixedPortIsTakenOnlyWhileFree) {
    // The servers must be given one and the same number, so port 0 will not do here.
    int port = freePort();
    ServerProcess first;
    ASSERT_TRUE(first.start(SPRIG_CONTENT_SERVER, {"--port", std::to_string(port)}))
        << first.errors();
    EXPECT_EQ(first.port(), port);
    EXPECT_TRUE(fetch(first.url(NEWS_PATH)).succeed);

    ServerProcess second;
    // The second server ends by itself with 1 and leaves the first one's port alone.
    EXPECT_EQ(second.runToExit(SPRIG_CONTENT_SERVER, {"--port", std::to_string(port)}), 1);
    EXPECT_NE(second.errors().find("cannot listen"), std::string::npos) << second.errors();

    // Free again once the first has stopped.
    EXPECT_EQ(first.terminate(), 0);
    // The first server has had a connection on this port, so this also covers taking a port again
    // right after use.
    ServerProcess third;
    ASSERT_TRUE(third.start(SPRIG_CONTENT_SERVER, {"--port", std::to_string(port)}))
        << third.errors();
    EXPECT_EQ(third.port(), port);
}

TEST_F(ContentServerTest, BadCommandLinesAreRefusedWithAReason) {
    TempFolder emptyRoot;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // Exit code 2 stands for arguments that do not read: a missing or repeated option, a bad
    // number, a port above 65535, --cert without --key. Code 1 stands for arguments that read well
    // but name a folder or file the server cannot use.
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--port"}, 2},
        {{"--port", "http"}, 2},
        {{"--port", "70000"}, 2},
        {{"--port", "0", "--port", "0"}, 2},
        {{"--port", "0", "--days", "1.5"}, 2},
        {{"--port", "0", "--days", "-"}, 2},
        {{"--port", "0", "--verbose"}, 2},
        {{"--port", "0", "--cert", "server.pem"}, 2},
        {{"--port", "0", "--root", emptyRoot / "missing"}, 1},
        {{"--port", "0", "--root", emptyRoot.path()}, 1},
        {{"--port", "0", "--cert", emptyRoot / "none.pem", "--key", emptyRoot / "none.key"}, 1},
    };
    for (const Case& c : cases) {
        // The arguments joined into one text, to name the case when a check fails.
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        ServerProcess server;
        EXPECT_EQ(server.runToExit(SPRIG_CONTENT_SERVER, c.args), c.exitCode) << line;
        EXPECT_FALSE(server.errors().empty()) << line;
        // "listening" is the word a started server announces its port with, so a refused one must
        // end before printing it.
        EXPECT_EQ(server.output().find("listening"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace sprigtest
