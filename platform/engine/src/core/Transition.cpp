/*
 * Makes fade transitions that keep the incoming scene retained from a successful init until
 * destruction.
 */
#include "engine/core/Transition.h"

#include "engine/base/Log.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return engine::autoreleased(new TransitionFade(), [&](TransitionFade* transition) {
        return transition->initWithDuration(duration, scene, color);
    });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        log("TransitionFade: the incoming scene is null");
        return false;
    }
    if (!Scene::init())
        return false;
    // A negative duration becomes 0, so -1 gives 0.
    _duration = duration > 0 ? duration : 0;
    _inScene = scene;
    _inScene->retain();
    _color = color;
    return true;
}

// Balances the retain in initWithDuration, which can also fail before it stores a scene.
TransitionFade::~TransitionFade() {
    if (_inScene)
        _inScene->release();
}

}  // namespace engine
