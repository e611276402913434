#pragma once
// The item strips' art: the strip's card, the button's tile, the selection ring, the rays behind a
// new item, the padlock and video badges, and the kurlo icons the strips show. Written under
// textures/ui/selector/ (the kurlo icons under textures/items/, beside the other item icons).

#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace kurlos::artgen {

struct SelectorSprite {
    std::string path;  // relative to textures/
    Image image;
};

std::vector<SelectorSprite> PaintSelectorSprites();
bool WriteSelectorSprites(const std::string& dir, std::string* error);

}  // namespace kurlos::artgen
