#pragma once

#include "engine/core/EventListener.h"

namespace engine {
class Layer;
}  // namespace engine

// A new listener that takes and swallows single touches for the layer's touch hooks, at the
// layer's scene-graph priority; the dispatcher drops it with the layer.
engine::EventListenerTouchOneByOne* addSwallowingTouchListener(engine::Layer* layer);
