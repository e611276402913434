#pragma once
// Makeup in face-texture space (the heads' shared layout, HeadUv): where lipstick may go (the
// lips), where eyeshadow may go (both lids, not the eyes), and the stickers, each a coloured
// picture on her left cheek. Painting takes their alpha as the place paint may land. Written as
// textures/makeup/<name>.png.

#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace kurlos::artgen {

constexpr int kMakeupTextureSize = 512;

struct MakeupTexture {
    std::string name;
    Image image;
};

std::vector<MakeupTexture> PaintMakeupTextures();
bool WriteMakeupTextures(const std::string& dir, std::string* error);

}  // namespace kurlos::artgen
