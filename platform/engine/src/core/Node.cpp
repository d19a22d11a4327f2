/*
 * Keeps the tree of nodes and derives transforms, opacity, colour and life cycle from it. A parent
 * holds one reference per child and keeps its list in drawing order, which visit follows when it
 * draws the node between its negative and its other children. Appearance is pushed down as soon as
 * it changes, while a transform is only marked dirty and rebuilt when next read. Entering and
 * leaving pass down the subtree and resume or pause each node in the scheduler and action manager.
 * Their callbacks may change the tree, so those walks use copies of the child list.
 */
#include "engine/core/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Arrival numbers are handed out once each, so two children with the same z still have a definite
// order: the earlier one draws first.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// Treats 255 as one and rounds to the nearest step: 128 under a parent of 127 gives (16256 + 127)
// / 255 = 64. A parent of 255 leaves the value unchanged.
uint8_t multiplyOpacity(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>((static_cast<unsigned>(own) * parent + 127) / 255);
}

uint8_t multiplyChannel(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>((static_cast<unsigned>(own) * parent + 127) / 255);
}

}  // namespace

Node::Node() = default;

bool Node::init() {
    return true;
}

Node::~Node() {
    // Each child loses its parent pointer before its reference is dropped, because a child
    // retained elsewhere outlives this node and must not point back to it.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    Director* director = Director::getInstance();
    // The scheduler stores this address without retaining the node, so its timers, update and
    // pause mark have to go before the memory does.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->forgetTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    if (_userObject)
        _userObject->release();
    // The body may have other owners, so its back pointer is cleared before the release.
    if (_physicsBody) {
        _physicsBody->_node = nullptr;
        _physicsBody->release();
    }
}

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: the child is null");
        return;
    }
    // A child has to leave its old parent first; adding does not move it. A refused child is
    // logged and the tree stays as it was.
    if (child->_parent) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    insertChild(child, localZOrder);
    // Displayed values are brought up to date before onEnter, so the callback sees them. A parent
    // that does not cascade passes 255 and white, which change nothing.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // Under a parent that is not running the child just waits; the parent's own onEnter will reach
    // it.
    if (_running) {
        child->onEnter();
        // The scene's fade is over for this subtree: the child finishes at once.
        if (_transitionFinished && child->_running)
            child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, so that the child's onEnter can already read the tag.
    if (child)
        child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child)
        child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // This is the tree's reference, given back by detachChild or by the parent's destructor.
    child->retain();
    child->_localZOrder = z;
    child->_orderOfArrival = nextOrderOfArrival();
    child->_parent = this;
    // Kept in drawing order; the newest arrival goes after its equals.
    auto position = std::upper_bound(_children.begin(), _children.end(), child, drawsBefore);
    _children.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end())
        return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Holds the child to the end of the method, since its callbacks or the release below may drop
    // the last other reference.
    RefPtr<Node> keep(child);
    // The callbacks run while the child is still in the list and has its parent, so they can still
    // look up the tree.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, timers and actions stay registered but paused, and a later onEnter resumes
    // them.
    if (cleanup)
        child->cleanup();
    // The exit callbacks may have changed the list.
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        // A callback has already removed the child, and that nested call released the tree's
        // reference. Returning here avoids a second release.
        if (it == _children.end())
            return;
        index = static_cast<size_t>(it - _children.begin());
    }
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The copy holds plain pointers. removeChild compares each one with the live list first, so a
    // child that an earlier callback took out is skipped.
    std::vector<Node*> children = _children;
    // An exit callback may drop the last outside reference to this node while the loop still needs
    // it.
    RefPtr<Node> keepSelf(this);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        removeChild(*it, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so a caller should not touch this node afterwards
    // unless it has retained it.
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // A tag that is not found gives null, which removeChild ignores.
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end())
        return;
    // Only the position changes; the tree's reference stays as it is, so nothing is retained or
    // released.
    _children.erase(it);
    child->_localZOrder = localZOrder;
    // A new arrival number puts the child last among its equals even if z is unchanged: with A, B
    // and C all at 0, reordering A to 0 gives B, C, A.
    child->_orderOfArrival = nextOrderOfArrival();
    auto position = std::upper_bound(_children.begin(), _children.end(), child, drawsBefore);
    _children.insert(position, child);
}

void Node::setLocalZOrder(int z) {
    // The parent must move the child in its sorted list, so the field is written directly only for
    // a node without a parent. The one-argument addChild uses that stored value later.
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name)
            return child;
    }
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    // Searches level by level, so a match nearer to this node wins over a deeper one. The node
    // itself is not tested.
    std::deque<const Node*> levels{this};
    while (!levels.empty()) {
        const Node* node = levels.front();
        levels.pop_front();
        for (Node* child : node->_children) {
            if (child->_name == name)
                return child;
            levels.push_back(child);
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    // When several children share a tag, the first in list order is returned.
    for (Node* child : _children) {
        if (child->_tag == tag)
            return child;
    }
    return nullptr;
}

std::vector<Node*> Node::getChildrenInDrawOrder() const {
    // The result is a copy, so the caller may change the tree while walking it, but the pointers
    // in it are not retained.
    sortChildrenIfNeeded();
    return _children;
}

void Node::sortChildrenIfNeeded() const {
    if (!_childrenNeedSort)
        return;
    auto& children = const_cast<std::vector<Node*>&>(_children);
    std::stable_sort(children.begin(), children.end(), drawsBefore);
    _childrenNeedSort = false;
}

// --- geometry ---------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the content size: (0.5, 0.5) of 200 by 100 gives the point (100,
    // 50).
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, _scaleY);
}

void Node::setScaleY(float scaleY) {
    setScale(_scaleX, scaleY);
}

void Node::setRotation(float degreesClockwise) {
    _rotation = degreesClockwise;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

AffineTransform Node::getNodeToParentTransform() const {
    // The matrix is cached until a setter marks it dirty, so code that writes one of these fields
    // directly must mark it too.
    if (_transformDirty) {
        Vec2 anchor = getAnchorPointInPoints();
        // The position names where the anchor sits, or the origin when the anchor is ignored;
        // rotation and scale turn about the anchor either way.
        Vec2 pivot = _ignoreAnchorPointForPosition ? _position + anchor : _position;
        // The rightmost factor applies first: the anchor moves to the origin, then come scale,
        // rotation and the shift to the pivot. With position (10, 20), size 100 by 50 and a middle
        // anchor, unscaled and unrotated, the node's corner lands at (-40, -5), or at (10, 20)
        // when the anchor is ignored.
        _transform = AffineTransform::translation(pivot.x, pivot.y) *
                     AffineTransform::rotationClockwise(_rotation) *
                     AffineTransform::scaling(_scaleX, _scaleY) *
                     AffineTransform::translation(-anchor.x, -anchor.y);
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, up to the root. The product is not cached, so the
    // cost grows with the depth of the node.
    for (const Node* p = _parent; p; p = p->_parent)
        transform = p->getNodeToParentTransform() * transform;
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The AR variants measure from the anchor point instead of the node's corner, so the anchor is
    // added on the way out and subtracted on the way in.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and covers this node's content size only, not its
    // children.
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- appearance -------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    // The node's own value is kept apart from the displayed one, so the product can be worked out
    // again whenever a parent changes.
    _realOpacity = opacity;
    bool fromParent = _parent && _parent->_cascadeOpacityEnabled;
    updateDisplayedOpacity(fromParent ? _parent->_displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiplyOpacity(_realOpacity, parentOpacity);
    // The node itself still fades with its parent; the flag only decides whether its result goes
    // on to the children. With own values of 128 on parent and child, the child shows 64.
    if (!_cascadeOpacityEnabled)
        return;
    for (Node* child : _children)
        child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled)
        return;
    _cascadeOpacityEnabled = enabled;
    if (enabled) {
        // Setting the same value again recomputes this node and, with the flag now on, pushes the
        // result to the children. Switching off instead resets them as if under an opaque parent.
        setOpacity(_realOpacity);
    } else {
        for (Node* child : _children)
            child->updateDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    bool fromParent = _parent && _parent->_cascadeColorEnabled;
    updateDisplayedColor(fromParent ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled on its own, so a white parent is neutral and a black one turns the
    // subtree black.
    _displayedColor = Color3B(multiplyChannel(_realColor.r, parentColor.r),
                              multiplyChannel(_realColor.g, parentColor.g),
                              multiplyChannel(_realColor.b, parentColor.b));
    if (!_cascadeColorEnabled)
        return;
    for (Node* child : _children)
        child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled)
        return;
    _cascadeColorEnabled = enabled;
    if (enabled) {
        // Same scheme as for opacity: the flag is already set, so this call reaches the children.
        setColor(_realColor);
    } else {
        for (Node* child : _children)
            child->updateDisplayedColor(Color3B::WHITE);
    }
}

// --- life cycle -------------------------------------------------------------

void Node::onEnter() {
    // Running from here on, so that children added by an override enter at once.
    _running = true;
    // Starts the timers and actions that were added while the node was outside a running tree. An
    // override must call this base version, since the flag, the resume and the walk over the
    // children all live here.
    resume();
    // A child's onEnter may change the list. The test below passes over children that have left or
    // that addChild has already entered.
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this && !child->_running)
            child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk, so that a child added by one of these callbacks is finished by
    // addChild; the test below then keeps it from being told twice.
    _transitionFinished = true;
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this && child->_running && !child->_transitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    // No state changes here: the nodes are still running and are only told that the exit has
    // begun.
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this && child->_running)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added by an exit callback is not entered into
    // a tree that is going away.
    _running = false;
    _transitionFinished = false;
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this && child->_running)
            child->onExit();
    }
}

void Node::cleanup() {
    // Covers the whole subtree, whether it is running or not. Nothing is merely paused: after
    // this, timers and actions have to be set up again.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        child->cleanup();
    }
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: the action is null");
        return nullptr;
    }
    ActionManager* manager = getActionManager();
    // Actions of a node outside a running tree wait until it enters.
    manager->addAction(action, this, !_running || manager->isTargetPaused(this));
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers -----------------------------------------------------------------

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    if (!callback)
        return;
    Scheduler* scheduler = getScheduler();
    // The scheduler sets the pause state of the whole target from this flag. Passing the current
    // state keeps a new timer from waking a node that is paused.
    bool paused = !_running || scheduler->isTargetPaused(this);
    // The node stays alive through its own callback, even if it removes itself.
    auto call = [this, callback](float dt) {
        RefPtr<Node> keep(this);
        callback(dt);
    };
    scheduler->schedule(call, this, interval, repeat, delay, paused, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    // An interval of 0 is due at every update.
    schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0, REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    // A repeat count of 0 means one call in total, made in the first frame in which the delay has
    // passed.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    // This removes the per-frame update as well as the keyed timers.
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    Scheduler* scheduler = getScheduler();
    scheduler->scheduleUpdate(this, 0, !_running || scheduler->isTargetPaused(this));
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float dt) {
    (void)dt;
}

void Node::pause() {
    // Affects this node alone; its children keep running.
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// --- drawing ----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // An invisible node hides its whole subtree, because the children are visited only from here.
    if (!_visible)
        return;
    sortChildrenIfNeeded();
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    // The list is sorted, so one index serves both loops: with children at -1, 0 and 2, the order
    // is -1, this node, 0, 2.
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, nodeToWorld);
    }
    draw(renderer, nodeToWorld);
    for (; i < _children.size(); ++i)
        _children[i]->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    (void)renderer;
    (void)nodeToWorld;
}

// --- misc -------------------------------------------------------------------

void Node::setUserObject(Ref* object) {
    if (object == _userObject)
        return;
    // The new object is retained before the old one is released, in case the old one holds the
    // only reference to it.
    if (object)
        object->retain();
    if (_userObject)
        _userObject->release();
    _userObject = object;
}

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == _physicsBody)
        return;
    if (body) {
        // Retained first, because taking the body from its former node releases that node's
        // reference, which may be the last.
        body->retain();
        // A body moves one node only.
        if (body->_node && body->_node != this)
            body->_node->setPhysicsBody(nullptr);
        // Must follow the detaching above, which sets this pointer to null.
        body->_node = this;
    }
    if (_physicsBody) {
        _physicsBody->_node = nullptr;
        _physicsBody->release();
    }
    _physicsBody = body;
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

std::string Node::getClassName() const {
    // Yields the most derived type, so an engine::LayerColor reached through a Node pointer gives
    // "LayerColor". If demangling fails, the raw type name is used.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is released with free; null is
    // allowed.
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
