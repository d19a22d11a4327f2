/*
 * Keeps a gesture listener for as long as the layer is on stage and translates its swipes into the
 * integer directions passed to the swipe callback. onEnter builds and registers the listener;
 * onExit removes it and clears the pointer, so a layer that enters again gets a new one. Taps and
 * long taps are only logged.
 */
#include "common/GestureLayer.h"

#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"

#include "common/EventListenerGesture.h"

void GestureLayer::onEnter() {
    engine::Layer::onEnter();
    _gestureListener = EventListenerGesture::create();
    _gestureListener->setLongTapThreshouldSeconds(LONG_TAP_SECONDS);
    _gestureListener->setSwipeThreshouldDistance(SWIPE_DISTANCE);
    _gestureListener->onTap = [](const engine::Vec2&) { engine::log("onTap called."); };
    _gestureListener->onLongTapBegan = [](const engine::Vec2&) {
        engine::log("onLongTapBegan called.");
    };
    _gestureListener->onLongTapEnded = [](const engine::Vec2&) {
        engine::log("onLongTapEnded called.");
    };
    _gestureListener->onSwipe = [this](SwipeDirection direction) { onSwipe(direction); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_gestureListener, this);
}

void GestureLayer::onExit() {
    if (_gestureListener) {
        getEventDispatcher()->removeEventListener(_gestureListener);
        _gestureListener = nullptr;
    }
    engine::Layer::onExit();
}

GestureLayer* GestureLayer::createPaging(const std::function<void()>& next,
                                         const std::function<void()>& previous) {
    GestureLayer* gesture = create();
    if (!gesture)
        return nullptr;
    // Both functions are captured by value, since the caller's references may be gone when a swipe
    // comes. They must not be empty, because calling an empty std::function throws. Up and down
    // swipes do nothing here.
    gesture->setSwipeCallback([next, previous](int direction) {
        if (direction == DIRECTION_LEFT)
            next();
        else if (direction == DIRECTION_RIGHT)
            previous();
    });
    return gesture;
}

void GestureLayer::onSwipe(SwipeDirection direction) {
    // In node space, y = 0 is the layer's own bottom edge wherever the layer sits. A swipe that
    // starts at or below it is dropped, and a left or right swipe must also be above it when it is
    // recognised.
    engine::Vec2 start = convertToNodeSpace(_gestureListener->getTouchStart());
    engine::Vec2 current = convertToNodeSpace(_gestureListener->getTouchCurrent());
    // A copy: a page change may replace whatever owns this layer.
    std::function<void(int)> callback = _swipeCallback;
    if (start.y <= 0 || !callback)
        return;
    switch (direction) {
        case SwipeDirection::UP:
            callback(DIRECTION_UP);
            break;
        case SwipeDirection::DOWN:
            callback(DIRECTION_DOWN);
            break;
        case SwipeDirection::LEFT:
            if (current.y > 0)
                callback(DIRECTION_LEFT);
            break;
        case SwipeDirection::RIGHT:
            if (current.y > 0)
                callback(DIRECTION_RIGHT);
            break;
    }
}
