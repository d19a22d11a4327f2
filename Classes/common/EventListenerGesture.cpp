/*
 * Turns the events of one finger into a tap, a long tap or a swipe. A touch starts in the tracking
 * state; movement can turn it into a swipe and the scheduled check can turn it into a long tap,
 * and whichever comes first wins because both act only while tracking. Lifting the finger reports
 * a tap, the end of a long tap or, after a swipe, nothing. Both lifting and cancelling go through
 * stopTracking, which readies the listener for the next touch.
 */
#include "common/EventListenerGesture.h"

#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace {

constexpr const char* UPDATE_KEY = "_updateInTouch";

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

EventListenerGesture::~EventListenerGesture() {
    // The scheduled check captures this, so it must not outlive the listener.
    scheduler()->unscheduleAllForTarget(this);
}

bool EventListenerGesture::init() {
    setSwallowTouches(false);
    onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch); };
    onTouchMoved = [this](engine::Touch* touch, engine::Event*) { touchMoved(touch); };
    onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch); };
    onTouchCancelled = [this](engine::Touch*, engine::Event*) { touchCancelled(); };
    return true;
}

bool EventListenerGesture::setLongTapThreshouldSeconds(const float& seconds) {
    // The negated comparison refuses NaN as well as zero and negative values.
    if (!(seconds > 0))
        return false;
    _longTapThresholdSeconds = seconds;
    return true;
}

bool EventListenerGesture::setSwipeThreshouldDistance(const float& distance) {
    if (!(distance > 0))
        return false;
    _swipeThresholdDistance = distance;
    return true;
}

bool EventListenerGesture::touchBegan(engine::Touch* touch) {
    // A second finger is refused so that it cannot overwrite the start point and time of the
    // first.
    if (_touching)
        return false;
    _touching = true;
    int64_t now = engine::Clock::getInstance().nowMicros();
    // Split into whole seconds and the rest: 2500000 becomes 2 and 500000, which
    // secondsSinceTouchStart joins again.
    _touchStartTime.seconds = now / 1000000;
    _touchStartTime.microseconds = now % 1000000;
    _touchStart = _touchCurrent = touch->getLocation();
    _gestureState = GESTURE_TRACKING;
    scheduler()->schedule([this](float dt) { _updateInTouch(dt); }, this, UPDATE_INTERVAL,
                          engine::REPEAT_FOREVER, 0, false, UPDATE_KEY);
    return true;
}

void EventListenerGesture::_updateInTouch(float dt) {
    (void)dt;
    if (_gestureState != GESTURE_TRACKING) {
        // The check removes itself on the first tick after a swipe or long tap; a touch that ends
        // sooner has it removed by stopTracking.
        scheduler()->unschedule(UPDATE_KEY, this);
        return;
    }
    // Time is compared only on a tick, so a long tap is noticed up to about one UPDATE_INTERVAL
    // after the threshold has passed.
    if (secondsSinceTouchStart() > _longTapThresholdSeconds) {
        _gestureState = GESTURE_LONG_TAP;
        if (onLongTapBegan)
            onLongTapBegan(_touchCurrent);
    }
}

void EventListenerGesture::touchMoved(engine::Touch* touch) {
    if (_gestureState != GESTURE_TRACKING)
        return;
    _touchCurrent = touch->getLocation();
    // The cast drops the fraction and the threshold test excludes equality: with a threshold of
    // 150, a move of 150.9 counts as 150 and is no swipe, while 151 is one. Equal components count
    // as horizontal.
    int dx = static_cast<int>(_touchCurrent.x - _touchStart.x);
    int dy = static_cast<int>(_touchCurrent.y - _touchStart.y);
    SwipeDirection direction;
    // The larger component decides the axis; the threshold then decides whether it counts.
    if (std::abs(dx) < std::abs(dy)) {
        if (std::abs(dy) <= _swipeThresholdDistance)
            return;
        direction = dy >= 0 ? SwipeDirection::UP : SwipeDirection::DOWN;
    } else {
        if (std::abs(dx) <= _swipeThresholdDistance)
            return;
        direction = dx >= 0 ? SwipeDirection::RIGHT : SwipeDirection::LEFT;
    }
    _gestureState = GESTURE_SWIPED;
    if (onSwipe)
        onSwipe(direction);
}

void EventListenerGesture::touchEnded(engine::Touch* touch) {
    engine::Vec2 movement = touch->getDelta();
    if (_gestureState == GESTURE_TRACKING) {
        if (onTap)
            onTap(movement);
    } else if (_gestureState == GESTURE_LONG_TAP) {
        if (onLongTapEnded)
            onLongTapEnded(movement);
    }
    stopTracking();
}

void EventListenerGesture::touchCancelled() {
    stopTracking();
}

void EventListenerGesture::stopTracking() {
    scheduler()->unschedule(UPDATE_KEY, this);
    _gestureState = GESTURE_TRACKING;
    _touching = false;
}

double EventListenerGesture::secondsSinceTouchStart() const {
    int64_t start = _touchStartTime.seconds * 1000000 + _touchStartTime.microseconds;
    return static_cast<double>(engine::Clock::getInstance().nowMicros() - start) / 1e6;
}
