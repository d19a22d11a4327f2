/*
 * Changes a node, or calls a function, in a single update that ignores the progress value. The
 * factories build the action, autorelease it and then fill in its settings, which are read when
 * update runs. The node actions do nothing without a target.
 */
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// There is no init step that could fail, so unlike autoreleased this has no path that returns
// null.
template <typename T>
T* createInstant() {
    auto* action = new T();
    action->autorelease();
    return action;
}

}  // namespace

Show* Show::create() {
    return createInstant<Show>();
}

void Show::update(float) {
    if (_target)
        _target->setVisible(true);
}

Show* Show::clone() const {
    return create();
}
// Hides the node whatever its state was before Show ran; the earlier visibility is not remembered.
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return createInstant<Hide>();
}

void Hide::update(float) {
    if (_target)
        _target->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return createInstant<ToggleVisibility>();
}

void ToggleVisibility::update(float) {
    if (_target)
        _target->setVisible(!_target->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
// Toggling twice gives the first state back, so the action is its own reverse.
ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = createInstant<RemoveSelf>();
    action->_cleanup = cleanup;
    return action;
}

void RemoveSelf::update(float) {
    // Keep ourselves alive: with clean-up the removal stops (and releases) this action.
    RefPtr<RemoveSelf> self(this);
    if (_target)
        _target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

Place* Place::create(const Vec2& position) {
    auto* action = createInstant<Place>();
    action->_position = position;
    return action;
}

void Place::update(float) {
    if (_target)
        _target->setPosition(_position);
}

Place* Place::clone() const {
    return create(_position);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* action = createInstant<CallFunc>();
    action->_function = function;
    return action;
}

void CallFunc::update(float) {
    // The callable may stop this action, which must outlive the call it is making.
    RefPtr<CallFunc> self(this);
    // Calling an empty std::function throws, so an action made without a callable does nothing
    // instead.
    if (_function)
        _function();
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}
// A function has no general opposite, so a reversed Sequence still calls it, at its mirrored place
// in the order.
CallFunc* CallFunc::reverse() const {
    return clone();
}

}  // namespace engine
