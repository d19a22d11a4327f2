#pragma once

#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"

// A layer that takes every touch reaching it, so that nothing below a pop-up reacts. Derived
// pop-ups override the touch hooks where they handle touches themselves.
class TouchLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(TouchLayer)

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    TouchLayer() = default;

    // Swallowing, at scene-graph priority; the dispatcher drops it with the layer.
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
