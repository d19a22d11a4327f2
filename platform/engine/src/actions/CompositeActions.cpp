/*
 * Combines finite actions in order, side by side or repeatedly. Times are kept as double seconds
 * and passed down with driveTo, so nested actions do not lose precision by going through a 0 to 1
 * fraction. Members are retained at init and released in the destructor, and each is started,
 * driven to its exact length and stopped in that order. A member may run a callback that stops the
 * whole action, so _active is checked again after members are driven and before they are touched
 * further.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Null when the clone fails or is not a finite action, as dynamic_cast of null is null too.
FiniteTimeAction* cloneOf(const FiniteTimeAction* action) {
    return dynamic_cast<FiniteTimeAction*>(action->clone());
}

FiniteTimeAction* reverseOf(const FiniteTimeAction* action) {
    return dynamic_cast<FiniteTimeAction*>(action->reverse());
}

// Members without nulls. Nulls at the end close a variadic list; others are mistakes.
std::vector<FiniteTimeAction*> membersOf(const std::vector<FiniteTimeAction*>& actions,
                                         const char* kind) {
    // For {a, null, b, null} the end moves back to 3, so the last null is dropped silently, the
    // one at index 1 is logged, and a and b remain.
    size_t end = actions.size();
    while (end > 0 && !actions[end - 1])
        --end;
    std::vector<FiniteTimeAction*> members;
    for (size_t i = 0; i < end; ++i) {
        if (actions[i]) {
            members.push_back(actions[i]);
        } else {
            log("%s: member %zu is null, skipped", kind, i);
        }
    }
    return members;
}

// Clones (or reverses) every member; null when any of them cannot be made.
template <typename Make>
std::vector<FiniteTimeAction*> mapMembers(const std::vector<FiniteTimeAction*>& actions, Make make,
                                          bool* ok) {
    std::vector<FiniteTimeAction*> made;
    *ok = true;
    for (const FiniteTimeAction* action : actions) {
        FiniteTimeAction* copy = make(action);
        if (!copy)
            *ok = false;
        // A failed copy is stored as null, so callers must look at ok first. Otherwise membersOf
        // would drop the null and build a shorter action.
        made.push_back(copy);
    }
    return made;
}

}  // namespace

// --- CompositeAction ------------------------------------------------------------------

void CompositeAction::setExactDuration(double seconds) {
    // The double is the length used for all the timing here; the float handed to the base is only
    // a rounded copy.
    _exactDuration = std::max(0.0, seconds);
    initWithDuration(static_cast<float>(_exactDuration));
}

void CompositeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _time = 0;
    _active = true;
}

void CompositeAction::step(float dt) {
    // A member's callback may remove this action from its target; finish the step first.
    RefPtr<CompositeAction> self(this);
    if (!_active)
        return;
    // Time adds up in double from the very first step, and a negative dt counts as zero, so time
    // never runs backwards here.
    _time += std::max(0.0f, dt);
    _elapsed = _time;
    updateTime(_time);
}

void CompositeAction::stop() {
    _active = false;
    ActionInterval::stop();
}

// Entry for a parent that works in fractions, such as ActionEase. Values outside 0 to 1 are
// clamped, and 1 gives the exact duration without any rounding, so that the last member can
// finish.
void CompositeAction::update(float t) {
    updateTime(t >= 1.0f ? _exactDuration : std::max(0.0f, t) * _exactDuration);
}

// Entry for a parent that works in seconds. Repeat can pass a hair less than zero when its
// tolerance closed a round early, hence the clamp.
void CompositeAction::driveTo(double seconds) {
    updateTime(std::max(0.0, seconds));
}

// --- Sequence -------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(),
                        [&](Sequence* sequence) { return sequence->init(actions); });
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = membersOf(actions, "Sequence");
    double start = 0;
    for (FiniteTimeAction* action : _actions) {
        action->retain();
        // Lengths of 1, 0.5 and 2 give starts of 0, 1 and 1.5 and a total of 3.5. An empty list
        // gives a duration of 0 and is done at once.
        _starts.push_back(start);
        start += action->getExactDuration();
    }
    setExactDuration(start);
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions)
        action->release();
}

void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the current member can be running: earlier ones were stopped by updateTime and later
    // ones were not started.
    if (_currentStarted && _current < _actions.size())
        _actions[_current]->stop();
    _currentStarted = false;
    CompositeAction::stop();
}

// Judged by the members finished rather than by the elapsed time, so it cannot report the end
// before the last member has been driven there.
bool Sequence::isDone() const {
    return _current >= _actions.size();
}

void Sequence::updateTime(double seconds) {
    // One long step may finish several members. With starts 0 and 1 and seconds = 1.25, the first
    // member is driven to 1 and stopped, then the second is started and driven to 0.25.
    while (_active && _current < _actions.size()) {
        FiniteTimeAction* member = _actions[_current];
        double local = seconds - _starts[_current];
        double length = member->getExactDuration();
        if (!_currentStarted) {
            // Started only after the member before it has reached its end, so that it reads its
            // start values from the finished state.
            member->startWithTarget(_target);
            _currentStarted = true;
        }
        if (!reaches(local, length)) {
            member->driveTo(local);
            return;
        }
        member->driveTo(length);
        // stop has already stopped this member, so going on would stop it a second time.
        if (!_active)
            return;  // the member's callback stopped us
        member->stop();
        _currentStarted = false;
        ++_current;
    }
}

Sequence* Sequence::clone() const {
    bool ok = false;
    auto copies = mapMembers(_actions, cloneOf, &ok);
    return ok ? create(copies) : nullptr;
}

// Reverses each member and then their order. One member without a reverse, such as a ScaleBy with
// a zero factor, makes the whole result null.
Sequence* Sequence::reverse() const {
    bool ok = false;
    auto reversed = mapMembers(_actions, reverseOf, &ok);
    if (!ok)
        return nullptr;
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

// --- Spawn ----------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(), [&](Spawn* spawn) { return spawn->init(actions); });
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = membersOf(actions, "Spawn");
    double longest = 0;
    for (FiniteTimeAction* action : _actions) {
        action->retain();
        longest = std::max(longest, action->getExactDuration());
    }
    // One state for each member, at the same index. Members wait until startWithTarget sets them
    // running.
    _states.assign(_actions.size(), MemberState::WAITING);
    setExactDuration(longest);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : _actions)
        action->release();
}

void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    // All members read their start values before any of them changes the target.
    for (size_t i = 0; i < _actions.size(); ++i) {
        _actions[i]->startWithTarget(target);
        _states[i] = MemberState::RUNNING;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_states[i] == MemberState::RUNNING)
            _actions[i]->stop();
        // Marking everything finished makes isDone true after a stop, and keeps a second stop from
        // reaching the members again.
        _states[i] = MemberState::FINISHED;
    }
    CompositeAction::stop();
}

bool Spawn::isDone() const {
    return std::all_of(_states.begin(), _states.end(),
                       [](MemberState state) { return state == MemberState::FINISHED; });
}

// Every running member gets the same time. With lengths 1 and 3 and seconds = 1.5, the first is
// driven to 1, stopped and marked finished, while the second is driven to 1.5. Finished members
// are skipped from then on.
void Spawn::updateTime(double seconds) {
    for (size_t i = 0; i < _actions.size() && _active; ++i) {
        if (_states[i] != MemberState::RUNNING)
            continue;
        FiniteTimeAction* member = _actions[i];
        double length = member->getExactDuration();
        if (!reaches(seconds, length)) {
            member->driveTo(seconds);
            continue;
        }
        member->driveTo(length);
        if (!_active)
            return;
        member->stop();
        _states[i] = MemberState::FINISHED;
    }
}

Spawn* Spawn::clone() const {
    bool ok = false;
    auto copies = mapMembers(_actions, cloneOf, &ok);
    return ok ? create(copies) : nullptr;
}

Spawn* Spawn::reverse() const {
    bool ok = false;
    auto reversed = mapMembers(_actions, reverseOf, &ok);
    return ok ? create(reversed) : nullptr;
}

// --- Repeat ---------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return autoreleased(new Repeat(), [&](Repeat* repeat) { return repeat->init(action, times); });
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    _inner = action;
    _inner->retain();
    _times = times;
    // Three rounds of 0.5 seconds give 1.5. With times = 0 the duration is 0 and isDone is true
    // right after the start.
    setExactDuration(action->getExactDuration() * static_cast<double>(times));
    return true;
}

Repeat::~Repeat() {
    if (_inner)
        _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    _completed = 0;
    _innerStarted = false;
}

void Repeat::stop() {
    if (_innerStarted)
        _inner->stop();
    _innerStarted = false;
    CompositeAction::stop();
}

bool Repeat::isDone() const {
    return _completed >= _times;
}

// Stopping the inner action here makes the next round start it afresh, so relative actions carry
// on from where they ended: a MoveBy of 10 repeated three times moves 30.
void Repeat::finishRound() {
    _inner->stop();
    _innerStarted = false;
    ++_completed;
}

void Repeat::updateTime(double seconds) {
    const double length = _inner->getExactDuration();
    // Rounds that should be over by now; counted in double, so 2^31 - 1 rounds stay exact.
    uint64_t due = _times;
    // A round with practically no length cannot be a divisor; due then stays at _times and all
    // rounds run in one call.
    if (length > FLT_EPSILON) {
        // The tolerance lets a round count as over when rounding leaves the quotient just short of
        // a whole number.
        due = std::min<uint64_t>(
            _times, static_cast<uint64_t>(seconds / length + FiniteTimeAction::END_TOLERANCE));
    }
    while (_active && _completed < due) {
        if (!_innerStarted) {
            _inner->startWithTarget(_target);
            _innerStarted = true;
        }
        _inner->driveTo(length);
        if (!_active)
            return;
        finishRound();
    }
    if (!_active || _completed >= _times)
        return;
    if (!_innerStarted) {
        _inner->startWithTarget(_target);
        _innerStarted = true;
    }
    // With length 0.5 and seconds = 1.25, two rounds are over and the third is driven to 1.25 - 2
    // * 0.5 = 0.25.
    _inner->driveTo(seconds - static_cast<double>(_completed) * length);
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = cloneOf(_inner);
    return copy ? create(copy, _times) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = reverseOf(_inner);
    return reversed ? create(reversed, _times) : nullptr;
}

// --- RepeatForever --------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return autoreleased(new RepeatForever(),
                        [&](RepeatForever* repeat) { return repeat->init(action); });
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    _inner = action;
    _inner->retain();
    // The duration is that of a single round, since the whole has no end.
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (_inner)
        _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _roundTime = 0;
    _active = true;
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    // The checks of _active below read this object after a callback that may have released it.
    RefPtr<RepeatForever> self(this);
    if (!_active)
        return;
    _roundTime += std::max(0.0f, dt);
    _elapsed += std::max(0.0f, dt);
    const double length = _inner->getExactDuration();
    if (length <= FLT_EPSILON) {
        // A zero-length round runs once a step; looping here would never end.
        _inner->update(1);
        if (!_active)
            return;
        _inner->stop();
        _inner->startWithTarget(_target);
        _roundTime = 0;
        return;
    }
    while (_active && reaches(_roundTime, length)) {
        _inner->driveTo(length);
        if (!_active)
            return;
        _inner->stop();
        // The time left over goes into the next round, so the rhythm does not drift: with length
        // 0.5, a round time of 0.6 leaves 0.1. The clamp covers a round that ended a hair early by
        // tolerance.
        _roundTime = std::max(0.0, _roundTime - length);
        _inner->startWithTarget(_target);
    }
    if (_active)
        _inner->driveTo(_roundTime);
}

void RepeatForever::stop() {
    // The inner action is running whenever this one is active, because each round restarts it at
    // once.
    if (_active)
        _inner->stop();
    _active = false;
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const {
    FiniteTimeAction* copy = cloneOf(_inner);
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* reversed = reverseOf(_inner);
    return reversed ? create(reversed) : nullptr;
}

}  // namespace engine
