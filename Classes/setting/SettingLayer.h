#pragma once

#include <functional>
#include <string>

#include "engine/documents/DocumentLoader.h"

#include "common/KZLayer.h"

// The settings pop-up: sound and notification switches, the present-code entry and, where a
// data-transfer service is configured, the data-transfer menu.
class SettingLayer : public KZLayer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "setting/SettingLayer.csb";
    static constexpr const char* SWITCH_ON_IMAGE = "setting/on.png";
    static constexpr const char* SWITCH_OFF_IMAGE = "setting/off.png";
    static constexpr const char* REMINDER_NAME = "RestReminderLabel";
    static constexpr float REMINDER_FONT_SIZE = 24;
    static constexpr int REMINDER_Z_ORDER = 999;
    static constexpr float REMINDER_OFFSET_X = -220;
    static constexpr float LANGUAGE_BUTTON_SHIFT_X = 67;
    static constexpr float LANGUAGE_BUTTON_SHIFT_Y = -77;
    // Above the reminder, which sits over the rest of the settings.
    static constexpr int CODE_Z_ORDER = REMINDER_Z_ORDER + 1;
    static constexpr int TEXT_SOUND = 75;
    static constexpr int TEXT_NOTIFICATION = 76;
    static constexpr int TEXT_LANGUAGE = 77;

    ENGINE_CREATE_FUNC(SettingLayer)
    static SettingLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    void close(engine::Ref* sender);
    void onSoundSwitch(engine::Ref* sender);
    void onNotificationSwitch(engine::Ref* sender);
    // There is no language choice in this distribution.
    void onLanguageSwitch(engine::Ref* sender);
    void onCodeClick(engine::Ref* sender);
    void onTransferClick(engine::Ref* sender);
    // The upload was confirmed in the data-transfer menu.
    void onDecideDataTransfer();
    // The upload screen's callback; nothing follows from it.
    void onUpload(bool uploaded);

protected:
    SettingLayer() = default;

private:
    void updateSwitch(const std::string& buttonName, bool off);
    void setText(const std::string& name, int textId);
    void addRestReminder();
};
