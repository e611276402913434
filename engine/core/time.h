#pragma once
// Frame time as the game sees it: scaled and unscaled deltas, totals and the frame count.

#include <cstdint>

namespace eng {

struct Time {
    float deltaTime = 0.0f;          // scaled by timeScale
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    float fixedStep = 0.0f;          // when > 0 every frame advances by exactly this much
    float maxDelta = 0.1f;           // a long stall counts as this much, so nothing jumps

    void Advance(float realDelta) {
        float dt = fixedStep > 0.0f ? fixedStep : (realDelta > maxDelta ? maxDelta : realDelta);
        if (dt < 0.0f) dt = 0.0f;
        unscaledDeltaTime = dt;
        deltaTime = dt * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDeltaTime;
        ++frameCount;
    }
};

}  // namespace eng
