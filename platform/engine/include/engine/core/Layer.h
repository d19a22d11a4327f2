#pragma once

#include "engine/core/Node.h"

namespace engine {

class Event;
class Touch;

// A full-size node whose anchor does not move it.
class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;

    // Single-touch hooks for layers that attach their own one-by-one listener and bind it
    // to these; the layer itself registers nothing. The base claims no touch.
    virtual bool onTouchBegan(Touch* touch, Event* event) {
        (void)touch;
        (void)event;
        return false;
    }
    virtual void onTouchMoved(Touch* touch, Event* event) {
        (void)touch;
        (void)event;
    }
    virtual void onTouchEnded(Touch* touch, Event* event) {
        (void)touch;
        (void)event;
    }
    virtual void onTouchCancelled(Touch* touch, Event* event) {
        (void)touch;
        (void)event;
    }
};

// A layer that fills its rectangle with a colour; opacity is its own (no cascade).
class LayerColor : public Layer {
public:
    ENGINE_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace engine
