/*
 * Runs timers and per-frame updates from update, and hands functions queued by other threads to
 * the thread that calls runPendingTasks. Timers are found by target and key, updates by node, and
 * both obey one set of paused targets. Each pass walks a copy of its list, so callbacks may add or
 * remove entries, and a removed flag tells the pass what to skip. Only the task queue has a mutex;
 * the rest must stay on one thread. Targets are not retained by their entries, so they must be
 * unscheduled before they die.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Sixty frames of 1/60 s add up to a hair under 1.0 in float arithmetic.
constexpr float TIME_TOLERANCE = 1e-4f;

struct Timer {
    Scheduler::Callback callback;
    void* target = nullptr;
    std::string key;
    float interval = 0;
    // Counts the calls after the first: 2 gives three calls in total.
    unsigned int repeat = 0;
    float delay = 0;
    bool useDelay = false;
    double elapsed = 0;  // double: long intervals sum many small frames
    unsigned int timesExecuted = 0;
    unsigned long long generation = 0;  // bumped when the key is scheduled again
    bool removed = false;
};

struct UpdateEntry {
    Node* node = nullptr;
    int priority = 0;
    bool removed = false;
};

}  // namespace

struct Scheduler::Impl {
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::shared_ptr<UpdateEntry>> updates;  // sorted by priority, stable
    // Holds targets, not timers: one entry stops every timer and the update of that target.
    std::unordered_set<const void*> paused;

    mutable std::mutex taskMutex;
    std::deque<std::function<void()>> tasks;

    std::shared_ptr<Timer> findTimer(const std::string& key, const void* target) const {
        for (const auto& timer : timers) {
            if (timer->target == target && timer->key == key && !timer->removed)
                return timer;
        }
        return nullptr;
    }

    void removeTimer(const std::shared_ptr<Timer>& timer) {
        // The flag is needed besides the erase, because a running update may still hold this timer
        // in its copy.
        timer->removed = true;
        timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
    }

    void fire(const std::shared_ptr<Timer>& timer);
};

void Scheduler::Impl::fire(const std::shared_ptr<Timer>& timer) {
    // The callback gets the time that really passed, and the count restarts at zero without
    // carrying the excess. With an interval of 0.1 and frames of 0.04, it fires at 0.12, receives
    // 0.12 and then waits another three frames.
    float passed = static_cast<float>(timer->elapsed);
    timer->elapsed = 0;
    timer->useDelay = false;
    ++timer->timesExecuted;
    unsigned long long generation = timer->generation;
    // A copy, because the callback may reschedule or unschedule its own key.
    Scheduler::Callback callback = timer->callback;
    callback(passed);
    // A callback that scheduled its own key again has begun a new run, so the limit of the old run
    // no longer applies.
    if (timer->removed || timer->generation != generation)
        return;
    // With a repeat of 2, the counts 1 and 2 pass and the third call removes the timer.
    if (timer->repeat != REPEAT_FOREVER && timer->timesExecuted > timer->repeat)
        removeTimer(timer);
}

Scheduler::Scheduler() : _impl(new Impl()) {}
Scheduler::~Scheduler() = default;

void Scheduler::schedule(const Callback& callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    // Scheduling a key that exists for this target replaces its settings and restarts it, so there
    // is never a second timer for the pair.
    std::shared_ptr<Timer> timer = _impl->findTimer(key, target);
    if (!timer) {
        timer = std::make_shared<Timer>();
        timer->target = target;
        timer->key = key;
        _impl->timers.push_back(timer);
    }
    ++timer->generation;
    timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0;
    timer->elapsed = 0;
    timer->timesExecuted = 0;
    // Applies to the whole target, so this call can also pause or wake its other timers and its
    // update.
    if (paused) {
        _impl->paused.insert(target);
    } else {
        _impl->paused.erase(target);
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (auto timer = _impl->findTimer(key, target))
        _impl->removeTimer(timer);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& timer : _impl->timers) {
        if (timer->target == target)
            timer->removed = true;
    }
    auto& timers = _impl->timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [](const std::shared_ptr<Timer>& t) { return t->removed; }),
                 timers.end());
    unscheduleUpdate(target);
    // Forgetting the pause mark keeps a later object at the same address from starting out paused.
    _impl->paused.erase(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return _impl->findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Node* node, int priority, bool paused) {
    // A node has one update entry at most, so scheduling again replaces the priority.
    unscheduleUpdate(node);
    auto entry = std::make_shared<UpdateEntry>();
    entry->node = node;
    entry->priority = priority;
    auto& updates = _impl->updates;
    // Lower priorities run first, and a new entry goes behind those of equal priority.
    auto position = std::upper_bound(
        updates.begin(), updates.end(), priority,
        [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates.insert(position, entry);
    if (paused) {
        _impl->paused.insert(node);
    } else {
        _impl->paused.erase(node);
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    auto& updates = _impl->updates;
    for (auto it = updates.begin(); it != updates.end(); ++it) {
        if ((*it)->node == target) {
            (*it)->removed = true;
            updates.erase(it);
            return;
        }
    }
}

void Scheduler::pauseTarget(void* target) {
    _impl->paused.insert(target);
}

void Scheduler::resumeTarget(void* target) {
    _impl->paused.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return _impl->paused.count(target) > 0;
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    if (!fn)
        return;
    // Callable from any thread; the function runs later, in runPendingTasks.
    std::lock_guard<std::mutex> lock(_impl->taskMutex);
    _impl->tasks.push_back(std::move(fn));
}

void Scheduler::runPendingTasks() {
    std::deque<std::function<void()>> batch;
    {
        // The lock covers only the swap. The tasks run without it, so one of them can queue
        // another without blocking on the mutex.
        std::lock_guard<std::mutex> lock(_impl->taskMutex);
        batch.swap(_impl->tasks);
    }
    // Tasks queued by these run at the next frame.
    for (auto& task : batch)
        task();
}

size_t Scheduler::pendingTaskCount() const {
    std::lock_guard<std::mutex> lock(_impl->taskMutex);
    return _impl->tasks.size();
}

void Scheduler::discardPendingTasks() {
    // Declared outside the locked block, so the dropped functions and whatever they captured are
    // destroyed after the mutex is free.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_impl->taskMutex);
        dropped.swap(_impl->tasks);
    }
}

void Scheduler::update(float dt) {
    // Snapshots: timers and updates added during this frame start with the next one.
    std::vector<std::shared_ptr<Timer>> timers = _impl->timers;
    for (const auto& timer : timers) {
        // Both tests read the live state, so a removal or pause made by an earlier callback counts
        // in this same frame. Time does not add up while a target is paused.
        if (timer->removed || isTargetPaused(timer->target))
            continue;
        timer->elapsed += dt;
        // The first call comes one interval after the delay, the later ones an interval apart.
        double due = timer->useDelay ? timer->delay + timer->interval : timer->interval;
        // Fires once per frame at most: a frame of 0.5 with an interval of 0.1 gives one call that
        // receives 0.5.
        if (timer->elapsed + TIME_TOLERANCE >= due)
            _impl->fire(timer);
    }

    std::vector<std::shared_ptr<UpdateEntry>> updates = _impl->updates;
    for (const auto& entry : updates) {
        if (entry->removed || isTargetPaused(entry->node))
            continue;
        // The node may remove itself from its own update.
        RefPtr<Node> keep(entry->node);
        entry->node->update(dt);
    }
}

void Scheduler::unscheduleAll() {
    // The flags stop an update that is under way from calling entries left in its copies. Queued
    // tasks are not touched; discardPendingTasks drops those.
    for (auto& timer : _impl->timers)
        timer->removed = true;
    for (auto& entry : _impl->updates)
        entry->removed = true;
    _impl->timers.clear();
    _impl->updates.clear();
    _impl->paused.clear();
}

void performInMainThread(std::function<void()> fn) {
    Director::getInstance()->getScheduler()->performInMainThread(std::move(fn));
}

}  // namespace engine
