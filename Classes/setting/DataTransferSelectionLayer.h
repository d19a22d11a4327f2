#pragma once

#include <functional>
#include <string>

#include "engine/documents/DocumentLoader.h"

#include "common/KZLayer.h"

// The data-transfer menu: the instructions page, the upload to the service and the restore
// from it.
class DataTransferSelectionLayer : public KZLayer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "setting/DataTransferSelectionLayer.csb";
    static constexpr int TEXT_DETAIL = 36;
    static constexpr int TEXT_UPLOAD = 37;
    static constexpr int TEXT_DOWNLOAD = 38;

    ENGINE_CREATE_FUNC(DataTransferSelectionLayer)
    static DataTransferSelectionLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    void onDetailClick(engine::Ref* sender);
    void onRegisterClick(engine::Ref* sender);
    void onRestoreClick(engine::Ref* sender);
    void close(engine::Ref* sender);
    // The upload was confirmed: the owner opens the upload screen.
    void onDecide();

    const std::function<void()>& getCallback() const { return _callback; }
    void setCallback(const std::function<void()>& callback) { _callback = callback; }

protected:
    DataTransferSelectionLayer() = default;

private:
    std::function<void()> _callback;
};
