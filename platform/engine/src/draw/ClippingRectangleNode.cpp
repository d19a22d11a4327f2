/*
 * Draws a node and its subtree clipped to a rectangle, or as an ordinary node while clipping is
 * disabled.
 */
#include "engine/draw/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() {
    return create(Rect::ZERO);
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    return autoreleased(new ClippingRectangleNode(), [&](ClippingRectangleNode* node) {
        if (!node->init())
            return false;
        node->setClippingRegion(clippingRegion);
        return true;
    });
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    if (!_clippingEnabled) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // The region is in the node's own space, hence the combined transform. Push and pop must stay
    // paired around the visit.
    renderer.pushClipRect(_clippingRegion, parentToWorld * getNodeToParentTransform());
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace engine
