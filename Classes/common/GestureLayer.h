#pragma once

#include <functional>

#include "engine/core/Layer.h"

class EventListenerGesture;
enum class SwipeDirection : int;

// A full-screen layer that turns swipes into page directions: 0 left (next page), 1 right
// (previous page), 2 up, 3 down.
class GestureLayer : public engine::Layer {
public:
    static constexpr int DIRECTION_LEFT = 0;
    static constexpr int DIRECTION_RIGHT = 1;
    static constexpr int DIRECTION_UP = 2;
    static constexpr int DIRECTION_DOWN = 3;
    static constexpr float LONG_TAP_SECONDS = 1.0f;
    static constexpr float SWIPE_DISTANCE = 150;

    ENGINE_CREATE_FUNC(GestureLayer)
    // A layer for a paged screen: a left swipe turns to the next page, a right swipe to the
    // previous one; null when it cannot be made.
    static GestureLayer* createPaging(const std::function<void()>& next,
                                      const std::function<void()>& previous);

    void onEnter() override;
    void onExit() override;

    void setSwipeCallback(const std::function<void(int)>& callback) { _swipeCallback = callback; }
    const std::function<void(int)>& getSwipeCallback() const { return _swipeCallback; }
    EventListenerGesture* getGestureListener() const { return _gestureListener; }

protected:
    GestureLayer() = default;

private:
    void onSwipe(SwipeDirection direction);

    std::function<void(int)> _swipeCallback;
    EventListenerGesture* _gestureListener = nullptr;
};
