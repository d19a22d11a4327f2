#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/documents/DocumentLoader.h"

#include "common/TouchLayer.h"

// The dialog asking whether to change to a theme ("theme/ThemeConfirmLayer.csb"): its banner
// and name over the question. Takes every touch while open.
class ThemeConfirmLayer : public TouchLayer, public engine::WidgetCallbackHandler {
public:
    using Callback = std::function<void(int themeId)>;

    static constexpr const char* DOCUMENT = "theme/ThemeConfirmLayer.csb";
    static constexpr int TEXT_CHANGE_QUESTION = 80;

    ENGINE_CREATE_FUNC(ThemeConfirmLayer)
    // Registers the reader, loads the document and localises it; null on failure.
    static ThemeConfirmLayer* load();

    void onEnter() override;

    // Call before the dialog is entered.
    virtual const engine::ValueMap& getData() const { return _data; }
    virtual void setData(const engine::ValueMap& record) { _data = record; }
    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    void setCallback(const Callback& callback) { _callback = callback; }

    void onYesClick(engine::Ref* sender);
    void onNoClick(engine::Ref* sender);

protected:
    ThemeConfirmLayer() = default;

private:
    engine::ValueMap _data;
    Callback _callback;
};
