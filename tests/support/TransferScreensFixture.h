#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/draw/Label.h"
#include "engine/ui/TextField.h"

#include "ScreenTestFixture.h"
#include "main/MainScene.h"
#include "setting/DataTransferConfirmLayer.h"
#include "setting/DataTransferLockLayer.h"
#include "setting/DataTransferRestoreFormLayer.h"
#include "setting/DataTransferSelectionLayer.h"
#include "setting/DataTransferStartLayer.h"
#include "setting/SettingLayer.h"

// A device with the real tables, sheets and documents, whose player has finished both
// tutorials, and the steps a player takes to reach each data-transfer screen from the garden.
class TransferScreensFixture : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        prepareDevice();
    }

    // What a fresh device needs before its garden opens (again after a device switch).
    void prepareDevice() {
        listenToHostAndAudio();
        closeContentServer();
        loadIntroAssets();
        user()->setTutorialDone();
        user()->setHouseTutorialDone();
    }

    // The upload exports only once the server's date is known.
    static void knowServerDate() {
        kz::GameData::getInstance()->setDateString("Thu, 01 Jan 2026 00:00:00 GMT");
    }

    static SettingLayer* openSettings(MainScene* garden) {
        garden->showSetting();
        runFrames(1);
        return childOf<SettingLayer>(garden);
    }

    static DataTransferSelectionLayer* openTransferMenu(MainScene* garden) {
        SettingLayer* settings = openSettings(garden);
        if (!settings)
            return nullptr;
        tap(settings->getChildByName("TransferButton"));
        return childOf<DataTransferSelectionLayer>(settings);
    }

    // Through the menu and its confirmation to the upload screen, as the player goes.
    static DataTransferStartLayer* startUpload(MainScene* garden) {
        DataTransferSelectionLayer* menu = openTransferMenu(garden);
        if (!menu)
            return nullptr;
        tap(find(menu, "UploadButton"));
        auto* confirm = childOf<DataTransferConfirmLayer>(menu);
        if (!confirm)
            return nullptr;
        tap(find(confirm, "onPositiveClick"));
        return childOf<DataTransferStartLayer>(menu->getParent());
    }

    static DataTransferRestoreFormLayer* openRestoreForm(MainScene* garden) {
        DataTransferSelectionLayer* menu = openTransferMenu(garden);
        if (!menu)
            return nullptr;
        tap(find(menu, "DownloadButton"));
        return childOf<DataTransferRestoreFormLayer>(menu);
    }

    static void typeCodes(DataTransferRestoreFormLayer* form, const std::string& transferCode,
                          const std::string& authCode) {
        find<engine::ui::TextField>(form, "IdTextFieldBGSprite/TextField")->setString(transferCode);
        find<engine::ui::TextField>(form, "CodeTextFieldBGSprite/TextField")->setString(authCode);
    }

    static bool hasLoading(const DataTransferStartLayer* screen) {
        return screen->getChildByName(DataTransferStartLayer::LOADING_NAME) != nullptr;
    }

    // The message of the newest alert over `parent` (the running scene when null); empty
    // when there is none.
    static std::string alertText(const engine::Node* parent = nullptr) {
        if (!parent)
            parent = engine::Director::getInstance()->getRunningScene();
        if (!parent)
            return "";
        const auto& children = parent->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->getName() != KZLayer::ALERT_NAME)
                continue;
            auto* label = dynamic_cast<engine::Label*>((*it)->findDescendantByName("MessageText"));
            return label ? label->getString() : "<no message>";
        }
        return "";
    }

    static std::string resultText(const DataTransferStartLayer* screen) {
        return screen->getResultText() ? screen->getResultText()->getString() : "<no result>";
    }

    static MainScene* runningGarden() { return runningScreen<MainScene>(); }
};
