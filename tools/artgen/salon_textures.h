#pragma once
// The salon's tiling and decal textures, painted in code.

#include <string>

#include "tools/artgen/image.h"

namespace kurlos::artgen {

class Font;

Image PaintWallpaper();    // tiles every 0.5 m
Image PaintFloorPlanks();  // tiles every 2 m
Image PaintRug();
Image PaintMirrorGlass();
Image PaintWindowSky();
Image PaintSign(const Font& font, const std::string& text);
Image PaintPicture(int variant);  // framed wall pictures

}  // namespace kurlos::artgen
