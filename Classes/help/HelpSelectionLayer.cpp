/*
 * Offers the choice between the garden's and the house's tutorial. onEnter() fills in the
 * localized titles, and the two choice buttons end in choose(), which hands the number to the
 * callback. Closing removes the pop-up after a short delay. Both ways out share _closing, so the
 * first tap wins and later ones do nothing.
 */
#include "help/HelpSelectionLayer.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"

#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "help/HelpSelectionLayerReader.h"
#include "kz/Audio.h"
#include "kz/Localization.h"

HelpSelectionLayer* HelpSelectionLayer::load() {
    return ScreenFlow::load<HelpSelectionLayer, HelpSelectionLayerReader>(DOCUMENT);
}

void HelpSelectionLayer::onEnter() {
    engine::Layer::onEnter();
    // A text node missing from the document is skipped.
    if (auto* title = getChildByName<engine::ui::Text*>("TitleText"))
        title->setString(Localization::getScreenText(Localization::ScreenText::HELP_TITLE));
    if (auto* field = getChildByName<engine::ui::Text*>("FieldTitle"))
        field->setString(Localization::getText(TEXT_FIELD_TITLE));
    if (auto* room = getChildByName<engine::ui::Text*>("RoomTitle"))
        room->setString(Localization::getText(TEXT_ROOM_TITLE));
}

std::function<void(engine::Ref*)> HelpSelectionLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (HelpSelectionLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onFieldClick", &HelpSelectionLayer::onFieldClick},
        {"onHouseClick", &HelpSelectionLayer::onHouseClick},
        {"close", &HelpSelectionLayer::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void HelpSelectionLayer::onFieldClick(engine::Ref* sender) {
    (void)sender;
    choose(CHOICE_FIELD);
}

void HelpSelectionLayer::onHouseClick(engine::Ref* sender) {
    (void)sender;
    choose(CHOICE_HOUSE);
}

void HelpSelectionLayer::choose(int choice) {
    if (_closing)
        return;
    // Set before the callback runs, so a second tap cannot deliver another choice.
    _closing = true;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // A copy: the menu that receives the choice removes itself, and this pop-up with it.
    std::function<void(int)> callback = _callback;
    if (callback)
        callback(choice);
}

// The callback is not told about a closing without a choice.
void HelpSelectionLayer::close(engine::Ref* sender) {
    (void)sender;
    if (_closing)
        return;
    _closing = true;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // During the 0.1 second wait the buttons still exist, which is why _closing is set first.
    runAction(engine::Sequence::create(engine::DelayTime::create(CLOSE_DELAY_SECONDS),
                                       engine::RemoveSelf::create(), nullptr));
}
