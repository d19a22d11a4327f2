#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "Config/RuntimeSettings.h"
#include "engine/Audio.h"
#include "engine/DocumentLoader.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "host/Host.h"
#include "host/RecordingHost.h"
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

// A fresh device with the recording host, the silent audio backend and no cached
// documents or textures; the content server address points at a closed port.
class MenusTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        auto recording = std::make_unique<host::RecordingHost>();
        _host = recording.get();
        host::setHost(std::move(recording));
        engine::AudioEngine::getInstance()->reset();
        engine::DocumentLoader::destroyInstance();
        engine::TextureCache::getInstance()->removeAllTextures();
        RuntimeSettings::setContentBaseUrl("https://127.0.0.1:9");
        // The game's search paths, for the device language.
        kz::GameData::getInstance();
    }

    void TearDown() override {
        GameTestFixture::TearDown();
        host::setHost(nullptr);
        RuntimeSettings::reset();
    }

    // The screen running in a scene whose enter transition is over.
    RecordingScreen* runScreen() {
        if (director()->getRunningScene())
            director()->reset();
        engine::Scene* scene = engine::Scene::create();
        RecordingScreen* screen = RecordingScreen::create();
        scene->addChild(screen);
        director()->runWithScene(scene);
        runFrames(1);
        return screen;
    }

    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    engine::EventDispatcher* events() const { return director()->getEventDispatcher(); }

    void tapAt(const engine::Vec2& point, int id = 0) {
        events()->touchBegan(id, point);
        runFrames(1);
        events()->touchEnded(id, point);
        runFrames(1);
    }
    // Taps the world centre of a node.
    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size& size = node->getContentSize();
        tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    // Down at `from`, one move to `to`, up there.
    void stroke(const engine::Vec2& from, const engine::Vec2& to, int id = 0) {
        events()->touchBegan(id, from);
        runFrames(1);
        events()->touchMoved(id, to);
        runFrames(1);
        events()->touchEnded(id, to);
        runFrames(1);
    }

    static engine::SilentAudioBackend* audio() {
        return engine::AudioEngine::getInstance()->getSilentBackend();
    }
    static std::vector<std::string> effects() { return audio()->getEffectNames(); }

    // The host calls of one method, in order.
    std::vector<host::Call> callsOf(const std::string& method) const {
        std::vector<host::Call> calls;
        for (const host::Call& call : _host->getCalls()) {
            if (call.method == method)
                calls.push_back(call);
        }
        return calls;
    }

    // The direct children of `parent` whose class is T.
    template <typename T>
    static std::vector<T*> childrenOf(const engine::Node* parent) {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
        }
        return found;
    }
    template <typename T>
    static T* childOf(const engine::Node* parent) {
        std::vector<T*> found = childrenOf<T>(parent);
        return found.size() == 1 ? found.front() : nullptr;
    }

private:
    host::RecordingHost* _host = nullptr;
};
