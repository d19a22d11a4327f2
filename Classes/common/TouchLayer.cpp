/*
 * Claims each touch by answering true from onTouchBegan, through a swallowing listener added once
 * the base init succeeds.
 */
#include "common/TouchLayer.h"

#include "common/TouchHooks.h"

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
