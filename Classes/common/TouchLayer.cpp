#include "common/TouchLayer.h"

#include "common/TouchHooks.h"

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
    _touchListener = addSwallowingTouchListener(this);
    return true;
}

bool TouchLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
    return true;
}
