#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/core/EventListener.h"

enum class SwipeDirection : int {
    UP = 1,
    DOWN = 2,
    LEFT = 3,
    RIGHT = 4,
};

// A single-touch listener that tells taps, long taps and swipes apart. It does not swallow
// touches, and it follows one finger at a time.
class EventListenerGesture : public engine::EventListenerTouchOneByOne {
public:
    enum GestureState {
        GESTURE_TRACKING = 0,
        GESTURE_LONG_TAP = 2,
        GESTURE_SWIPED = 3,
    };
    struct TimeStamp {
        int64_t seconds = 0;
        int64_t microseconds = 0;
    };

    static constexpr float UPDATE_INTERVAL = 0.05f;

    ENGINE_CREATE_FUNC(EventListenerGesture)
    ~EventListenerGesture() override;

    // Each setter takes only a value above 0 and says whether it did.
    bool setLongTapThreshouldSeconds(const float& seconds);
    bool setSwipeThreshouldDistance(const float& distance);
    float getLongTapThresholdSeconds() const { return _longTapThresholdSeconds; }
    float getSwipeThresholdDistance() const { return _swipeThresholdDistance; }
    bool checkAvailable() const { return bool(onTouchBegan); }

    const engine::Vec2& getTouchStart() const { return _touchStart; }
    const engine::Vec2& getTouchCurrent() const { return _touchCurrent; }
    int getGestureState() const { return _gestureState; }
    bool isTouching() const { return _touching; }

    // The tap and long-tap ends get the touch's movement since its previous event.
    std::function<void(const engine::Vec2&)> onTap;
    std::function<void(const engine::Vec2&)> onLongTapBegan;
    std::function<void(const engine::Vec2&)> onLongTapEnded;
    std::function<void(SwipeDirection)> onSwipe;

protected:
    EventListenerGesture() = default;
    bool init();

private:
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void touchCancelled();
    void _updateInTouch(float dt);
    void stopTracking();
    double secondsSinceTouchStart() const;

    float _longTapThresholdSeconds = 0.1f;
    float _swipeThresholdDistance = 10;
    TimeStamp _touchStartTime;
    engine::Vec2 _touchStart;
    engine::Vec2 _touchCurrent;
    int _gestureState = GESTURE_TRACKING;
    bool _touching = false;
};
