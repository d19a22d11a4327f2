#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/documents/DocumentLoader.h"
#include "engine/network/HttpClient.h"

#include "common/KZLayer.h"

namespace engine {
class Label;
}

// The upload screen: sends the backup archive to the data-transfer service and shows the
// two codes it answers with (or why it failed) in its result text. The lock screen and the
// restore form build on its requests, overlay and result text.
class DataTransferStartLayer : public KZLayer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "setting/DataTransferStartLayer.csb";
    static constexpr const char* LOADING_NAME = "loading";
    static constexpr const char* RESULT_TEXT = "ResultText";
    static constexpr int LOADING_Z_ORDER = 100;
    static constexpr float REQUEST_DELAY_SECONDS = 0.1f;
    static constexpr float RESULT_EXTRA_LINE_HEIGHT = 14;
    static constexpr int TEXT_EXPORT_FAILED = 42;
    static constexpr int TEXT_SAVE_FAILED = 43;
    static constexpr int TEXT_UPLOADING = 46;

    ENGINE_CREATE_FUNC(DataTransferStartLayer)
    static DataTransferStartLayer* load();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    virtual const std::function<void(bool)>& getCallback() const { return _callback; }
    virtual void setCallback(const std::function<void(bool)>& callback) { _callback = callback; }
    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    // Every answer of this screen's requests arrives here, while the screen runs.
    virtual void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    virtual void showLoading();
    virtual void hideLoading();
    virtual void showResult(const std::string& text);
    virtual void onPositiveClick(engine::Ref* sender);

    // Removes the last backup, then exports the player's data and uploads the archive once
    // the removal has settled.
    void exportData();

    engine::Label* getResultText() const { return _resultText; }
    bool isPositivePressed() const { return _positivePressed; }

protected:
    DataTransferStartLayer() = default;

    void exportAndSend();
    // Sends a request to the service; its answer comes back to onHttpRequestCompleted.
    void send(engine::HttpRequest::Type type, const std::string& url, const std::string& tag,
              const std::vector<std::string>& headers, const std::string& body = "");
    // Runs `action` after REQUEST_DELAY_SECONDS, while the screen lives.
    void later(const std::function<void()>& action, float seconds = REQUEST_DELAY_SECONDS);

private:
    void onUploadAnswered(engine::HttpResponse* response);

    std::function<void(bool)> _callback;
    bool _positivePressed = false;
    engine::Label* _resultText = nullptr;
};
