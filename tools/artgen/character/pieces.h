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
    // The hair colour she comes in with: its materials are "Hair<colour>" and
    // "Hair<colour>Highlight", as the colouring phase's swatch of that colour names them.
    std::string colour;
    uint32_t base;       // main colour
    uint32_t highlight;  // highlight colour
};
const std::vector<HairSpec>& HairSpecs();
PieceDesc BuildHair(const HairSpec& look);
// The grey-scale strands every hair material tints, also written as textures/hair/strands.png
// for the colouring phase's materials.
bool WriteHairStrands(const std::string& dir, std::string* error);

// Clothes, shoes, head accessories and jewellery: id -> piece.
std::vector<PieceDesc> BuildClothes();
std::vector<PieceDesc> BuildAccessories();
std::vector<PieceDesc> BuildJewellery();

// The skin material's toon hints, shared by head and body so their shading matches.
nlohmann::json SkinMaterialExtras();

}  // namespace kurlos::artgen
