#pragma once
// Writes one customer piece (head, body, hair, clothes, accessory) as a skinned .glb bound to the
// customer rig, or the rig itself with its clips.
//
// Piece layout: a root node named after the piece, with extras {"partType": kind}; under it the
// skinned mesh node "<name>_Mesh" and a full copy of the skeleton starting at "jt_root". The skin
// lists every rig joint in rig order with the rig's inverse bind matrices.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/gltf_builder.h"
#include "tools/artgen/image.h"
#include "tools/artgen/mesh.h"

namespace kurlos::artgen {

class Rig;

struct PieceTexture {
    std::string name;
    Image image;
    bool repeat = true;
};

struct PieceMaterial {
    MaterialDesc desc;
    int texture = -1;  // index into PieceDesc::textures
};

struct PieceDesc {
    std::string name;  // e.g. "Hair_Bob"
    std::string kind;  // the mixer's part type name, e.g. "Hair", "Head", "AccHead"
    std::vector<PieceTexture> textures;
    std::vector<PieceMaterial> materials;
    std::vector<Mesh> meshes;  // one per material, same order; regions select the skin weights
    nlohmann::json extras;     // merged into the root node's extras
};

// Builds the skeleton under `parent`; returns node indices in rig order.
std::vector<int> AddSkeleton(GltfBuilder& builder, const Rig& rig, int parent);

bool WritePiece(const std::string& path, const PieceDesc& piece, const Rig& rig, std::string* error);

}  // namespace kurlos::artgen
