#pragma once

#include "setting/DataTransferStartLayer.h"

// Covers the garden while a transfer to another device is pending: shows both codes and
// offers only the cancel of the transfer.
class DataTransferLockLayer : public DataTransferStartLayer {
public:
    static constexpr const char* DOCUMENT = "setting/DataTransferLockLayer.csb";
    static constexpr const char* CANCEL_BUTTON = "CancelButton";
    static constexpr const char* CANCEL_CAPTION = "CancelText";
    static constexpr int TEXT_CANCEL = 47;
    static constexpr int TEXT_CANCEL_FAILED = 44;
    static constexpr int TEXT_TAKEN_OVER = 45;

    ENGINE_CREATE_FUNC(DataTransferLockLayer)
    static DataTransferLockLayer* load();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    void onHttpRequestCompleted(engine::HttpClient* client,
                                engine::HttpResponse* response) override;

    void onCancelClick(engine::Ref* sender);
    void onCancelConfirmed();
    // Asks the service to drop the pending transfer under the stored codes.
    void cancelTransfer();

protected:
    DataTransferLockLayer() = default;
};
