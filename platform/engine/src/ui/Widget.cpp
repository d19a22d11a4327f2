/*
 * Gives UI elements their touch handling, press states and sizing, and loads pictures into
 * sprites. A touch enters through the listener, is offered to the ancestor widgets first and then
 * reaches the widget's own callbacks. An ancestor can take it over with loseTouch, after which the
 * widget gets a cancel instead of a click, while the ancestors go on hearing about the touch.
 * Changes of the enabled, bright and highlighted flags all end in updatePressState, which picks
 * one of three looks. Size changes go through applyContentSize, so that onSizeChanged follows each
 * of them.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"
#include "engine/draw/ClippingRectangleNode.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

Widget::Widget() = default;

bool Widget::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    updateTouchListener();
    return true;
}

Widget::~Widget() {
    // The listener's functions capture a bare this, so it must not outlive the widget.
    if (_touchListener)
        getEventDispatcher()->removeEventListener(_touchListener.get());
}

// --- touches ----------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled)
        return;
    _touchEnabled = enabled;
    updateTouchListener();
}

// Brings the listener in line with _touchEnabled. It can be called repeatedly: an existing
// listener is kept, and a missing one is created with the stored swallow setting.
void Widget::updateTouchListener() {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!_touchEnabled) {
        if (_touchListener)
            dispatcher->removeEventListener(_touchListener.get());
        _touchListener.reset();
        // A touch held now gets nothing more: nothing stays pressed.
        _touchHeld = false;
        setHighlighted(false);
        return;
    }
    if (_touchListener)
        return;
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(_swallowTouches);
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::onEnter() {
    // A dispatcher that dropped every listener (a reset engine) gets this one back.
    if (_touchListener && !_touchListener->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
    }
    Node::onEnter();
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    // Cleared directly, not through setHighlighted, so the look is updated just once. A touch
    // still held then ends as CANCELED, because isTouchableAt fails for a disabled widget.
    if (!enabled)
        _highlighted = false;
    updatePressState();
}

void Widget::setBright(bool bright) {
    if (bright == _bright)
        return;
    // Changes the look only: a widget that isn't bright shows as disabled but still takes touches,
    // as isTouchableAt doesn't ask for this flag.
    _bright = bright;
    updatePressState();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted)
        return;
    _highlighted = highlighted;
    updatePressState();
}

void Widget::updatePressState() {
    // Disabled wins over highlighted.
    if (!_enabled || !_bright) {
        onPressStateChangedToDisabled();
    } else if (_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space keeps the check right when it or a parent is scaled or
    // rotated.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isAncestorsVisible() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Starts at the parent, as a widget's own clipping doesn't limit where it can be touched.
    // Every clipping ancestor must contain the point, so the walk stops only at a failure or the
    // root.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (auto* layout = dynamic_cast<const Layout*>(node)) {
            if (layout->isClippingEnabled() && !layout->hitTest(worldPoint))
                return false;
        } else if (auto* clip = dynamic_cast<const ClippingRectangleNode*>(node)) {
            if (clip->isClippingEnabled() &&
                !clip->getClippingRegion().containsPoint(clip->convertToNodeSpace(worldPoint))) {
                return false;
            }
        }
    }
    return true;
}

bool Widget::isTouchableAt(const Vec2& worldPoint) const {
    return _touchEnabled && _enabled && isAncestorsVisible() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

// Returns whether the widget claims the touch. The answer stays true even if an ancestor takes the
// touch over during BEGAN, because later moves must still arrive here to be passed up to that
// ancestor.
bool Widget::onTouchBegan(Touch* touch, Event*) {
    _touchHeld = false;
    _touchLost = false;
    Vec2 location = touch->getLocation();
    if (!isTouchableAt(location))
        return false;
    _touchHeld = true;
    _touchBeganPosition = location;
    _touchMovePosition = location;
    setHighlighted(true);
    // A callback may drop the last other reference to the widget, whose fields are still read
    // afterwards.
    RefPtr<Widget> keep(this);
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    // loseTouch has already sent CANCELED in that case, so a BEGAN after it would leave the
    // callback with a press that never ends.
    if (!_touchLost)
        sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _touchMovePosition = touch->getLocation();
    RefPtr<Widget> keep(this);
    // Ancestors are told even after the touch was lost; a parent that took it over depends on
    // these moves.
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    if (_touchLost || !_touchHeld)
        return;
    // The highlight follows the finger: it goes off when the finger slides out and comes back when
    // it returns.
    setHighlighted(isTouchableAt(_touchMovePosition));
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    RefPtr<Widget> keep(this);
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the ancestors were told, since one of them may take the touch in that very call.
    // The flags are then reset before the widget's own callbacks run.
    bool held = _touchHeld && !_touchLost;
    _touchHeld = false;
    _touchLost = false;
    if (!held)
        return;
    bool inside = isTouchableAt(_touchEndPosition);
    setHighlighted(false);
    if (inside) {
        // A release inside sends ENDED and then the click; a release outside sends CANCELED and no
        // click.
        sendTouchEvent(TouchEventType::ENDED);
        sendClickEvent();
    } else {
        sendTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    RefPtr<Widget> keep(this);
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    bool held = _touchHeld && !_touchLost;
    _touchHeld = false;
    _touchLost = false;
    if (!held)
        return;
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::loseTouch() {
    // A second call does nothing, so one touch gives at most one CANCELED here. _touchHeld stays
    // set until the touch ends, and _touchLost keeps further events from the callback.
    if (!_touchHeld || _touchLost)
        return;
    _touchLost = true;
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // By default a widget only passes the event on up. An override that doesn't call this hides
    // the event from the ancestors above it.
    propagateTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Hands the event to the nearest widget ancestor only, skipping plain nodes; that widget's
    // interceptTouchEvent decides whether it travels further. The sender stays the widget that was
    // touched.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            RefPtr<Widget> keep(widget);
            widget->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (!_touchCallback)
        return;
    RefPtr<Widget> keep(this);
    TouchCallback callback = _touchCallback;  // it may replace itself
    callback(this, type);
}

void Widget::sendClickEvent() {
    if (!_clickCallback)
        return;
    RefPtr<Widget> keep(this);
    ClickCallback callback = _clickCallback;
    callback(this);
}

void Widget::sendWidgetEvent(int eventType) {
    if (!_eventCallback)
        return;
    RefPtr<Widget> keep(this);
    EventCallback callback = _eventCallback;
    callback(this, eventType);
}

// --- size -------------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // Remembered even while the size is ignored. If the renderer's size is 64 by 64, setting 100
    // by 50 leaves the widget at 64 by 64 until ignoreContentAdaptWithSize(false) brings 100 by 50
    // into force.
    _customSize = size;
    applyContentSize(_ignoreSize ? getVirtualRendererSize() : size);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    applyContentSize(ignore ? getVirtualRendererSize() : _customSize);
}

void Widget::applyContentSize(const Size& size) {
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::rendererSizeChanged() {
    if (_ignoreSize) {
        applyContentSize(getVirtualRendererSize());
    } else {
        // The widget's size stays, but its content has changed and may need fitting again.
        onSizeChanged();
    }
}

void Widget::setLayoutParameter(const LayoutParameter& parameter) {
    _layoutParameter = std::make_unique<LayoutParameter>(parameter);
}

// --- pictures ---------------------------------------------------------------------

bool loadSpriteTexture(Sprite* sprite, const std::string& name, TextureResType type) {
    if (!sprite)
        return false;
    // An empty name clears the picture and returns false, so false doesn't always mean that the
    // old picture is still there.
    if (name.empty()) {
        // The cast tells the compiler which overload a null pointer is meant for.
        sprite->setTexture(static_cast<Texture2D*>(nullptr));
        return false;
    }
    // A LOCAL name without a matching file isn't an error yet: it falls through to the sprite
    // frames below. Other types go there directly.
    if (type == TextureResType::LOCAL &&
        !FileUtils::getInstance()->fullPathForFilename(name).empty()) {
        Texture2D* texture = TextureCache::getInstance()->addImage(name);  // logs a bad file
        if (!texture)
            return false;
        sprite->setTexture(texture);
        return true;
    }
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        sprite->setSpriteFrame(frame);
        return true;
    }
    // The sprite keeps its former picture when neither a file nor a frame matches.
    log("ui: no picture named %s", name.c_str());
    return false;
}

}  // namespace ui
}  // namespace engine
