/*
 * Exchanges a typed code for a field theme. onOkClick() reads the text field, asks GameData which
 * theme the code stands for and checks in UserData whether the player has it already. Refusals end
 * in an alert and leave this pop-up open for another try. A new theme is stored first and then
 * announced, and closing that alert removes the pop-up.
 */
#include "setting/CodeLayer.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "common/AlertLayer.h"
#include "common/CallbackTable.h"
#include "common/Popup.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "setting/CodeLayerReader.h"

CodeLayer* CodeLayer::load() {
    return ScreenFlow::load<CodeLayer, CodeLayerReader>(DOCUMENT);
}

void CodeLayer::onEnter() {
    engine::Layer::onEnter();
    if (auto* title = getChildByName<engine::ui::Text*>("TitleText"))
        title->setString(Localization::getText(TEXT_TITLE));
    if (auto* input = getChildByName<engine::ui::TextField*>(INPUT))
        input->setPlaceHolder(Localization::getText(TEXT_PLACEHOLDER));
}

std::function<void(engine::Ref*)> CodeLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (CodeLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onOkClick", &CodeLayer::onOkClick},
        {"close", &CodeLayer::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

std::function<void(engine::Ref*, int)> CodeLayer::onLocateEventCallback(
    const std::string& callbackName) {
    using Handler = void (CodeLayer::*)(engine::Ref*, int);
    // The table lists onInput so that the lookup finds a handler for that name, even though the
    // handler does nothing.
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onInput", &CodeLayer::onInput},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void CodeLayer::close(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    removeFromParent();
}

void CodeLayer::onOkClick(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    std::string code = getInputText();
    int themeId = kz::GameData::getPresentFieldThemeId(code);
    // Theme ids start at 1, and anything lower is treated as no theme. An empty entry then gets
    // text 32 and any other entry text 33.
    if (themeId < 1) {
        showAlert(Localization::getText(code.empty() ? TEXT_EMPTY_CODE : TEXT_WRONG_CODE), nullptr);
        return;
    }
    kz::UserData* user = kz::UserData::getInstance();
    // Checked before anything is stored, so entering the same code again neither adds the id a
    // second time nor announces the theme as new.
    if (user->isPresentFieldThemeVisible(themeId)) {
        showAlert(Localization::getText(TEXT_ALREADY_GOT), nullptr);
        return;
    }
    engine::ValueMap theme = kz::GameData::getInstance()->getThemeData(themeId);
    // The theme's data is fetched before the id is stored, so an id without data does not reach
    // UserData.
    if (theme.empty())
        return;
    user->addPresentFieldThemeIds(themeId);
    // A theme without a "name" entry is still given; its announcement is built with an empty name.
    auto name = theme.find("name");
    showAlert(
        Localization::getNewTheme(name != theme.end() ? name->second.asString() : ""), [this]() {
            // Runs when the alert closes: after 0.2 seconds RemoveSelf takes this pop-up away.
            runAction(engine::Sequence::create(engine::DelayTime::create(CLOSE_AFTER_THEME_SECONDS),
                                               engine::RemoveSelf::create(), nullptr));
        });
}

void CodeLayer::onInput(engine::Ref* sender, int eventType) {
    (void)sender;
    (void)eventType;
}

// A missing text field reads the same as an empty one, so callers need no null check.
std::string CodeLayer::getInputText() const {
    auto* input = getChildByName<engine::ui::TextField*>(INPUT);
    return input ? input->getString() : std::string();
}

// Refusals pass nullptr as closeCallback, which leaves the function empty; only the new-theme
// alert passes one that closes this pop-up.
void CodeLayer::showAlert(const std::string& message, const std::function<void()>& closeCallback) {
    AlertLayer* alert = AlertLayer::load();
    if (!alert)
        return;
    showPopup(this, alert);
    alert->setCloseCallback(closeCallback);
    alert->showMessage(message, true);
    // The alert's own backdrop stays clear, yet its box is hardly larger than this pop-up's:
    // a shade of its own, below its box, keeps this pop-up's edges and close button from
    // reading as part of the alert. It goes when the alert does.
    engine::Size size = getContentSize();
    engine::LayerColor* shade = engine::LayerColor::create(
        engine::Color4B(0, 0, 0, ALERT_SHADE_OPACITY), size.width, size.height);
    shade->setName(ALERT_SHADE);
    // Order -1 places the shade under the alert's children of order 0 and above.
    alert->addChild(shade, -1);
}
