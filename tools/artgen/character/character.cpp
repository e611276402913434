#include "tools/artgen/character/character.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/artgen/character/pieces.h"
#include "tools/artgen/character/rig.h"

namespace kurlos::artgen {

namespace {

bool WriteRig(const std::string& path, const Rig& rig, std::string* error) {
    GltfBuilder b;
    NodeDesc root;
    root.name = "Rig";
    root.extras = {{"partType", "Rig"}};
    const int rootNode = b.AddNode(root);
    const std::vector<int> joints = AddSkeleton(b, rig, rootNode);
    std::vector<glm::mat4> ibms;
    for (size_t i = 0; i < rig.Bones().size(); ++i) ibms.push_back(rig.InverseBind(static_cast<int>(i)));
    // Unused by any mesh here: it states the bind pose every piece's skin must share.
    b.AddSkin("RigSkin", joints, ibms, joints[0]);
    return b.Save(path, error);
}

}  // namespace

bool WriteCharacter(const std::string& modelsDir, std::string* error) {
    const Rig& rig = Rig::Customer();
    const std::string dir = modelsDir + "/character/";
    if (!WriteRig(dir + "rig.glb", rig, error)) return false;
    auto write = [&](const PieceDesc& p) { return WritePiece(dir + p.name + ".glb", p, rig, error); };
    for (const HeadSpec& h : HeadSpecs())
        if (!write(BuildHead(h))) return false;
    for (const SkinTone& t : SkinTones())
        if (!write(BuildBody(t))) return false;
    for (const HairSpec& h : HairSpecs())
        if (!write(BuildHair(h))) return false;
    for (const PieceDesc& c : BuildClothes())
        if (!write(c)) return false;
    return true;
}

}  // namespace kurlos::artgen
