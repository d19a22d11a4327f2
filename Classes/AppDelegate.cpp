#include "AppDelegate.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"

#include "demo/DemoScene.h"

using namespace engine;

namespace {
constexpr float DESIGN_WIDTH = 640;
constexpr float DESIGN_HEIGHT = 1136;
constexpr double FRAME_INTERVAL = 1.0 / 60.0;
}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(FRAME_INTERVAL);
    director->setDisplayStats(false);
    FileUtils::getInstance()->setSearchPaths({"res", "sounds", "csb", "res-sc"});
    Scene* scene = DemoScene::createScene();
    if (!scene)
        return false;
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}
