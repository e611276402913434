#pragma once
// Pictures of the items a customer can ask for, shown in her chat bubble: one badge per item with
// a small drawing of the thing in its own colour. Written as textures/items/<Collection>_<Item>.png.

#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace kurlos::artgen {

struct ItemIcon {
    std::string name;  // file name under textures/items/
    Image image;
};

std::vector<ItemIcon> PaintItemIcons();
bool WriteItemIcons(const std::string& dir, std::string* error);

}  // namespace kurlos::artgen
