/*
 * Chooses an atlas width from the total padded area, then places the rectangles row by row, moving
 * down when the next one no longer fits. It returns positions and a size and touches no pixels.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace artgen {

AtlasLayout packAtlas(const std::vector<std::pair<int, int>>& sizes, int maxWidth, int padding) {
    AtlasLayout layout;
    layout.places.resize(sizes.size());
    if (sizes.empty())
        return layout;

    double area = 0;
    int widest = 0;
    for (const auto& [w, h] : sizes) {
        area += double(w + padding) * (h + padding);
        widest = std::max(widest, w);
    }
    // Aim for a roughly square atlas, in steps of 32 pixels.
    int width = static_cast<int>(std::ceil(std::sqrt(area * 1.1)));
    width = std::max(width, widest + 2 * padding);
    width = std::min(width, std::max(maxWidth, widest + 2 * padding));
    width = (width + 31) / 32 * 32;

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices instead of sizes lets each position be stored under its input index.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sizes[a].second != sizes[b].second ? sizes[a].second > sizes[b].second
                                                  : sizes[a].first > sizes[b].first;
    });

    int x = padding;
    int y = padding;
    int rowHeight = 0;
    for (size_t index : order) {
        const auto [w, h] = sizes[index];
        // With sizes 10x10 and 20x30 and padding 2, the width is 32. The taller one goes to (2,
        // 2), then 24 + 10 + 2 exceeds 32, so the other starts a row at (2, 34).
        if (x + w + padding > width && x > padding) {
            y += rowHeight + padding;
            x = padding;
            rowHeight = 0;
        }
        layout.places[index] = {x, y};
        x += w + padding;
        rowHeight = std::max(rowHeight, h);
    }
    layout.width = width;
    layout.height = y + rowHeight + padding;
    return layout;
}

}  // namespace artgen
