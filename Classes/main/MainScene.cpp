#include "main/MainScene.h"

#include "engine/Scene.h"

const char* const LAYER_NAME_SEED_POP = "SeedPopayer";
const char* const LAYER_NAME_FOOD_POP = "FoodPopLayer";
const char* const LAYER_NAME_WATERING_CAN = "WateringCanLayer";
const char* const LAYER_NAME_DETAIL_POP = "DetailPop";
const char* const LAYER_NAME_LOGIN_BONUS = "LoginBonusPop";

engine::Scene* MainScene::createScene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    if (!scene)
        return nullptr;
    MainScene* layer = MainScene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create() {
    MainScene* layer = new MainScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool MainScene::init() { return kz::DateLayer::init(); }
