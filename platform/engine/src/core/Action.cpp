/*
 * Runs actions on nodes frame by frame. ActionManager keeps one shared entry per target, with its
 * retained actions and a pause flag; update steps the actions of unpaused targets, then stops and
 * releases those that are done. Interval actions turn elapsed time into a progress value from 0 to
 * 1, while instant ones call update(1) once. A step can run code that adds or removes actions, so
 * update walks over copies and checks the live lists as it goes.
 */
#include "engine/core/Action.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/Node.h"

namespace engine {

// --- Action -----------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    // stop() clears _target but leaves _originalTarget as it is.
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

// --- FiniteTimeAction ------------------------------------------------------

bool FiniteTimeAction::reaches(double seconds, double length) {
    // A length of practically zero counts as reached at any time, and the tolerance lets a time
    // just short of the end count as the end.
    return length <= FLT_EPSILON || seconds + length * END_TOLERANCE >= length;
}

// Converts a time into progress: 0.5 s of a 2 s action gives update(0.25), and a negative time
// gives 0. Lengths near zero go straight to 1 through reaches, so the division never sees them.
void FiniteTimeAction::driveTo(double seconds) {
    double length = getDuration();
    double t = reaches(seconds, length) ? 1.0 : std::min(1.0, std::max(0.0, seconds) / length);
    update(static_cast<float>(t));
}

// --- ActionInstant ------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    if (_done)
        return;
    // Set before update, so a nested step from inside it does not run the action a second time.
    _done = true;
    update(1);
}

// --- ActionInterval -----------------------------------------------------------

// Sixty steps of 1/60 s must finish a one-second action.
static constexpr double DURATION_TOLERANCE = 1e-6;

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes zero, and such an action finishes on its first step with t = 1.
    _duration = std::max(0.0f, duration);
    _elapsed = 0;
    _firstTick = true;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
    _done = false;
}

void ActionInterval::step(float dt) {
    if (_done)
        return;
    _firstTick = false;
    // A negative dt counts as zero, so elapsed time never runs backwards.
    _elapsed += std::max(0.0f, dt);
    float t = 1;
    // For a one-second action, 0.9999995 s plus the tolerance of 0.000001 s is no longer below 1,
    // so t keeps its value of 1 and the action ends here.
    if (_duration > FLT_EPSILON && _elapsed + _duration * DURATION_TOLERANCE < _duration) {
        t = static_cast<float>(std::min(1.0, std::max(0.0, _elapsed / _duration)));
    }
    if (t >= 1) {
        _done = true;
        // The tolerance may have ended the action slightly early, so _elapsed is raised to the
        // full duration; an overshoot is kept.
        _elapsed = std::max(_elapsed, static_cast<double>(_duration));
    }
    update(t);
}

bool ActionInterval::isDone() const {
    return _done;
}

// --- ActionManager ------------------------------------------------------------

namespace {

// The entry is shared so that update can go on using one that a callback has already dropped from
// the manager.
struct TargetEntry {
    Node* target = nullptr;
    bool paused = false;
    std::vector<Action*> actions;  // retained
};

}  // namespace

struct ActionManager::Impl {
    std::vector<std::shared_ptr<TargetEntry>> entries;
    // Remembers the pause state of targets that have no entry. A target is either here or in
    // entries, not in both.
    std::vector<const Node*> pausedWithoutActions;

    std::shared_ptr<TargetEntry> find(const Node* target) const {
        for (const auto& entry : entries) {
            if (entry->target == target)
                return entry;
        }
        return nullptr;
    }

    // Moves a pause flag to pausedWithoutActions before the entry goes, so a paused target stays
    // paused after its last action is removed.
    void dropEntryIfEmpty(const std::shared_ptr<TargetEntry>& entry) {
        if (!entry->actions.empty())
            return;
        if (entry->paused)
            pausedWithoutActions.push_back(entry->target);
        entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    }

    // Takes the action out of its entry; false when it was not there.
    bool detach(const std::shared_ptr<TargetEntry>& entry, Action* action) {
        auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (it == entry->actions.end())
            return false;
        entry->actions.erase(it);
        return true;
    }
};

ActionManager::ActionManager() : _impl(new Impl()) {}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    auto entry = _impl->find(target);
    if (!entry) {
        entry = std::make_shared<TargetEntry>();
        entry->target = target;
        _impl->entries.push_back(entry);
        auto& waiting = _impl->pausedWithoutActions;
        waiting.erase(std::remove(waiting.begin(), waiting.end(), target), waiting.end());
    }
    // The argument replaces the pause state for all actions of the target, even when the action
    // turns out to be in the list already.
    entry->paused = paused;
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) {
        return;
    }
    // The list owns this reference; whoever takes the action out of the list must release it.
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    for (const auto& entry : _impl->entries) {
        if (_impl->detach(entry, action)) {
            // entry refers to an element of the vector that dropEntryIfEmpty erases from, so the
            // call needs a copy of its own. The loop cannot continue after that either, hence the
            // return.
            auto keep = entry;
            _impl->dropEntryIfEmpty(keep);
            // Stopped, so a sequence stopped from its own callback runs no further step.
            action->stop();
            action->release();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto entry = _impl->find(target);
    if (!entry)
        return;
    std::vector<Action*> actions;
    // Emptied first, so code run by stop or release already finds the target without these
    // actions.
    actions.swap(entry->actions);
    _impl->dropEntryIfEmpty(entry);
    for (Action* action : actions) {
        action->stop();
        action->release();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto entry = _impl->find(target);
    if (!entry)
        return;
    for (Action* action : entry->actions) {
        if (action->getTag() == tag) {
            // Removes the first match and leaves at once, since removeAction changes the list
            // being walked.
            removeAction(action);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto entry = _impl->find(target);
    if (!entry)
        return;
    // Collected first, because removeAction erases from entry->actions.
    std::vector<Action*> tagged;
    for (Action* action : entry->actions) {
        if (action->getTag() == tag)
            tagged.push_back(action);
    }
    for (Action* action : tagged)
        removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto entry = _impl->find(target);
    if (!entry)
        return nullptr;
    for (Action* action : entry->actions) {
        if (action->getTag() == tag)
            return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto entry = _impl->find(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (auto entry = _impl->find(target)) {
        entry->paused = true;
    } else if (!isTargetPaused(target)) {
        _impl->pausedWithoutActions.push_back(target);
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (auto entry = _impl->find(target))
        entry->paused = false;
    auto& waiting = _impl->pausedWithoutActions;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), target), waiting.end());
}

bool ActionManager::isTargetPaused(const Node* target) const {
    if (auto entry = _impl->find(target))
        return entry->paused;
    const auto& waiting = _impl->pausedWithoutActions;
    return std::find(waiting.begin(), waiting.end(), target) != waiting.end();
}

void ActionManager::forgetTarget(const Node* target) {
    removeAllActionsFromTarget(const_cast<Node*>(target));
    // Must follow the removal: dropping the entry of a paused target puts the target into this
    // list.
    auto& waiting = _impl->pausedWithoutActions;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), target), waiting.end());
}

void ActionManager::removeAllActions() {
    // Unlike the other removals this one releases without calling stop. Clearing each entry's list
    // also matters to an update in progress, which may hold the same entries and then finds
    // nothing left to step.
    auto entries = std::move(_impl->entries);
    _impl->entries.clear();
    _impl->pausedWithoutActions.clear();
    for (auto& entry : entries) {
        for (Action* action : entry->actions)
            action->release();
        entry->actions.clear();
    }
}

void ActionManager::update(float dt) {
    // Snapshots: actions started during this step begin with the next frame, and an action
    // or its target may go away while another one steps.
    auto entries = _impl->entries;
    for (const auto& entry : entries) {
        if (entry->paused || entry->actions.empty())
            continue;
        // Holds the node until its actions have stepped, even if one of them removes it.
        RefPtr<Node> keepTarget(entry->target);
        std::vector<RefPtr<Action>> actions(entry->actions.begin(), entry->actions.end());
        for (const auto& action : actions) {
            // An action may pause its own target; the remaining ones then wait until it is
            // resumed.
            if (entry->paused)
                break;
            // Removed by an action that stepped earlier in this frame.
            if (std::find(entry->actions.begin(), entry->actions.end(), action.get()) ==
                entry->actions.end()) {
                continue;
            }
            action->step(dt);
            if (!action->isDone())
                continue;
            // Still there: not stopped by its own callback.
            if (_impl->detach(entry, action.get())) {
                action->stop();
                action->release();
            }
        }
        if (entry->actions.empty()) {
            // A callback may have dropped the entry already; dropping it again would record a
            // paused target twice.
            auto it = std::find(_impl->entries.begin(), _impl->entries.end(), entry);
            if (it != _impl->entries.end())
                _impl->dropEntryIfEmpty(entry);
        }
    }
}

}  // namespace engine
