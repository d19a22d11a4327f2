#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Node;

// Timer repeat count that never ends (N repeats = N + 1 calls).
constexpr unsigned int REPEAT_FOREVER = 0x7fffffffu;

// Timers, per-frame updates and the main-thread task queue. Targets are opaque owners
// (usually nodes); a target that is destroyed must unschedule everything it owns.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    Scheduler();
    ~Scheduler();

    // Fires once the accumulated time reaches the interval, passes the accumulated time and
    // starts again from zero; at most one call a frame. With a delay the first call comes
    // one interval after the delay (a one-shot with interval 0: at the delay), the later ones
    // an interval apart. repeat N = N + 1 calls;
    // REPEAT_FOREVER never ends. Scheduling an existing (target, key) again replaces it and
    // starts its count afresh, also from inside its own callback. A paused target's timers
    // neither fire nor accumulate; `paused` sets the target's state.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // node->update(dt) every frame; lower priority runs first.
    void scheduleUpdate(Node* node, int priority, bool paused);
    void unscheduleUpdate(void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe: runs fn on the main thread at the start of the next frame, in order.
    void performInMainThread(std::function<void()> fn);
    void runPendingTasks();
    size_t pendingTaskCount() const;
    // Drops queued tasks without running them (a reset engine).
    void discardPendingTasks();

    // One frame of timers and updates (the director calls it after the task queue).
    void update(float dt);
    void unscheduleAll();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Shorthand for Director::getInstance()->getScheduler()->performInMainThread(fn).
void performInMainThread(std::function<void()> fn);

}  // namespace engine
