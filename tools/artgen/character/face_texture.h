#pragma once
// Painted faces: the head's albedo map (1024 x 1024, laid out by HeadUv) with skin, eyes, brows,
// lips and blush. Makeup later paints over this same picture.

#include <cstdint>

#include "tools/artgen/image.h"

namespace kurlos::artgen {

enum class EyeShape { Round, Almond, Sleepy };

struct FaceStyle {
    uint32_t skin;
    uint32_t iris;
    uint32_t brow;
    uint32_t lips;
    EyeShape eyes = EyeShape::Round;
    float browArch = 1.0f;  // 0 = straight, 1 = soft arch
    float blush = 0.35f;    // alpha of the cheek blush
    bool freckles = false;
    bool beautyMark = false;
    float smile = 0.5f;  // 0 = neutral mouth, 1 = broad smile
};

constexpr int kFaceTextureSize = 1024;

Image PaintFace(const FaceStyle& style);

// Mid-tone of a skin colour for the body's vertex colours, matching the face's base.
glm::vec4 SkinModelColor(uint32_t skin);

}  // namespace kurlos::artgen
