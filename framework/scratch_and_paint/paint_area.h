#pragma once
// The part of a canvas a stroke can change, in texture coordinates: the box around its segment
// grown by its radius. Passes over a canvas keep to it, so a stroke costs what it covers, not the
// whole canvas.

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/passes.h"

namespace kurlos {

struct PaintArea {
    glm::vec2 min{1.0f};
    glm::vec2 max{0.0f};

    static PaintArea Whole() { return {glm::vec2(0.0f), glm::vec2(1.0f)}; }
    static PaintArea Stroke(glm::vec2 from, glm::vec2 to, float radius) {
        return {glm::min(from, to) - glm::vec2(std::abs(radius)),
                glm::max(from, to) + glm::vec2(std::abs(radius))};
    }

    bool Empty() const {
        return min.x >= max.x || min.y >= max.y || max.x <= 0.0f || max.y <= 0.0f || min.x >= 1.0f ||
               min.y >= 1.0f;
    }
    bool IsWhole() const { return min.x <= 0.0f && min.y <= 0.0f && max.x >= 1.0f && max.y >= 1.0f; }
    void Add(const PaintArea& other) {
        if (other.Empty()) return;
        if (Empty()) {
            *this = other;
            return;
        }
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    // The texels of a canvas of that size that the area touches, with one texel to spare for
    // bilinear reads, clipped to the canvas.
    eng::PassRegion Pixels(int width, int height) const {
        const int x0 = std::max(0, static_cast<int>(std::floor(min.x * width)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(min.y * height)) - 1);
        const int x1 = std::min(width, static_cast<int>(std::ceil(max.x * width)) + 1);
        const int y1 = std::min(height, static_cast<int>(std::ceil(max.y * height)) + 1);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
};

}  // namespace kurlos
