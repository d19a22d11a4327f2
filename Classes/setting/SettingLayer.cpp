/*
 * Fills the settings pop-up and handles its buttons. Click names are resolved to member functions
 * by onLocateClickCallback. The two switches read and write flags in kz::UserData and redraw
 * themselves from the value just stored. The code and transfer screens open as children of this
 * pop-up, and the transfer goes in steps: the selection layer's callback opens the start layer,
 * which has a callback of its own.
 */
#include "setting/SettingLayer.h"

#include "engine/draw/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "Config/RuntimeSettings.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "setting/CodeLayer.h"
#include "setting/DataTransferSelectionLayer.h"
#include "setting/DataTransferStartLayer.h"
#include "setting/SettingLayerReader.h"

namespace {

constexpr const char* SOUND_SWITCH = "SoundSwitchButton";
constexpr const char* NOTIFICATION_SWITCH = "NotificationSwitchButton";
constexpr const char* LANGUAGE_BUTTON = "LanguageButton";

}  // namespace

SettingLayer* SettingLayer::load() {
    return ScreenFlow::load<SettingLayer, SettingLayerReader>(DOCUMENT);
}

void SettingLayer::onEnter() {
    KZLayer::onEnter();
    if (auto* title = getChildByName<engine::ui::Text*>("TitleText"))
        title->setString(Localization::getScreenText(Localization::ScreenText::SETTINGS_TITLE));
    setText("SoundText", TEXT_SOUND);
    setText("NotificationText", TEXT_NOTIFICATION);
    setText("LanguageText", TEXT_LANGUAGE);
    if (engine::Node* language = getChildByName("LanguageText"))
        language->setVisible(false);
    // A transfer entry that reaches no service would help nobody.
    if (engine::Node* transfer = getChildByName("TransferButton"))
        transfer->setVisible(!RuntimeSettings::transferBaseUrl().empty());

    kz::UserData* user = kz::UserData::getInstance();
    // Both stored flags are negative (silent, disabled), so they serve as the off argument of
    // updateSwitch without being inverted.
    updateSwitch(SOUND_SWITCH, user->isSilence());
    updateSwitch(NOTIFICATION_SWITCH, user->isNotificationDisable());

    if (engine::Node* button = getChildByName(LANGUAGE_BUTTON)) {
        // The shift comes before addRestReminder, which reads the button's position to place its
        // label. A button at (300, 500) moves to (367, 423), and the reminder then lands at (147,
        // 423).
        button->setPosition(button->getPosition() +
                            engine::Vec2(LANGUAGE_BUTTON_SHIFT_X, LANGUAGE_BUTTON_SHIFT_Y));
    }
    addRestReminder();
}

std::function<void(engine::Ref*)> SettingLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (SettingLayer::*)(engine::Ref*);
    // The table is static and holds member pointers, not bound objects, so one copy serves every
    // instance; findCallback receives the instance separately. A new handler needs a row here to
    // be reachable by name.
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"close", &SettingLayer::close},
        {"onSoundSwitch", &SettingLayer::onSoundSwitch},
        {"onNotificationSwitch", &SettingLayer::onNotificationSwitch},
        {"onLanguageSwitch", &SettingLayer::onLanguageSwitch},
        {"onCodeClick", &SettingLayer::onCodeClick},
        {"onTransferClick", &SettingLayer::onTransferClick},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void SettingLayer::close(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    delayClose();
}

void SettingLayer::onSoundSwitch(engine::Ref* sender) {
    (void)sender;
    kz::Audio* audio = kz::Audio::getInstance();
    audio->playEffect("decision.mp3");
    kz::UserData* user = kz::UserData::getInstance();
    // The new state is the opposite of the stored one, and this one value goes to the storage, the
    // picture and the music, which keeps the three in step.
    bool silence = !user->isSilence();
    user->setSilence(silence);
    updateSwitch(SOUND_SWITCH, silence);
    if (silence)
        audio->stopBgm();
    else
        audio->playBgm("bgm_all.mp3", true);
}

void SettingLayer::onNotificationSwitch(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    kz::UserData* user = kz::UserData::getInstance();
    bool disable = !user->isNotificationDisable();
    user->setNotificationDisable(disable);
    updateSwitch(NOTIFICATION_SWITCH, disable);
}

void SettingLayer::onLanguageSwitch(engine::Ref* sender) {
    (void)sender;
}

void SettingLayer::onCodeClick(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // If the layer can't be loaded, the tap ends with its sound and the settings stay open.
    if (CodeLayer* code = CodeLayer::load())
        addChild(code, CODE_Z_ORDER);
}

void SettingLayer::onTransferClick(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    DataTransferSelectionLayer* selection = DataTransferSelectionLayer::load();
    if (!selection)
        return;
    // The lambda holds a plain pointer to this pop-up, so it must not be called after the pop-up
    // is gone. It is set before the layer is added, so that no choice can come in without it.
    selection->setCallback([this] { onDecideDataTransfer(); });
    addChild(selection, CODE_Z_ORDER);
}

// Second step of the transfer, reached through the callback given to the selection layer. The
// start layer is added to this pop-up too, not to the selection.
void SettingLayer::onDecideDataTransfer() {
    DataTransferStartLayer* upload = DataTransferStartLayer::load();
    if (!upload)
        return;
    upload->setCallback([this](bool uploaded) { onUpload(uploaded); });
    addChild(upload, CODE_Z_ORDER);
}

void SettingLayer::onUpload(bool uploaded) {
    (void)uploaded;
}

void SettingLayer::updateSwitch(const std::string& buttonName, bool off) {
    auto* button = getChildByName<engine::ui::Button*>(buttonName);
    if (!button)
        return;
    // The same picture is passed three times, so the button's look depends on the off argument
    // alone.
    const char* image = off ? SWITCH_OFF_IMAGE : SWITCH_ON_IMAGE;
    button->loadTextures(image, image, image);
}

void SettingLayer::setText(const std::string& name, int textId) {
    if (auto* text = getChildByName<engine::ui::Text*>(name))
        text->setString(Localization::getText(textId));
}

void SettingLayer::addRestReminder() {
    engine::Node* button = getChildByName(LANGUAGE_BUTTON);
    if (!button)
        return;
    // The label becomes a sibling of the language button, so the button's position can be used for
    // it directly. If it can't be created, the settings work on without it.
    engine::Label* reminder = engine::Label::createWithTTF(
        Localization::getScreenText(Localization::ScreenText::REST_REMINDER),
        CSUtils::getDefaultFontName(), REMINDER_FONT_SIZE);
    if (!reminder)
        return;
    reminder->setTextColor(engine::Color4B::BLACK);
    reminder->setName(REMINDER_NAME);
    reminder->setPosition(button->getPosition() + engine::Vec2(REMINDER_OFFSET_X, 0));
    addChild(reminder, REMINDER_Z_ORDER);
}
