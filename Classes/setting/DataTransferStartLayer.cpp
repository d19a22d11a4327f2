/*
 * Exports the player's data, uploads the archive and shows the codes that come back. Once the
 * screen's transition has finished, exportData removes the last backup, exportAndSend writes and
 * posts the new one, and onUploadAnswered stores the codes and updates the result text. The steps
 * are linked by later, which runs them as actions of this layer, and by send, which routes answers
 * to onHttpRequestCompleted. That method is virtual, so a subclass can use send for requests of
 * its own.
 */
#include "setting/DataTransferStartLayer.h"

#include "engine/actions/Actions.h"
#include "engine/draw/Label.h"
#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "common/CallbackTable.h"
#include "common/LoadingLayer.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"
#include "setting/DataTransferPopup.h"
#include "setting/DataTransferProtocol.h"
#include "setting/DataTransferStartLayerReader.h"

DataTransferStartLayer* DataTransferStartLayer::load() {
    return ScreenFlow::load<DataTransferStartLayer, DataTransferStartLayerReader>(DOCUMENT);
}

void DataTransferStartLayer::onEnter() {
    KZLayer::onEnter();
    DataTransferPopup::setTitle(this);
    // The label replaces the layout's text node only once; entering again keeps the label already
    // made.
    if (!_resultText) {
        _resultText =
            DataTransferPopup::replaceWithLabel(this, RESULT_TEXT, RESULT_EXTRA_LINE_HEIGHT);
    }
}

// The overlay and the "uploading" text come first, and the export follows a moment later, so the
// work does not start within this call.
void DataTransferStartLayer::onEnterTransitionDidFinish() {
    KZLayer::onEnterTransitionDidFinish();
    showLoading();
    showResult(Localization::getText(TEXT_UPLOADING));
    later([this] { exportData(); });
}

std::function<void(engine::Ref*)> DataTransferStartLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (DataTransferStartLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"onPositiveClick", &DataTransferStartLayer::onPositiveClick},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void DataTransferStartLayer::showLoading() {
    // The name serves as the marker that an overlay is already up, so repeated calls add no second
    // one and a single hideLoading is enough.
    if (getChildByName(LOADING_NAME))
        return;
    LoadingLayer* loading = LoadingLayer::create();
    if (!loading)
        return;
    loading->setName(LOADING_NAME);
    addChild(loading, LOADING_Z_ORDER);
}

void DataTransferStartLayer::hideLoading() {
    removeChildByName(LOADING_NAME);
}

void DataTransferStartLayer::showResult(const std::string& text) {
    // The label is null until onEnter has run, and then the text is dropped.
    if (_resultText)
        _resultText->setString(text);
}

void DataTransferStartLayer::onPositiveClick(engine::Ref*) {
    // Only the first press counts: the flag is not cleared again, so the main scene is opened
    // once.
    if (_positivePressed)
        return;
    _positivePressed = true;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // The new garden puts the lock over itself when the upload went through.
    later([] { ScreenFlow::open(SceneID::MAIN); });
}

void DataTransferStartLayer::exportData() {
    // Each removal of the last backup settles before the new one is written; the game keeps
    // drawing meanwhile.
    // Nothing is removed before a server date is known, as no export happens then.
    const bool dateKnown = !kz::GameData::getInstance()->getDateString().empty();
    const int removed = dateKnown ? kz::UserData::removeBackup() : 0;
    // The wait grows with the number of removals: two removed backups wait twice
    // BACKUP_SETTLE_SECONDS, none waits 0 seconds. With no known date the count is 0 as well, and
    // exportAndSend then reports the missing connection.
    later([this] { exportAndSend(); }, removed * kz::UserData::BACKUP_SETTLE_SECONDS);
}

void DataTransferStartLayer::exportAndSend() {
    const std::string archive = kz::UserData::getInstance()->exportData();
    // An empty name means that nothing was exported. The date check separates the reasons: no
    // server date yet points to a missing connection, otherwise the export itself failed.
    if (archive.empty()) {
        const bool dateKnown = !kz::GameData::getInstance()->getDateString().empty();
        showResult(Localization::getText(dateKnown ? TEXT_EXPORT_FAILED
                                                   : DataTransferProtocol::TEXT_NO_CONNECTION));
        hideLoading();
        return;
    }
    // The archive is read whole into memory and becomes the request body.
    send(engine::HttpRequest::Type::HTTP_POST, DataTransferProtocol::backupsUrl(),
         DataTransferProtocol::TAG_UPLOAD, DataTransferProtocol::headerLines(),
         engine::FileUtils::getInstance()->getStringFromFile(archive));
}

void DataTransferStartLayer::onHttpRequestCompleted(engine::HttpClient*,
                                                    engine::HttpResponse* response) {
    onUploadAnswered(response);
}

void DataTransferStartLayer::onUploadAnswered(engine::HttpResponse* response) {
    // Checked before the body is read, since the response may be missing altogether.
    const int failure = DataTransferProtocol::networkFailureText(response);
    DataTransferProtocol::UploadCodes codes;
    if (failure != 0) {
        // No answer means no codes: the device stays free.
        showResult(Localization::getText(failure));
    } else if (DataTransferProtocol::readUploadAnswer(response->getResponseDataString(), &codes)) {
        kz::UserData* user = kz::UserData::getInstance();
        {
            // Both codes or neither: one without the other would neither lock nor cancel.
            engine::SettingsStore::Batch bothCodes;
            user->setDataTransferId(codes.transferCode);
            user->setDataTransferCode(codes.authCode);
        }
        showResult(Localization::getDataTransferResult(codes.transferCode, codes.authCode));
    } else {
        showResult(Localization::getText(TEXT_SAVE_FAILED));
    }
    // Reached by all three outcomes, so the overlay never outlasts the answer.
    hideLoading();
}

// Shared by the upload and by subclasses. An empty body attaches no data, which is how requests
// without one, such as GET and DELETE, are sent.
void DataTransferStartLayer::send(engine::HttpRequest::Type type, const std::string& url,
                                  const std::string& tag, const std::vector<std::string>& headers,
                                  const std::string& body) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setSSLVerification(DataTransferProtocol::caBundle());
    request->setRequestType(type);
    request->setUrl(url);
    request->setHeaders(headers);
    request->setTag(tag);
    if (!body.empty())
        request->setRequestData(body.data(), body.size());
    // The screen is kept until its answer has run; an answer for a screen that has been
    // left, or is closing, changes nothing.
    engine::RefPtr<DataTransferStartLayer> screen(this);
    request->setResponseCallback(
        [screen](engine::HttpClient* answeringClient, engine::HttpResponse* response) {
            if (screen->isRunning() && !screen->isClosing())
                screen->onHttpRequestCompleted(answeringClient, response);
        });
    engine::HttpClient::getInstance()->send(request);
}

// The delay and the call are actions of this layer, so they depend on it and need no timer of
// their own. The closing nullptr ends the argument list of Sequence::create.
void DataTransferStartLayer::later(const std::function<void()>& action, float seconds) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(action), nullptr));
}
