#pragma once

#include "engine/Node.h"

namespace engine {

// A full-size node whose anchor does not move it.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer that fills its rectangle with a colour; opacity is its own (no cascade).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace engine
