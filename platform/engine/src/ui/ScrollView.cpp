/*
 * Scrolls an inner container that holds the children, moving it by finger, inertia, timed slides
 * and jumps. Its position runs from minPosition(), where the right and top edges show, up to 0,
 * where the left and bottom edges show. Touches arrive directly or through interceptTouchEvent()
 * and pass through handlePress(), handleMove() and handleRelease(); the release leads to inertia,
 * a bounce back or rest, and update() drives what still moves. These movements go through
 * moveInnerContainerTo(), which sends the scroll events, while resizing sets the position
 * silently.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Touch.h"

namespace engine {
namespace ui {

namespace {

// Inertia keeps this share of its speed after one second, and stops below MIN_SPEED.
constexpr float INERTIA_DECAY_PER_SECOND = 0.05f;
// Past an edge (with bounce) the content slows much faster.
constexpr float OUT_OF_BOUNDS_DECAY_PER_SECOND = 1e-6f;
constexpr float MIN_SPEED = 10;
constexpr float MAX_SPEED = 6000;
// Only the finger's last moments give the release speed.
constexpr double VELOCITY_WINDOW_SECONDS = 0.1;
// Floor for the divisor in releaseVelocity(), which two samples taken at the same moment would
// otherwise make zero.
constexpr double MIN_SAMPLE_SPAN_SECONDS = 1.0 / 60;
constexpr float BOUNCE_SECONDS = 0.3f;
constexpr float EDGE_EPSILON = 1e-3f;

double now() {
    return Clock::getInstance().monotonicSeconds();
}

}  // namespace

ScrollView::ScrollView() {
    _touchEnabled = true;
    _clippingEnabled = true;
}

bool ScrollView::init() {
    if (!Layout::init())
        return false;
    _innerContainer = Layout::create();
    if (!_innerContainer)
        return false;
    // Node's version is called because this class's addChild() would put the container inside
    // itself.
    Node::addChild(_innerContainer, 1);
    scheduleUpdate();
    return true;
}

// --- children go into the inner container -------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder) {
    _innerContainer->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == _innerContainer) {
        _innerContainer->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

// --- inner container ----------------------------------------------------------------

void ScrollView::setInnerContainerSize(const Size& size) {
    // Kept as asked for, not as enlarged, so that onSizeChanged() can work out the actual size
    // again for a new view size.
    _requestedInnerSize = size;
    Size actual(std::max(size.width, _contentSize.width),
                std::max(size.height, _contentSize.height));
    const Vec2& position = _innerContainer->getPosition();
    // The top edge stays in place and content grows downwards: with a view 300 high and a
    // container 500 high at y -200, the top is at 300, and growing to 800 moves y to -500. The
    // container gets its new size before clampToBounds(), which reads it.
    float top = position.y + _innerContainer->getContentSize().height;
    _innerContainer->setContentSize(actual);
    _innerContainer->setPosition(clampToBounds(Vec2(position.x, top - actual.height)));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _innerContainer->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveInnerContainerTo(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _innerContainer->getPosition();
}

void ScrollView::onSizeChanged() {
    if (_innerContainer)
        setInnerContainerSize(_requestedInnerSize);
}

// Zero on an axis where the content is no larger than the view, which leaves no room to scroll
// there. A view 300 high with 500 of content gives -200.
Vec2 ScrollView::minPosition() const {
    const Size& inner = _innerContainer->getContentSize();
    return Vec2(std::min(0.0f, _contentSize.width - inner.width),
                std::min(0.0f, _contentSize.height - inner.height));
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    Vec2 lo = minPosition(), hi = maxPosition();
    return Vec2(std::clamp(position.x, lo.x, hi.x), std::clamp(position.y, lo.y, hi.y));
}

bool ScrollView::isOutOfBounds(const Vec2& position) const {
    return !clampToBounds(position).equals(position, EDGE_EPSILON);
}

Vec2 ScrollView::alongDirection(const Vec2& v) const {
    bool horizontal = _direction == Direction::HORIZONTAL || _direction == Direction::BOTH;
    bool vertical = _direction == Direction::VERTICAL || _direction == Direction::BOTH;
    return Vec2(horizontal ? v.x : 0, vertical ? v.y : 0);
}

// Past an edge the content follows the finger at half its speed.
Vec2 ScrollView::resisted(const Vec2& position) const {
    // With an upper bound of 0, a position of 100 is shown at 50.
    Vec2 lo = minPosition(), hi = maxPosition();
    auto axis = [](float p, float low, float high) {
        if (p < low)
            return low - (low - p) / 2;
        if (p > high)
            return high + (p - high) / 2;
        return p;
    };
    return Vec2(axis(position.x, lo.x, hi.x), axis(position.y, lo.y, hi.y));
}

// Undoes resisted(): 50 past an edge becomes 100. A drag that starts on content already past an
// edge works from this value, so its first step does not halve the overshoot again.
Vec2 ScrollView::unresisted(const Vec2& position) const {
    Vec2 lo = minPosition(), hi = maxPosition();
    auto axis = [](float p, float low, float high) {
        if (p < low)
            return low - (low - p) * 2;
        if (p > high)
            return high + (p - high) * 2;
        return p;
    };
    return Vec2(axis(position.x, lo.x, hi.x), axis(position.y, lo.y, hi.y));
}

// --- movement and its events ----------------------------------------------------------

void ScrollView::moveInnerContainerTo(const Vec2& position) {
    // A copy, since getPosition() refers to the container's own value, which is about to change.
    Vec2 from = _innerContainer->getPosition();
    if (from == position)
        return;
    _innerContainer->setPosition(position);
    // A listener may drop the last outside reference to the view, and more events follow.
    RefPtr<ScrollView> keep(this);
    sendScrollEvent(EventType::SCROLLING);
    sendScrollEvent(EventType::CONTAINER_MOVED);
    sendEdgeEvents(from, position);
}

void ScrollView::sendEdgeEvents(const Vec2& from, const Vec2& to) {
    Vec2 lo = minPosition();
    auto atTop = [&](const Vec2& p) { return p.y <= lo.y + EDGE_EPSILON; };
    auto atBottom = [&](const Vec2& p) { return p.y >= -EDGE_EPSILON; };
    auto atLeft = [&](const Vec2& p) { return p.x >= -EDGE_EPSILON; };
    auto atRight = [&](const Vec2& p) { return p.x <= lo.x + EDGE_EPSILON; };
    // Edge events are sent on arrival only: with the top at -200, going from -150 to -200 sends
    // one, and pulling on to -220 does not send it again.
    if (atTop(to) && !atTop(from))
        sendScrollEvent(EventType::SCROLL_TO_TOP);
    if (atBottom(to) && !atBottom(from))
        sendScrollEvent(EventType::SCROLL_TO_BOTTOM);
    if (atLeft(to) && !atLeft(from))
        sendScrollEvent(EventType::SCROLL_TO_LEFT);
    if (atRight(to) && !atRight(from))
        sendScrollEvent(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::sendScrollEvent(EventType type) {
    int kind = static_cast<int>(type);
    if (_scrollCallback) {
        RefPtr<ScrollView> keep(this);
        // A copy, so a listener may replace _scrollCallback while it runs.
        EventCallback callback = _scrollCallback;
        callback(this, kind);
    }
    if (sendsScrollEventsToWidgetListener())
        sendWidgetEvent(kind);
}

void ScrollView::beginScrolling() {
    // A drag that catches sliding content continues the scroll already open, without a second
    // SCROLLING_BEGAN.
    if (_scrolling)
        return;
    _scrolling = true;
    sendScrollEvent(EventType::SCROLLING_BEGAN);
}

void ScrollView::endScrolling() {
    if (!_scrolling)
        return;
    _scrolling = false;
    sendScrollEvent(EventType::SCROLLING_ENDED);
}

// --- jumps and animated scrolls --------------------------------------------------------

void ScrollView::jumpToTop() {
    moveInnerContainerTo(Vec2(getInnerContainerPosition().x, minPosition().y));
}

void ScrollView::jumpToBottom() {
    moveInnerContainerTo(Vec2(getInnerContainerPosition().x, 0));
}

void ScrollView::jumpToLeft() {
    moveInnerContainerTo(Vec2(0, getInnerContainerPosition().y));
}

void ScrollView::jumpToRight() {
    moveInnerContainerTo(Vec2(minPosition().x, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentVertical(float percent) {
    // 0 percent is the top, which has the lowest y, hence the subtraction from 1: with
    // minPosition().y at -200, 25 percent gives -150.
    float y = minPosition().y * (1 - std::clamp(percent, 0.0f, 100.0f) / 100);
    moveInnerContainerTo(Vec2(getInnerContainerPosition().x, y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    // 0 percent is the left edge, at x 0: with minPosition().x at -200, 25 percent gives -50.
    float x = minPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100;
    moveInnerContainerTo(Vec2(x, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    Vec2 lo = minPosition();
    moveInnerContainerTo(Vec2(lo.x * std::clamp(percent.x, 0.0f, 100.0f) / 100,
                              lo.y * (1 - std::clamp(percent.y, 0.0f, 100.0f) / 100)));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startAutoScroll(Vec2(getInnerContainerPosition().x, minPosition().y), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll(Vec2(getInnerContainerPosition().x, 0), seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    startAutoScroll(Vec2(0, getInnerContainerPosition().y), seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    startAutoScroll(Vec2(minPosition().x, getInnerContainerPosition().y), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    float y = minPosition().y * (1 - std::clamp(percent, 0.0f, 100.0f) / 100);
    startAutoScroll(Vec2(getInnerContainerPosition().x, y), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    float x = minPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100;
    startAutoScroll(Vec2(x, getInnerContainerPosition().y), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    Vec2 lo = minPosition();
    startAutoScroll(Vec2(lo.x * std::clamp(percent.x, 0.0f, 100.0f) / 100,
                         lo.y * (1 - std::clamp(percent.y, 0.0f, 100.0f) / 100)),
                    seconds, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
    float lowest = minPosition().y;
    // Inverse of jumpToPercentVertical(): -150 of -200 gives 25. Content with no room to scroll
    // reports 0, which also avoids a division by zero, and content pulled past an edge reports
    // below 0 or above 100.
    return lowest < 0 ? (1 - getInnerContainerPosition().y / lowest) * 100 : 0;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float lowest = minPosition().x;
    return lowest < 0 ? getInnerContainerPosition().x / lowest * 100 : 0;
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    _inertia = false;
    // Without a duration the move and its end events happen within this call, and SCROLLING_BEGAN
    // is not sent. It also keeps zero out of _autoDuration, by which stepAutoScroll() divides.
    if (seconds <= 0) {
        _autoScrolling = false;
        moveInnerContainerTo(target);
        sendScrollEvent(EventType::AUTOSCROLL_ENDED);
        onAutoScrollEnded();
        return;
    }
    _autoScrolling = true;
    _autoStart = getInnerContainerPosition();
    _autoTarget = target;
    _autoDuration = seconds;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
    // Comes last, so a listener that stops or restarts the scroll acts on complete state.
    beginScrolling();
}

// Halts inertia and slides where they are, without AUTOSCROLL_ENDED or onAutoScrollEnded(). While
// a finger is down the scroll stays open and is left to the release.
void ScrollView::stopAutoScroll() {
    _inertia = false;
    _autoScrolling = false;
    if (!_pressed)
        endScrolling();
}

// Returns false when the content is within bounds, in which case the caller has to end the
// scrolling itself. An overshoot at a corner sends one event for each axis.
bool ScrollView::startBounceBack() {
    Vec2 position = getInnerContainerPosition();
    if (!isOutOfBounds(position))
        return false;
    Vec2 lo = minPosition();
    if (position.y < lo.y - EDGE_EPSILON)
        sendScrollEvent(EventType::BOUNCE_TOP);
    if (position.y > EDGE_EPSILON)
        sendScrollEvent(EventType::BOUNCE_BOTTOM);
    if (position.x > EDGE_EPSILON)
        sendScrollEvent(EventType::BOUNCE_LEFT);
    if (position.x < lo.x - EDGE_EPSILON)
        sendScrollEvent(EventType::BOUNCE_RIGHT);
    startAutoScroll(clampToBounds(position), BOUNCE_SECONDS, true);
    return true;
}

void ScrollView::update(float dt) {
    if (_inertia) {
        stepInertia(dt);
    } else if (_autoScrolling) {
        stepAutoScroll(dt);
    }
}

void ScrollView::stepInertia(float dt) {
    RefPtr<ScrollView> keep(this);
    Vec2 next = getInnerContainerPosition() + _velocity * dt;
    Vec2 inside = clampToBounds(next);
    if (!_bounceEnabled) {
        // Only the axis that hit its edge stops; the other glides on.
        if (inside.x != next.x)
            _velocity.x = 0;
        if (inside.y != next.y)
            _velocity.y = 0;
        next = inside;
    } else {
        // Raised to dt, so the loss does not depend on the frame rate. A step of 1/60 second past
        // an edge leaves about 79 percent of the speed, on top of the usual 95.
        float outside = std::pow(OUT_OF_BOUNDS_DECAY_PER_SECOND, dt);
        if (inside.x != next.x)
            _velocity.x *= outside;
        if (inside.y != next.y)
            _velocity.y *= outside;
    }
    // A speed of 1000 falls to 50 in one second and reaches MIN_SPEED after about 1.5 seconds.
    _velocity = _velocity * std::pow(INERTIA_DECAY_PER_SECOND, dt);
    moveInnerContainerTo(next);
    // Checked again, as a listener called by the move may have stopped the inertia or started a
    // slide.
    if (_inertia && _velocity.length() < MIN_SPEED) {
        _inertia = false;
        if (!startBounceBack())
            endScrolling();
    }
}

void ScrollView::stepAutoScroll(float dt) {
    RefPtr<ScrollView> keep(this);
    _autoElapsed += dt;
    float t = std::min(1.0f, _autoElapsed / _autoDuration);
    // Attenuated slides start fast and slow down: half the time covers 75 percent of the way. The
    // last step takes the target itself, so rounding leaves no gap.
    float eased = _autoAttenuated ? 1 - (1 - t) * (1 - t) : t;
    Vec2 position = t >= 1 ? _autoTarget : _autoStart + (_autoTarget - _autoStart) * eased;
    moveInnerContainerTo(position);
    // A listener may have stopped the slide during the final move, and then no end is reported.
    if (t < 1 || !_autoScrolling)
        return;
    // Cleared before the events, so a slide started by a handler survives; the last check then
    // leaves the scrolling open for it.
    _autoScrolling = false;
    sendScrollEvent(EventType::AUTOSCROLL_ENDED);
    onAutoScrollEnded();
    if (!_pressed && !_autoScrolling && !_inertia)
        endScrolling();
}

// --- the finger -------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event))
        return false;
    handlePress(touch->getLocation());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch->getLocation());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease(touch->getLocation());
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease(touch->getLocation());
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!_touchEnabled || !_enabled)
        return;
    Vec2 location = touch->getLocation();
    switch (type) {
        case TouchEventType::BEGAN:
            handlePress(location);
            break;
        case TouchEventType::MOVED:
            handleMove(location);
            // Once the movement counts as a drag, the child that first got the touch has to let go
            // of it. The flag makes this happen once per press.
            if (_dragging && !_touchTakenOver) {
                _touchTakenOver = true;
                sender->loseTouch();
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleRelease(location);
            break;
    }
}

void ScrollView::handlePress(const Vec2& worldPoint) {
    // A finger catches content that is still moving.
    _inertia = false;
    _autoScrolling = false;
    _pressed = true;
    _dragging = false;
    _touchTakenOver = false;
    _pressPoint = worldPoint;
    // Kept in the view's own space, so that offsets fit the container even when the view is scaled
    // or rotated.
    _pressLocal = convertToNodeSpace(worldPoint);
    _samples.clear();
    recordSample(_pressLocal);
}

void ScrollView::handleMove(const Vec2& worldPoint) {
    if (!_pressed || _direction == Direction::NONE)
        return;
    Vec2 local = convertToNodeSpace(worldPoint);
    Vec2 offset = alongDirection(local - _pressLocal);
    if (!_dragging) {
        // Small movements stay a tap. Only the part along the scroll direction counts, so a
        // vertical swipe does not start a drag in a horizontal view. Past the limit, the content
        // moves by the whole offset from the press.
        if (offset.length() <= _cancelOffset)
            return;
        _dragging = true;
        _dragStartPosition = unresisted(getInnerContainerPosition());
        beginScrolling();
    }
    recordSample(local);
    Vec2 target = _dragStartPosition + offset;
    moveInnerContainerTo(_bounceEnabled ? resisted(target) : clampToBounds(target));
}

void ScrollView::handleRelease(const Vec2& worldPoint) {
    // Ignores a release without a press, or a second one for the same press.
    if (!_pressed)
        return;
    _pressed = false;
    bool dragged = _dragging;
    _dragging = false;
    if (dragged) {
        recordSample(convertToNodeSpace(worldPoint));
        Vec2 velocity = _inertiaEnabled ? releaseVelocity() : Vec2::ZERO;
        // The scrolling stays open while inertia runs; stepInertia() later ends it or starts the
        // bounce.
        if (velocity.length() > MIN_SPEED) {
            _inertia = true;
            _velocity = velocity;
            return;
        }
    }
    // Also reached by a tap that caught moving content, which may have stopped past an edge.
    if (!startBounceBack())
        endScrolling();
}

void ScrollView::recordSample(const Vec2& localPoint) {
    double time = now();
    // Samples are in time order, so the oldest sit in front. Dropping them bounds the list during
    // a long drag and still leaves more than releaseVelocity() looks at.
    while (!_samples.empty() && time - _samples.front().time > 2 * VELOCITY_WINDOW_SECONDS) {
        _samples.erase(_samples.begin());
    }
    _samples.push_back({time, localPoint});
}

Vec2 ScrollView::releaseVelocity() const {
    if (_samples.size() < 2)
        return Vec2::ZERO;
    const Sample& last = _samples.back();
    const Sample* first = &last;
    // Walks back to the oldest sample within the window. handleRelease() adds a sample at the
    // moment of letting go, so a finger that rested longer than the window finds only that one and
    // gets no speed.
    for (auto it = _samples.rbegin(); it != _samples.rend(); ++it) {
        if (last.time - it->time > VELOCITY_WINDOW_SECONDS)
            break;
        first = &*it;
    }
    // 50 points in 0.1 second give 500 per second; 10 points in 0.001 second are spread over 1/60
    // second instead and give 600, not 10000.
    double span = std::max(last.time - first->time, MIN_SAMPLE_SPAN_SECONDS);
    Vec2 velocity = alongDirection(last.point - first->point) / static_cast<float>(span);
    float speed = velocity.length();
    if (speed > MAX_SPEED)
        velocity = velocity * (MAX_SPEED / speed);
    return velocity;
}

}  // namespace ui
}  // namespace engine
