/*
 * Checks how a content server's reply becomes game state: the enciphered body carries news
 * settings as JSON, and the Date header sets the game's date and its offset from the device clock.
 * The first group of tests feeds parseNews and onHttpRequestCompleted directly with hand-built
 * input; the second sends real requests to a TLS server on loopback and pumps frames until the
 * replies are in. Both judge the outcome by the shared GameData and UserData objects and a count
 * of date events. Many tests plant old values first, so that a value left alone can be told from
 * one that was reset.
 */
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/JsonDepth.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"

#include "AppFrameFixture.h"
#include "TlsTestServer.h"
#include "kz/DateLayer.h"
#include "kz/GameData.h"
#include "kz/UserData.h"

namespace {

using kz::DateLayer;
using kz::GameData;

constexpr const char* CHRISTMAS_2017 = "Date: Mon, 25 Dec 2017 12:00:00 GMT";
// The same moment as the header above: 1514160000 is midnight UTC on that day, plus 12 hours of
// 3600 s.
constexpr long CHRISTMAS_2017_SECONDS = 1514203200;

class DateLayerTest : public AppFrameTest {
protected:
    void SetUp() override {
        AppFrameTest::SetUp();
        // Event times are the device's local time: a zone away from UTC shows it.
        const char* zone = std::getenv("TZ");
        // Copied because setenv may invalidate the pointer from getenv; the flag beside it tells
        // an unset TZ from an empty one, so TearDown can restore either.
        _savedZone = zone ? zone : "";
        _hadZone = zone != nullptr;
        // POSIX counts offsets westward, so CST-8 means eight hours ahead of UTC. The tzset call
        // makes the C library take up the change.
        setenv("TZ", "CST-8", 1);
        tzset();
        director()->getEventDispatcher()->addCustomEventListener(
            DateLayer::EVENT_DATE_GOT, [this](engine::EventCustom*) { ++_dateEvents; });
    }
    void TearDown() override {
        if (_hadZone)
            setenv("TZ", _savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        AppFrameTest::TearDown();
    }

    static GameData* data() { return GameData::getInstance(); }

    // A reply as the HTTP client hands it over.
    static engine::RefPtr<engine::HttpResponse> reply(bool succeeded, const std::string& body,
                                                      const std::string& headers) {
        engine::RefPtr<engine::HttpRequest> request(engine::HttpRequest::create());
        // The object starts with one reference and the RefPtr adds a second, so the release below
        // brings the count from 2 to 1; without it the response would leak.
        engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(request.get()));
        response->release();  // the RefPtr holds the only reference
        response->setSucceed(succeeded);
        response->setResponseCode(succeeded ? 200 : -1);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        response->setResponseHeader(headers);
        return response;
    }

    static std::string headersWith(const std::string& dateLine) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" + dateLine +
               "\r\nContent-Length: 10\r\n\r\n";
    }

    // Some settings as an earlier reply of the run left them.
    static void earlierNews() {
        // These values differ from those in the replies the tests send, so a change that should
        // not happen shows up.
        data()->setNewsVersion(2);
        data()->setHasNews(true);
        data()->setEventBeginTime(100);
        data()->setEventEndTime(200);
        data()->setEventFriendId(5);
    }

    int _dateEvents = 0;

private:
    std::string _savedZone;
    bool _hadZone = false;
};

TEST_F(DateLayerTest, TheNewsMembersAreAppliedWithTheEventInLocalTime) {
    DateLayer::parseNews(
        GameData::encrypt(R"({"version": 3, "news": true, "force_event_label": true,)"
                          R"( "event": "2026/12/01 00:00:00-2027/02/28 23:59:59",)"
                          R"( "friend_id": 13, "ap": 30, "cp": 25})"));
    EXPECT_EQ(data()->getNewsVersion(), 3);
    EXPECT_TRUE(data()->getHasNews());
    EXPECT_TRUE(data()->getForceEventLabel());
    // Midnight in UTC+8 is 16:00 UTC of the day before.
    EXPECT_EQ(data()->getEventBeginTime(), 1796083200L - 8 * 3600);
    EXPECT_EQ(data()->getEventEndTime(), 1803859199L - 8 * 3600);
    EXPECT_EQ(data()->getEventFriendId(), 13);
    EXPECT_EQ(data()->getEventFriendAppearancePercentage(), 30);
    EXPECT_EQ(data()->getEventFriendCatchPercentage(), 25);
}

TEST_F(DateLayerTest, AnEventThatIsNotExactlyTwoGoodDatesLeavesThePeriodAsItWas) {
    // Dates use slashes, so a dash can only separate the parts: the first entry splits into three,
    // while the fourth is a single part.
    const char* events[] = {
        "2026/12/01 00:00:00-2027/02/28 23:59:59-2027/03/01 00:00:00",  // three parts
        "2026/12/01 00:00:00-2027/02/31",                               // second date cut short
        "2026/12/01 00:00:00-tomorrow",
        "2026/12/01 00:00:00",
        "2026/12/01 00:00:00x-2027/02/28 23:59:59",
        "",
    };
    for (const char* event : events) {
        SCOPED_TRACE(event);
        earlierNews();
        // The raw string stops just after the opening quote of the value and the last piece closes
        // it, which gives {"event": "..."}; the std::string makes the + a concatenation.
        DateLayer::parseNews(GameData::encrypt(std::string(R"({"event": ")") + event + "\"}"));
        EXPECT_EQ(data()->getEventBeginTime(), 100);
        EXPECT_EQ(data()->getEventEndTime(), 200);
    }
}

TEST_F(DateLayerTest, MissingOrMistypedMembersAndUnreadableBodiesChangeNothing) {
    earlierNews();
    DateLayer::parseNews(GameData::encrypt(R"({"news": false, "version": "9", "ap": 1.5})"));
    // Members are judged one by one: the good "news" is applied although "version" is a string and
    // "ap" a fraction in the same object.
    EXPECT_FALSE(data()->getHasNews());
    EXPECT_EQ(data()->getNewsVersion(), 2);
    EXPECT_EQ(data()->getEventFriendAppearancePercentage(), 0);

    const std::string bodies[] = {
        R"({"version": 7, "news": false})",            // not enciphered
        GameData::encrypt(R"({"version": 7, "news)"),  // enciphered, not JSON
        GameData::encrypt(R"([{"version": 7}])"),      // JSON, not an object
        "@@@",
    };
    for (const std::string& body : bodies) {
        earlierNews();
        DateLayer::parseNews(body);
        EXPECT_EQ(data()->getNewsVersion(), 2);
        EXPECT_TRUE(data()->getHasNews());
        EXPECT_EQ(data()->getEventFriendId(), 5);
    }
}

std::string nestedArrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(DateLayerTest, NewsNestedBeyondTheLimitIsNoNews) {
    // The enclosing object is a level of its own: limit - 1 arrays inside it make exactly the
    // limit, and limit arrays go one beyond.
    const int limit = engine::documents::MAX_JSON_DEPTH;
    // At the limit a member nobody reads is harmless.
    DateLayer::parseNews(
        GameData::encrypt(R"({"version": 7, "extra": )" + nestedArrays(limit - 1) + "}"));
    EXPECT_EQ(data()->getNewsVersion(), 7);

    // One level more; then what overflowed the stack: 200,000 "[" (266 KB on the wire).
    const std::string deep[] = {
        R"({"version": 8, "extra": )" + nestedArrays(limit) + "}",
        std::string(200000, '['),
    };
    for (const std::string& text : deep) {
        earlierNews();
        DateLayer::parseNews(GameData::encrypt(text));
        EXPECT_EQ(data()->getNewsVersion(), 2);
        EXPECT_TRUE(data()->getHasNews());
    }
}

TEST_F(DateLayerTest, AReplyWithADateSetsTheClockReArmsTheBonusAndTellsTheScreens) {
    kz::UserData::getInstance()->setLogin(true);
    // The temporary RefPtr lasts until the end of this statement, so the pointer from get() is
    // valid during the call but not after it.
    DateLayer::onHttpRequestCompleted(
        nullptr,
        reply(true, GameData::encrypt(R"({"version": 4})"), headersWith(CHRISTMAS_2017)).get());
    EXPECT_EQ(data()->getDateString(), "20171225");
    // Server time minus device time, so adding it to the device clock gives the server's time.
    EXPECT_EQ(data()->getTimeDiff(), CHRISTMAS_2017_SECONDS - START_UNIX_SECONDS);
    EXPECT_EQ(data()->getNewsVersion(), 4);
    EXPECT_FALSE(kz::UserData::getInstance()->getLogin());
    EXPECT_EQ(_dateEvents, 1);
}

TEST_F(DateLayerTest, AReplyWithoutADateAppliesTheNewsButFallsBackToTheDeviceClock) {
    data()->setDateString("20171224");
    data()->setTimeDiff(77);
    kz::UserData::getInstance()->setLogin(true);
    DateLayer::onHttpRequestCompleted(nullptr,
                                      reply(true, GameData::encrypt(R"({"version": 5})"),
                                            "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n")
                                          .get());
    EXPECT_EQ(data()->getNewsVersion(), 5);
    EXPECT_EQ(data()->getDateString(), "");
    EXPECT_EQ(data()->getTimeDiff(), 0);
    // Without a date in the reply the login flag is not cleared.
    EXPECT_TRUE(kz::UserData::getInstance()->getLogin());
    EXPECT_EQ(_dateEvents, 0);
}

TEST_F(DateLayerTest, AFailedRequestFallsBackAndKeepsTheNews) {
    earlierNews();
    data()->setDateString("20171224");
    data()->setTimeDiff(77);
    DateLayer::onHttpRequestCompleted(nullptr, nullptr);
    // A null response leaves even the date alone, unlike the failed reply below, which clears the
    // date and offset although its header holds a good date.
    EXPECT_EQ(data()->getDateString(), "20171224");

    DateLayer::onHttpRequestCompleted(
        nullptr,
        reply(false, GameData::encrypt(R"({"version": 9})"), headersWith(CHRISTMAS_2017)).get());
    EXPECT_EQ(data()->getDateString(), "");
    EXPECT_EQ(data()->getTimeDiff(), 0);
    EXPECT_EQ(data()->getNewsVersion(), 2);
    EXPECT_EQ(_dateEvents, 0);
}

// A real HTTPS content server on loopback, trusted through the game's "cacert.pem".
class DateLayerServerTest : public DateLayerTest {
protected:
    void SetUp() override {
        DateLayerTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::string ca = files->getStringFromFile(_certificates.caFile());
        ASSERT_FALSE(ca.empty());
        // DateLayer looks for its certificates under this name on the search paths, so the test's
        // own CA goes into a temporary folder that is added there.
        ASSERT_TRUE(files->writeStringToFile(ca, _bundleFolder / DateLayer::CERTIFICATE_BUNDLE));
        files->addSearchPath(_bundleFolder.path(), true);
    }

    void serve(sprigtest::TlsTestServer& server,
               const std::string& news = R"({"version": 6, "friend_id": 21})") {
        // The handler runs on the server's thread and holds its own copy of the enciphered body.
        // It also uses members of this fixture, so the server must end first; as a local of the
        // test body it does.
        server.server().Get(DateLayer::NEWS_PATH, [this, body = GameData::encrypt(news)](
                                                      const httplib::Request& request,
                                                      httplib::Response& response) {
            std::lock_guard<std::mutex> lock(_mutex);
            // The query is a bare number with no "=", which httplib stores as a key with an empty
            // value.
            _lastQuery = request.params.empty() ? "" : request.params.begin()->first;
            ++_hits;
            response.set_header("Date", "Mon, 25 Dec 2017 12:00:00 GMT");
            response.set_content(body, "application/octet-stream");
        });
        server.start();
        RuntimeSettings::setContentBaseUrl("https://127.0.0.1:" + std::to_string(server.port()));
    }

    // Runs frames until no request is in flight (a real bounded wait for the worker).
    void awaitReplies() {
        EXPECT_TRUE(pumpUntil([] { return engine::network::inFlightCount() == 0; }));
        // Two more frames give anything queued for the main thread its turn after the last request
        // has ended.
        runFrames(2);
    }

    sprigtest::TestCertificates _certificates;
    TempFolder _bundleFolder;
    std::atomic<int> _hits{0};
    std::mutex _mutex;
    std::string _lastQuery;  // guarded by _mutex: the server writes it on its own thread
};

TEST_F(DateLayerServerTest, TheDateRequestReachesTheServerOverVerifiedTls) {
    sprigtest::TlsTestServer server(_certificates.serverCertFile(), _certificates.serverKeyFile());
    serve(server);
    // No scene holds this layer, so the RefPtr keeps it alive while the reply is on its way.
    engine::RefPtr<DateLayer> layer(DateLayer::create());
    layer->getDate();
    awaitReplies();
    EXPECT_EQ(_hits.load(), 1);
    // The device time in the query keeps caches away.
    std::lock_guard<std::mutex> lock(_mutex);
    EXPECT_EQ(_lastQuery, std::to_string(START_UNIX_SECONDS));
    EXPECT_EQ(data()->getDateString(), "20171225");
    EXPECT_EQ(data()->getNewsVersion(), 6);
    EXPECT_EQ(data()->getEventFriendId(), 21);
    EXPECT_EQ(_dateEvents, 1);
}

TEST_F(DateLayerServerTest, ALiveDateLayerAsksAgainOnEveryReturnToTheForeground) {
    sprigtest::TlsTestServer server(_certificates.serverCertFile(), _certificates.serverKeyFile());
    serve(server);
    engine::Scene* scene = runScene();
    DateLayer* layer = DateLayer::create();
    scene->addChild(layer);
    kz::UserData::getInstance()->setLogin(true);
    director()->getEventDispatcher()->dispatchCustomEvent(
        engine::lifecycle::EVENT_COME_TO_FOREGROUND);
    awaitReplies();
    // One hit for one dispatch: creating the layer and adding it to the scene sends nothing by
    // itself.
    EXPECT_EQ(_hits.load(), 1);
    EXPECT_FALSE(kz::UserData::getInstance()->getLogin());

    // Once left, the layer no longer hears the foreground; a reply for a screen that has gone
    // is handled all the same.
    director()->getEventDispatcher()->dispatchCustomEvent(
        engine::lifecycle::EVENT_COME_TO_FOREGROUND);
    // No frame has run since the dispatch, so the layer goes before its reply is handled. It may
    // be freed here, so the pointer is not used again. The dispatch after it must add no hit: 1 +
    // 1 = 2 in all.
    layer->removeFromParent();
    director()->getEventDispatcher()->dispatchCustomEvent(
        engine::lifecycle::EVENT_COME_TO_FOREGROUND);
    awaitReplies();
    EXPECT_EQ(_hits.load(), 2);
    EXPECT_EQ(_dateEvents, 2);
}

TEST_F(DateLayerServerTest, DeeplyNestedNewsFromATrustedServerIsNoNewsButStillADate) {
    sprigtest::TlsTestServer server(_certificates.serverCertFile(), _certificates.serverKeyFile());
    serve(server, std::string(200000, '['));
    earlierNews();
    engine::RefPtr<DateLayer> layer(DateLayer::create());
    layer->getDate();
    awaitReplies();
    EXPECT_EQ(_hits.load(), 1);
    EXPECT_EQ(data()->getNewsVersion(), 2);
    // The date comes from the header, so it is taken over even though the body is rejected.
    EXPECT_EQ(data()->getDateString(), "20171225");
    EXPECT_EQ(_dateEvents, 1);
}

TEST_F(DateLayerServerTest, ACertificateTheBundleDoesNotVerifyFailsTheRequest) {
    sprigtest::TlsTestServer server(_certificates.untrustedCertFile(),
                                    _certificates.untrustedKeyFile());
    serve(server);
    data()->setDateString("20171224");
    data()->setTimeDiff(77);
    engine::RefPtr<DateLayer> layer(DateLayer::create());
    layer->getDate();
    awaitReplies();
    // The handshake fails before any HTTP is sent, so the handler does not run.
    EXPECT_EQ(_hits.load(), 0);
    EXPECT_EQ(data()->getDateString(), "");
    EXPECT_EQ(data()->getTimeDiff(), 0);
    // Zero is the value of a fresh device, as earlierNews was not called here.
    EXPECT_EQ(data()->getNewsVersion(), 0);
    EXPECT_EQ(_dateEvents, 0);
}

}  // namespace
