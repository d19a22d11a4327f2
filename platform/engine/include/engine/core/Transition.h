#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Scene.h"

namespace engine {

// Fades the outgoing scene to a colour and the incoming one in from it.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::BLACK);
    ~TransitionFade() override;
    float getDuration() const { return _duration; }
    Scene* getInScene() const { return _inScene; }
    const Color3B& getFadeColor() const { return _color; }

protected:
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    float _duration = 0;
    Scene* _inScene = nullptr;
    Color3B _color;
};

}  // namespace engine
