#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// An action changes its target over time. Actions are single-use: run a clone to run
// the same action on another node.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    ~Action() override = default;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // dt seconds have passed since the last step.
    virtual void step(float dt) = 0;
    // t in [0, 1] of the action's progress.
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTarget(Node* target) { _target = target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    // The duration without float rounding: composites add up their members exactly.
    virtual double getExactDuration() const { return _duration; }
    // Moves a started action to `seconds` of its own time (past its end: to its end), as the
    // composite holding it does on every step.
    virtual void driveTo(double seconds);
    // Frames of 1/60 s rounded to float must still reach an action's end (sixty make a
    // second): the share of a length that counts as reached.
    static constexpr double END_TOLERANCE = 1e-6;
    // Whether `seconds` of an action reach its end `length`, within float rounding.
    static bool reaches(double seconds, double length);

protected:
    float _duration = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool _done = false;
};

// A time-based action; it finishes exactly on its end value.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(_elapsed); }

protected:
    double _elapsed = 0;  // double, so that many small frames add up exactly enough
    bool _firstTick = true;
    bool _done = false;
};

// Runs actions on their targets each frame. Actions of a paused target wait.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Drops the target's actions and pause state (its node is going away).
    void forgetTarget(const Node* target);
    void removeAllActions();
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
