#pragma once

#include "engine/core/Scene.h"

#include "ScreenTestFixture.h"
#include "kz/GameData.h"
#include "menu/MenuBaseLayer.h"

// A garden-like screen on the menu base: it renders itself for a framed capture as the
// garden does, and counts the hooks the base calls.
class RecordingScreen : public MenuBaseLayer {
public:
    static RecordingScreen* create() {
        auto* screen = new RecordingScreen();
        if (screen->init()) {
            screen->autorelease();
            return screen;
        }
        delete screen;
        return nullptr;
    }

    void takePhoto() override {
        if (_capturing)
            return;
        CameraLayer::takePhoto();
        renderScreenCapture(this);
    }
    void onPhotoTaked() override { ++photoTakedCount; }
    void onFirstFieldHelpDone() override { ++firstFieldHelpDoneCount; }
    void onReviewGot() override { ++reviewGotCount; }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
        ++touchesReceived;
        return CameraLayer::onTouchBegan(touch, event);
    }

    using CameraLayer::cropRectForFrame;

    int photoTakedCount = 0;
    int firstFieldHelpDoneCount = 0;
    int reviewGotCount = 0;
    int touchesReceived = 0;

private:
    RecordingScreen() = default;
};

// A fresh device with the recording host and the silent audio backend; the content server
// address points at a closed port.
class MenusTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        closeContentServer();
        // The game's search paths, for the device language.
        kz::GameData::getInstance();
    }

    // The screen running in a scene whose enter transition is over.
    RecordingScreen* runScreen() {
        if (director()->getRunningScene())
            director()->reset();
        engine::Scene* scene = engine::Scene::create();
        RecordingScreen* screen = RecordingScreen::create();
        scene->addChild(screen);
        runScene(scene);
        return screen;
    }
};
