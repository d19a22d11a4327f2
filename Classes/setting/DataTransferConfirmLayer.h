/*
 * Declares the yes-or-no pop-up shown ahead of an upload, which also serves as base for the cancel
 * question. The opener sets a callback for yes; no has none, so the opener is not told of it.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/documents/DocumentLoader.h"

#include "common/KZLayer.h"

// Asks before the upload: the notices on transferring, then yes or no.
class DataTransferConfirmLayer : public KZLayer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "setting/DataTransferConfirmLayer.csb";
    static constexpr int TEXT_NOTICE_INTRO = 39;
    static constexpr int TEXT_NOTICES = 40;
    static constexpr int TEXT_NOTICE_START = 41;
    // The language code whose notices keep their text widgets; the other languages get labels.
    static constexpr int ENGLISH = 4;
    // Taken off the intro's font size, and used for both notices.
    static constexpr float ENGLISH_FONT_REDUCTION = 2;
    static constexpr float LABEL_EXTRA_LINE_HEIGHT = 4;

    ENGINE_CREATE_FUNC(DataTransferConfirmLayer)
    static DataTransferConfirmLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    void onPositiveClick(engine::Ref* sender);
    void onNegativeClick(engine::Ref* sender);

    const std::function<void()>& getCallback() const { return _callback; }
    void setCallback(const std::function<void()>& callback) { _callback = callback; }

protected:
    DataTransferConfirmLayer() = default;

private:
    void showNotices();

    // May stay empty; it is called at most once per closing.
    std::function<void()> _callback;
};
