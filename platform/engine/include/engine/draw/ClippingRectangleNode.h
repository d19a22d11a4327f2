/*
 * Stores a clip rectangle and an on/off switch through plain setters, and overrides visit, which
 * receives the parent's transform, rather than draw.
 */
#pragma once

#include "engine/core/Node.h"

namespace engine {

// Draws its children only inside a rectangle of its own content space.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { _clippingRegion = region; }
    const Rect& getClippingRegion() const { return _clippingRegion; }
    // Leaves the stored region untouched, so turning clipping off and on again brings back the
    // same rectangle.
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ClippingRectangleNode() = default;
    Rect _clippingRegion;
    bool _clippingEnabled = true;
};

}  // namespace engine
