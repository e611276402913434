#pragma once
// Reading rendered pixels back to the CPU (the selfie, --screenshots, tests). Rectangles are in target
// pixels with the origin at the bottom-left, like texture coordinates; the Image comes back upright.

#include "engine/render/image.h"

namespace eng {

class RenderTexture;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Null target: the screen. Empty without a context; the rectangle is clipped to the target.
Image ReadPixels(const RenderTexture* target, PixelRect rect);
Image ReadPixels(const RenderTexture* target);

}  // namespace eng
