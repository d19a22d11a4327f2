/*
 * Fills the pop-up with its title and a single question, leaving the answers to the inherited
 * handlers: yes runs the opener's callback and closes, no just closes.
 */
#include "setting/DataTransferCancelConfirmLayer.h"

#include "engine/draw/Label.h"

#include "common/ScreenFlow.h"
#include "kz/Localization.h"
#include "setting/DataTransferCancelConfirmLayerReader.h"
#include "setting/DataTransferPopup.h"

DataTransferCancelConfirmLayer* DataTransferCancelConfirmLayer::load() {
    return ScreenFlow::load<DataTransferCancelConfirmLayer, DataTransferCancelConfirmLayerReader>(
        DOCUMENT);
}

void DataTransferCancelConfirmLayer::onEnter() {
    // Not the upload confirmation's notices: one question.
    KZLayer::onEnter();
    DataTransferPopup::setTitle(this);
    // Without a "DetailText" widget the result is null, and the pop-up opens with just its title
    // set.
    if (engine::Label* label =
            DataTransferPopup::replaceWithLabel(this, "DetailText", LABEL_EXTRA_LINE_HEIGHT)) {
        label->setString(Localization::getText(TEXT_CANCEL_QUESTION));
    }
}
