#include "kz/BaseLayer.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace kz {

BaseLayer::~BaseLayer() {
    // A layer destroyed without ever being left must not leave listeners that call into it.
    removeLifecycleListeners();
}

bool BaseLayer::init() {
    if (!engine::Layer::init())
        return false;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    _backgroundListener = dispatcher->addCustomEventListener(
        engine::lifecycle::EVENT_COME_TO_BACKGROUND,
        [this](engine::EventCustom* event) { onEnterBackground(event); });
    _foregroundListener = dispatcher->addCustomEventListener(
        engine::lifecycle::EVENT_COME_TO_FOREGROUND,
        [this](engine::EventCustom* event) { onEnterForeground(event); });
    return true;
}

void BaseLayer::onExit() {
    removeLifecycleListeners();
    engine::Layer::onExit();
}

void BaseLayer::onEnterBackground(engine::EventCustom* event) {
    (void)event;
}

void BaseLayer::onEnterForeground(engine::EventCustom* event) {
    (void)event;
}

void BaseLayer::removeLifecycleListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (_backgroundListener) {
        dispatcher->removeEventListener(_backgroundListener.get());
        _backgroundListener.reset();
    }
    if (_foregroundListener) {
        dispatcher->removeEventListener(_foregroundListener.get());
        _foregroundListener.reset();
    }
}

}  // namespace kz
