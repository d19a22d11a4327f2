/*
 * Takes the two typed codes through a chain of steps that ends with the game running on the
 * downloaded data: backup request, archive download, staging, commit, finish request, reload. Each
 * step starts the next one only when it succeeded; a failure shows an alert and takes the loading
 * overlay down. Requests, overlay and delayed calls come from DataTransferStartLayer, while the
 * archive itself comes through a downloader that this layer owns. The codes are stored once per
 * accepted press, and the requests and the unpacking all use those stored copies.
 */
#include "setting/DataTransferRestoreFormLayer.h"

#include "engine/files/FileUtils.h"
#include "engine/frames/Animation.h"
#include "engine/network/Network.h"
#include "engine/ui/TextField.h"

#include "common/Animations.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "setting/DataTransferPopup.h"
#include "setting/DataTransferProtocol.h"
#include "setting/DataTransferRestoreFormLayerReader.h"

namespace {

engine::FileUtils* files() {
    return engine::FileUtils::getInstance();
}

}  // namespace

DataTransferRestoreFormLayer* DataTransferRestoreFormLayer::load() {
    return ScreenFlow::load<DataTransferRestoreFormLayer, DataTransferRestoreFormLayerReader>(
        DOCUMENT);
}

// The base class sets the title and prepares the result text first; the form's own labels are
// filled in afterwards.
void DataTransferRestoreFormLayer::onEnter() {
    DataTransferStartLayer::onEnter();
    DataTransferPopup::setText(this, "IdTitleText", Localization::getText(TEXT_ID_TITLE) + ":");
    DataTransferPopup::setText(this, "CodeTitleText", Localization::getText(TEXT_CODE_TITLE) + ":");
    DataTransferPopup::setText(this, "Notice", Localization::getText(TEXT_NOTICE));
    // Remembered before anything is imported, so that reload can tell whether the imported data
    // brought another language.
    _enteredLanguageCode = kz::UserData::getInstance()->getLanguageCode();
}

// Goes straight to KZLayer's version, because DataTransferStartLayer's would show the overlay and
// start exporting and uploading this device's data.
void DataTransferRestoreFormLayer::onEnterTransitionDidFinish() {
    // Nothing starts before the player has typed the codes.
    KZLayer::onEnterTransitionDidFinish();
}

void DataTransferRestoreFormLayer::onExit() {
    // A late download report must reach no screen.
    disconnectDownloader();
    // A commit that can no longer run leaves nothing staged.
    if (_commitPending) {
        // Set only between a successful staging and commitImport, so a commit that has already run
        // is not discarded here.
        _commitPending = false;
        kz::UserData::discardRestore();
    }
    DataTransferStartLayer::onExit();
}

std::function<void(engine::Ref*)> DataTransferRestoreFormLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (DataTransferRestoreFormLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onNegativeClick", &DataTransferRestoreFormLayer::onNegativeClick},
    };
    if (auto callback = findCallback(this, CALLBACKS, callbackName))
        return callback;
    // The base table holds "onPositiveClick". That method is virtual, so the pointer found there
    // calls this class's override.
    return DataTransferStartLayer::onLocateClickCallback(callbackName);
}

// Finds the background node by name, then the input that is its direct child. If either is absent
// the result is an empty string, which onPositiveClick treats like a field left blank.
std::string DataTransferRestoreFormLayer::fieldText(const char* background) const {
    engine::Node* field = DataTransferPopup::find(this, background);
    auto* input = field ? field->getChildByName<engine::ui::TextField*>(FIELD) : nullptr;
    return input ? input->getString() : std::string();
}

std::string DataTransferRestoreFormLayer::getTransferCode() const {
    return fieldText(ID_FIELD_BACKGROUND);
}

std::string DataTransferRestoreFormLayer::getAuthCode() const {
    return fieldText(CODE_FIELD_BACKGROUND);
}

// The both-empty case has to be tested first, or the single-field checks would catch it. Two blank
// fields give text 51, a blank auth code alone gives 50, and a blank transfer code alone gives 49.
// The overlay is not up yet at this point, so these alerts use showAlert directly instead of
// alertAndStop.
void DataTransferRestoreFormLayer::onPositiveClick(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    const std::string transferCode = getTransferCode();
    const std::string authCode = getAuthCode();
    if (transferCode.empty() && authCode.empty()) {
        showAlert(Localization::getText(TEXT_ENTER_BOTH), false);
        return;
    }
    if (authCode.empty()) {
        showAlert(Localization::getText(TEXT_ENTER_CODE), false);
        return;
    }
    if (transferCode.empty()) {
        showAlert(Localization::getText(TEXT_ENTER_ID), false);
        return;
    }
    // The auth code goes into a header line: nothing that could end or bend that line is
    // sent, and no service gives such a code.
    if (engine::network::hasControlCharacter(authCode) ||
        engine::network::hasControlCharacter(transferCode)) {
        showAlert(Localization::getText(TEXT_WRONG_CODES), false);
        return;
    }
    // Every later step sends the codes checked here, not what the fields hold by then.
    _transferCode = transferCode;
    _authCode = authCode;
    showLoading();
    later([this] { getData(_transferCode); });
}

void DataTransferRestoreFormLayer::onNegativeClick(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("return.mp3");
    // An archive arriving while the form closes must not be imported.
    disconnectDownloader();
    delayClose();
}

// The transfer code becomes part of the address and the auth code travels in a header line. The
// tag is what leads the answer to onBackupAnswered.
void DataTransferRestoreFormLayer::getData(const std::string& transferCode) {
    send(engine::HttpRequest::Type::HTTP_GET, DataTransferProtocol::backupUrl(transferCode),
         DataTransferProtocol::TAG_GET_DATA, DataTransferProtocol::headerLines(_authCode));
}

// Uses the same address as getData, with DELETE. It is reached only from a successful commit, so a
// failed download or import never sends it.
void DataTransferRestoreFormLayer::finishTransfer() {
    send(engine::HttpRequest::Type::HTTP_DELETE, DataTransferProtocol::backupUrl(_transferCode),
         DataTransferProtocol::TAG_FINISH, DataTransferProtocol::headerLines(_authCode));
}

void DataTransferRestoreFormLayer::onHttpRequestCompleted(engine::HttpClient*,
                                                          engine::HttpResponse* response) {
    // A missing response also yields a non-zero text number, so the code below may dereference the
    // pointer.
    if (const int failure = DataTransferProtocol::networkFailureText(response)) {
        alertAndStop(failure);
        return;
    }
    // The tag tells the two requests of this form apart; an answer with another tag is ignored.
    const std::string& tag = response->getHttpRequest()->getTag();
    if (tag == DataTransferProtocol::TAG_GET_DATA)
        onBackupAnswered(response);
    else if (tag == DataTransferProtocol::TAG_FINISH)
        onFinishAnswered(response);
}

void DataTransferRestoreFormLayer::onBackupAnswered(engine::HttpResponse* response) {
    const DataTransferProtocol::BackupAnswer answer =
        DataTransferProtocol::readBackupAnswer(response->getResponseDataString());
    switch (answer.result) {
        case DataTransferProtocol::RESULT_SUCCESS:
            // The path is empty when the answer held no string "path". Such a success cannot be
            // downloaded and ends like wrong codes.
            if (!answer.path.empty()) {
                download(answer.path);
                return;
            }
            alertAndStop(TEXT_WRONG_CODES);
            return;
        case DataTransferProtocol::RESULT_OVERLOADED:
            alertAndStop(TEXT_OVERLOADED);
            return;
        case DataTransferProtocol::RESULT_EXPIRED:
            alertAndStop(TEXT_EXPIRED);
            return;
        // Also takes RESULT_MALFORMED and RESULT_TAKEN_OVER, along with any number not listed
        // above.
        default:
            alertAndStop(TEXT_WRONG_CODES);
            return;
    }
}

void DataTransferRestoreFormLayer::onFinishAnswered(engine::HttpResponse* response) {
    // An unreadable answer gives RESULT_MALFORMED, so it counts as a failure here too.
    if (DataTransferProtocol::readResultCode(response->getResponseDataString()) !=
        DataTransferProtocol::RESULT_SUCCESS) {
        // The data stays imported; only the completion is missing.
        alertAndStop(TEXT_WRONG_CODES);
        return;
    }
    later([this] { reload(); });
}

// The downloader is created and connected on the first download and reused by later attempts, so
// its timeout and CA file are set once.
void DataTransferRestoreFormLayer::download(const std::string& path) {
    if (!_downloader) {
        _downloader = std::make_unique<engine::Downloader>();
        _downloader->setTimeoutForConnect(DOWNLOAD_CONNECT_TIMEOUT);
        _downloader->setSSLVerification(DataTransferProtocol::caBundle());
        connectDownloader();
    }
    // An empty path holds no "/" either.
    if (path.find('/') == std::string::npos) {
        alertAndStop(TEXT_BAD_FORMAT);
        return;
    }
    // A repeated attempt starts counting from zero again.
    _downloadPercent = 0;
    // A path of "u1/abc" is fetched from the base address plus "/uploads/u1/abc.zip", while plain
    // "abc" was already turned away above for having no slash.
    _downloader->createDownloadFileTask(DataTransferProtocol::archiveUrl(path),
                                        files()->getWritablePath() + kz::UserData::RESTORE_ARCHIVE);
}

// The callbacks hold a bare this, so they have to be cleared before the layer goes; onExit and
// onNegativeClick do that.
void DataTransferRestoreFormLayer::connectDownloader() {
    _downloader->onTaskError = [this](const engine::DownloadTask& task, int errorCode,
                                      int internalCode, const std::string& errorText) {
        onError(task, errorCode, internalCode, errorText);
    };
    _downloader->onTaskProgress = [this](const engine::DownloadTask& task, int64_t received,
                                         int64_t totalReceived, int64_t totalExpected) {
        onProgress(task, received, totalReceived, totalExpected);
    };
    _downloader->onFileTaskSuccess = [this](const engine::DownloadTask& task) { onSuccess(task); };
}

// Does nothing when no download was ever started. It only clears the callbacks and does not itself
// cancel a running transfer.
void DataTransferRestoreFormLayer::disconnectDownloader() {
    if (!_downloader)
        return;
    _downloader->onTaskError = nullptr;
    _downloader->onTaskProgress = nullptr;
    _downloader->onFileTaskSuccess = nullptr;
}

// Shows the text supplied by the downloader, not one of the numbered texts, which is why
// alertAndStop is not used.
void DataTransferRestoreFormLayer::onError(const engine::DownloadTask&, int, int,
                                           const std::string& errorText) {
    hideLoading();
    showAlert(errorText, false);
}

void DataTransferRestoreFormLayer::onProgress(const engine::DownloadTask&, int64_t,
                                              int64_t totalBytesReceived,
                                              int64_t totalBytesExpected) {
    // Without a known total the percentage stays as it was, which also avoids dividing by zero.
    // Multiplying first keeps the fraction: 512 of 2048 bytes gives 51200 / 2048 = 25, whereas
    // dividing first would give 0 until the end.
    if (totalBytesExpected > 0)
        _downloadPercent = int(totalBytesReceived * 100 / totalBytesExpected);
}

void DataTransferRestoreFormLayer::onSuccess(const engine::DownloadTask& task) {
    importData(task.storagePath);
}

void DataTransferRestoreFormLayer::importData(const std::string& archivePath) {
    // Unpacked aside: nothing of the device changes before the commit.
    const bool staged = kz::UserData::stageRestore(archivePath, _authCode);
    // Unpacked or refused, the archive is not wanted again.
    files()->removeFile(archivePath);
    if (!staged) {
        alertAndStop(TEXT_IMPORT_FAILED);
        return;
    }
    // Lets the unpacked files settle before they are read; the game keeps drawing.
    _commitPending = true;
    later([this] { commitImport(); }, IMPORT_SETTLE_SECONDS);
}

void DataTransferRestoreFormLayer::commitImport() {
    // Cleared before the commit starts, so onExit will not discard a restore that has already been
    // attempted.
    _commitPending = false;
    if (!kz::UserData::getInstance()->commitRestore()) {
        alertAndStop(TEXT_IMPORT_FAILED);
        return;
    }
    finishTransfer();
}

void DataTransferRestoreFormLayer::reload() {
    kz::UserData* user = kz::UserData::getInstance();
    user->setDataRestoreState(kz::UserData::RESTORE_STATE_DONE);
    kz::UserData::removeRestoreLeftovers();
    // Has to happen before the main scene is created below, so that the scene is built from
    // resources in the imported language.
    if (user->getLanguageCode() != _enteredLanguageCode)
        refreshLanguageResources();
    ScreenFlow::replaceWithFade(ScreenFlow::createScene(SceneID::MAIN), RELOAD_FADE_SECONDS);
}

// Initialises the game data again and drops the shared document loader. The eating animation is
// removed from the cache before it is cached anew under the same name.
void DataTransferRestoreFormLayer::refreshLanguageResources() {
    kz::GameData::getInstance()->init();
    engine::DocumentLoader::destroyInstance();
    engine::AnimationCache::getInstance()->removeAnimation(Animations::EATING);
    Animations::cacheEating();
}

// For failures after the overlay went up: without hideLoading it would stay over the form.
void DataTransferRestoreFormLayer::alertAndStop(int textId) {
    showAlert(Localization::getText(textId), false);
    hideLoading();
}
