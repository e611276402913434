#pragma once
// Skin weights from geometry: each vertex is weighted to the bones of its body region by inverse
// distance to the bone segments, so pieces built around the same body (a sleeve over an arm)
// bend the same way as the skin under them.

#include <cstdint>

#include "tools/artgen/character/rig.h"
#include "tools/artgen/gltf_builder.h"
#include "tools/artgen/mesh.h"

namespace kurlos::artgen {

// Body regions, stored in Mesh::regions. Rigid regions follow a single bone.
enum Region : uint8_t {
    kRegionHead = 0,  // rigid to jt_head (also the default)
    kRegionNeck,
    kRegionTorso,
    kRegionHips,
    kRegionArmL,
    kRegionArmR,
    kRegionLegL,
    kRegionLegR,
    kRegionFootL,
    kRegionFootR,
    kRegionSkirt,     // hangs from the hips, follows the thighs only a little
    kRegionHairLong,  // hair below the head: head, neck and upper back
    kRegionEyelidL,
    kRegionEyelidR,
    kRegionChest,  // rigid to jt_spine_03 (necklaces)
    kRegionHandL,  // rigid to the hand (bracelets)
    kRegionHandR,
};

// Weights for every vertex of `mesh`, as indices into rig.Bones().
VertexSkin ComputeSkin(const Mesh& mesh, const Rig& rig);

}  // namespace kurlos::artgen
