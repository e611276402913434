#pragma once
// The customer's pieces. Each builder returns a PieceDesc ready for WritePiece; ids are the file
// names (without .glb) under generated/models/character/.

#include <string>
#include <vector>

#include "tools/artgen/character/face_texture.h"
#include "tools/artgen/character/head_shape.h"
#include "tools/artgen/character/piece_writer.h"

namespace kurlos::artgen {

struct SkinTone {
    std::string id;  // "light", "tan", ...
    uint32_t color;
};
const std::vector<SkinTone>& SkinTones();

struct HeadSpec {
    std::string id;
    std::string skinTone;
    FaceStyle face;
    HeadFeatures features;
};
const std::vector<HeadSpec>& HeadSpecs();
PieceDesc BuildHead(const HeadSpec& look);

PieceDesc BuildBody(const SkinTone& tone);

struct HairSpec {
    std::string id;
    std::string style;
    uint32_t base;       // default colour of HairBase
    uint32_t highlight;  // default colour of HairHighlight
};
const std::vector<HairSpec>& HairSpecs();
PieceDesc BuildHair(const HairSpec& look);

// Clothes, shoes, head accessories and jewellery: id -> piece.
std::vector<PieceDesc> BuildClothes();
std::vector<PieceDesc> BuildAccessories();
std::vector<PieceDesc> BuildJewellery();

// The skin material's toon hints, shared by head and body so their shading matches.
nlohmann::json SkinMaterialExtras();

}  // namespace kurlos::artgen
