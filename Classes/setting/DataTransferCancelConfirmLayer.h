/*
 * Declares a variant of the upload confirmation that has its own document and text but keeps the
 * base's buttons and callback.
 */
#pragma once

#include "setting/DataTransferConfirmLayer.h"

// Asks before a pending transfer is cancelled on the service.
class DataTransferCancelConfirmLayer : public DataTransferConfirmLayer {
public:
    // Hides the base's DOCUMENT, so this class's load() opens its own layout.
    static constexpr const char* DOCUMENT = "setting/DataTransferCancelConfirmLayer.csb";
    static constexpr int TEXT_CANCEL_QUESTION = 48;
    static constexpr float LABEL_EXTRA_LINE_HEIGHT = 6;

    ENGINE_CREATE_FUNC(DataTransferCancelConfirmLayer)
    static DataTransferCancelConfirmLayer* load();

    void onEnter() override;

protected:
    DataTransferCancelConfirmLayer() = default;
};
