#pragma once
// The game's one source of random choices. Seeded from --seed for repeatable runs; otherwise from
// the clock. Ranges are inclusive of both bounds, as the game's rules say.

#include <cstdint>
#include <cmath>
#include <random>

namespace eng {

class Random {
public:
    static void Seed(std::uint32_t seed) { Engine().seed(seed); }
    // Uniform integer in [min, max]; min when max < min.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max)(Engine());
    }
    // Uniform float in [min, max].
    static float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static bool Chance(float probability) { return Value() < probability; }
    static std::mt19937& Engine() {
        static std::mt19937 engine{std::random_device{}()};
        return engine;
    }
};

}  // namespace eng
