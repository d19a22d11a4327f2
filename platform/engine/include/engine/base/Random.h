#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The shared 32-bit Mersenne Twister every random choice of the game draws from.
class Random {
public:
    static std::mt19937& engine();
    static void seed(uint32_t value);
    // Inclusive bounds.
    static int uniformInt(int lo, int hi);
    static float uniformFloat(float lo, float hi);
    static float random01();
};

}  // namespace engine
