#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Action.h"

namespace engine {

// Every create(), clone() and reverse() below gives an autoreleased action, or null when
// the arguments cannot make one (a null inner action). Interval actions read their start
// value from the target when they start and finish exactly on their end value.

// --- instant actions -------------------------------------------------------------------

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

// Takes the target out of its parent; with clean-up its actions and timers stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    bool _cleanup = true;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;

private:
    Vec2 _position;
};

// The callable may remove the target or stop its actions, this one included.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    std::function<void()> _function;
};

// --- simple interval actions -----------------------------------------------------------

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _delta;
    Vec2 _start;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    Vec2 _end;
    Vec2 _start;
};

// Scales to absolute factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

private:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

// Multiplies the scale the target has when the action starts.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    float _factorX = 1, _factorY = 1;
    float _startX = 1, _startY = 1;
};

// Turns the shorter way round to the angle (degrees, clockwise) and ends on it exactly.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float _end = 0;
    float _start = 0;
    float _turn = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float _turn = 0;
    float _start = 0;
};

// Fades from the opacity the target has when the action starts.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    uint8_t getEndOpacity() const { return _end; }

protected:
    bool initWithDurationAndOpacity(float duration, uint8_t opacity);
    uint8_t _end = 255;
    uint8_t _start = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Colours the target from its colour at the start to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B _end;
    Color3B _start;
};

// --- composite actions -----------------------------------------------------------------

// An interval action that keeps its clock in double precision and drives its members by
// their own time, so that long runs (2^31 - 1 rounds of a repeat) neither overflow nor
// drift. update(t) maps t to t * duration.
class CompositeAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Done when every member has finished.
    bool isDone() const override = 0;
    void stop() override;
    void update(float t) override;
    // Moves the action to `seconds` after its start (never back).
    virtual void updateTime(double seconds) = 0;
    double getExactDuration() const override { return _exactDuration; }
    void driveTo(double seconds) override;

protected:
    void setExactDuration(double seconds);

    double _exactDuration = 0;
    double _time = 0;
    // Cleared by stop(), which a member's callback may cause.
    bool _active = false;
};

// Runs its members one after another.
class Sequence : public CompositeAction {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // Variadic form. Trailing nulls end the list; a null elsewhere is skipped with a log line.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void updateTime(double seconds) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> _actions;
    std::vector<double> _starts;
    size_t _current = 0;
    bool _currentStarted = false;
};

// Runs its members side by side; it lasts as long as its longest member.
class Spawn : public CompositeAction {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void updateTime(double seconds) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    enum class MemberState : uint8_t { WAITING, RUNNING, FINISHED };
    std::vector<FiniteTimeAction*> _actions;
    std::vector<MemberState> _states;
};

// Runs its action `times` rounds (up to 2^31 - 1). A zero-length action runs all its
// rounds in the first step.
class Repeat : public CompositeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void updateTime(double seconds) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned int getTimes() const { return _times; }
    // Rounds finished so far.
    uint64_t getCompletedRounds() const { return _completed; }

private:
    bool init(FiniteTimeAction* action, unsigned int times);
    void finishRound();
    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 0;
    uint64_t _completed = 0;
    bool _innerStarted = false;
};

// Runs its action round after round until stopped. A zero-length action runs once a step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    bool init(FiniteTimeAction* action);
    FiniteTimeAction* _inner = nullptr;
    double _roundTime = 0;
    bool _active = false;
};

}  // namespace engine
