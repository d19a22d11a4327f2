/*
 * Moves, scales, turns, fades and tints a node over time. Each action reads the node's present
 * value in startWithTarget, and update then sets a value computed from that start and the progress
 * t, rather than adding to what is there. Because nothing accumulates, rounding does not build up,
 * but two actions on the same property overwrite each other. The factories store the goal or the
 * change and let initWithDuration decide whether creation succeeds.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// t is exactly 1 on the last step (easings give 1 exactly there too); values past 1 from
// overshooting curves are interpolated like any other.
float mix(float from, float to, float t) {
    // The formula alone can miss the goal by a rounding error at t = 1, so the goal is returned as
    // it is. Past the end it goes on in a straight line: from 0 to 10 at t = 1.1 gives 11.
    return t == 1.0f ? to : from + (to - from) * t;
}

Vec2 mix(const Vec2& from, const Vec2& to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

uint8_t mixByte(uint8_t from, uint8_t to, float t) {
    if (t == 1.0f)
        return to;
    float value = std::round(from + (float(to) - float(from)) * t);
    // Overshooting curves leave the byte range: from 200 to 255 at t = 1.1 gives 260.5, rounded to
    // 261 and held at 255. Without the clamp, converting such a float to uint8_t is undefined.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

// --- DelayTime ------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(),
                        [&](DelayTime* action) { return action->initWithDuration(duration); });
}

// Only the passing of time matters here, so the node is left alone and the reverse is the same
// delay.
void DelayTime::update(float) {}
DelayTime* DelayTime::clone() const {
    return create(_duration);
}
DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

// --- MoveBy / MoveTo ------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(), [&](MoveBy* action) {
        action->_delta = delta;
        return action->initWithDuration(duration);
    });
}

// The start is read again on each start, so the same action run twice covers the distance twice.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        _start = target->getPosition();
}

void MoveBy::update(float t) {
    if (_target)
        _target->setPosition(mix(_start, _start + _delta, t));
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}
// Goes back by the same distance from wherever the node is at that time, not to a remembered
// position.
MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(), [&](MoveTo* action) {
        action->_end = position;
        return action->initWithDuration(duration);
    });
}

// Reading the position here and not in create lets a MoveTo in a Sequence set out from where the
// member before it left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (_target)
        _target->setPosition(mix(_start, _end, t));
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _end);
}

// --- ScaleTo / ScaleBy ----------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(), [&](ScaleTo* action) {
        action->_endX = scaleX;
        action->_endY = scaleY;
        return action->initWithDuration(duration);
    });
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without a target there is nothing to read, and update makes the same check before it uses
    // the start values.
    if (!target)
        return;
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target)
        _target->setScale(mix(_startX, _endX, t), mix(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

// The factors multiply the scale found at the start and are not added to it.
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleBy(), [&](ScaleBy* action) {
        action->_factorX = scaleX;
        action->_factorY = scaleY;
        return action->initWithDuration(duration);
    });
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!_target)
        return;
    // From a scale of 2 with factor 1.5 the goal is 3, and half the time gives 2.5.
    _target->setScale(mix(_startX, _startX * _factorX, t), mix(_startY, _startY * _factorY, t));
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _factorX, _factorY);
}

// Undoes the scaling by dividing: factor 4 becomes 0.25. A factor of zero wipes out the old scale
// and has no inverse, so the result is null and callers must check for it.
ScaleBy* ScaleBy::reverse() const {
    if (_factorX == 0 || _factorY == 0)
        return nullptr;
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

// --- RotateTo / RotateBy --------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(), [&](RotateTo* action) {
        action->_end = degrees;
        return action->initWithDuration(duration);
    });
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _start = target->getRotation();
    // The shorter way: a turn in (-180, 180].
    float turn = std::fmod(_end - _start, 360.0f);
    // fmod keeps the sign of the difference and stays within a full turn, so one correction is
    // enough. From 0 to 270 the turn of 270 becomes -90.
    if (turn > 180)
        turn -= 360;
    // From 350 to 10 the difference of -340 becomes 20. Exactly -180 becomes 180, so a half turn
    // always goes in the positive direction.
    if (turn <= -180)
        turn += 360;
    _turn = turn;
}

void RotateTo::update(float t) {
    // The last step sets the angle that was asked for: going from 350 to 10 passes through 370,
    // which is the same direction but a different number.
    if (_target)
        _target->setRotation(t == 1.0f ? _end : _start + _turn * t);
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _end);
}

// The angle is used in full and not shortened as in RotateTo, so 720 makes two whole turns.
RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(), [&](RotateBy* action) {
        action->_turn = degrees;
        return action->initWithDuration(duration);
    });
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target)
        _target->setRotation(mix(_start, _start + _turn, t));
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _turn);
}
RotateBy* RotateBy::reverse() const {
    return create(_duration, -_turn);
}

// --- FadeTo / FadeIn / FadeOut --------------------------------------------------------

bool FadeTo::initWithDurationAndOpacity(float duration, uint8_t opacity) {
    _end = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(), [&](FadeTo* action) {
        return action->initWithDurationAndOpacity(duration, opacity);
    });
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        _start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target)
        _target->setOpacity(mixByte(_start, _end, t));
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _end);
}

// Fades from the node's present opacity and not from 0, so a node that is already opaque shows no
// change.
FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(), [&](FadeIn* action) {
        return action->initWithDurationAndOpacity(duration, 255);
    });
}

// Made as a FadeIn and not as a plain FadeTo, so that the copy keeps the reverse defined below.
FadeIn* FadeIn::clone() const {
    return create(_duration);
}
// Ends at opacity 0 whatever the node had before the fade in.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(), [&](FadeOut* action) {
        return action->initWithDurationAndOpacity(duration, 0);
    });
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

// --- TintTo ---------------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    return autoreleased(new TintTo(), [&](TintTo* action) {
        action->_end = color;
        return action->initWithDuration(duration);
    });
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        _start = target->getColor();
}

void TintTo::update(float t) {
    if (!_target)
        return;
    // Each channel is mixed, rounded and clamped on its own, so an overshooting curve can hold one
    // channel at its limit while the others still move.
    _target->setColor(Color3B(mixByte(_start.r, _end.r, t), mixByte(_start.g, _end.g, t),
                              mixByte(_start.b, _end.b, t)));
}

TintTo* TintTo::clone() const {
    return create(_duration, _end);
}

}  // namespace engine
