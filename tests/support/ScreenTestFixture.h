#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/render/TextureContainer.h"
#include "engine/ui/Text.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "Config/BuildSettings.h"
#include "Config/RuntimeSettings.h"
#include "GameTestFixture.h"
#include "IntroScene.h"
#include "KeptContainers.h"
#include "NodePath.h"
#include "TempFolder.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/MainScene.h"

// A fresh device for a test that drives the game's screens: the steps an area's SetUp picks
// from (a recording host, test tables, the intro's sheets and animations), starting scenes,
// touches in design points, the running screen and lookups in the node tree.
class ScreenTestFixture : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        KeptContainers::restore();
    }

    void TearDown() override {
        KeptContainers::keep();
        _host = nullptr;  // the reset below deletes it
        GameTestFixture::TearDown();
    }

    static long now() { return static_cast<long>(engine::Clock::getInstance().nowSeconds()); }

    // --- Setting up the device.

    // Native calls go to a recording host; sounds to the silent backend, none played yet.
    void listenToHostAndAudio() {
        auto recording = std::make_unique<host::RecordingHost>();
        _host = recording.get();
        host::setHost(std::move(recording));
    }

    // No content server answers: its address points at a closed port.
    static void closeContentServer() { RuntimeSettings::setContentBaseUrl("https://127.0.0.1:9"); }

    // The game tables, then the sheets and animations, as the intro loads them. The sheets'
    // pictures are deciphered once per process (see KeptContainers).
    static void loadIntroAssets() {
        kz::GameData::getInstance();
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
        IntroScene::loadSpriteSheets();
        IntroScene::buildAnimations();
    }

    // The test's own game tables (the simplified Chinese data folder) next to everything
    // else the build assembled; each table not given is empty. Call before the game data
    // is first used.
    void useTestTables(const std::map<std::string, engine::ValueVector>& tables) {
        linkBuiltResources();
        for (const char* name : {"items.plist", "cats.plist", "friends.plist", "themes.plist",
                                 "kitties.plist", "house_themes.plist"}) {
            auto given = tables.find(name);
            writeTable(name, given == tables.end() ? engine::ValueVector{} : given->second);
        }
        engine::FileUtils::getInstance()->setResourceRoot(_resources.path());
        KeptContainers::restore();
    }

    // --- Listening.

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

    static engine::SilentAudioBackend* audio() {
        return engine::AudioEngine::getInstance()->getSilentBackend();
    }
    static std::vector<std::string> effects() { return audio()->getEffectNames(); }
    static int effectCount(const std::string& name) {
        int count = 0;
        for (const std::string& effect : effects())
            count += effect == name ? 1 : 0;
        return count;
    }

    // --- Scenes and time.

    // Runs the scene (a plain new one by default) and then that many frames.
    engine::Scene* runScene(engine::Scene* scene = nullptr, int frames = 1) {
        if (!scene)
            scene = engine::Scene::create();
        director()->runWithScene(scene);
        runFrames(frames);
        return scene;
    }

    // Runs the scene and answers its screen: the first child of class T.
    template <typename T>
    T* openScreen(engine::Scene* scene, int frames = 1) {
        runScene(scene, frames);
        T* screen = firstChildOf<T>(scene);
        if (!screen)
            ADD_FAILURE() << "the scene holds no screen of that class";
        return screen;
    }

    // The garden in its own scene, entered and its transition over.
    MainScene* openGarden(int frames = 1) {
        return openScreen<MainScene>(MainScene::createScene(), frames);
    }

    // Frames of 1/60 s for that much virtual time.
    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // --- Touches, in design points, a frame after each.

    static engine::EventDispatcher* events() {
        return engine::Director::getInstance()->getEventDispatcher();
    }

    static void tapAt(const engine::Vec2& point, int id = 0) {
        events()->touchBegan(id, point);
        runFrames(1);
        events()->touchEnded(id, point);
        runFrames(1);
    }

    // Taps the node's world centre.
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(worldCentreOf(node));
    }

    // A finger down at the first point, moved through the others and up at the last.
    static void strokeThrough(const std::vector<engine::Vec2>& points, int id = 0) {
        events()->touchBegan(id, points.front());
        runFrames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            events()->touchMoved(id, points[i]);
            runFrames(1);
        }
        events()->touchEnded(id, points.back());
        runFrames(1);
    }

    // Where the runner's tap-node touches the node.
    static engine::Vec2 worldCentreOf(const engine::Node* node) {
        const runner::WorldCentre centre = runner::worldCentreOf(node);
        return engine::Vec2(centre.x, centre.y);
    }

    // --- Looking up nodes (find, from EngineTestFixture, takes a node path).

    static engine::Scene* runningScene() {
        return engine::Director::getInstance()->getRunningScene();
    }

    // The running scene's screen: its first child of class T.
    template <typename T>
    static T* runningScreen() {
        engine::Scene* scene = runningScene();
        return scene ? firstChildOf<T>(scene) : nullptr;
    }

    // The class of the running scene's screen ("IntroScene", "MainScene"); empty for none.
    static std::string runningScreenName() {
        engine::Scene* scene = runningScene();
        if (!scene || scene->getChildren().empty())
            return "";
        return scene->getChildren().front()->getClassName();
    }

    // The string of the text at the path below root; "<none>" when no text is there.
    static std::string textOf(engine::Node* root, const std::string& path) {
        auto* text = find<engine::ui::Text>(root, path);
        return text ? text->getString() : "<none>";
    }

    static bool isShown(const engine::Node* node) { return node && node->isVisible(); }

    // The file a sprite shows, as the texture cache names it; "<none>" for no sprite or no
    // texture.
    static std::string texturePath(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "<none>";
    }

    // For texture paths, which start with the resource root.
    static bool endsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    // The direct children of `parent` whose class is T, in order.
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
    static T* firstChildOf(const engine::Node* parent) {
        std::vector<T*> found = childrenOf<T>(parent);
        return found.empty() ? nullptr : found.front();
    }
    // The only direct child of class T; null for none or several.
    template <typename T>
    static T* childOf(const engine::Node* parent) {
        std::vector<T*> found = childrenOf<T>(parent);
        return found.size() == 1 ? found.front() : nullptr;
    }

private:
    // Links everything the build assembled except the data folders.
    void linkBuiltResources() {
#ifdef SPRIG_RESOURCES_DIR
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(SPRIG_RESOURCES_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("data-", 0) == 0)
                continue;
            fs::create_symlink(entry.path(), _resources.path() + name);
        }
#endif
        engine::FileUtils::getInstance()->createDirectory(_resources.path() + "data-sc");
    }

    void writeTable(const std::string& name, const engine::ValueVector& records) {
        ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(records),
                                                    _resources.path() + "data-sc/" + name));
    }

    host::RecordingHost* _host = nullptr;
    TempFolder _resources;
};
