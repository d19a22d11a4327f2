#include "engine/base/Random.h"

namespace engine {

std::mt19937& Random::engine() {
    static std::mt19937* generator = new std::mt19937(5489u);
    return *generator;
}

void Random::seed(uint32_t value) {
    engine().seed(value);
}

int Random::uniformInt(int lo, int hi) {
    if (hi < lo)
        std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}

float Random::uniformFloat(float lo, float hi) {
    if (hi < lo)
        std::swap(lo, hi);
    if (lo == hi)
        return lo;
    // Closed interval: draw from [lo, hi] by scaling a [0, 1] variate.
    return lo + (hi - lo) * random01();
}

float Random::random01() {
    // Divided by 2^32 - 1 so that both ends can come up.
    return static_cast<float>(static_cast<double>(engine()()) / 4294967295.0);
}

}  // namespace engine
