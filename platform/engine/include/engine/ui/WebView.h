#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class HttpResponse;

namespace ui {

class WebPageLayout;

// A web view without a browser: it fetches pages with the engine's HttpClient (TLS checked
// against the CA file chosen for the address, or the client's own), reads them with an HTML
// parser and draws them inside its rectangle (WebPageLayout: headings, paragraphs, lists and
// links, wrapped to its width, clipped to it). A tap on a drawn link follows it; a drag
// scrolls a page taller than the view. Links can also be followed by address.
//
// Every navigation that loadURL or followLink starts asks the should-start hook first
// (false stops it there, with no other hook). Going back, forward or reloading does not ask.
// A page that arrives (HTTP 2xx) replaces what is shown and calls did-finish; anything
// else calls did-fail and leaves the page shown as it was. Hooks run on the main thread, a
// later frame than the call. A newer navigation supersedes one still loading, whose answer
// is then ignored.
//
// History: each newly loaded page is added after the current entry (dropping the entries
// ahead of it); pages that fail are not added. goBack and goForward move through the
// entries at once and load the page they arrive at.
//
// Touch-enabled by default, so that touches on it do not reach what lies beneath.
class WebView : public Widget {
public:
    using ShouldStartLoadingCallback = std::function<bool(WebView* view, const std::string& url)>;
    using LoadingCallback = std::function<void(WebView* view, const std::string& url)>;
    // The CA file that verifies the server of a page's address (empty: the system's store).
    using CAFileForURL = std::function<std::string(const std::string& url)>;

    ENGINE_CREATE_FUNC(WebView)
    bool init() override;
    ~WebView() override;

    void loadURL(const std::string& url);
    // Follows a link of the page shown, as a tap on it would. The address may be relative
    // to the page; false (nothing happens) when the page has no such link.
    bool followLink(const std::string& address);
    bool canGoBack() const { return _historyIndex > 0; }
    void goBack();
    bool canGoForward() const { return _historyIndex + 1 < int(_history.size()); }
    void goForward();
    void reload();
    // Forgets the load under way; none of its hooks will run.
    void stopLoading();
    bool isLoading() const { return _loading; }

    void setOnShouldStartLoading(const ShouldStartLoadingCallback& callback) {
        _shouldStart = callback;
    }
    void setOnDidFinishLoading(const LoadingCallback& callback) { _didFinish = callback; }
    void setOnDidFailLoading(const LoadingCallback& callback) { _didFail = callback; }
    const ShouldStartLoadingCallback& getOnShouldStartLoading() const { return _shouldStart; }
    const LoadingCallback& getOnDidFinishLoading() const { return _didFinish; }
    const LoadingCallback& getOnDidFailLoading() const { return _didFail; }

    // Unset, pages are verified with the HTTP client's own CA file.
    void setCAFileForURL(const CAFileForURL& choose) { _caFileFor = choose; }

    // Kept for the caller; the text is always wrapped to the view's width.
    void setScalesPageToFit(bool scales) { _scalesPageToFit = scales; }
    bool isScalesPageToFit() const { return _scalesPageToFit; }

    // The page shown (empty before the first page arrived).
    const std::string& getURL() const { return _url; }
    const std::string& getTitle() const { return _title; }
    // The page's readable text, one line per block.
    const std::string& getPageText() const { return _text; }
    const std::vector<std::string>& getLinks() const { return _links; }
    const std::vector<std::string>& getHistory() const { return _history; }
    int getHistoryIndex() const { return _historyIndex; }
    // The address being loaded, empty when nothing is.
    const std::string& getLoadingURL() const { return _loadingUrl; }

    // What draws the page; its top shows at the view's top when the page is not scrolled.
    WebPageLayout* getPageLayout() const { return _page; }
    // How far the page is scrolled up, from 0 (its top shows) to getMaxScrollOffset().
    float getScrollOffset() const { return _scrollOffset; }
    float getMaxScrollOffset() const;
    void setScrollOffset(float offset);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    WebView();
    enum class Navigation { NEW, HISTORY, RELOAD };
    void navigate(const std::string& url);
    void startLoad(const std::string& url, Navigation navigation);
    void onAnswer(uint64_t serial, HttpResponse* response);
    void finishFailed(const std::string& url);
    void onSizeChanged() override;
    void placePage();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

    WebPageLayout* _page = nullptr;
    float _scrollOffset = 0;
    // The current touch has moved far enough to be a drag rather than a tap.
    bool _dragging = false;
    std::string _url;
    std::string _title;
    std::string _text;
    std::vector<std::string> _links;
    std::vector<std::string> _history;
    int _historyIndex = -1;
    bool _scalesPageToFit = false;

    bool _loading = false;
    std::string _loadingUrl;
    Navigation _loadingNavigation = Navigation::NEW;
    uint64_t _loadSerial = 0;
    // Answers that arrive after the view has gone find this expired.
    std::shared_ptr<WebView*> _alive;

    ShouldStartLoadingCallback _shouldStart;
    LoadingCallback _didFinish;
    LoadingCallback _didFail;
    CAFileForURL _caFileFor;
};

}  // namespace ui
}  // namespace engine
