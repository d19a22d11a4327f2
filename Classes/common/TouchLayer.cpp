#include "common/TouchLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

TouchLayer* TouchLayer::create() {
    auto* layer = new TouchLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TouchLayer::init() {
    if (!engine::Layer::init())
        return false;
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    _touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    _touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener, this);
    return true;
}

bool TouchLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
    return true;
}
