/*
 * Shows a server page in a web view that is created on entry and laid over a panel of the screen
 * document. Before a page loads, onWebViewShouldStartLoading decides whether it opens here or goes
 * to the device. Once the top page has loaded, a news version newer than the stored one is written
 * to the user data. goBack uses up the view's page history first and only then closes the pop-up.
 */
#include "common/NewsLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/WebView.h"

#include "Config/BuildSettings.h"
#include "Config/RuntimeSettings.h"
#include "common/CallbackTable.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/NativeUtility.h"
#include "kz/UserData.h"

namespace {

const char* const OUTSIDE_URL_PREFIXES[] = {
    SPRIG_OUTSIDE_PREFIX_ANDROID_STORE,
    SPRIG_OUTSIDE_PREFIX_IOS_STORE,
    SPRIG_OUTSIDE_PREFIX_SHORT_LINK,
};

// The address without what follows its last "?" (the whole address when it has none).
std::string withoutLastQuery(const std::string& url) {
    // Without a "?" rfind returns npos, and substr then takes the whole string. With two, "a?b?c"
    // becomes "a?b".
    return url.substr(0, url.rfind('?'));
}

}  // namespace

std::function<void(engine::Ref*)> NewsLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (NewsLayer::*)(engine::Ref*);
    // Handlers are found by the name passed in, so another click handler needs its own row here.
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"goBack", &NewsLayer::goBack},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

std::string NewsLayer::getURL() {
    return RuntimeSettings::contentBaseUrl() + "/";
}

void NewsLayer::onEnter() {
    engine::Layer::onEnter();
    // onEnter can run again for the same layer; the check keeps the existing view with its page
    // and history.
    if (!_webView)
        createWebView();
}

void NewsLayer::createWebView() {
    engine::Node* panel = findDescendantByName(WEB_VIEW_PANEL);
    _webView = engine::ui::WebView::create();
    if (!_webView)
        return;
    if (panel) {
        // The panel's rectangle in this layer's space, wherever the panel sits.
        engine::Rect box = panel->getBoundingBox();
        engine::Node* parent = panel->getParent();
        // The bounding box is in the parent's coordinates, so its origin goes to world space
        // through the parent, not through the panel itself. The bottom-left anchor below then
        // makes the view's corner match the box's.
        engine::Vec2 origin = convertToNodeSpace(parent->convertToWorldSpace(box.origin));
        _webView->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        _webView->setPosition(origin);
        _webView->setContentSize(box.size);
    } else {
        engine::log("NewsLayer: the document has no %s; the page has no room", WEB_VIEW_PANEL);
    }
    // Set ahead of loadURL, so that the certificate choice is in place when the first page is
    // requested.
    _webView->setCAFileForURL(
        [](const std::string& url) { return RuntimeSettings::caBundleFor(url); });
    _webView->loadURL(getURL());
    _webView->setScalesPageToFit(true);
    _webView->setOnShouldStartLoading([this](engine::ui::WebView* view, const std::string& url) {
        return onWebViewShouldStartLoading(view, url);
    });
    _webView->setOnDidFinishLoading([this](engine::ui::WebView* view, const std::string& url) {
        onWebViewDidFinishLoading(view, url);
    });
    _webView->setOnDidFailLoading([this](engine::ui::WebView* view, const std::string& url) {
        onWebViewDidFailLoading(view, url);
    });
    addChild(_webView);
}

void NewsLayer::goBack(engine::Ref* sender) {
    (void)sender;
    // Stepping back leaves _closing alone, so the button can be pressed once for each page in the
    // history.
    if (_webView && _webView->canGoBack()) {
        _webView->goBack();
        kz::Audio::getInstance()->playEffect("return.mp3");
        return;
    }
    if (_closing)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // Set before the callback and the delayed removal: further presses during the 0.2 s neither
    // run the callback again nor queue a second removal.
    _closing = true;
    if (_callback)
        _callback();
    runAction(engine::Sequence::create(engine::DelayTime::create(CLOSE_DELAY_SECONDS),
                                       engine::RemoveSelf::create(), nullptr));
}

bool NewsLayer::isTop(const std::string& url) {
    // Both sides are cut, so the top page with "?t=1" and with "?t=2" counts as the same page.
    return withoutLastQuery(getURL()) == withoutLastQuery(url);
}

bool NewsLayer::isOutsideUrl(const std::string& url) {
    for (const char* prefix : OUTSIDE_URL_PREFIXES) {
        // An empty entry has to be skipped, because find locates an empty string in every address
        // and all pages would go outside.
        if (*prefix && url.find(prefix) != std::string::npos)
            return true;
    }
    return false;
}

bool NewsLayer::onWebViewShouldStartLoading(engine::ui::WebView* view, const std::string& url) {
    (void)view;
    // Loading the top page stays silent; the sound answers a followed link.
    if (!isTop(url))
        kz::Audio::getInstance()->playEffect("decision.mp3");
    if (isOutsideUrl(url)) {
        kz::NativeUtility::openUrl(url);
        // False stops the load in the view, as the device has just been given the address.
        return false;
    }
    return true;
}

void NewsLayer::onWebViewDidFinishLoading(engine::ui::WebView* view, const std::string& url) {
    (void)view;
    if (!isTop(url))
        return;
    int serverVersion = kz::GameData::getInstance()->getNewsVersion();
    kz::UserData* user = kz::UserData::getInstance();
    // The stored version only rises here: 5 from the server over a stored 7 leaves 7.
    if (serverVersion > user->getNewsVersion())
        user->setNewsVersion(serverVersion);
}

void NewsLayer::onWebViewDidFailLoading(engine::ui::WebView* view, const std::string& url) {
    // The view keeps what it shows; the back button still closes the pop-up.
    (void)view;
    (void)url;
}
