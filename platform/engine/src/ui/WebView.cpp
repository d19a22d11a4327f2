/*
 * Shows a web page as a scrollable widget and loads it over HTTP, keeping a back and forward
 * history. New addresses and tapped links go through navigate, where a callback can refuse them,
 * while history steps and reloads go straight to startLoad. Each load gets a serial number, and
 * its result comes back in onAnswer, which drops it unless that number is still the latest. Only a
 * successful answer replaces the page, its address and its links. Whatever changes the page, the
 * view's size or the scroll offset must end in placePage.
 */
#include "engine/ui/WebView.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WebPageLayout.h"
#include "engine/ui/WebPageText.h"

namespace engine {
namespace ui {

namespace {

// How far a finger moves before the touch is a drag and no longer a tap.
constexpr float DRAG_DISTANCE = 10;

bool isWebAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && url.find("://") == scheme.size();
}

}  // namespace

WebView::WebView() {
    // Set directly because Widget::init reads the flag and creates the listener.
    _touchEnabled = true;
}

bool WebView::init() {
    if (!Widget::init())
        return false;
    _page = WebPageLayout::create();
    if (!_page)
        return false;
    _page->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    Node::addChild(_page, 0);
    // Callbacks hold only a weak pointer to this, so an answer that arrives after the view is
    // destroyed finds nothing to lock and does nothing.
    _alive = std::make_shared<WebView*>(this);
    onSizeChanged();
    return true;
}

WebView::~WebView() = default;

void WebView::onSizeChanged() {
    // The size can be set before init has created the page.
    if (!_page)
        return;
    _page->setWidth(_contentSize.width);
    placePage();
}

float WebView::getMaxScrollOffset() const {
    return std::max(0.0f, _page->getContentSize().height - _contentSize.height);
}

void WebView::setScrollOffset(float offset) {
    _scrollOffset = std::clamp(offset, 0.0f, getMaxScrollOffset());
    placePage();
}

// Places the page by its lower edge, as y points up. With a view 400 high, a page 1000 high and
// offset 0, y is -600, the tops line up and the visible band is 600 to 1000 in page coordinates.
// The clamp is repeated here because a new size or page can shrink the range under an old offset.
void WebView::placePage() {
    _scrollOffset = std::clamp(_scrollOffset, 0.0f, getMaxScrollOffset());
    float y = _contentSize.height - _page->getContentSize().height + _scrollOffset;
    _page->setPosition(0, y);
    _page->setVisibleBand(-y, _contentSize.height - y);
}

bool WebView::onTouchBegan(Touch* touch, Event* event) {
    _dragging = false;
    return Widget::onTouchBegan(touch, event);
}

void WebView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    if (!isTouchHeld())
        return;
    Vec2 start = convertToNodeSpace(getTouchBeganPosition());
    Vec2 now = convertToNodeSpace(touch->getLocation());
    Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    // Scrolling starts from where the finger went down, so the distance spent on telling a drag
    // from a tap isn't lost: moves to 6 and then 12 scroll by 0 and then 12.
    if (!_dragging && (now - start).length() >= DRAG_DISTANCE) {
        _dragging = true;
        before = start;
    }
    if (_dragging)
        setScrollOffset(_scrollOffset + (now.y - before.y));
}

void WebView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<WebView> keep(this);
    // Worked out before the base class runs, since that clears the held state.
    bool tap = isTouchHeld() && !_dragging;
    _dragging = false;
    Widget::onTouchEnded(touch, event);
    // Checked again because the finger may have left the view, or a callback in the base class may
    // have hidden or disabled it.
    if (!tap || !isTouchableAt(touch->getLocation()))
        return;
    std::string link = _page->linkAt(_page->convertToNodeSpace(touch->getLocation()));
    if (!link.empty())
        followLink(link);
}

void WebView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    Rect area(0, 0, _contentSize.width, _contentSize.height);
    renderer.pushClipRect(area, nodeToWorld);
    renderer.fillRect(area, nodeToWorld, Color4B(getDisplayedColor(), getDisplayedOpacity()));
    Widget::visit(renderer, parentToWorld);
    renderer.popClip();
}

// --- navigation -------------------------------------------------------------------

void WebView::loadURL(const std::string& url) {
    navigate(url);
}

// Follows only addresses listed in _links, compared after resolving against the current page. True
// means the link was found; the callback in navigate may still have refused it.
bool WebView::followLink(const std::string& address) {
    std::string url = _url.empty() ? address : web::resolveUrl(_url, address);
    if (std::find(_links.begin(), _links.end(), url) == _links.end()) {
        log("WebView: the page has no link to %s", url.c_str());
        return false;
    }
    navigate(url);
    return true;
}

void WebView::navigate(const std::string& url) {
    if (_shouldStart) {
        RefPtr<WebView> keep(this);
        ShouldStartLoadingCallback shouldStart = _shouldStart;
        if (!shouldStart(this, url))
            return;
    }
    startLoad(url, Navigation::NEW);
}

void WebView::goBack() {
    if (!canGoBack())
        return;
    --_historyIndex;
    startLoad(_history[size_t(_historyIndex)], Navigation::HISTORY);
}

void WebView::goForward() {
    if (!canGoForward())
        return;
    ++_historyIndex;
    startLoad(_history[size_t(_historyIndex)], Navigation::HISTORY);
}

void WebView::reload() {
    if (!_url.empty())
        startLoad(_url, Navigation::RELOAD);
}

void WebView::stopLoading() {
    // The request itself goes on, but its answer no longer matches the serial and is ignored.
    ++_loadSerial;
    _loading = false;
    _loadingUrl.clear();
}

void WebView::startLoad(const std::string& url, Navigation navigation) {
    uint64_t serial = ++_loadSerial;
    _loading = true;
    _loadingUrl = url;
    _loadingNavigation = navigation;
    std::weak_ptr<WebView*> alive = _alive;

    if (!isWebAddress(url)) {
        log("WebView: not a web address: %s", url.c_str());
        // A bad address fails along the same path as a failed request, with a null response, so
        // the serial check and the failure callback work alike for both.
        performInMainThread([alive, serial] {
            if (auto view = alive.lock())
                (*view)->onAnswer(serial, nullptr);
        });
        return;
    }
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::HTTP_GET);
    request->setUrl(url);
    request->setResponseCallback([alive, serial](HttpClient*, HttpResponse* response) {
        if (auto view = alive.lock())
            (*view)->onAnswer(serial, response);
    });
    if (_caFileFor)
        request->setSSLVerification(_caFileFor(url));
    HttpClient::getInstance()->send(request);
}

void WebView::onAnswer(uint64_t serial, HttpResponse* response) {
    if (serial != _loadSerial || !_loading)
        return;  // superseded or stopped
    RefPtr<WebView> keep(this);
    std::string url = _loadingUrl;
    _loading = false;
    _loadingUrl.clear();
    // A failure leaves the shown page, title, links and history as they were.
    if (!response || !response->isSucceed()) {
        finishFailed(url);
        return;
    }
    web::PageContent page = web::readPage(response->getResponseDataString(), url);
    _url = url;
    _title = page.title;
    _links = std::move(page.links);
    _text = std::move(page.text);
    _page->setPage(std::move(page.blocks));
    _scrollOffset = 0;
    placePage();
    if (_loadingNavigation == Navigation::NEW) {
        // A new page drops the entries ahead of the current one: with a, b, c and index 1, loading
        // d gives a, b, d and index 2. History steps and reloads leave the list alone.
        _history.resize(size_t(_historyIndex + 1));
        _history.push_back(url);
        _historyIndex = int(_history.size()) - 1;
    }
    // Called last, when all state is settled, so the callback can start another load.
    if (_didFinish) {
        LoadingCallback didFinish = _didFinish;
        didFinish(this, url);
    }
}

void WebView::finishFailed(const std::string& url) {
    if (!_didFail)
        return;
    LoadingCallback didFail = _didFail;
    didFail(this, url);
}

}  // namespace ui
}  // namespace engine
