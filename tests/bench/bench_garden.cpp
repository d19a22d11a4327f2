// Frame cost of a busy garden: the real garden scene with a cat on each of the eight plots,
// every one animating (stored half grown, half in phases 1 and 2; the young ones finish
// growing early in the minutes of virtual time the update benchmark runs, so most measured
// frames hold eight grown cats), the watering can held over two plots so drops keep falling,
// and six fish flying to the header (the update benchmark sends a new one for each that
// lands). One frame's update (tasks, timers, actions, physics: engine and game) and one
// drawing of the scene at 640 x 1136 are measured apart; the drawing benchmark draws the
// scene as the update benchmark left it, without advancing it.

#include <cairo.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureContainer.h"
#include "engine/settings/SettingsStore.h"

#include "Config/BuildSettings.h"
#include "Config/RuntimeSettings.h"
#include "IntroScene.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/FieldLayer.h"
#include "main/FieldSprite.h"
#include "main/FishSprite.h"
#include "main/MainScene.h"
#include "main/WateringCanLayer.h"

namespace {

constexpr float WIDTH = 640;
constexpr float HEIGHT = 1136;
constexpr float FRAME = 1.0f / 60;
constexpr int PLOTS = 8;
constexpr int FISH = 6;
constexpr int POUR_TOUCH = 0;
constexpr const char* PICTURE_PATH = "/tmp/busy_garden.png";

long now() {
    return static_cast<long>(engine::Clock::getInstance().nowSeconds());
}

// Plot i holds seed i and its cat: the first half grown, the rest in phases 1 and 2.
void storePlots() {
    kz::UserData* user = kz::UserData::getInstance();
    for (int plot = 1; plot <= PLOTS; ++plot) {
        const int phase = plot <= PLOTS / 2 ? 3 : 1 + plot % 2;
        user->setSeedIdForField(plot, plot);
        user->setCatIdForField(plot, plot);
        user->setCatPhaseForField(plot, phase);
        user->setGrowthSecondsForField(plot, phase == 3 ? 0 : 30);
        user->setWaterForField(plot, FieldSprite::WATER_MAX / 2);
        user->setUpdateTimeForField(plot, now());
        user->setGrowthFinishedTime(plot, phase == 3 ? now() : 0);
        user->setHasFriend(plot, -1);
    }
}

// The garden on a fresh device, running, its entry over, with the can held and fish flying.
class BusyGarden {
public:
    BusyGarden() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sprig-bench-XXXXXX").string();
        _device = std::string(::mkdtemp(pattern.data())) + "/";
        prepareDevice();
        storePlots();

        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(WIDTH, HEIGHT, engine::ResolutionPolicy::SHOW_ALL);
        director->setFrameSize(engine::Size(WIDTH, HEIGHT));
        engine::Scene* scene = MainScene::createScene();
        director->runWithScene(scene);
        for (engine::Node* child : scene->getChildren()) {
            if (auto* garden = dynamic_cast<MainScene*>(child))
                _garden = garden;
        }
        runFrames(30);
        _garden->removeChildByName(LAYER_NAME_LOGIN_BONUS);
        startPouring();
        launchFish();
        // Long enough for the drops and the fish to reach their steady numbers.
        runFrames(60);
    }

    ~BusyGarden() {
        engine::SettingsStore::getInstance()->close();
        std::error_code ignored;
        std::filesystem::remove_all(_device, ignored);
    }

    // Fish that landed are sent again from their plots, so six stay in the air.
    bool needsFish() const {
        for (FishSprite* fish : _fish) {
            if (!fish || !fish->getParent())
                return true;
        }
        return false;
    }

    // Sends a fish from its plot in place of each one that has landed (all of them at first).
    void launchFish() {
        _fish.resize(FISH, nullptr);
        for (int i = 0; i < FISH; ++i) {
            if (_fish[i] && _fish[i]->getParent())
                continue;
            if (_fish[i])
                _fish[i]->release();
            _fish[i] = flyFish(i);
        }
    }

    int liveDrops() const {
        auto* can = _garden->getChildByName<WateringCanLayer*>(LAYER_NAME_WATERING_CAN);
        return can ? static_cast<int>(can->getChildrenCount()) - 1 : 0;
    }

    static void runFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance()->mainLoop(FRAME);
    }

private:
    void prepareDevice() {
        engine::Clock::getInstance().setMode(engine::Clock::Mode::VIRTUAL);
        engine::Random::seed(20260101u);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(_device);
        files->setResourceRoot(SPRIG_DEFAULT_RESOURCES_DIR);
        files->setSearchPaths({});
        engine::SettingsStore::getInstance()->reopen();
        // Nothing answers the garden's news request: a closed loopback port.
        RuntimeSettings::setContentBaseUrl("https://127.0.0.1:9");
        kz::GameData::getInstance();
        engine::TextureContainer::setKey(
            {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
        IntroScene::loadSpriteSheets();
        IntroScene::buildAnimations();
        kz::UserData::getInstance()->setTutorialDone();
    }

    // The can opened over the plots and held by a finger below the centre, so drops fall
    // on the plots for as long as the benchmark runs.
    void startPouring() {
        _garden->openWateringCan();
        auto* can = _garden->getChildByName<WateringCanLayer*>(LAYER_NAME_WATERING_CAN);
        if (!can)
            return;
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        const engine::Vec2 held = can->getCanSprite()->getPosition();
        events->touchBegan(POUR_TOUCH, held);
        events->touchMoved(POUR_TOUCH, held + engine::Vec2(120, -60));
    }

    // A fish flying from plot i + 1 to the header; a third of them gold. Held until replaced.
    FishSprite* flyFish(int i) {
        const bool gold = i % 3 == 2;
        FishSprite* fish = FishSprite::createWithSpriteFrameName(gold ? FishSprite::GOLD_FRAME
                                                                      : FishSprite::SILVER_FRAME);
        if (!fish)
            return nullptr;
        fish->setIsGold(gold);
        fish->setAmount(1);
        FieldSprite* plot = _garden->getFieldLayer()->getFieldByIndex(1 + i);
        const engine::Vec2 start =
            _garden->getFieldLayer()->convertToWorldSpace(plot->getPosition());
        fish->setPosition(_garden->convertToNodeSpace(start));
        fish->setOpacity(0);
        _garden->addChild(fish, MainScene::FISH_Z_ORDER);
        _garden->showFishAnimation(fish);
        fish->retain();
        return fish;
    }

    std::string _device;
    MainScene* _garden = nullptr;
    std::vector<FishSprite*> _fish;
};

BusyGarden& garden() {
    static BusyGarden busy;
    return busy;
}

void saveOneFrame() {
    static bool saved = false;
    if (saved)
        return;
    saved = true;
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(WIDTH), static_cast<int>(HEIGHT));
    {
        engine::Renderer renderer(surface);
        engine::Director::getInstance()->drawScene(renderer);
    }
    cairo_surface_flush(surface);
    cairo_surface_write_to_png(surface, PICTURE_PATH);
    cairo_surface_destroy(surface);
}

void BM_GardenUpdate(benchmark::State& state) {
    BusyGarden& busy = garden();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        director->mainLoop(FRAME);
        if (busy.needsFish()) {
            state.PauseTiming();
            busy.launchFish();
            state.ResumeTiming();
        }
    }
    state.counters["drops"] = busy.liveDrops();
}
BENCHMARK(BM_GardenUpdate)->Unit(benchmark::kMicrosecond);

void BM_GardenDraw(benchmark::State& state) {
    BusyGarden& busy = garden();
    saveOneFrame();
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(WIDTH), static_cast<int>(HEIGHT));
    {
        engine::Renderer renderer(surface);
        engine::Director* director = engine::Director::getInstance();
        for (auto _ : state) {
            director->drawScene(renderer);
            cairo_surface_flush(surface);
        }
        state.counters["draws"] =
            static_cast<double>(renderer.drawCount()) / static_cast<double>(state.iterations());
    }
    cairo_surface_destroy(surface);
    state.counters["drops"] = busy.liveDrops();
}
BENCHMARK(BM_GardenDraw)->Unit(benchmark::kMillisecond);

}  // namespace
