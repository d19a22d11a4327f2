#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "Config/RuntimeSettings.h"
#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/DocumentLoader.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "host/Host.h"
#include "host/RecordingHost.h"
#include "kz/GameData.h"

// A fresh device with the recording host, the silent audio backend and empty caches; no
// server answers unless a test starts one (the content address points at a closed port).
class AppFrameTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        auto recording = std::make_unique<host::RecordingHost>();
        _host = recording.get();
        host::setHost(std::move(recording));
        host::clearNativeCallbacks();
        engine::AudioEngine::getInstance()->reset();
        engine::DocumentLoader::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::AnimationCache::destroyInstance();
        engine::lifecycle::clearEndRequest();
        RuntimeSettings::reset();
        RuntimeSettings::setContentBaseUrl("https://127.0.0.1:9");
        // The game's search paths, for the device language.
        kz::GameData::getInstance();
    }

    void TearDown() override {
        GameTestFixture::TearDown();
        host::clearNativeCallbacks();
        host::setHost(nullptr);
        engine::lifecycle::clearEndRequest();
        RuntimeSettings::reset();
    }

    host::RecordingHost* recordingHost() const { return _host; }

    // The host calls of one method, in order.
    std::vector<host::Call> callsOf(const std::string& method) const {
        std::vector<host::Call> calls;
        for (const host::Call& call : _host->getCalls()) {
            if (call.method == method)
                calls.push_back(call);
        }
        return calls;
    }

    // A running scene to put layers into, its enter transition over.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

    static engine::SilentAudioBackend* audio() {
        return engine::AudioEngine::getInstance()->getSilentBackend();
    }

    // Sends a touch down and up at a design point, with a frame between.
    void tapAt(const engine::Vec2& point) {
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->touchBegan(0, point);
        runFrames(1);
        events->touchEnded(0, point);
        runFrames(1);
    }

private:
    host::RecordingHost* _host = nullptr;
};
