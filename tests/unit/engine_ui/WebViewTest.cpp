/*
 * Runs a web view against a local HTTPS server and checks loading, history, link taps, scrolling
 * and drawing. A load first asks the start hook; if that allows it, a request goes out, and a
 * later frame delivers the finish or fail call. Tests therefore start a load, call settle() to run
 * frames until nothing is under way, and then read the view and the recorded hook calls. The
 * certificates are made once for the whole suite, while the server, the view and the hooks are new
 * for each test. Address resolution is tested at the end without a view.
 */
#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WebPageLayout.h"
#include "engine/ui/WebPageText.h"
#include "engine/ui/WebView.h"

#include "TlsTestServer.h"
#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using Strings = std::vector<std::string>;

namespace {

// The raw string needs its own delimiter: the link javascript:void(0) is followed by a quote, and
// that pair would end a plain raw string.
const char* TOP_PAGE = R"html(<!DOCTYPE html>
<html><head><title>Sprig &amp; Loam</title>
<style>body { color: red; }</style>
<script>document.write("<p>not text</p>");</script></head>
<body>
  <h1>Moving   your
  garden</h1>
  <!-- a comment <a href="hidden.html"> -->
  <p>Step&nbsp;1: press <b>Upload</b> &lt;here&gt; &#x2192; done&#33;</p>
  <ul><li><a href="a.html">Next page</a></li>
      <li><a HREF='/site/b.html'>B</a></li>
      <li><a href="https://store.example/app?id=1&amp;x=2">Store</a></li>
      <li><a href="javascript:void(0)">Nothing</a></li>
      <li><a href="a.html">Next page again</a></li></ul>
</body></html>)html";

// Its first link resolves from /site/a.html to /site/top.html?t=2, the same route as the top page
// but a different address, so the history can tell the two apart.
const char* PAGE_A = R"(<html><body><p>Page A</p>
<a href="../site/top.html?t=2">Top</a> <a href="b.html">B</a></body></html>)";

// No route is registered for broken.html, which makes its link the one that fails.
const char* PAGE_B = "<html><body><div>Page B</div><a href=\"broken.html\">x</a></body></html>";

// Taller than the view: sixty paragraphs, a link at the very end.
std::string longPage() {
    std::string html = "<h1>Long</h1>";
    for (int i = 0; i < 60; ++i)
        html += "<p>Paragraph " + std::to_string(i) + "</p>";
    return html + "<p><a href=\"b.html\">last link</a></p>";
}

// What the hooks saw, in order: "start URL", "finish URL", "fail URL".
struct Hooks {
    Strings calls;
    // Decides what the start hook answers. Everything is allowed until a test puts its own
    // function here.
    std::function<bool(const std::string&)> allow = [](const std::string&) { return true; };

    // The callbacks keep a pointer to this object, so it must outlive the view's use of them.
    void attach(WebView* view) {
        view->setOnShouldStartLoading([this](WebView*, const std::string& url) {
            // Recorded before the decision, so a refused address also shows up as a "start" entry.
            calls.push_back("start " + url);
            return allow(url);
        });
        view->setOnDidFinishLoading(
            [this](WebView*, const std::string& url) { calls.push_back("finish " + url); });
        view->setOnDidFailLoading(
            [this](WebView*, const std::string& url) { calls.push_back("fail " + url); });
    }
};

class WebViewTest : public UiTest {
protected:
    // Shared by every test of the suite and deleted when the last one is done; each test's server
    // only reads the files from it.
    static void SetUpTestSuite() { _certificates = new sprigtest::TestCertificates(); }
    static void TearDownTestSuite() {
        delete _certificates;
        _certificates = nullptr;
    }

    void SetUp() override {
        UiTest::SetUp();
        _server = std::make_unique<sprigtest::TlsTestServer>(_certificates->serverCertFile(),
                                                             _certificates->serverKeyFile());
        // Builds a handler for a fixed page. The handler copies only the pointer, which is enough
        // because the pages it is given are string literals.
        auto page = [](const char* html) {
            return [html](const httplib::Request&, httplib::Response& res) {
                res.set_content(html, "text/html; charset=utf-8");
            };
        };
        // The routes match the path alone, so top.html?t=1 and top.html?t=2 are both answered by
        // the first. They are registered before the server starts to take requests.
        _server->server().Get("/site/top.html", page(TOP_PAGE));
        _server->server().Get("/site/a.html", page(PAGE_A));
        _server->server().Get("/site/b.html", page(PAGE_B));
        _server->server().Get("/site/long.html",
                              [](const httplib::Request&, httplib::Response& res) {
                                  res.set_content(longPage(), "text/html");
                              });
        _server->start();
        // Makes the client accept certificates issued by the test authority, which the server's
        // own certificate comes from.
        HttpClient::getInstance()->setSSLVerification(_certificates->caFile());

        _view = WebView::create();
        // Anchored at its corner, the view covers x 70 to 570 and y 200 to 900. The touch points
        // and the pixel check below rely on these numbers.
        _view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        _view->setPosition(70, 200);
        _view->setContentSize(Size(500, 700));
        _view->setScalesPageToFit(true);
        _hooks.attach(_view);
        scene()->addChild(_view);
    }

    // The server goes last, so that requests still open during the base TearDown have something to
    // answer them.
    void TearDown() override {
        // The reset waits for whatever is still arriving.
        UiTest::TearDown();
        _server.reset();
    }

    // Runs frames until the view has nothing loading and no answer is on its way.
    bool settle() {
        // Both conditions are needed. A view that has been destroyed or has moved on may leave a
        // request in flight, and a view can still be loading when nothing is in flight. Callers
        // assert the result, so a wait that does not succeed ends the test.
        return pumpUntil([this] { return !_view->isLoading() && network::inFlightCount() == 0; });
    }

    std::string url(const std::string& path) const { return _server->url(path); }

    // The world centre of where the page draws the link; the view's top-left corner when it
    // draws none.
    Vec2 linkCentre(const std::string& link) const {
        Rect drawn = _view->getPageLayout()->linkRect(link);
        return _view->getPageLayout()->convertToWorldSpace(Vec2(drawn.getMidX(), drawn.getMidY()));
    }
    bool visible(const Vec2& world) const {
        // The page layout moves as it scrolls, so a world point is brought into the view's own
        // space and compared with its fixed rectangle.
        Vec2 local = _view->convertToNodeSpace(world);
        return Rect(Vec2::ZERO, _view->getContentSize()).containsPoint(local);
    }

    static inline sprigtest::TestCertificates* _certificates = nullptr;
    std::unique_ptr<sprigtest::TlsTestServer> _server;
    WebView* _view = nullptr;
    Hooks _hooks;
};

TEST_F(WebViewTest, LoadsAPageShowsItsTextAndKeepsItsLinks) {
    std::string top = url("/site/top.html?t=1");
    _view->loadURL(top);
    EXPECT_TRUE(_view->isLoading());
    // The hook runs inside loadURL, so its entry is there before a single frame has passed.
    EXPECT_EQ(_hooks.calls, (Strings{"start " + top})) << "asked before anything is sent";
    ASSERT_TRUE(settle());

    EXPECT_EQ(_hooks.calls, (Strings{"start " + top, "finish " + top}));
    EXPECT_EQ(_view->getURL(), top);
    EXPECT_EQ(_view->getTitle(), "Sprig & Loam");
    // Runs of white space and line breaks collapse to one space, but the non-breaking space
    // survives as U+00A0. The script, the style and the comment leave nothing.
    EXPECT_EQ(_view->getPageText(),
              "Moving your garden\n"
              "Step\u00a01: press Upload <here> \u2192 done!\n"
              "Next page\nB\nStore\nNothing\nNext page again");
    // Five anchors give three links: a.html is listed once, and the script link is left out
    // although its word "Nothing" is in the text.
    EXPECT_EQ(_view->getLinks(), (Strings{url("/site/a.html"), url("/site/b.html"),
                                          "https://store.example/app?id=1&x=2"}));
    EXPECT_EQ(_view->getHistory(), (Strings{top}));
    EXPECT_FALSE(_view->canGoBack());
    EXPECT_TRUE(_view->isScalesPageToFit());
}

TEST_F(WebViewTest, FollowingLinksBuildsTheHistoryThatBackWalks) {
    std::string top = url("/site/top.html?t=1");
    _view->loadURL(top);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(_view->followLink("a.html"));  // relative to the page, as written in it
    ASSERT_TRUE(settle());
    ASSERT_TRUE(_view->followLink(url("/site/b.html")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(_view->getPageText(), "Page B\nx");
    EXPECT_EQ(_view->getHistory(), (Strings{top, url("/site/a.html"), url("/site/b.html")}));

    // Cleared so that the list checked below holds only what going back produces.
    _hooks.calls.clear();
    ASSERT_TRUE(_view->canGoBack());
    _view->goBack();
    ASSERT_TRUE(settle());
    EXPECT_EQ(_view->getURL(), url("/site/a.html"));
    _view->goBack();
    // Checked before settle(): the position in the history changes in goBack itself, while the
    // page and its address follow when the answer arrives.
    EXPECT_FALSE(_view->canGoBack()) << "the history moves at once";
    ASSERT_TRUE(settle());
    EXPECT_EQ(_view->getURL(), top);
    EXPECT_EQ(_hooks.calls, (Strings{"finish " + url("/site/a.html"), "finish " + top}))
        << "going back does not ask first";

    ASSERT_TRUE(_view->canGoForward());
    _view->goForward();
    ASSERT_TRUE(settle());
    EXPECT_EQ(_view->getURL(), url("/site/a.html"));

    // A new page from the middle of the history drops what lay ahead.
    ASSERT_TRUE(_view->followLink("../site/top.html?t=2"));
    ASSERT_TRUE(settle());
    // The view stood on the second of three entries, so b.html ahead of it is dropped and the new
    // address takes its place.
    EXPECT_EQ(_view->getHistory(), (Strings{top, url("/site/a.html"), url("/site/top.html?t=2")}));
    EXPECT_FALSE(_view->canGoForward());
}

TEST_F(WebViewTest, RefusedNavigationStaysOnThePage) {
    std::string top = url("/site/top.html?t=1");
    _view->loadURL(top);
    ASSERT_TRUE(settle());
    _hooks.calls.clear();
    _hooks.allow = [](const std::string& address) {
        return address.find("store.example") == std::string::npos;
    };
    // The result says that the page has such a link, not that a load began; the hook refuses this
    // one and the call still returns true.
    EXPECT_TRUE(_view->followLink("https://store.example/app?id=1&x=2"));
    EXPECT_FALSE(_view->isLoading());
    // A few frames, so that a load started by mistake would have time to show up in the calls.
    runFrames(5);
    EXPECT_EQ(_hooks.calls, (Strings{"start https://store.example/app?id=1&x=2"}));
    EXPECT_EQ(_view->getURL(), top);
    EXPECT_EQ(_view->getHistory().size(), 1u);
}

TEST_F(WebViewTest, FailedLoadsKeepThePageAndTheHistory) {
    std::string b = url("/site/b.html");
    _view->loadURL(b);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(_view->followLink("broken.html"));  // the server answers 404
    ASSERT_TRUE(settle());
    // A 404 answer counts as a failure, and the page, the address and the history stay as the last
    // good load left them.
    EXPECT_EQ(_hooks.calls.back(), "fail " + url("/site/broken.html"));
    EXPECT_EQ(_view->getURL(), b);
    EXPECT_EQ(_view->getPageText(), "Page B\nx");
    EXPECT_EQ(_view->getHistory(), (Strings{b}));
    EXPECT_FALSE(_view->canGoBack());

    LogCapture log;
    _view->loadURL("ftp://example.invalid/file");
    // An address the view cannot load is still offered to the hook at once, but its failure is
    // only reported in the next frame, so loadURL does not call the fail hook itself.
    EXPECT_TRUE(_hooks.calls.back().rfind("start ftp:", 0) == 0) << "nothing called at once";
    runFrames(1);
    EXPECT_EQ(_hooks.calls.back(), "fail ftp://example.invalid/file");
}

TEST_F(WebViewTest, UntrustedPeerFails) {
    // A second server whose certificate the authority set in SetUp does not vouch for. The
    // connection has to fail even though the page exists.
    sprigtest::TlsTestServer stranger(_certificates->untrustedCertFile(),
                                      _certificates->untrustedKeyFile());
    stranger.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<p>hi</p>", "text/html");
    });
    stranger.start();
    _view->loadURL(stranger.url("/"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(_hooks.calls.back(), "fail " + stranger.url("/"));
    // Nothing had been loaded before, so the address stays empty.
    EXPECT_EQ(_view->getURL(), "");
}

TEST_F(WebViewTest, UnknownLinkIsNotFollowed) {
    _view->loadURL(url("/site/b.html"));
    ASSERT_TRUE(settle());
    _hooks.calls.clear();
    LogCapture log;
    // The address must be among the links of the current page. Otherwise the call returns false
    // and logs the address, and the hook is not asked.
    EXPECT_FALSE(_view->followLink("elsewhere.html"));
    EXPECT_TRUE(log.contains("elsewhere.html"));
    EXPECT_TRUE(_hooks.calls.empty());
}

TEST_F(WebViewTest, ANewerLoadSupersedesOneUnderWay) {
    _view->loadURL(url("/site/top.html?t=1"));
    // Started before any frame runs. The first load was announced, but it then gets neither a
    // finish nor a fail call and leaves no entry in the history.
    _view->loadURL(url("/site/b.html"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(_hooks.calls,
              (Strings{"start " + url("/site/top.html?t=1"), "start " + url("/site/b.html"),
                       "finish " + url("/site/b.html")}));
    EXPECT_EQ(_view->getHistory(), (Strings{url("/site/b.html")}));
}

TEST_F(WebViewTest, AnswerForAViewThatHasGoneIsHarmless) {
    int calls = 0;
    // A view of its own, because the fixture's must stay alive: settle() asks it whether it is
    // loading.
    WebView* gone = WebView::create();
    gone->setOnDidFinishLoading([&calls](WebView*, const std::string&) { ++calls; });
    gone->setOnDidFailLoading([&calls](WebView*, const std::string&) { ++calls; });
    scene()->addChild(gone);
    runFrames(1);  // now only the scene holds it
    gone->loadURL(url("/site/b.html"));
    gone->removeFromParent();  // destroyed at once, its request still out
    // The fixture's view is idle here, so this waits only for the request in flight. Its answer
    // arrives after the view that asked for it has been destroyed.
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls, 0);
}

TEST_F(WebViewTest, TappingADrawnLinkFollowsItAndOtherTapsDoNot) {
    std::string top = url("/site/top.html?t=1");
    _view->loadURL(top);
    ASSERT_TRUE(settle());
    _hooks.calls.clear();

    // Plain text, the script link drawn as text and a drag that starts on a link.
    WebPageLayout* page = _view->getPageLayout();
    Rect heading = page->getBlockRect(0);
    Vec2 onHeading = page->convertToWorldSpace(Vec2(heading.getMidX(), heading.getMidY()));
    tap(onHeading.x, onHeading.y);
    // The list items are the last blocks of the page, so the one before the last is "Nothing", the
    // script link.
    Rect scriptLink = page->getBlockRect(page->getBlockCount() - 2);
    Vec2 onScriptLink =
        page->convertToWorldSpace(Vec2(scriptLink.getMinX() + 10, scriptLink.getMidY()));
    tap(onScriptLink.x, onScriptLink.y);
    Vec2 onLink = linkCentre(url("/site/a.html"));
    // Starts on the link and moves 40 points in steps of 10. Such a touch is a drag, and releasing
    // it must not follow the link.
    drag(onLink, onLink + Vec2(0, 40), 4);
    runFrames(2);
    EXPECT_TRUE(_hooks.calls.empty());

    tap(onLink.x, onLink.y);
    // Checked right after the tap, without a frame: the release itself follows the link and asks
    // the hook.
    EXPECT_EQ(_hooks.calls, (Strings{"start " + url("/site/a.html")})) << "the hook asked";
    ASSERT_TRUE(settle());
    EXPECT_EQ(_view->getURL(), url("/site/a.html"));

    // Refused by the hook: the tap changes nothing.
    _hooks.allow = [](const std::string&) { return false; };
    // Worked out again because page A has replaced the top page, and its links are drawn in other
    // places.
    Vec2 toB = linkCentre(url("/site/b.html"));
    tap(toB.x, toB.y);
    ASSERT_TRUE(settle());
    EXPECT_EQ(_hooks.calls.back(), "start " + url("/site/b.html"));
    EXPECT_EQ(_view->getURL(), url("/site/a.html"));
}

TEST_F(WebViewTest, DragScrollsATallPageWithinItsLength) {
    _view->loadURL(url("/site/long.html"));
    ASSERT_TRUE(settle());
    float max = _view->getMaxScrollOffset();
    // Also leaves room for the drags below, which reach 300 at most and so stay clear of the
    // limit.
    ASSERT_GT(max, 1000) << "the page is far taller than the view";
    const std::string last = url("/site/b.html");
    EXPECT_FALSE(visible(linkCentre(last)));

    // The offset grows by what the finger travels upwards: from y 400 to 700 is 300. The next drag
    // goes 50 down and brings it back to 250.
    drag(Vec2(300, 400), Vec2(300, 700), 6);  // finger up: the page follows it
    EXPECT_NEAR(_view->getScrollOffset(), 300, 0.5f);
    drag(Vec2(300, 300), Vec2(300, 250), 5);
    EXPECT_NEAR(_view->getScrollOffset(), 250, 0.5f);
    _view->setScrollOffset(max + 500);
    EXPECT_EQ(_view->getScrollOffset(), max) << "not past the end";
    ASSERT_TRUE(visible(linkCentre(last)));
    // Another 500 points upwards with the offset already at its limit.
    drag(Vec2(300, 300), Vec2(300, 800), 5);
    EXPECT_EQ(_view->getScrollOffset(), max) << "a drag stops at the end";

    // The link at the end, scrolled into view, is where a tap finds it.
    _hooks.calls.clear();
    // Worked out after the scrolling, since the link's place in the world moves with the page.
    Vec2 onLast = linkCentre(last);
    tap(onLast.x, onLast.y);
    EXPECT_EQ(_hooks.calls, (Strings{"start " + last}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(_view->getScrollOffset(), 0) << "a new page shows its top";
    drag(Vec2(300, 700), Vec2(300, 300), 5);
    EXPECT_EQ(_view->getScrollOffset(), 0) << "a page that fits does not scroll";
}

TEST_F(WebViewTest, DrawsThePageInsideItsRectangleWithLinksInTheLinkColour) {
    _view->setColor(Color3B(255, 255, 255));
    _view->loadURL(url("/site/long.html"));
    ASSERT_TRUE(settle());
    // The only link is at the very end of the page, so it has to be scrolled into view before its
    // pixels can be counted.
    _view->setScrollOffset(_view->getMaxScrollOffset());
    runFrames(1);

    // The same size as the design resolution, so one pixel stands for one design point and the
    // touch coordinates serve as pixel coordinates.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    {
        // In a block of its own, so the renderer has let go of the surface before the pixels are
        // read.
        Renderer renderer(surface);
        renderer.clear(Color4B(0, 0, 0, 255));
        director()->drawScene(renderer);
    }
    // Cairo requires a flush before the pixel data is read directly, as drawing may still be
    // pending.
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto at = [&](int x, int yUp) {  // design points, y up
        // Rows are stored from the top, so y 0 is row 1135. The stride is used instead of 640 * 4
        // because Cairo may pad rows.
        const unsigned char* p = pixels + (1135 - yUp) * stride + x * 4;
        // ARGB32 pixels are native 32-bit words, which a little-endian machine stores as blue,
        // green, red, alpha.
        return Color3B(p[2], p[1], p[0]);
    };
    int linkPixels = 0, paintedOutside = 0;
    Rect link = _view->getPageLayout()->linkRect(url("/site/b.html"));
    Vec2 linkOrigin = _view->getPageLayout()->convertToWorldSpace(link.origin);
    for (int y = 0; y < 1136; ++y) {
        for (int x = 0; x < 640; ++x) {
            Color3B c = at(x, y);
            bool inside = x >= 70 && x < 570 && y >= 200 && y < 900;
            // The surface was cleared to black, so any other colour out here was painted past the
            // view's edge.
            if (!inside && (c.r || c.g || c.b))
                ++paintedOutside;
            bool inLink = x >= linkOrigin.x && x < linkOrigin.x + link.size.width &&
                          y >= linkOrigin.y && y < linkOrigin.y + link.size.height;
            // Strong blue with little red picks out the link's glyphs: white fails on the red and
            // dark text on the blue.
            if (inLink && c.b > 150 && c.r < 100)
                ++linkPixels;
        }
    }
    cairo_surface_destroy(surface);
    EXPECT_EQ(paintedOutside, 0) << "clipped to the view";
    // A minimum rather than an exact count, as the number of glyph pixels depends on the font and
    // its smoothing.
    EXPECT_GT(linkPixels, 50) << "the link drawn in blue";
}

struct ResolveCase {
    const char* base;
    const char* reference;
    const char* expected;
};

class ResolveUrlTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveUrlTest, ResolvesAsABrowserWould) {
    const ResolveCase& c = GetParam();
    // Shows both inputs on failure, because the name googletest gives a case holds only its index.
    EXPECT_EQ(web::resolveUrl(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
}

// A relative path replaces what follows the last slash of the base: ../x/./y.html from /a/b/
// climbs to /a/ and gives /a/x/y.html. Climbing past the root stops there, so three steps up from
// /a/b/ give /up.html. A lone query keeps the path, a lone fragment keeps the path and the query,
// and an empty reference gives the base. A reference with its own scheme comes back unchanged,
// capitals included.
INSTANTIATE_TEST_SUITE_P(
    References, ResolveUrlTest,
    ::testing::Values(
        ResolveCase{"https://h:8443/a/b/c.html?q=1#f", "d.html", "https://h:8443/a/b/d.html"},
        ResolveCase{"https://h/a/b/c.html", "../x/./y.html?z#k", "https://h/a/x/y.html?z#k"},
        ResolveCase{"https://h/a/b/c.html", "../../../up.html", "https://h/up.html"},
        ResolveCase{"https://h/a/b/", "..", "https://h/a/"},
        ResolveCase{"https://h/a/b/c.html", "/root.html", "https://h/root.html"},
        ResolveCase{"https://h/a/c.html?q=1", "?q=2", "https://h/a/c.html?q=2"},
        ResolveCase{"https://h/a/c.html?q=1#old", "#part", "https://h/a/c.html?q=1#part"},
        ResolveCase{"https://h/a/c.html", "//other.host/p", "https://other.host/p"},
        ResolveCase{"https://h/a/c.html", "HTTP://Else.example/x", "HTTP://Else.example/x"},
        ResolveCase{"https://h", "page.html", "https://h/page.html"},
        ResolveCase{"https://h/a/c.html", "  spaced.html ", "https://h/a/spaced.html"},
        ResolveCase{"https://h/a/c.html", "", "https://h/a/c.html"}));

}  // namespace
