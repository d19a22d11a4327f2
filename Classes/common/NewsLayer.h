#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

namespace engine {
namespace ui {
class WebView;
}
}  // namespace engine

// A pop-up showing one page of the content server in a web view. Links inside the page are
// followed in place; store pages and short links go out to the device's browser. The back
// button walks back through the pages seen, then closes the pop-up once.
class NewsLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* WEB_VIEW_PANEL = "WebViewPanel";
    static constexpr float CLOSE_DELAY_SECONDS = 0.2f;

    ENGINE_CREATE_FUNC(NewsLayer)

    virtual const std::function<void()>& getCallback() const { return _callback; }
    // Set by the opener before the pop-up is added; runs once when it closes.
    virtual void setCallback(const std::function<void()>& callback) { _callback = callback; }
    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    // The page to show; any part that varies between loads comes after its last "?".
    virtual std::string getURL();

    void onEnter() override;

    void goBack(engine::Ref* sender);
    // Whether `url` is the page of getURL(), whatever follows the last "?" of either.
    bool isTop(const std::string& url);
    // Whether `url` belongs in the device's browser rather than in the pop-up.
    bool isOutsideUrl(const std::string& url);

    bool onWebViewShouldStartLoading(engine::ui::WebView* view, const std::string& url);
    void onWebViewDidFinishLoading(engine::ui::WebView* view, const std::string& url);
    void onWebViewDidFailLoading(engine::ui::WebView* view, const std::string& url);

    engine::ui::WebView* getWebView() const { return _webView; }
    bool isClosing() const { return _closing; }

protected:
    NewsLayer() = default;

private:
    void createWebView();

    std::function<void()> _callback;
    bool _closing = false;
    engine::ui::WebView* _webView = nullptr;
};
