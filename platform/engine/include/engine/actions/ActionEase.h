#pragma once

#include <string>

#include "engine/core/Action.h"

namespace engine {

// Easing curves. IN, OUT and IN_OUT are powers of t with a rate (default 2); the elastic
// curves take a period (default 0.3).
enum class EaseCurve {
    LINEAR,
    IN,
    OUT,
    IN_OUT,
    QUAD_IN,
    QUAD_OUT,
    QUAD_IN_OUT,
    CUBIC_IN,
    CUBIC_OUT,
    CUBIC_IN_OUT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    EXPO_IN,
    EXPO_OUT,
    EXPO_IN_OUT,
    BACK_IN,
    BACK_OUT,
    BACK_IN_OUT,
    BOUNCE_IN,
    BOUNCE_OUT,
    BOUNCE_IN_OUT,
    ELASTIC_IN,
    ELASTIC_OUT,
    ELASTIC_IN_OUT,
};

// The eased progress at t: exactly 0 at t <= 0 and exactly 1 at t >= 1; back and elastic
// curves leave [0, 1] in between. param <= 0 takes the curve's default.
float easeValue(EaseCurve curve, float t, float param = 0);
float defaultEaseParam(EaseCurve curve);
// The curve that plays this one backwards in time (in <-> out).
EaseCurve reversedEaseCurve(EaseCurve curve);
// Names as screen documents write them: "linear", "in", "out", "inOut", "quadIn",
// "quadOut", "quadInOut", "cubicIn", ..., "sineIn", "expoIn", "backIn", "bounceOut",
// "elasticInOut". False for an unknown name.
bool easeCurveFromName(const std::string& name, EaseCurve* curve);

// Runs an interval action along an easing curve.
class ActionEase : public ActionInterval {
public:
    static ActionEase* create(ActionInterval* action, EaseCurve curve, float param = 0);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override;
    ActionEase* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner; }
    EaseCurve getCurve() const { return _curve; }
    float getParam() const { return _param; }

protected:
    bool initWithAction(ActionInterval* action, EaseCurve curve, float param);
    ActionInterval* _inner = nullptr;
    EaseCurve _curve = EaseCurve::LINEAR;
    float _param = 0;
};

// Named forms: EaseQuadIn::create(action), EaseIn::create(action, rate).
template <EaseCurve Curve>
class EaseWith : public ActionEase {
public:
    static EaseWith* create(ActionInterval* action, float param = 0) {
        auto* ease = new EaseWith();
        if (ease->initWithAction(action, Curve, param)) {
            ease->autorelease();
            return ease;
        }
        delete ease;
        return nullptr;
    }

private:
    EaseWith() = default;
};

using EaseIn = EaseWith<EaseCurve::IN>;
using EaseOut = EaseWith<EaseCurve::OUT>;
using EaseInOut = EaseWith<EaseCurve::IN_OUT>;
using EaseQuadIn = EaseWith<EaseCurve::QUAD_IN>;
using EaseQuadOut = EaseWith<EaseCurve::QUAD_OUT>;
using EaseQuadInOut = EaseWith<EaseCurve::QUAD_IN_OUT>;
using EaseCubicIn = EaseWith<EaseCurve::CUBIC_IN>;
using EaseCubicOut = EaseWith<EaseCurve::CUBIC_OUT>;
using EaseCubicInOut = EaseWith<EaseCurve::CUBIC_IN_OUT>;
using EaseSineIn = EaseWith<EaseCurve::SINE_IN>;
using EaseSineOut = EaseWith<EaseCurve::SINE_OUT>;
using EaseSineInOut = EaseWith<EaseCurve::SINE_IN_OUT>;
using EaseExpoIn = EaseWith<EaseCurve::EXPO_IN>;
using EaseExpoOut = EaseWith<EaseCurve::EXPO_OUT>;
using EaseExpoInOut = EaseWith<EaseCurve::EXPO_IN_OUT>;
using EaseBackIn = EaseWith<EaseCurve::BACK_IN>;
using EaseBackOut = EaseWith<EaseCurve::BACK_OUT>;
using EaseBackInOut = EaseWith<EaseCurve::BACK_IN_OUT>;
using EaseBounceIn = EaseWith<EaseCurve::BOUNCE_IN>;
using EaseBounceOut = EaseWith<EaseCurve::BOUNCE_OUT>;
using EaseBounceInOut = EaseWith<EaseCurve::BOUNCE_IN_OUT>;
using EaseElasticIn = EaseWith<EaseCurve::ELASTIC_IN>;
using EaseElasticOut = EaseWith<EaseCurve::ELASTIC_OUT>;
using EaseElasticInOut = EaseWith<EaseCurve::ELASTIC_IN_OUT>;

}  // namespace engine
