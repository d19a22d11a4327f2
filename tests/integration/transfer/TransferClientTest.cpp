// The game's data-transfer screens against the real data-transfer service over TLS, as
// two or three devices (writable folders) of one player; and against a small loopback TLS
// stand-in for the answers the real service never gives (HTTP 500, a path without "/", a
// malformed upload answer, an answer cut off mid-way).

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frames/Animation.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/network/Network.h"

#include "Config/Config.h"
#include "LoopbackPort.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "TlsTestServer.h"
#include "TransferScreensFixture.h"
#include "ZipTestArchive.h"
#include "kz/Localization.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"
#include "setting/DataTransferCancelConfirmLayer.h"

namespace {

using sprigtest::ServerProcess;

const std::regex TRANSFER_CODE("[2-9A-HJ-NP-Z]{10}");
const std::regex AUTH_CODE("[2-9A-HJ-NP-Z]{8}");

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The bytes of a ZIP archive holding the entries.
std::string zipArchive(const std::vector<ZipTestArchive::Entry>& entries) {
    TempFolder folder;
    const std::string path = folder / "archive.zip";
    EXPECT_TRUE(ZipTestArchive::write(path, entries));
    return readFile(path);
}

class TransferClientTest : public TransferScreensFixture {
protected:
    void SetUp() override {
        TransferScreensFixture::SetUp();
        // A refused request may close the connection while the client still writes.
        std::signal(SIGPIPE, SIG_IGN);
        _deviceA = writablePath();
    }

    void startService(ServerProcess& server, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"--port", "0", "--data", serviceData()};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(server.start(SPRIG_TRANSFER_SERVER, args)) << server.errors();
        useService(server.port());
    }
    static void useService(int port) {
        RuntimeSettings::setTransferBaseUrl("https://127.0.0.1:" + std::to_string(port) +
                                            "/app-dm");
    }
    std::string serviceData() const { return _service / "data"; }

    // Another device of the player: its own writable folder and settings, a new launch.
    void switchTo(const std::string& device) {
        settleTransfers();
        const std::string service = RuntimeSettings::transferBaseUrl();
        engine::FileUtils::getInstance()->setWritablePath(device);
        relaunch();
        RuntimeSettings::setTransferBaseUrl(service);
        prepareDevice();
    }

    // Runs frames until nothing is in flight and the screen's overlay has gone.
    static bool settle(const DataTransferStartLayer* screen) {
        return pumpUntil(
            [screen] { return engine::network::inFlightCount() == 0 && !hasLoading(screen); });
    }

    // A device that uploads from its settings and comes back to the locked garden; the codes
    // it received.
    std::pair<std::string, std::string> uploadFromSettings() {
        knowServerDate();
        DataTransferStartLayer* upload = startUpload(openGarden());
        EXPECT_NE(upload, nullptr);
        if (!upload)
            return {};
        EXPECT_TRUE(settle(upload));
        const std::string id = user()->getDataTransferId();
        const std::string key = user()->getDataTransferCode();
        EXPECT_EQ(resultText(upload), Localization::getDataTransferResult(id, key));
        tap(find(upload, "onPositiveClick"));
        runSeconds(0.6f);
        return {id, key};
    }

    // The lock's cancel, confirmed, and its answer.
    DataTransferLockLayer* cancelFromLock() {
        auto* lock = childOf<DataTransferLockLayer>(openGarden());
        EXPECT_NE(lock, nullptr);
        if (!lock)
            return nullptr;
        tap(find(lock, "CancelButton"));
        auto* confirm = childOf<DataTransferCancelConfirmLayer>(lock);
        EXPECT_NE(confirm, nullptr);
        if (!confirm)
            return nullptr;
        tap(find(confirm, "onPositiveClick"));
        EXPECT_TRUE(settle(lock));
        return lock;
    }

    // The restore form filled in and sent; answers when the service's answers have run.
    DataTransferRestoreFormLayer* restore(const std::string& id, const std::string& key) {
        MainScene* garden = openGarden();
        DataTransferRestoreFormLayer* form = openRestoreForm(garden);
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        typeCodes(form, id, key);
        tap(find(form, "onPositiveClick"));
        EXPECT_TRUE(pumpUntil([form, garden] {
            return engine::network::inFlightCount() == 0 &&
                   (!hasLoading(form) || runningGarden() != garden);
        }));
        return form;
    }

    std::string _deviceA;
    TempFolder _deviceB;
    TempFolder _deviceC;
    TempFolder _service;
};

TEST_F(TransferClientTest, GameMovesToANewDeviceAndTheOldOneCannotCancelAfterwards) {
    ServerProcess service;
    startService(service);

    // Device A plays in English, with a grown cat, a friend, a photo and silver.
    user()->setLanguageCode(4);
    switchTo(_deviceA);
    const int catId =
        KZMapAt(kz::GameData::getInstance()->getCats().at(0).asValueMap(), "id").asInt();
    const int friendId =
        KZMapAt(kz::GameData::getInstance()->getFriends().at(0).asValueMap(), "id").asInt();
    user()->setSeedIdForField(2, 1);
    user()->setCatIdForField(2, catId);
    user()->setCatPhaseForField(2, 3);
    user()->setFriendNumber(friendId, 3);
    user()->addSilver(12345 - user()->getSilver());
    const std::string photo(3000, '\x89');
    std::ofstream(_deviceA + "photo_a.png", std::ios::binary) << photo;
    ASSERT_TRUE(user()->savePhotos(catId, {"photo_a.png"}));
    const std::string userId = user()->getUserId();

    const auto [id, key] = uploadFromSettings();
    // As exported: the garden may have paid a login bonus on top.
    const int silver = user()->getSilver();
    ASSERT_GE(silver, 12345);
    EXPECT_TRUE(std::regex_match(id, TRANSFER_CODE)) << id;
    EXPECT_TRUE(std::regex_match(key, AUTH_CODE)) << key;
    auto* lock = childOf<DataTransferLockLayer>(runningGarden());
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(resultText(lock), Localization::getDataTransferLock(id, key));

    // Device B, in simplified Chinese, types both codes.
    switchTo(_deviceB.path());
    ASSERT_EQ(user()->getLanguageCode(), 3);
    ASSERT_NE(restore(id, key), nullptr);
    runSeconds(1.2f);
    MainScene* garden = runningGarden();
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(user()->getUserId(), userId);
    EXPECT_EQ(user()->getSilver(), silver);
    EXPECT_EQ(user()->getFriendNumber(friendId), 3);
    EXPECT_EQ(garden->getFieldLayer()->getFieldByIndex(2)->getCatId(), catId);
    EXPECT_EQ(user()->getPhotos(catId), std::vector<std::string>{"photo_a.png"});
    EXPECT_EQ(readFile(_deviceB / "photo_a.png"), photo);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(_deviceB / "restore.zip"));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(_deviceB / "data.json"));
    EXPECT_TRUE(user()->getDataTransferId().empty());
    EXPECT_EQ(childOf<DataTransferLockLayer>(garden), nullptr);
    // The garden comes up in the imported language, its eating animation included.
    EXPECT_EQ(user()->getLanguageCode(), 4);
    EXPECT_EQ(alertText(garden), "Game data transfer complete.");
    engine::Animation* eating =
        engine::AnimationCache::getInstance()->getAnimation("ANIMETION_EAT");
    ASSERT_NE(eating, nullptr);
    ASSERT_EQ(eating->getFrames().size(), 2u);
    EXPECT_EQ(eating->getFrames()[0]->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("mogu1_en.png"));

    // Device A can no longer cancel: the data lives on B.
    switchTo(_deviceA);
    lock = cancelFromLock();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(resultText(lock), Localization::getText(45));
    EXPECT_FALSE(find(lock, "CancelText")->isVisible());
    EXPECT_EQ(user()->getDataTransferId(), id);
    EXPECT_EQ(user()->getDataTransferCode(), key);
}

TEST_F(TransferClientTest, CancelOfAnUntakenTransferFreesTheDevice) {
    ServerProcess service;
    startService(service);
    switchTo(_deviceC.path());
    const auto [id, key] = uploadFromSettings();
    ASSERT_FALSE(id.empty());
    cancelFromLock();
    runSeconds(0.6f);
    MainScene* garden = runningGarden();
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(childOf<DataTransferLockLayer>(garden), nullptr);
    EXPECT_TRUE(user()->getDataTransferId().empty());
    EXPECT_TRUE(user()->getDataTransferCode().empty());
    EXPECT_EQ(alertText(garden), Localization::getText(60));
}

// The real service's refusals: wrong codes, overload, and an archive on its disk that is no
// ZIP file.
TEST_F(TransferClientTest, RealServiceRefusalsShowTheirTexts) {
    {
        ServerProcess service;
        startService(service);
        const auto [id, key] = uploadFromSettings();
        switchTo(_deviceB.path());

        DataTransferRestoreFormLayer* form = restore(id, "WRONG234");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(alertText(), Localization::getText(54));
        EXPECT_FALSE(hasLoading(form));

        // A crafted archive in the service's store is downloaded but never imported.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(serviceData()))
            if (entry.path().extension() == ".zip")
                std::ofstream(entry.path(), std::ios::binary) << "{\"silver\":99999}";
        const int silver = user()->getSilver();
        form = restore(id, key);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(alertText(), Localization::getText(58));
        EXPECT_FALSE(hasLoading(form));
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(_deviceB / "restore.zip"));
        EXPECT_EQ(user()->getSilver(), silver);
        EXPECT_EQ(user()->getDataRestoreState(), 0);
        service.terminate();
    }
    ServerProcess overloaded;
    startService(overloaded, {"--overloaded"});
    DataTransferRestoreFormLayer* form = restore("ABCDEFGH23", "KEY23456");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(alertText(), Localization::getText(55));
    EXPECT_FALSE(hasLoading(form));
}

// A loopback TLS server with the development certificate, answering as told.
class StandIn {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool cutOff = false;  // the connection drops after the first bytes of the body
    };
    // A request the stand-in keeps waiting, as a slow network would, until release().
    enum class Hold { NOTHING, BACKUP, ARCHIVE };

    StandIn() : _tls(SPRIG_DEV_CERT_FILE, SPRIG_DEV_KEY_FILE) {
        httplib::SSLServer& server = _tls.server();
        server.Post("/app-dm/backups/",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        answer(request, upload, response);
                    });
        server.Get("/app-dm/backups/.*",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       answer(request, backup, response, Hold::BACKUP);
                   });
        server.Get("/app-dm/uploads/.*",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       answer(request, Answer{archiveStatus, archive}, response, Hold::ARCHIVE);
                   });
        server.Delete("/app-dm/backups/.*",
                      [this](const httplib::Request& request, httplib::Response& response) {
                          answer(request, Answer{200, R"({"error_code":0})"}, response);
                      });
        _tls.start();
    }
    // The server cannot stop while a held request waits.
    ~StandIn() { release(); }

    int port() const { return _tls.port(); }
    std::vector<httplib::Request> requests() {
        std::lock_guard<std::mutex> hold(_lock);
        return _requests;
    }
    void release() {
        {
            std::lock_guard<std::mutex> hold(_lock);
            _released = true;
        }
        _releasedChanged.notify_all();
    }

    Answer upload;
    Answer backup;
    std::string archive;
    int archiveStatus = 200;
    Hold held = Hold::NOTHING;

private:
    void answer(const httplib::Request& request, const Answer& given, httplib::Response& response,
                Hold kind = Hold::NOTHING) {
        {
            std::unique_lock<std::mutex> hold(_lock);
            _requests.push_back(request);
            if (kind != Hold::NOTHING && kind == held)
                _releasedChanged.wait_for(hold, std::chrono::seconds(30),
                                          [this] { return _released; });
        }
        response.status = given.status;
        if (!given.cutOff) {
            response.set_content(given.body, "application/json");
            return;
        }
        const std::string body = given.body;
        response.set_content_provider(body.size() * 2, "application/json",
                                      [body](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset > 0)
                                              return false;
                                          sink.write(body.data(), body.size() / 2);
                                          return true;
                                      });
    }

    sprigtest::TlsTestServer _tls;
    std::mutex _lock;
    std::condition_variable _releasedChanged;
    bool _released = false;
    std::vector<httplib::Request> _requests;
};

// What the restore form shows for each answer: an alert with the text, the overlay gone.
TEST_F(TransferClientTest, RestoreOutcomesShowTheirTexts) {
    const std::string json = zipArchive({{"data.json", R"({"silver":4})"}});
    const std::string found = R"({"error_code":0,"path":"ab/cd"})";
    const auto text = [](int textId) { return Localization::getText(textId); };
    const struct {
        const char* what;
        StandIn::Answer backup;
        StandIn::Answer archive;  // none: a good archive lies there, but is never asked for
        std::string alert;
    } cases[] = {
        {"overloaded", {200, R"({"error_code":9})"}, {}, text(55)},
        {"expired", {200, R"({"error_code":10})"}, {}, text(56)},
        {"wrong code", {200, R"({"error_code":3})"}, {}, text(54)},
        {"no error_code", {200, R"({"path":"ab/cd"})"}, {}, text(54)},
        {"empty path", {200, R"({"error_code":0,"path":""})"}, {}, text(54)},
        {"server error", {500, found}, {}, text(53)},
        {"path without slash", {200, R"({"error_code":0,"path":"abcd"})"}, {}, text(57)},
        // The downloader's own message, as it reports the failure.
        {"archive not found", {200, found}, {404, "gone"}, "the server answered 404"},
        {"not a zip", {200, found}, {200, "PK but not"}, text(58)},
        {"zip without document", {200, found}, {200, zipArchive({{"photo.png", "x"}})}, text(58)},
        {"document not an object",
         {200, found},
         {200, zipArchive({{"data.json", "[1]"}})},
         text(58)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandIn standIn;
        standIn.backup = c.backup;
        standIn.archive = c.archive.body.empty() ? json : c.archive.body;
        standIn.archiveStatus = c.archive.status;
        useService(standIn.port());
        const int silver = user()->getSilver();
        DataTransferRestoreFormLayer* form = restore("ABCDEFGH23", "KEY23456");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_FALSE(hasLoading(form));
        EXPECT_EQ(user()->getSilver(), silver);
        for (const char* left : {"restore.zip", "data.json"})
            EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(writablePath() + left))
                << left;
        std::vector<httplib::Request> requests = standIn.requests();
        ASSERT_FALSE(requests.empty());
        // Only the get when the answer gives nothing to download.
        EXPECT_EQ(requests.size(), c.archive.body.empty() ? 1u : 2u);
        const httplib::Request& get = requests.front();
        EXPECT_EQ(get.path, "/app-dm/backups/ABCDEFGH23");
        EXPECT_EQ(get.get_header_value("Content-Type"), "application/json; charset=utf-8;");
        EXPECT_FALSE(get.get_header_value("Token").empty());
        EXPECT_EQ(get.get_header_value("Auth-Code"), "KEY23456");
        director()->reset();
    }

    // No service at all: a closed loopback port.
    useService(sprigtest::freePort());
    DataTransferRestoreFormLayer* form = restore("ABCDEFGH23", "KEY23456");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(alertText(), Localization::getText(52));
    EXPECT_FALSE(hasLoading(form));
}

// The form closed while an answer is on the way: the answer reaches nothing, even when it
// arrives before the form has gone.
TEST_F(TransferClientTest, RestoreFormLeftWhileWaitingImportsNothing) {
    const struct {
        const char* what;
        StandIn::Hold held;
        size_t requestsBeforeClosing;
    } cases[] = {
        {"the backup's answer", StandIn::Hold::BACKUP, 1},
        {"the archive", StandIn::Hold::ARCHIVE, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandIn standIn;
        standIn.backup = {200, R"({"error_code":0,"path":"ab/cd"})"};
        const int silver = user()->getSilver();
        standIn.archive =
            zipArchive({{"data.json", "{\"silver\":" + std::to_string(silver + 77777) + "}"}});
        standIn.held = c.held;
        useService(standIn.port());
        MainScene* garden = openGarden();
        DataTransferRestoreFormLayer* form = openRestoreForm(garden);
        ASSERT_NE(form, nullptr);
        typeCodes(form, "ABCDEFGH23", "KEY23456");
        tap(find(form, "onPositiveClick"));
        ASSERT_TRUE(
            pumpUntil([&] { return standIn.requests().size() == c.requestsBeforeClosing; }));
        // The overlay covers the button: the close comes from the screen's own callback.
        form->onNegativeClick(nullptr);
        standIn.release();
        // Frames without time: the answer arrives while the form is still closing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (engine::network::inFlightCount() > 0 && std::chrono::steady_clock::now() < deadline)
            runFrames(1, 0);
        ASSERT_EQ(engine::network::inFlightCount(), 0);
        ASSERT_TRUE(form->isRunning());
        runSeconds(0.2f);
        ASSERT_TRUE(pumpUntil([] { return engine::network::inFlightCount() == 0; }));
        runSeconds(1.5f);
        EXPECT_EQ(alertText(), "");
        EXPECT_EQ(user()->getSilver(), silver);
        EXPECT_EQ(user()->getDataRestoreState(), 0);
        EXPECT_EQ(runningGarden(), garden);
        // No download after a closed form, and no finish of a transfer that was not taken.
        EXPECT_EQ(standIn.requests().size(), c.requestsBeforeClosing);
        director()->reset();
    }
}

// The codes validated at the press are the ones every later request carries, whatever the
// fields hold by then.
TEST_F(TransferClientTest, RestoreSendsTheCodesItValidated) {
    StandIn standIn;
    standIn.backup = {200, R"({"error_code":0,"path":"ab/cd"})"};
    standIn.archive = zipArchive({{"data.json", R"({"silver":4})"}});
    useService(standIn.port());
    DataTransferRestoreFormLayer* form = openRestoreForm(openGarden());
    ASSERT_NE(form, nullptr);
    typeCodes(form, "ABCDEFGH23", "KEY23456");
    tap(find(form, "onPositiveClick"));
    typeCodes(form, "OTHER23456", "OTHER234");
    ASSERT_TRUE(pumpUntil([&standIn] { return standIn.requests().size() == 3; }));
    ASSERT_TRUE(pumpUntil([] { return engine::network::inFlightCount() == 0; }));
    EXPECT_EQ(user()->getSilver(), 4);
    const std::vector<httplib::Request> requests = standIn.requests();
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(requests[i].path, "/app-dm/backups/ABCDEFGH23");
        EXPECT_EQ(requests[i].get_header_value("Auth-Code"), "KEY23456");
    }
    EXPECT_EQ(requests[2].method, "DELETE");
}

TEST_F(TransferClientTest, AuthCodeWithLineBreakReachesNoService) {
    StandIn standIn;
    useService(standIn.port());
    DataTransferRestoreFormLayer* form = restore("ABCDEFGH23", "KEY2\r\nAuth-Code: 3456");
    ASSERT_NE(form, nullptr);
    runSeconds(0.5f);
    EXPECT_EQ(alertText(), Localization::getText(54));
    EXPECT_TRUE(standIn.requests().empty());
}

// What the upload screen shows for each answer; only a whole, valid answer locks the device.
TEST_F(TransferClientTest, UploadOutcomesShowTheirTextsAndLockOnlyOnSuccess) {
    const struct {
        const char* what;
        StandIn::Answer upload;
        int textId;  // 0: the result with both codes
    } cases[] = {
        {"success", {200, R"({"error_code":0,"id":"ID23456789","key":"KEY23456"})"}, 0},
        {"no key", {200, R"({"error_code":0,"id":"ID23456789"})"}, 43},
        {"refused", {200, R"({"error_code":4,"id":"ID23456789","key":"KEY23456"})"}, 43},
        {"not json", {200, "<html>busy</html>"}, 43},
        {"server error", {500, R"({"error_code":0,"id":"ID23456789","key":"KEY23456"})"}, 53},
        {"answer lost", {200, R"({"error_code":0,"id":"ID23456789","key":"KEY23456"})", true}, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandIn standIn;
        standIn.upload = c.upload;
        useService(standIn.port());
        user()->setDataTransferId("");
        user()->setDataTransferCode("");
        knowServerDate();
        DataTransferStartLayer* upload = startUpload(openGarden());
        ASSERT_NE(upload, nullptr);
        ASSERT_TRUE(settle(upload));
        if (c.textId == 0) {
            EXPECT_EQ(resultText(upload),
                      Localization::getDataTransferResult("ID23456789", "KEY23456"));
            EXPECT_EQ(user()->getDataTransferId(), "ID23456789");
            EXPECT_EQ(user()->getDataTransferCode(), "KEY23456");
        } else {
            EXPECT_EQ(resultText(upload), Localization::getText(c.textId));
            EXPECT_TRUE(user()->getDataTransferId().empty());
            EXPECT_TRUE(user()->getDataTransferCode().empty());
        }
        std::vector<httplib::Request> requests = standIn.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].get_header_value("Content-Type"), "application/json; charset=utf-8;");
        EXPECT_FALSE(requests[0].get_header_value("Token").empty());
        EXPECT_FALSE(requests[0].has_header("Auth-Code"));
        EXPECT_EQ(requests[0].body, readFile(writablePath() + "backup.zip"));
        director()->reset();
    }

    // No service at all.
    user()->setDataTransferId("");
    useService(sprigtest::freePort());
    DataTransferStartLayer* upload = startUpload(openGarden());
    ASSERT_NE(upload, nullptr);
    ASSERT_TRUE(settle(upload));
    EXPECT_EQ(resultText(upload), Localization::getText(52));
    EXPECT_TRUE(user()->getDataTransferId().empty());
}

}  // namespace
