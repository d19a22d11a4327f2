/*
 * Runs the message pop-up from loading to removal. Entering swaps the document's text for a label
 * under the same name, which showMessage then looks up, so a message set before entering does not
 * reach that label. Closing notifies the owner at once and removes the layer a moment later.
 */
#include "common/AlertLayer.h"

#include "engine/actions/Actions.h"
#include "engine/draw/Label.h"
#include "engine/ui/Text.h"

#include "common/AlertLayerReader.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"

namespace {

constexpr const char* POPUP = "Popup";
constexpr const char* PANEL = "Panel";
constexpr const char* MESSAGE_TEXT = "MessageText";

}  // namespace

AlertLayer* AlertLayer::load() {
    return ScreenFlow::load<AlertLayer, AlertLayerReader>(DOCUMENT);
}

void AlertLayer::onEnter() {
    engine::Layer::onEnter();
    engine::Node* popup = getChildByName(POPUP);
    if (!popup)
        return;
    auto* text = popup->getChildByName<engine::ui::Text*>(MESSAGE_TEXT);
    if (!text)
        return;
    engine::Label* label = CSUtils::replaceLabel(popup, text, false, engine::Color4B::BLACK);
    label->setLineHeight(MESSAGE_LINE_HEIGHT);
}

std::function<void(engine::Ref*)> AlertLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (AlertLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"close", &AlertLayer::close},
    };
    // Any name other than "close" gives an empty function.
    return findCallback(this, CALLBACKS, callbackName);
}

void AlertLayer::showMessage(const std::string& message, bool plainBackdrop) {
    if (engine::Node* popup = getChildByName(POPUP)) {
        if (auto* label = popup->getChildByName<engine::Label*>(MESSAGE_TEXT))
            label->setString(message);
    }
    if (plainBackdrop) {
        // Opacity is only ever lowered here; passing false leaves the panel as it was.
        if (engine::Node* panel = getChildByName(PANEL))
            panel->setOpacity(0);
    }
}

void AlertLayer::close(engine::Ref* sender) {
    (void)sender;
    // The layer stays on screen during the closing delay, so a second press could arrive; the
    // flag, never reset, keeps the callback and the removal to one run.
    if (_closing)
        return;
    _closing = true;
    kz::Audio::getInstance()->playEffect("return.mp3");
    if (_closeCallback)
        _closeCallback();
    runAction(engine::Sequence::create(engine::DelayTime::create(CLOSE_DELAY_SECONDS),
                                       engine::RemoveSelf::create(), nullptr));
}
