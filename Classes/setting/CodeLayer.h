/*
 * Declares the code pop-up: one text field, a confirm handler and a close handler. Click handlers
 * and input-event handlers are found through separate lookups, as the latter also take an event
 * number. All messages to the player go through showAlert().
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

// The present-code entry: the one built-in code gives a field theme, once.
class CodeLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "setting/CodeLayer.csb";
    // Used by both onEnter() and getInputText(), and has to match the widget's name in the
    // document.
    static constexpr const char* INPUT = "TextField";
    // Counted from the closing of the new-theme alert.
    static constexpr float CLOSE_AFTER_THEME_SECONDS = 0.2f;
    static constexpr const char* ALERT_SHADE = "AlertShade";
    // On a scale of 0 to 255, so 128 is about half opaque.
    static constexpr int ALERT_SHADE_OPACITY = 128;
    static constexpr int TEXT_TITLE = 31;
    static constexpr int TEXT_PLACEHOLDER = 32;
    // The same text as the placeholder: confirming an empty field repeats the field's own prompt.
    static constexpr int TEXT_EMPTY_CODE = 32;
    static constexpr int TEXT_WRONG_CODE = 33;
    static constexpr int TEXT_ALREADY_GOT = 34;

    ENGINE_CREATE_FUNC(CodeLayer)
    static CodeLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    std::function<void(engine::Ref*, int)> onLocateEventCallback(
        const std::string& callbackName) override;

    void close(engine::Ref* sender);
    void onOkClick(engine::Ref* sender);
    // Typing needs no handling: the code is read when "OK" is pressed.
    void onInput(engine::Ref* sender, int eventType);

protected:
    CodeLayer() = default;

private:
    std::string getInputText() const;
    void showAlert(const std::string& message, const std::function<void()>& closeCallback);
};
