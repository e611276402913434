/*
 * Builds the bare customer body in one skin tone as a single mesh with a single material. The
 * shapes come from the shared torso, neck and limb functions; here they are coloured per vertex,
 * tagged with a region and joined. Colour and region are set on each part before it is appended,
 * because afterwards the parts can no longer be told apart.
 */
#include "tools/artgen/character/body_shape.h"
#include "tools/artgen/character/pieces.h"
#include "tools/artgen/character/skinning.h"
#include "tools/artgen/palette.h"

namespace kurlos::artgen {

namespace {

void RegionByHeight(Mesh& m, float hipsBelow) {
    for (size_t i = 0; i < m.VertexCount(); ++i)
        m.regions[i] = m.positions[i].y < hipsBelow ? kRegionHips : kRegionTorso;
}

}  // namespace

PieceDesc BuildBody(const SkinTone& tone) {
    PieceDesc p;
    p.name = "body_" + tone.id;
    p.kind = "Body";
    PieceMaterial skin;
    skin.desc.name = "BodySkin";
    skin.desc.roughness = 0.7f;
    skin.desc.extras = SkinMaterialExtras();
    p.materials.push_back(skin);

    const glm::vec4 skinColor = SkinModelColor(tone.color);
    Mesh body;
    Mesh torso = TorsoBand([](float) { return kTorsoBottom + 0.001f; },
                           [](float) { return kTorsoTop - 0.001f; }, 0.0f, 0.0f, 40, 30);
    // A plain base layer (like a leotard) so an outfit without a top or bottom still looks dressed.
    for (size_t i = 0; i < torso.VertexCount(); ++i) {
        const float y = torso.positions[i].y;
        const bool layer = y < 1.21f;
        // The colour is chosen per vertex, so the neckline follows the rows of the torso mesh.
        torso.colors[i] = layer ? ModelColor(palette::kCream) : skinColor;
    }
    // Vertices at exactly 0.97 count as torso, since the test is strictly below.
    RegionByHeight(torso, 0.97f);
    body.Append(torso);
    Mesh neck = NeckMesh(0.0f);
    neck.SetColor(skinColor);
    neck.SetRegion(kRegionNeck);
    body.Append(neck);
    for (bool left : {true, false}) {
        Mesh arm = LimbTube(ArmKeys(left), 0.0f, 0.0f, 1.0f, true, true);
        // The hand joins the arm before colour and region are set, so both get the same ones.
        arm.Append(HandMesh(left));
        arm.SetColor(skinColor);
        arm.SetRegion(left ? kRegionArmL : kRegionArmR);
        body.Append(arm);
        Mesh leg = LimbTube(LegKeys(left), 0.0f, 0.0f, 1.0f, true, true);
        leg.SetColor(skinColor);
        leg.SetRegion(left ? kRegionLegL : kRegionLegR);
        body.Append(leg);
        Mesh foot = FootMesh(left, 0.0f);
        foot.SetColor(skinColor);
        foot.SetRegion(left ? kRegionFootL : kRegionFootR);
        body.Append(foot);
    }
    p.meshes.push_back(std::move(body));
    p.extras = {{"skinTone", tone.id}};
    return p;
}

}  // namespace kurlos::artgen
