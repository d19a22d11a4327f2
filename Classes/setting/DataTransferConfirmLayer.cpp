/*
 * Shows the transfer notices and turns the player's answer into either the opener's callback or a
 * plain close. The notices are fitted to the language first and filled with text afterwards. Both
 * answers end in delayClose(), and isClosing() makes later presses do nothing.
 */
#include "setting/DataTransferConfirmLayer.h"

#include "engine/draw/Label.h"
#include "engine/ui/Text.h"

#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "setting/DataTransferConfirmLayerReader.h"
#include "setting/DataTransferPopup.h"

namespace {

constexpr const char* INTRO_TEXT = "TransferNoticeIntroText";
constexpr const char* DETAIL_TEXT = "DetailText";

}  // namespace

DataTransferConfirmLayer* DataTransferConfirmLayer::load() {
    return ScreenFlow::load<DataTransferConfirmLayer, DataTransferConfirmLayerReader>(DOCUMENT);
}

void DataTransferConfirmLayer::onEnter() {
    KZLayer::onEnter();
    DataTransferPopup::setTitle(this);
    showNotices();
    DataTransferPopup::setText(this, "TransferNoticeStartText",
                               Localization::getText(TEXT_NOTICE_START));
}

void DataTransferConfirmLayer::showNotices() {
    // The intro widget supplies the font size for both notices, so without it neither notice is
    // changed.
    auto* intro = dynamic_cast<engine::ui::Text*>(DataTransferPopup::find(this, INTRO_TEXT));
    if (!intro)
        return;
    // Read before the loop, because replaceWithLabel() takes the intro widget out and `intro` must
    // not be used afterwards.
    const float introSize = intro->getFontSize();
    const bool english = kz::UserData::getInstance()->getLanguageCode() == ENGLISH;
    for (const char* name : {INTRO_TEXT, DETAIL_TEXT}) {
        if (english) {
            // The English wording is longer: the same boxes, a smaller font.
            if (auto* text = dynamic_cast<engine::ui::Text*>(DataTransferPopup::find(this, name)))
                text->setFontSize(introSize - ENGLISH_FONT_REDUCTION);
        } else if (engine::Label* label = DataTransferPopup::replaceWithLabel(this, name, 0)) {
            // Replaces the line height just set by replaceWithLabel(), so both notices are spaced
            // by the intro's size. With an intro size of 24, the line height is 28 here, while
            // English text gets font size 22.
            label->setLineHeight(introSize + LABEL_EXTRA_LINE_HEIGHT);
        }
    }
    // Filled after the loop, since the nodes may have been replaced by then; setText() looks them
    // up again and accepts a text widget as well as a label.
    DataTransferPopup::setText(this, INTRO_TEXT, Localization::getText(TEXT_NOTICE_INTRO));
    DataTransferPopup::setText(this, DETAIL_TEXT, Localization::getText(TEXT_NOTICES));
}

std::function<void(engine::Ref*)> DataTransferConfirmLayer::onLocateClickCallback(
    const std::string& callbackName) {
    // DataTransferCancelConfirmLayer inherits this table, so a change of these names affects both
    // pop-ups.
    static const std::pair<const char*, void (DataTransferConfirmLayer::*)(engine::Ref*)>
        CALLBACKS[] = {
            {"onPositiveClick", &DataTransferConfirmLayer::onPositiveClick},
            {"onNegativeClick", &DataTransferConfirmLayer::onNegativeClick},
        };
    return findCallback(this, CALLBACKS, callbackName);
}

void DataTransferConfirmLayer::onPositiveClick(engine::Ref*) {
    // A second press while closing would run the callback twice.
    if (isClosing())
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // The callback is optional and runs before closing begins; with none set, yes merely closes
    // the pop-up.
    if (_callback)
        _callback();
    delayClose();
}

void DataTransferConfirmLayer::onNegativeClick(engine::Ref*) {
    // Keeps a press during the closing delay from playing the sound and asking to close again.
    if (isClosing())
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    delayClose();
}
