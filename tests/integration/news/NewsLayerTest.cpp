/*
 * Drives the data transfer pop-up as a player would, against a content server in a process of its
 * own. The server comes first, because starting it sets the address the page is asked from;
 * openPage() then shows the layer and waits for the page to load. From there follow() taps links
 * where they are drawn and goBack() presses back, each followed by settle() so that the checks see
 * a finished page. The checks read the web view's address, title and history, the sounds played,
 * the stored news version and the number of close calls.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/WebPageLayout.h"
#include "engine/ui/WebPageText.h"
#include "engine/ui/WebView.h"

#include "Config/BuildSettings.h"
#include "Config/RuntimeSettings.h"
#include "FileBytes.h"
#include "ScreenTestFixture.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "setting/DataTransferWebViewLayer.h"

namespace {

using engine::ui::WebView;
using sprigtest::ServerProcess;
using sprigtest::writeFile;

// Written into the page and also expected back unchanged when the browser is opened.
const std::string STORE_LINK = std::string(SPRIG_OUTSIDE_PREFIX_ANDROID_STORE) + "details?id=7";

// The transfer page of a small content folder, with links inside it, to the top page with
// another stamp and out to a store.
void writeSite(const std::string& root) {
    // `root` must end in "/", since the paths are joined to it directly.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(root + "Sprigloam/en");
    // An empty object is news enough for the server to start on this folder.
    writeFile(root + "news.json", "{}");
    writeFile(root + "Sprigloam/en/data-transfer.html",
              "<html><head><title>Top</title></head><body><h1>Transfer</h1>"
              "<p><a href=\"a.html\">first</a> <a href=\"data-transfer.html?1\">again</a> "
              "<a href=\"" +
                  STORE_LINK + "\">store</a></p></body></html>");
    // Links on to b.html, which gives the history test a chain of three pages: top, a, b.
    writeFile(root + "Sprigloam/en/a.html", "<title>A</title><p><a href=\"b.html\">second</a></p>");
    writeFile(root + "Sprigloam/en/b.html", "<title>B</title><p>end</p>");
}

class NewsLayerTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        // Code 4 is the "en" folder, the only language writeSite() makes.
        user()->setLanguageCode(4);
        kz::GameData::getInstance();  // the game's search paths
    }

    void startServer(const std::vector<std::string>& args = {}) {
        std::vector<std::string> all{"--port", "0"};
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_TRUE(_server.start(SPRIG_CONTENT_SERVER, all)) << _server.errors();
        RuntimeSettings::setContentBaseUrl(_server.url(""));
    }
    void startServerOnSite() {
        writeSite(_site.path());
        startServer({"--root", _site.path()});
    }

    // Returns null when the layer does not load, so callers check before use. On return the page
    // has finished loading, too late to set a listener for that first load.
    DataTransferWebViewLayer* openPage() {
        engine::Scene* scene = runScene();
        DataTransferWebViewLayer* layer = DataTransferWebViewLayer::load();
        EXPECT_NE(layer, nullptr);
        if (!layer)
            return nullptr;
        layer->setCallback([this] { ++_closed; });
        scene->addChild(layer);
        EXPECT_NE(layer->getWebView(), nullptr);
        if (layer->getWebView())
            settle(layer->getWebView());
        return layer;
    }

    // Waits for the load to end either way; a page that fails stops loading too.
    static void settle(WebView* view) {
        EXPECT_TRUE(pumpUntil([view] { return !view->isLoading(); }));
    }
    // Taps the link where the page draws it, as a player would.
    static void follow(WebView* view, const std::string& link) {
        // The layout is asked by full address: "a.html" on ".../en/data-transfer.html" becomes
        // ".../en/a.html".
        std::string url = engine::ui::web::resolveUrl(view->getURL(), link);
        engine::Rect drawn = view->getPageLayout()->linkRect(url);
        // A link that is not drawn has no width, and a tap on its rectangle would land somewhere
        // else.
        ASSERT_GT(drawn.size.width, 0) << url << " is not drawn";
        // The rectangle is in the layout's own coordinates, while a tap is given in world ones.
        tapAt(view->getPageLayout()->convertToWorldSpace(
            engine::Vec2(drawn.getMidX(), drawn.getMidY())));
        settle(view);
    }
    static std::string page(const std::string& name) {
        return RuntimeSettings::contentBaseUrl() + "/Sprigloam/en/" + name;
    }

    ServerProcess _server;
    TempFolder _site;
    int _closed = 0;
};

TEST_F(NewsLayerTest, BackWalksTheHistoryThenClosesOnce) {
    startServerOnSite();
    DataTransferWebViewLayer* layer = openPage();
    ASSERT_NE(layer, nullptr);
    WebView* view = layer->getWebView();
    EXPECT_EQ(view->getTitle(), "Top");
    follow(view, "a.html");
    follow(view, "b.html");
    EXPECT_EQ(view->getURL(), page("b.html"));
    EXPECT_EQ(effectCount("decision.mp3"), 2);

    // The history is top, a, b: the first press returns to a, the second to the top, and neither
    // closes the pop-up.
    layer->goBack(nullptr);
    settle(view);
    EXPECT_EQ(view->getURL(), page("a.html"));
    layer->goBack(nullptr);
    settle(view);
    EXPECT_EQ(view->getTitle(), "Top");
    EXPECT_FALSE(layer->isClosing());
    EXPECT_EQ(_closed, 0);

    // Holds the layer past its removal from the scene, so that getParent() can still be asked of
    // it below.
    engine::RefPtr<DataTransferWebViewLayer> keep(layer);
    layer->goBack(nullptr);
    layer->goBack(nullptr);  // a second press while closing is ignored
    EXPECT_TRUE(layer->isClosing());
    // The callback runs on the press itself, before the layer has left the scene.
    EXPECT_EQ(_closed, 1);
    // Two steps back and one close; the ignored press makes no sound.
    EXPECT_EQ(effectCount("return.mp3"), 3);
    // The layer stays for a short closing time: still in the scene after 0.1 seconds, gone by
    // 0.25.
    runSeconds(0.1f);
    EXPECT_NE(layer->getParent(), nullptr);
    runSeconds(0.15f);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(_closed, 1);
}

TEST_F(NewsLayerTest, TopPageWithAnotherStampIsTopAndKeepsTheNewsVersionCurrent) {
    startServerOnSite();
    kz::GameData::getInstance()->setNewsVersion(3);
    user()->setNewsVersion(1);
    DataTransferWebViewLayer* layer = openPage();
    ASSERT_NE(layer, nullptr);
    WebView* view = layer->getWebView();
    // Showing the top page has raised the stored version from 1 to the server's 3.
    EXPECT_EQ(user()->getNewsVersion(), 3);

    kz::GameData::getInstance()->setNewsVersion(7);
    follow(view, "data-transfer.html?1");
    EXPECT_EQ(view->getURL(), page("data-transfer.html?1"));
    // What follows "?" does not make it another page: no link sound is played, and the stored
    // version is brought up to 7 as on opening.
    EXPECT_EQ(effectCount("decision.mp3"), 0);
    EXPECT_EQ(user()->getNewsVersion(), 7);

    // Another page is a followed link, and leaves the stored version alone.
    kz::GameData::getInstance()->setNewsVersion(9);
    follow(view, "a.html");
    EXPECT_EQ(effectCount("decision.mp3"), 1);
    EXPECT_EQ(user()->getNewsVersion(), 7);

    // An older server version never lowers the stored one.
    kz::GameData::getInstance()->setNewsVersion(2);
    layer->goBack(nullptr);
    settle(view);
    EXPECT_EQ(user()->getNewsVersion(), 7);
}

TEST_F(NewsLayerTest, OutsideLinkOpensTheBrowserAndStaysOnThePage) {
    startServerOnSite();
    DataTransferWebViewLayer* layer = openPage();
    ASSERT_NE(layer, nullptr);
    WebView* view = layer->getWebView();
    const std::string top = view->getURL();

    follow(view, STORE_LINK);
    // Two more frames, in which a load begun late would show in the checks below.
    runFrames(2);
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->getURL(), top);
    // The outside address is not entered in the history, so back still closes the pop-up from
    // here.
    EXPECT_EQ(view->getHistory().size(), 1u);
    // Asserted, because the next line reads the first call.
    ASSERT_EQ(callsOf("openUrl").size(), 1u);
    EXPECT_EQ(callsOf("openUrl")[0].args.at(0), STORE_LINK);
    EXPECT_EQ(effectCount("decision.mp3"), 1);

    for (const char* prefix : {SPRIG_OUTSIDE_PREFIX_ANDROID_STORE, SPRIG_OUTSIDE_PREFIX_IOS_STORE,
                               SPRIG_OUTSIDE_PREFIX_SHORT_LINK}) {
        EXPECT_TRUE(layer->isOutsideUrl(std::string(prefix) + "x")) << prefix;
    }
    EXPECT_FALSE(layer->isOutsideUrl(page("a.html")));
}

TEST_F(NewsLayerTest, PageThatFailsLeavesThePopupOpenAndBackClosesIt) {
    closeContentServer();
    // openPage() is not used here: it waits for the load to end, and the failure listener has to
    // be set before that.
    engine::Scene* scene = runScene();
    DataTransferWebViewLayer* layer = DataTransferWebViewLayer::load();
    ASSERT_NE(layer, nullptr);
    int failed = 0;
    scene->addChild(layer);
    WebView* view = layer->getWebView();
    ASSERT_NE(view, nullptr);
    engine::Node* panel = layer->getChildByName(NewsLayer::WEB_VIEW_PANEL);
    ASSERT_NE(panel, nullptr);
    // The web view takes over the place and size of the panel in the layout.
    EXPECT_EQ(view->getBoundingBox().origin, panel->getBoundingBox().origin);
    EXPECT_EQ(view->getContentSize(), panel->getContentSize());
    view->setOnDidFailLoading([&failed](WebView*, const std::string&) { ++failed; });
    settle(view);
    EXPECT_EQ(failed, 1);
    EXPECT_NE(layer->getParent(), nullptr);
    // The failed page left nothing to step back to, so the first press closes.
    layer->goBack(nullptr);
    runSeconds(0.25f);
    // The layer was the scene's only child, so none are left.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The page for each language, served by the content server, the stamp a multiple of 10000
// at or before the device time.
TEST_F(NewsLayerTest, TransferPageAddressPerLanguageWithTheTenThousandSecondStep) {
    startServer();
    // The pages verify with the development authority, chosen per address; the client's own
    // setting (the system's store here, which does not know it) is left as it was.
    const std::string clientCaFile = engine::HttpClient::getInstance()->getSSLVerification();
    const int64_t now = 1767225600 + 12345;
    // Set before any page is opened, since the address takes its stamp from this clock.
    engine::Clock::getInstance().setVirtualSeconds(now);
    // Integer division drops the rest: 1767237945 / 10000 is 176723, which gives the stamp
    // 1767230000.
    const int64_t stamp = now / 10000 * 10000;
    struct Case {
        int code;
        const char* folder;
    };
    // 9 is not a known language code and falls back to English.
    const Case cases[] = {{1, "ja"}, {2, "zh-tw"}, {3, "zh-cn"}, {4, "en"}, {9, "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        user()->setLanguageCode(c.code);
        DataTransferWebViewLayer* layer = openPage();
        ASSERT_NE(layer, nullptr);
        const std::string url = layer->getURL();
        EXPECT_EQ(url, _server.url("/Sprigloam/") + c.folder + "/data-transfer.html?" +
                           std::to_string(stamp));
        EXPECT_EQ(layer->getWebView()->getURL(), url);
        EXPECT_FALSE(layer->getWebView()->getTitle().empty());
        // Loading the page has not changed the client's own CA setting.
        EXPECT_EQ(engine::HttpClient::getInstance()->getSSLVerification(), clientCaFile);
    }
    // The last second of the step: 1767239999 still gives 1767230000, and one second more would
    // give 1767240000.
    engine::Clock::getInstance().setVirtualSeconds(stamp + 9999);
    // The address is ready after create(), with no page loaded. The language code is still 9 from
    // the loop, hence "en".
    EXPECT_EQ(DataTransferWebViewLayer::create()->getURL().substr(_server.url("").size()),
              "/Sprigloam/en/data-transfer.html?" + std::to_string(stamp));
}

}  // namespace
