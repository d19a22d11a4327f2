/*
 * Turns the upload screen's machinery to the opposite direction by overriding its button,
 * transition and answer handlers. Control alternates between HTTP answers, which arrive in
 * onHttpRequestCompleted, and downloader reports, which arrive in onError, onProgress and
 * onSuccess. The private fields carry the state from one asynchronous step to the next.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/network/Downloader.h"

#include "setting/DataTransferStartLayer.h"

// The new device's side: both codes typed, the backup fetched from the service, unpacked
// and imported, the transfer finished, and the game started over on the imported data.
class DataTransferRestoreFormLayer : public DataTransferStartLayer {
public:
    static constexpr const char* DOCUMENT = "setting/DataTransferRestoreFormLayer.csb";
    static constexpr const char* ID_FIELD_BACKGROUND = "IdTextFieldBGSprite";
    static constexpr const char* CODE_FIELD_BACKGROUND = "CodeTextFieldBGSprite";
    static constexpr const char* FIELD = "TextField";
    static constexpr int DOWNLOAD_CONNECT_TIMEOUT = 8;
    // The gap between staging and commit. Leaving the screen within this half second discards the
    // staged data.
    static constexpr float IMPORT_SETTLE_SECONDS = 0.5f;
    static constexpr float RELOAD_FADE_SECONDS = 1.0f;
    static constexpr int TEXT_ID_TITLE = 61;
    static constexpr int TEXT_CODE_TITLE = 62;
    static constexpr int TEXT_NOTICE = 63;
    static constexpr int TEXT_ENTER_ID = 49;
    static constexpr int TEXT_ENTER_CODE = 50;
    static constexpr int TEXT_ENTER_BOTH = 51;
    // Shared by several cases: codes with control characters, a backup answer that is refused or
    // unreadable, and a finish request that did not succeed.
    static constexpr int TEXT_WRONG_CODES = 54;
    static constexpr int TEXT_OVERLOADED = 55;
    static constexpr int TEXT_EXPIRED = 56;
    // For a backup path without a slash.
    static constexpr int TEXT_BAD_FORMAT = 57;
    // Covers both a refused archive and a failed commit.
    static constexpr int TEXT_IMPORT_FAILED = 58;

    ENGINE_CREATE_FUNC(DataTransferRestoreFormLayer)
    static DataTransferRestoreFormLayer* load();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    void onHttpRequestCompleted(engine::HttpClient* client,
                                engine::HttpResponse* response) override;
    void onPositiveClick(engine::Ref* sender) override;
    // The three download handlers are reached through the callbacks set in connectDownloader, and
    // no longer once disconnectDownloader has run.
    virtual void onError(const engine::DownloadTask& task, int errorCode, int internalCode,
                         const std::string& errorText);
    virtual void onProgress(const engine::DownloadTask& task, int64_t bytesReceived,
                            int64_t totalBytesReceived, int64_t totalBytesExpected);
    virtual void onSuccess(const engine::DownloadTask& task);
    virtual void onNegativeClick(engine::Ref* sender);

    void getData(const std::string& transferCode);
    void download(const std::string& path);
    // Stages the archive, then commits it IMPORT_SETTLE_SECONDS later.
    void importData(const std::string& archivePath);
    void finishTransfer();
    // The restore completion: the game starts over on the imported data.
    void reload();

    std::string getTransferCode() const;
    std::string getAuthCode() const;
    int getDownloadPercent() const { return _downloadPercent; }

protected:
    DataTransferRestoreFormLayer() = default;

private:
    std::string fieldText(const char* background) const;
    void onBackupAnswered(engine::HttpResponse* response);
    void onFinishAnswered(engine::HttpResponse* response);
    void commitImport();
    void connectDownloader();
    void disconnectDownloader();
    void alertAndStop(int textId);
    void refreshLanguageResources();

    // The two codes as validated by the last press of the positive button.
    std::string _transferCode;
    // Goes into the request headers and is also handed to the unpacking of the archive.
    std::string _authCode;
    // Null until the first download.
    std::unique_ptr<engine::Downloader> _downloader;
    // Whole percent of the current download; it keeps its last value while the total size is
    // unknown.
    int _downloadPercent = 0;
    // The language when the form was entered, compared with the imported one in reload.
    int _enteredLanguageCode = 0;
    // True from a successful staging until the commit starts or the screen is left.
    bool _commitPending = false;
};
