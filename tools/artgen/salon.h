#pragma once
// The salon room: one .glb with a named node per piece of furniture, empty nodes for lights,
// camera anchors and stage marks. Coordinates are documented in docs/CONTENT-ART.md.

#include <string>

namespace kurlos::artgen {

class Font;

bool WriteSalon(const std::string& path, const Font& signFont, std::string* error);

}  // namespace kurlos::artgen
