#pragma once

#include <vector>

namespace artgen {

struct Placement {
    int x = 0;
    int y = 0;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<Placement> places;  // one per input size, in input order
};

// Shelf packing of rectangles (width, height) with `padding` pixels between them and the
// edges: rows filled left to right, tallest first, the atlas no wider than maxWidth unless a
// single rectangle is wider.
AtlasLayout packAtlas(const std::vector<std::pair<int, int>>& sizes, int maxWidth, int padding);

}  // namespace artgen
