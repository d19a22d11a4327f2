/*
 * Packs rectangles of mixed sizes with packAtlas and checks the layout that comes back: one place
 * for each size at the same index, a free border of the padding, and a width that respects the
 * limit unless one rectangle alone exceeds it.
 */
#include <random>

#include <gtest/gtest.h>

#include "Atlas.h"

namespace artgen {
namespace {

// A gap smaller than the padding counts as an overlap: with padding 2 and a 10 wide at x 0, b at x
// 11 conflicts on that axis and b at x 12 does not.
bool overlaps(const Placement& a, std::pair<int, int> sa, const Placement& b,
              std::pair<int, int> sb, int padding) {
    return a.x < b.x + sb.first + padding && b.x < a.x + sa.first + padding &&
           a.y < b.y + sb.second + padding && b.y < a.y + sa.second + padding;
}

TEST(PackAtlas, PlacesEveryRectangleInsideWithoutTouching) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(8, 140);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::pair<int, int>> sizes(1 + round * 7);
        for (auto& size : sizes)
            size = {side(random), side(random)};
        const int padding = 2;
        const AtlasLayout layout = packAtlas(sizes, 512, padding);
        ASSERT_EQ(layout.places.size(), sizes.size());
        EXPECT_LE(layout.width, 512);
        for (size_t i = 0; i < sizes.size(); ++i) {
            const Placement& p = layout.places[i];
            EXPECT_GE(p.x, padding);
            EXPECT_GE(p.y, padding);
            EXPECT_LE(p.x + sizes[i].first + padding, layout.width);
            EXPECT_LE(p.y + sizes[i].second + padding, layout.height);
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(overlaps(p, sizes[i], layout.places[j], sizes[j], padding))
                    << "round " << round << ": " << i << " and " << j;
            }
        }
    }
}

TEST(PackAtlas, GrowsPastTheLimitOnlyForARectangleWiderThanIt) {
    // The wide rectangle needs 300 plus 2 on both sides, 304, so the least width that passes both
    // checks is 320.
    const AtlasLayout layout = packAtlas({{300, 20}, {40, 40}}, 128, 2);
    EXPECT_GE(layout.width, 304);
    EXPECT_EQ(layout.width % 32, 0);
}

}  // namespace
}  // namespace artgen
