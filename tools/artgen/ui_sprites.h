#pragma once
// The user interface's sprites in the salon's palette: rounded buttons, panels, the speech bubble,
// the pop-up dimmer, tabs, progress frames and fills, and the icons. Sized for a 1080x1920 portrait
// canvas; stretchable pieces are drawn to be nine-sliced (their border is listed beside them).

#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace kurlos::artgen {

struct UiSprite {
    std::string name;  // file name under textures/ui/
    Image image;
    int border = 0;  // nine-slice border in pixels, 0 for pictures that do not stretch
};

std::vector<UiSprite> PaintUiSprites();
// Writes every sprite as textures/ui/<name> under `dir`, with textures/ui/sprites.json listing the
// borders.
bool WriteUiSprites(const std::string& dir, std::string* error);

}  // namespace kurlos::artgen
