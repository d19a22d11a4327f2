/*
 * Offers three ways on from the data-transfer menu, each opened as a popup over it. The
 * instructions and the restore form leave the menu open beneath them. The upload takes a detour:
 * the confirmation popup calls onDecide, which runs the callback set by the menu's owner and then
 * closes the menu. Button names from the layout are matched to methods in onLocateClickCallback.
 */
#include "setting/DataTransferSelectionLayer.h"

#include "common/CallbackTable.h"
#include "common/Display.h"
#include "common/Popup.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "setting/DataTransferConfirmLayer.h"
#include "setting/DataTransferPopup.h"
#include "setting/DataTransferRestoreFormLayer.h"
#include "setting/DataTransferSelectionLayerReader.h"
#include "setting/DataTransferWebViewLayer.h"

DataTransferSelectionLayer* DataTransferSelectionLayer::load() {
    return ScreenFlow::load<DataTransferSelectionLayer, DataTransferSelectionLayerReader>(DOCUMENT);
}

void DataTransferSelectionLayer::onEnter() {
    KZLayer::onEnter();
    DataTransferPopup::setTitle(this);
    DataTransferPopup::setText(this, "TransferTextDetail", Localization::getText(TEXT_DETAIL));
    DataTransferPopup::setText(this, "TransferTextUpload", Localization::getText(TEXT_UPLOAD));
    DataTransferPopup::setText(this, "TransferTextDownload", Localization::getText(TEXT_DOWNLOAD));
}

std::function<void(engine::Ref*)> DataTransferSelectionLayer::onLocateClickCallback(
    const std::string& callbackName) {
    static const std::pair<const char*, void (DataTransferSelectionLayer::*)(engine::Ref*)>
        CALLBACKS[] = {
            {"onDetailClick", &DataTransferSelectionLayer::onDetailClick},
            {"onRegisterClick", &DataTransferSelectionLayer::onRegisterClick},
            {"onRestoreClick", &DataTransferSelectionLayer::onRestoreClick},
            {"close", &DataTransferSelectionLayer::close},
        };
    // These names must match the callback names in the layout document. There is no base table to
    // fall back on here.
    return findCallback(this, CALLBACKS, callbackName);
}

void DataTransferSelectionLayer::onDetailClick(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    DataTransferWebViewLayer* page = DataTransferWebViewLayer::load();
    // A page that could not be loaded leaves the menu as it is.
    if (!page)
        return;
    Localization::configureUI(page);
    showPopup(this, page);
    // The position is adjusted only after the page has been put on the menu by showPopup.
    Display::adjustPosition(page, false, 0);
}

void DataTransferSelectionLayer::onRegisterClick(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    DataTransferConfirmLayer* confirm = DataTransferConfirmLayer::load();
    if (!confirm)
        return;
    // The popup gets only this hook; what happens after the confirmation is decided in onDecide.
    confirm->setCallback([this] { onDecide(); });
    showPopup(this, confirm);
}

void DataTransferSelectionLayer::onRestoreClick(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    if (DataTransferRestoreFormLayer* form = DataTransferRestoreFormLayer::load())
        showPopup(this, form);
}

void DataTransferSelectionLayer::close(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("return.mp3");
    delayClose();
}

void DataTransferSelectionLayer::onDecide() {
    // A confirmation pressed twice before it has gone opens one upload screen.
    if (isClosing())
        return;
    // Without a callback the menu simply closes. The callback runs before delayClose, so the owner
    // acts while the menu is still there.
    if (_callback)
        _callback();
    delayClose();
}
