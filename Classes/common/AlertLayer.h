#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

// The message pop-up with a close button ("common/AlertLayer.csb": a dimming "Panel" and a
// "Popup" holding the text "MessageText" and a button bound to "close").
class AlertLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "common/AlertLayer.csb";
    static constexpr float MESSAGE_LINE_HEIGHT = 40;
    static constexpr float CLOSE_DELAY_SECONDS = 0.1f;

    ENGINE_CREATE_FUNC(AlertLayer)
    // Registers the reader, loads the document and localises it; null when that fails.
    static AlertLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    // Call once the alert has been entered: the message goes to the label entering made.
    // A plain backdrop leaves the dimming panel transparent.
    void showMessage(const std::string& message, bool plainBackdrop);
    void close(engine::Ref* sender);

    void setCloseCallback(const std::function<void()>& callback) { _closeCallback = callback; }
    const std::function<void()>& getCloseCallback() const { return _closeCallback; }

protected:
    AlertLayer() = default;

    bool _closing = false;
    std::function<void()> _closeCallback;
};
