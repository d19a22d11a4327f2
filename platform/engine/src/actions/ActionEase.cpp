/*
 * Bends the timing of another interval action: ActionEase sends its own progress through a curve
 * and passes the result to the update of the action it wraps. easeValue pins both ends and fills
 * in a missing parameter before curveValue picks the formula. The wrapped action is started and
 * stopped along with the ease, and a reference to it is held from initWithAction until the
 * destructor. Reversing turns round both the wrapped action and the curve, so the motion plays
 * backwards with matching timing.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK_OVERSHOOT = 1.70158f;

// With rate 2, half the time gives 0.5^2 = 0.25 of the way, so a rate above 1 starts slowly and a
// rate below 1 starts fast.
float powerIn(float t, float rate) {
    return std::pow(t, rate);
}
// The inverse function of powerIn, not its mirror image: with rate 2 a quarter of the time gives
// 0.25^(1/2) = 0.5. The rate must not be zero; easeValue sees to that by replacing it.
float powerOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}

float powerInOut(float t, float rate) {
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

// The out and in-out forms of an in curve: out(t) = 1 - in(1 - t).
template <typename In>
float outOf(In in, float t) {
    return 1 - in(1 - t);
}

// Squeezes the in curve into the first half and its mirror image into the second. For quadIn, t =
// 0.25 gives in(0.5) / 2 = 0.125 and t = 0.75 gives 1 - in(0.5) / 2 = 0.875. Both halves meet at
// 0.5 because in(1) is 1.
template <typename In>
float inOutOf(In in, float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float quadIn(float t) {
    return t * t;
}
float cubicIn(float t) {
    return t * t * t;
}
float sineIn(float t) {
    return 1 - std::cos(t * PI / 2);
}
// The power never reaches zero: at t = 0 it would still give 2^-10, about 0.001, hence the
// separate case. outOf and inOutOf can call this with 0 as well.
float expoIn(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}

// Dips below zero before it rises: t = 0.5 gives about -0.088, and the lowest point is about -0.1.
// Actions driven by this curve must therefore cope with values outside 0 to 1.
float backIn(float t) {
    return (BACK_OVERSHOOT + 1) * t * t * t - BACK_OVERSHOOT * t * t;
}

// Four parabolas with the same steepness n. The first climbs to 1 at t = 1 / 2.75; the later ones
// dip to 0.75, 0.9375 and 0.984375 and come back to 1. Each branch shifts t so that zero lies at
// the lowest point of its arc, which is why the offsets and limits must be changed together.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

// A sine wave whose swing grows by powers of two towards the end. The shift of a quarter period
// puts the sine at -1 when t = 1, so the curve ends on 1. The period is a divisor and must not be
// zero.
float elasticIn(float t, float period) {
    float shift = period / 4;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - shift) * 2 * PI / period);
}

// Expects t strictly between 0 and 1 and a usable param, both arranged by easeValue. Only the
// power curves and the elastic curves read param.
float curveValue(EaseCurve curve, float t, float param) {
    switch (curve) {
        case EaseCurve::LINEAR:
            return t;
        case EaseCurve::IN:
            return powerIn(t, param);
        case EaseCurve::OUT:
            return powerOut(t, param);
        case EaseCurve::IN_OUT:
            return powerInOut(t, param);
        case EaseCurve::QUAD_IN:
            return quadIn(t);
        case EaseCurve::QUAD_OUT:
            return outOf(quadIn, t);
        case EaseCurve::QUAD_IN_OUT:
            return inOutOf(quadIn, t);
        case EaseCurve::CUBIC_IN:
            return cubicIn(t);
        case EaseCurve::CUBIC_OUT:
            return outOf(cubicIn, t);
        case EaseCurve::CUBIC_IN_OUT:
            return inOutOf(cubicIn, t);
        case EaseCurve::SINE_IN:
            return sineIn(t);
        case EaseCurve::SINE_OUT:
            // The same as outOf(sineIn, t), since 1 - (1 - cos((1 - t) * PI / 2)) comes down to
            // this sine.
            return std::sin(t * PI / 2);
        case EaseCurve::SINE_IN_OUT:
            return (1 - std::cos(PI * t)) / 2;
        case EaseCurve::EXPO_IN:
            return expoIn(t);
        case EaseCurve::EXPO_OUT:
            return outOf(expoIn, t);
        case EaseCurve::EXPO_IN_OUT:
            return inOutOf(expoIn, t);
        case EaseCurve::BACK_IN:
            return backIn(t);
        case EaseCurve::BACK_OUT:
            return outOf(backIn, t);
        case EaseCurve::BACK_IN_OUT:
            return inOutOf(backIn, t);
        case EaseCurve::BOUNCE_IN:
            return bounceIn(t);
        case EaseCurve::BOUNCE_OUT:
            return bounceOut(t);
        case EaseCurve::BOUNCE_IN_OUT:
            return inOutOf(bounceIn, t);
        case EaseCurve::ELASTIC_IN:
            return elasticIn(t, param);
        case EaseCurve::ELASTIC_OUT:
            return 1 - elasticIn(1 - t, param);
        case EaseCurve::ELASTIC_IN_OUT:
            // inOutOf calls its curve with one argument, so the lambda carries the period along.
            return inOutOf([param](float u) { return elasticIn(u, param); }, t);
    }
    // Reached only by a value that matches no case; it is then treated as linear.
    return t;
}

// Searched from front to back by easeCurveFromName, with case-sensitive names. A new curve needs
// an entry here, a case in curveValue and, if it has an opposite, a pair of cases in
// reversedEaseCurve.
const std::pair<const char*, EaseCurve> CURVE_NAMES[] = {
    {"linear", EaseCurve::LINEAR},
    {"in", EaseCurve::IN},
    {"out", EaseCurve::OUT},
    {"inOut", EaseCurve::IN_OUT},
    {"quadIn", EaseCurve::QUAD_IN},
    {"quadOut", EaseCurve::QUAD_OUT},
    {"quadInOut", EaseCurve::QUAD_IN_OUT},
    {"cubicIn", EaseCurve::CUBIC_IN},
    {"cubicOut", EaseCurve::CUBIC_OUT},
    {"cubicInOut", EaseCurve::CUBIC_IN_OUT},
    {"sineIn", EaseCurve::SINE_IN},
    {"sineOut", EaseCurve::SINE_OUT},
    {"sineInOut", EaseCurve::SINE_IN_OUT},
    {"expoIn", EaseCurve::EXPO_IN},
    {"expoOut", EaseCurve::EXPO_OUT},
    {"expoInOut", EaseCurve::EXPO_IN_OUT},
    {"backIn", EaseCurve::BACK_IN},
    {"backOut", EaseCurve::BACK_OUT},
    {"backInOut", EaseCurve::BACK_IN_OUT},
    {"bounceIn", EaseCurve::BOUNCE_IN},
    {"bounceOut", EaseCurve::BOUNCE_OUT},
    {"bounceInOut", EaseCurve::BOUNCE_IN_OUT},
    {"elasticIn", EaseCurve::ELASTIC_IN},
    {"elasticOut", EaseCurve::ELASTIC_OUT},
    {"elasticInOut", EaseCurve::ELASTIC_IN_OUT},
};

}  // namespace

float defaultEaseParam(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::IN:
        case EaseCurve::OUT:
        case EaseCurve::IN_OUT:
            return 2;
        case EaseCurve::ELASTIC_IN:
        case EaseCurve::ELASTIC_OUT:
        case EaseCurve::ELASTIC_IN_OUT:
            return 0.3f;
        default:
            return 0;
    }
}

float easeValue(EaseCurve curve, float t, float param) {
    // Exact ends, so that an eased action still finishes on its end value.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // A param of zero or less means "use the default", which also keeps zero out of the divisions
    // in powerOut and elasticIn.
    if (param <= 0)
        param = defaultEaseParam(curve);
    return curveValue(curve, t, param);
}

EaseCurve reversedEaseCurve(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::IN:
            return EaseCurve::OUT;
        case EaseCurve::OUT:
            return EaseCurve::IN;
        case EaseCurve::QUAD_IN:
            return EaseCurve::QUAD_OUT;
        case EaseCurve::QUAD_OUT:
            return EaseCurve::QUAD_IN;
        case EaseCurve::CUBIC_IN:
            return EaseCurve::CUBIC_OUT;
        case EaseCurve::CUBIC_OUT:
            return EaseCurve::CUBIC_IN;
        case EaseCurve::SINE_IN:
            return EaseCurve::SINE_OUT;
        case EaseCurve::SINE_OUT:
            return EaseCurve::SINE_IN;
        case EaseCurve::EXPO_IN:
            return EaseCurve::EXPO_OUT;
        case EaseCurve::EXPO_OUT:
            return EaseCurve::EXPO_IN;
        case EaseCurve::BACK_IN:
            return EaseCurve::BACK_OUT;
        case EaseCurve::BACK_OUT:
            return EaseCurve::BACK_IN;
        case EaseCurve::BOUNCE_IN:
            return EaseCurve::BOUNCE_OUT;
        case EaseCurve::BOUNCE_OUT:
            return EaseCurve::BOUNCE_IN;
        case EaseCurve::ELASTIC_IN:
            return EaseCurve::ELASTIC_OUT;
        case EaseCurve::ELASTIC_OUT:
            return EaseCurve::ELASTIC_IN;
        default:
            return curve;  // linear and the in-out curves are their own mirror
    }
}

// Leaves *curve untouched when the name is unknown, so a caller can preset a fallback. A null
// curve just tests whether the name exists.
bool easeCurveFromName(const std::string& name, EaseCurve* curve) {
    for (const auto& [curveName, value] : CURVE_NAMES) {
        if (name == curveName) {
            if (curve)
                *curve = value;
            return true;
        }
    }
    return false;
}

// --- ActionEase -----------------------------------------------------------------------

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve, float param) {
    return autoreleased(new ActionEase(), [&](ActionEase* ease) {
        return ease->initWithAction(action, curve, param);
    });
}

bool ActionEase::initWithAction(ActionInterval* action, EaseCurve curve, float param) {
    if (!action) {
        log("ActionEase: no action to ease");
        return false;
    }
    // Kept and retained before anything else can fail, so the destructor has exactly one reference
    // to give back.
    _inner = action;
    _inner->retain();
    _curve = curve;
    _param = param;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    // The check covers an ease that initWithAction turned down, which autoreleased deletes without
    // a wrapped action.
    if (_inner)
        _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// The wrapped action is driven through update alone, so its step is not used and only this ease
// keeps time. The value passed on may lie below 0 or above 1 with the back and elastic curves.
void ActionEase::update(float t) {
    _inner->update(easeValue(_curve, t, _param));
}

// The stored param is passed on as given, so a zero stays zero and is resolved again on use.
ActionEase* ActionEase::clone() const {
    auto* copy = dynamic_cast<ActionInterval*>(_inner->clone());
    return copy ? create(copy, _curve, _param) : nullptr;
}

// Null when the wrapped action has no reverse, or one that is not an interval action. With QUAD_IN
// swapped for QUAD_OUT, the reversed action at time t stands where the forward one stood at 1 - t.
ActionEase* ActionEase::reverse() const {
    auto* reversed = dynamic_cast<ActionInterval*>(_inner->reverse());
    return reversed ? create(reversed, reversedEaseCurve(_curve), _param) : nullptr;
}

}  // namespace engine
