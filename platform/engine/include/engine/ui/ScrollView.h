#pragma once

#include <vector>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

// A clipping panel that moves a larger inner container (a real node, anchor (0, 0)) under
// the finger. addChild and removeChild work on the inner container's children (look them
// up through getInnerContainer()). The inner container is never smaller than the view; its
// position is its bottom-left corner in the view, between (view - inner) and (0, 0) at rest
// (setInnerContainerPosition does not clamp).
//
// Touch-enabled by default: it claims touches inside its rectangle, and it also watches the
// touches of widgets inside it. A finger that moves farther than the cancel offset (along a
// direction the view scrolls in) drags the content and takes the touch from the widget,
// which gets CANCELED; a shorter touch stays the widget's (a tap on a button). After the
// finger lifts the content keeps moving and slows down (inertia), and content dragged past
// an edge springs back (bounce). With touches off it neither scrolls nor takes touches from
// the widgets inside.
//
// Events (EventType as int): every movement of the inner container, whatever moved it,
// sends SCROLLING and then CONTAINER_MOVED; reaching an edge sends SCROLL_TO_TOP / BOTTOM /
// LEFT / RIGHT; springing back from past an edge sends BOUNCE_TOP / BOTTOM / LEFT / RIGHT.
// SCROLLING_BEGAN and SCROLLING_ENDED frame one drag with its inertia and bounce;
// AUTOSCROLL_ENDED follows an animated scroll. A plain scroll view sends them through the
// widget-event listener as well as the scroll-view listener; list and page views use their
// widget-event listener for their own events and send these through the scroll-view
// listener only.
class ScrollView : public Layout {
public:
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        BOUNCE_TOP = 5,
        BOUNCE_BOTTOM = 6,
        BOUNCE_LEFT = 7,
        BOUNCE_RIGHT = 8,
        CONTAINER_MOVED = 9,
        SCROLLING_BEGAN = 10,
        SCROLLING_ENDED = 11,
        AUTOSCROLL_ENDED = 12,
    };
    // Farther than this (in points) the finger drags instead of tapping.
    static constexpr float DEFAULT_CHILD_FOCUS_CANCEL_OFFSET = 10;

    ENGINE_CREATE_FUNC(ScrollView)
    bool init() override;

    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    Layout* getInnerContainer() const { return _innerContainer; }
    // Grown to the view's size where smaller; the content's top-left corner stays in place
    // as far as the bounds allow.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    // Kept for the document; no bars are drawn.
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setChildFocusCancelOffset(float points) { _cancelOffset = points; }
    float getChildFocusCancelOffset() const { return _cancelOffset; }

    // Moves at once. Vertical percent 0 is the top, 100 the bottom; horizontal 0 is the
    // left end, 100 the right end.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Moves over `seconds`, slowing towards the end when attenuated.
    void scrollToTop(float seconds, bool attenuated = true);
    void scrollToBottom(float seconds, bool attenuated = true);
    void scrollToLeft(float seconds, bool attenuated = true);
    void scrollToRight(float seconds, bool attenuated = true);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated = true);
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    // Stops inertia, bounce and animated scrolls where they are.
    void stopAutoScroll();

    // A drag, inertia, bounce or animated scroll is under way.
    bool isScrolling() const { return _scrolling; }
    // Inertia, bounce or an animated scroll moves the content without a finger.
    bool isAutoScrolling() const { return _autoScrolling || _inertia; }

    // The same events, for list and page views whose widget-event listener has its own.
    void addScrollViewEventListener(const EventCallback& callback) { _scrollCallback = callback; }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;

protected:
    ScrollView();
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onSizeChanged() override;

    // The finger's part, in world points.
    virtual void handlePress(const Vec2& worldPoint);
    virtual void handleMove(const Vec2& worldPoint);
    virtual void handleRelease(const Vec2& worldPoint);
    // An animated scroll reached its target.
    virtual void onAutoScrollEnded() {}
    // Whether scroll events also go to the widget-event listener.
    virtual bool sendsScrollEventsToWidgetListener() const { return true; }

    // The lowest and highest inner container positions at rest.
    Vec2 minPosition() const;
    Vec2 maxPosition() const { return Vec2::ZERO; }
    Vec2 clampToBounds(const Vec2& position) const;
    bool isOutOfBounds(const Vec2& position) const;
    // Keeps only the axes the view scrolls along.
    Vec2 alongDirection(const Vec2& v) const;

    // Moves the inner container and sends the movement events.
    void moveInnerContainerTo(const Vec2& position);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    // Springs back inside the bounds when past an edge; false when already inside.
    bool startBounceBack();
    void beginScrolling();
    void endScrolling();
    void sendScrollEvent(EventType type);

    Layout* _innerContainer = nullptr;
    Size _requestedInnerSize;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _scrollBarEnabled = true;
    float _cancelOffset = DEFAULT_CHILD_FOCUS_CANCEL_OFFSET;

    // The finger.
    bool _pressed = false;
    bool _dragging = false;
    // The current touch was taken from a widget inside.
    bool _touchTakenOver = false;
    Vec2 _pressPoint;
    Vec2 _pressLocal;
    // Where the content was, without the resistance past the edges, when the drag began.
    Vec2 _dragStartPosition;
    struct Sample {
        double time;
        Vec2 point;  // in the view's space
    };
    std::vector<Sample> _samples;

    bool _scrolling = false;
    bool _inertia = false;
    Vec2 _velocity;
    bool _autoScrolling = false;
    Vec2 _autoStart, _autoTarget;
    float _autoDuration = 0, _autoElapsed = 0;
    bool _autoAttenuated = true;

    EventCallback _scrollCallback;

private:
    void recordSample(const Vec2& localPoint);
    Vec2 releaseVelocity() const;
    void stepInertia(float dt);
    void stepAutoScroll(float dt);
    Vec2 resisted(const Vec2& position) const;
    Vec2 unresisted(const Vec2& position) const;
    void sendEdgeEvents(const Vec2& from, const Vec2& to);
};

}  // namespace ui
}  // namespace engine
