// Frame cost of a busy scene: 300 sprites of 64 to 128 points (half of them moving, scaling,
// turning and animating) and 20 labels, at the 640 x 1136 design size. Engine update and
// drawing are measured apart.

#include <cairo.h>

#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureContainer.h"

#include "Config/BuildSettings.h"

namespace {

using namespace engine;

constexpr float WIDTH = 640;
constexpr float HEIGHT = 1136;
constexpr int SPRITES = 300;
constexpr int LABELS = 20;
constexpr float FRAME = 1.0f / 60;

// makeSprite picks with index % 5, so that divisor must follow the length of this list.
const char* const PICTURES[] = {"demo/ball.png", "demo/star.png", "demo/diamond.png",
                                "demo/drop.png", "demo/button.png"};

// Frames the cache does not find are left out. With none found the result is null, which the
// caller must test; with all six the cycle lasts 0.6 seconds.
Animation* catAnimation(int cat) {
    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "chara" + std::to_string(cat) + "_c" + std::to_string(i) + ".png";
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            frames.push_back(frame);
        }
    }
    return frames.empty() ? nullptr : Animation::createWithSpriteFrames(frames, 0.1f);
}

// A sprite made from a sheet frame (even indices) or a separate picture (odd ones).
Sprite* makeSprite(int index) {
    // Even indices alternate between two cats: 0 gives chara1, 2 gives chara2, 4 gives chara1
    // again. If no sprite comes back, the index falls through to a separate picture.
    if (index % 2 == 0) {
        const std::string frame = "chara" + std::to_string(1 + index / 2 % 2) + "_c1.png";
        if (Sprite* sprite = Sprite::createWithSpriteFrameName(frame))
            return sprite;
    }
    return Sprite::create(PICTURES[index % 5]);
}

// Each sequence ends where it began: 40 points out and back, scale 1.2 times 1 / 1.2, or two half
// turns. Repeated forever, it keeps the sprite near its place and size however many frames a
// benchmark runs.
FiniteTimeAction* motion(int index) {
    switch (index % 3) {
        case 0:
            return Sequence::create(MoveBy::create(1.0f, Vec2(40, 0)),
                                    MoveBy::create(1.0f, Vec2(-40, 0)));
        case 1:
            return Sequence::create(ScaleBy::create(0.5f, 1.2f), ScaleBy::create(0.5f, 1 / 1.2f));
        default:
            return Sequence::create(RotateBy::create(1.5f, 180), RotateBy::create(1.5f, 180));
    }
}

Scene* buildScene() {
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> x(0, WIDTH);
    std::uniform_real_distribution<float> y(0, HEIGHT);
    std::uniform_real_distribution<float> side(64, 128);

    Scene* scene = Scene::create();
    for (int i = 0; i < SPRITES; ++i) {
        Sprite* sprite = makeSprite(i);
        if (!sprite)
            continue;
        const Size size = sprite->getContentSize();
        // The longer side is scaled to the drawn length: a 200 x 100 picture with a draw of 80
        // gets scale 0.4 and appears as 80 x 40.
        sprite->setScale(side(random) / std::max(size.width, size.height));
        sprite->setPosition(x(random), y(random));
        scene->addChild(sprite, i % 4);
        // Odd sprites stay still. Halving the even indices below numbers them 0, 1, 2 and so on,
        // so the three motions take turns, and the cat animated is the one makeSprite asked for.
        if (i % 2 == 1)
            continue;
        sprite->runAction(RepeatForever::create(motion(i / 2)));
        if (Animation* animation = catAnimation(1 + i / 2 % 2)) {
            sprite->runAction(RepeatForever::create(Animate::create(animation)));
        }
    }
    for (int i = 0; i < LABELS; ++i) {
        Label* label = Label::createWithSystemFont("Label " + std::to_string(i) + ": 12,345",
                                                   Label::FALLBACK_FAMILY, 28);
        if (!label)
            continue;
        label->setTextColor(Color4B(40, 40, 60, 255));
        label->enableOutline(Color4B::WHITE, 2);
        // Labels stack from y = 40 to 40 + 19 * 54 = 1066, within the height. Their order 10 puts
        // them above the sprites, whose orders are 0 to 3.
        label->setPosition(WIDTH / 2, 40 + i * 54.0f);
        scene->addChild(label, 10);
    }
    return scene;
}

// One scene for every benchmark of this binary, running and past its first frame.
void ensureScene() {
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    Clock::getInstance().setMode(Clock::Mode::VIRTUAL);
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(SPRIG_DEFAULT_RESOURCES_DIR);
    files->setSearchPaths({"res/", "sounds/", "csb/", "res-sc/"});
    // The key and search paths are set before the sheet is loaded, and the sheet before
    // buildScene, which looks up its frames by name in the cache.
    TextureContainer::setKey(
        {SPRIG_TEXTURE_KEY0, SPRIG_TEXTURE_KEY1, SPRIG_TEXTURE_KEY2, SPRIG_TEXTURE_KEY3});
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cats/cats1.plist");

    Director* director = Director::getInstance();
    director->setDesignResolutionSize(WIDTH, HEIGHT, ResolutionPolicy::SHOW_ALL);
    director->setFrameSize(Size(WIDTH, HEIGHT));
    director->runWithScene(buildScene());
    director->mainLoop(FRAME);
}

void BM_FrameUpdate(benchmark::State& state) {
    ensureScene();
    Director* director = Director::getInstance();
    for (auto _ : state) {
        director->mainLoop(FRAME);
    }
    // This figure is derived from SPRITES, not read from the scene: 300 / 2 = 150 even indices.
    state.counters["actions"] = static_cast<double>(SPRITES / 2);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrameDraw(benchmark::State& state) {
    ensureScene();
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(WIDTH), static_cast<int>(HEIGHT));
    {
        // The inner block ends the renderer's life before its surface is destroyed. The loop does
        // not advance the scene, so each pass draws the same state.
        Renderer renderer(surface);
        Director* director = Director::getInstance();
        for (auto _ : state) {
            director->drawScene(renderer);
            // Flushing inside the loop makes cairo finish any pending drawing within the measured
            // time.
            cairo_surface_flush(surface);
        }
        state.counters["draws"] =
            static_cast<double>(renderer.drawCount()) / static_cast<double>(state.iterations());
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_FrameDraw)->Unit(benchmark::kMillisecond);

}  // namespace
