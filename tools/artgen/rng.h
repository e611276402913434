#pragma once
// A small fixed random generator: the standard distributions differ between standard
// libraries, and the output must be byte-identical on every toolchain.

#include <cstdint>

namespace kurlos::artgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}

    uint32_t Next() {
        // splitmix64
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Index(int count) { return static_cast<int>(Next() % static_cast<uint32_t>(count)); }

private:
    uint64_t state;
};

}  // namespace kurlos::artgen
