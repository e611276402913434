/*
 * Turns a piece description and the rig into one binary glTF file. Textures go in first, then the
 * materials that refer to them, then the weighted meshes, the nodes and the skin, because later
 * calls take the indices returned by earlier ones.
 */
#include "tools/artgen/character/piece_writer.h"

#include "tools/artgen/character/rig.h"
#include "tools/artgen/character/skinning.h"

namespace kurlos::artgen {

std::vector<int> AddSkeleton(GltfBuilder& builder, const Rig& rig, int parent) {
    std::vector<int> nodes;
    for (size_t i = 0; i < rig.Bones().size(); ++i) {
        const Bone& bone = rig.Bones()[i];
        NodeDesc n;
        n.name = bone.name;
        // A parent has to come before its children in the rig, since its node index is read from
        // the list built so far. The rig root, with parent -1, hangs under the caller's node
        // instead.
        n.parent = bone.parent < 0 ? parent : nodes[static_cast<size_t>(bone.parent)];
        n.translation = rig.LocalTranslation(static_cast<int>(i));
        n.scale = bone.restScale;
        nodes.push_back(builder.AddNode(n));
    }
    return nodes;
}

bool WritePiece(const std::string& path, const PieceDesc& piece, const Rig& rig, std::string* error) {
    GltfBuilder b;
    std::vector<int> textures;
    for (const PieceTexture& t : piece.textures) textures.push_back(b.AddTexture(t.image, t.name, t.repeat));
    std::vector<int> materials;
    for (const PieceMaterial& m : piece.materials) {
        MaterialDesc d = m.desc;
        if (m.texture >= 0) d.texture = textures[static_cast<size_t>(m.texture)];
        materials.push_back(b.AddMaterial(d));
    }
    std::vector<VertexSkin> skins;
    skins.reserve(piece.meshes.size());
    for (const Mesh& mesh : piece.meshes) skins.push_back(ComputeSkin(mesh, rig));
    std::vector<MeshPart> parts;
    for (size_t i = 0; i < piece.meshes.size(); ++i)
        parts.push_back({&piece.meshes[i], materials[i], &skins[i]});
    const int mesh = b.AddMesh(piece.name, parts);

    NodeDesc root;
    root.name = piece.name;
    root.extras = piece.extras.is_null() ? nlohmann::json::object() : piece.extras;
    // Set last, so a partType already in the extras is replaced by the piece's kind.
    root.extras["partType"] = piece.kind;
    const int rootNode = b.AddNode(root);
    NodeDesc meshNode;
    meshNode.name = piece.name + "_Mesh";
    meshNode.parent = rootNode;
    meshNode.mesh = mesh;
    const int meshIndex = b.AddNode(meshNode);
    const std::vector<int> joints = AddSkeleton(b, rig, rootNode);
    std::vector<glm::mat4> ibms;
    for (size_t i = 0; i < rig.Bones().size(); ++i) ibms.push_back(rig.InverseBind(static_cast<int>(i)));
    const int skin = b.AddSkin(piece.name + "_Skin", joints, ibms, joints[0]);
    // The mesh node exists before the joints do, so its skin index is filled in here once the skin
    // has been made.
    b.Model().nodes[static_cast<size_t>(meshIndex)].skin = skin;
    return b.Save(path, error);
}

}  // namespace kurlos::artgen
