/*
 * Wires the four single-touch callbacks of a new listener to a layer's own touch methods, so a
 * derived layer handles touches just by overriding them.
 */
#include "common/TouchHooks.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"

engine::EventListenerTouchOneByOne* addSwallowingTouchListener(engine::Layer* layer) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The result decides whether the layer claims the touch: after false, the moved, ended and
    // cancelled hooks are not called for it.
    listener->onTouchBegan = [layer](engine::Touch* touch, engine::Event* event) {
        return layer->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [layer](engine::Touch* touch, engine::Event* event) {
        layer->onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [layer](engine::Touch* touch, engine::Event* event) {
        layer->onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [layer](engine::Touch* touch, engine::Event* event) {
        layer->onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, layer);
    return listener;
}
