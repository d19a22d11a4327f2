#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Screen-geometry helpers.
class Display {
public:
    static constexpr float DEFAULT_ADJUSTMENT = 88;

    // The centre of the visible area.
    static engine::Vec2 getCenter();
    // Phones with the short 3.5-inch screen; there are none on this platform.
    static bool isiOS3p5Inch();
    // Moves the node by dy (DEFAULT_ADJUSTMENT when 0), up when `up`, on short screens only.
    static void adjustPosition(engine::Node* node, bool up, float dy);
};
