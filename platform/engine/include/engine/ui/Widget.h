#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;

namespace ui {

// Where a picture name is looked up. LOCAL is a file through the search paths, or a frame of
// the sprite-frame cache when no file has that name; PLIST is a frame only.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    bool operator==(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// How the layout pass (Helper::doLayout) sizes and places a widget inside its parent's
// content size. Sizes are applied first, then the position; the position takes the widget's
// anchor point and scale into account. A stretched side is pinned to both margins; an edge
// alignment keeps the margin on that side; percent members are fractions (0.5 = half).
struct LayoutParameter {
    enum class Horizontal { NONE, LEFT, RIGHT, CENTER };
    enum class Vertical { NONE, TOP, BOTTOM, CENTER };

    Horizontal horizontal = Horizontal::NONE;
    Vertical vertical = Vertical::NONE;
    bool stretchWidth = false;
    bool stretchHeight = false;
    bool percentWidthEnabled = false;
    bool percentHeightEnabled = false;
    float percentWidth = 0;
    float percentHeight = 0;
    // The anchor point's place, used on an axis without an edge alignment or stretch.
    bool percentPositionXEnabled = false;
    bool percentPositionYEnabled = false;
    float percentX = 0;
    float percentY = 0;
    Margin margin;
};

// The base of every UI widget: a node with its own one-by-one touch listener (scene-graph
// priority, swallowing what it claims), three kinds of callbacks and the free strings a
// screen document gives it. Opacity and colour cascade to the children.
//
// A touch is the widget's when the widget is touch-enabled and enabled, it and every
// ancestor are visible, the point lies inside its content rectangle, and every clipping
// ancestor (a Layout with clipping, a ScrollView, a ClippingRectangleNode) contains the point.
// The touch flags of ancestor widgets do not matter, only their visibility.
//
// After BEGAN the widget keeps getting MOVED wherever the finger goes; a release inside
// gives ENDED and then the click, a release outside gives CANCELED and no click. A touch on
// a widget inside a scroll view is shown to the scroll view as well, which may take it over
// once the finger drags: the widget then gets CANCELED at once and nothing more of it.
//
// Content size: a widget that shows one picture or text (Button, Text, ImageView, Slider,
// TextField) follows that renderer's size while it ignores content adaptation (the
// default); setContentSize only records a custom size then. After
// ignoreContentAdaptWithSize(false) the custom size is the content size and the renderers
// are fitted to it. Panels and scroll views always take the size they are given.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;
    // The int is the widget's own event kind (each widget class lists its values).
    using EventCallback = std::function<void(Ref* sender, int eventType)>;

    ENGINE_CREATE_FUNC(Widget)
    bool init() override;
    ~Widget() override;

    // --- touches --------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A widget that is not bright shows its disabled look but still takes touches.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // The pressed look; set while a touch holds the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    // The world point lies inside the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isAncestorsVisible() const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Everything that decides whether a touch at the point is this widget's (see above).
    bool isTouchableAt(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // One callback of each kind; adding another replaces it, an empty one removes it.
    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }
    void addClickEventListener(const ClickCallback& callback) { _clickCallback = callback; }
    void addEventListener(const EventCallback& callback) { _eventCallback = callback; }
    bool hasTouchEventListener() const { return bool(_touchCallback); }
    bool hasClickEventListener() const { return bool(_clickCallback); }
    bool hasEventListener() const { return bool(_eventCallback); }

    // A touch on a descendant widget passes here on its way up to the nearest scroll view.
    // The base passes it on to the next ancestor widget.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // An ancestor takes the current touch: CANCELED now, nothing more of this touch.
    void loseTouch();

    void onEnter() override;

    // --- what a screen document holds ------------------------------------------------
    void setCallbackName(const std::string& name) { _callbackName = name; }
    const std::string& getCallbackName() const { return _callbackName; }
    // "Click", "Touch" or "Event".
    void setCallbackType(const std::string& type) { _callbackType = type; }
    const std::string& getCallbackType() const { return _callbackType; }
    // The editor's free text for the node.
    void setCustomProperty(const std::string& text) { _customProperty = text; }
    const std::string& getCustomProperty() const { return _customProperty; }

    // --- size -------------------------------------------------------------------------
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    // The size last given through setContentSize.
    const Size& getCustomSize() const { return _customSize; }
    // The node that shows the widget's picture or text (null for plain widgets).
    virtual Node* getVirtualRenderer() { return nullptr; }
    // The size the widget would have while ignoring content adaptation.
    virtual Size getVirtualRendererSize() const { return _customSize; }

    // --- layout -----------------------------------------------------------------------
    void setLayoutParameter(const LayoutParameter& parameter);
    // Null when none was set.
    const LayoutParameter* getLayoutParameter() const { return _layoutParameter.get(); }
    void removeLayoutParameter() { _layoutParameter.reset(); }

protected:
    Widget();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The look for the current state; called when enabled, bright or highlighted change.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void updatePressState();

    // Runs the callbacks; the widget stays alive while they run.
    void sendTouchEvent(TouchEventType type);
    void sendClickEvent();
    void sendWidgetEvent(int eventType);
    // The widget holds a touch that no ancestor has taken over.
    bool isTouchHeld() const { return _touchHeld && !_touchLost; }
    // Shows the touch to the nearest ancestor widget.
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // Sets the node's content size without recording a custom size.
    void applyContentSize(const Size& size);
    // Call when the renderer's own size changes: the content follows it while ignoring.
    void rendererSizeChanged();
    // The content size changed: fit the renderers to it.
    virtual void onSizeChanged() {}

    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _ignoreSize = false;
    Size _customSize;

private:
    void updateTouchListener();

    RefPtr<EventListenerTouchOneByOne> _touchListener;
    // The widget holds the current touch; lost once an ancestor took it over.
    bool _touchHeld = false;
    bool _touchLost = false;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;

    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    EventCallback _eventCallback;

    std::string _callbackName;
    std::string _callbackType;
    std::string _customProperty;
    std::unique_ptr<LayoutParameter> _layoutParameter;
};

// Loads a picture into a sprite by file or frame name. False (one log line) when there is
// none of that name; an empty name clears the sprite's texture.
bool loadSpriteTexture(Sprite* sprite, const std::string& name, TextureResType type);

}  // namespace ui
}  // namespace engine
