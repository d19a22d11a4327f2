/*
 * Shows the stored transfer codes and carries out the cancel of that transfer. The path runs from
 * onCancelClick() through the confirmation pop-up to onCancelConfirmed(), then cancelTransfer(),
 * and ends in onHttpRequestCompleted() with the service's answer. The two codes in UserData are
 * the shared state: they are displayed, sent with the request, and cleared only when the service
 * reports success.
 */
#include "setting/DataTransferLockLayer.h"

#include "engine/settings/SettingsStore.h"

#include "common/CallbackTable.h"
#include "common/Popup.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "setting/DataTransferCancelConfirmLayer.h"
#include "setting/DataTransferLockLayerReader.h"
#include "setting/DataTransferPopup.h"
#include "setting/DataTransferProtocol.h"

DataTransferLockLayer* DataTransferLockLayer::load() {
    return ScreenFlow::load<DataTransferLockLayer, DataTransferLockLayerReader>(DOCUMENT);
}

void DataTransferLockLayer::onEnter() {
    DataTransferStartLayer::onEnter();
    kz::UserData* user = kz::UserData::getInstance();
    showResult(
        Localization::getDataTransferLock(user->getDataTransferId(), user->getDataTransferCode()));
    // The named node can be a button, in which case setText() changes its title.
    DataTransferPopup::setText(this, CANCEL_BUTTON, Localization::getText(TEXT_CANCEL));
}

// Calls KZLayer's version directly and so passes over the one of DataTransferStartLayer.
void DataTransferLockLayer::onEnterTransitionDidFinish() {
    // Nothing is uploaded from here.
    KZLayer::onEnterTransitionDidFinish();
}

std::function<void(engine::Ref*)> DataTransferLockLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (DataTransferLockLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onCancelClick", &DataTransferLockLayer::onCancelClick},
    };
    // This class's own names are tried first; a name missing from the table gives an empty
    // function, and the base's lookup answers instead.
    if (auto callback = findCallback(this, CALLBACKS, callbackName))
        return callback;
    return DataTransferStartLayer::onLocateClickCallback(callbackName);
}

void DataTransferLockLayer::onCancelClick(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    DataTransferCancelConfirmLayer* confirm = DataTransferCancelConfirmLayer::load();
    if (!confirm)
        return;
    // The cancel begins only from the confirmation's yes; a no closes that pop-up and leaves the
    // transfer pending.
    confirm->setCallback([this] { onCancelConfirmed(); });
    showPopup(this, confirm);
}

// The loading display goes up before the request is handed to later(), and each branch of
// onHttpRequestCompleted() takes it down again.
void DataTransferLockLayer::onCancelConfirmed() {
    showLoading();
    later([this] { cancelTransfer(); });
}

// Sends a DELETE with an empty body: the transfer id goes into the address and the matching code
// into the Auth-Code header. Both are read at this moment, so they must still be stored.
void DataTransferLockLayer::cancelTransfer() {
    kz::UserData* user = kz::UserData::getInstance();
    send(engine::HttpRequest::Type::HTTP_DELETE,
         DataTransferProtocol::backupUrl(user->getDataTransferId()), "",
         DataTransferProtocol::headerLines(user->getDataTransferCode()));
}

void DataTransferLockLayer::onHttpRequestCompleted(engine::HttpClient*,
                                                   engine::HttpResponse* response) {
    // Zero means that the exchange succeeded. A null response gives a nonzero text number, so
    // `response` can be used below this block. On failure the codes stay stored and the device
    // stays locked.
    if (const int failure = DataTransferProtocol::networkFailureText(response)) {
        showAlert(Localization::getText(failure), false);
        hideLoading();
        return;
    }
    // A request that succeeded over HTTP can still carry a refusal, so the error_code in the body
    // decides.
    switch (DataTransferProtocol::readResultCode(response->getResponseDataString())) {
        case DataTransferProtocol::RESULT_SUCCESS: {
            kz::UserData* user = kz::UserData::getInstance();
            {
                // The device is free, and told so once, in one commit.
                engine::SettingsStore::Batch freed;
                // The batch ends with the inner braces, before the main scene opens, so that scene
                // starts from the cleared state.
                user->setDataTransferId("");
                user->setDataTransferCode("");
                user->setDataRestoreState(kz::UserData::RESTORE_STATE_CANCELLED);
            }
            hideLoading();
            ScreenFlow::open(SceneID::MAIN);
            break;
        }
        case DataTransferProtocol::RESULT_TAKEN_OVER:
            // The data lives on another device now: this one stays locked for good.
            showResult(Localization::getText(TEXT_TAKEN_OVER));
            if (engine::Node* caption = DataTransferPopup::find(this, CANCEL_CAPTION))
                caption->setVisible(false);
            hideLoading();
            break;
        // Any other result changes nothing in UserData, so a further cancel sends the same codes
        // again.
        default:
            showResult(Localization::getText(TEXT_CANCEL_FAILED));
            hideLoading();
            break;
    }
}
