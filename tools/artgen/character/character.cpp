/*
 * Builds the customer's art in one pass: a rig file holding skeleton and clips, one .glb per
 * piece, then a JSON manifest describing them. The bone order of the Rig ties the parts together,
 * since joints, inverse bind matrices and pose angles are all indexed by it. Clips are sampled at
 * a fixed rate into keyframes while the rig is written. The pieces are built and saved next, each
 * leaving an entry for the manifest, which is written last and only if everything before it
 * succeeded.
 */
#include "tools/artgen/character/character.h"

#include "tools/artgen/shapes.h"

#include <cmath>
#include <fstream>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "tools/artgen/character/pieces.h"
#include "tools/artgen/character/pose.h"
#include "tools/artgen/character/rig.h"

namespace kurlos::artgen {

namespace {

constexpr float kFps = 30.0f;

// The rightmost factor acts first, so a vector is rolled about z, then pitched about x, then
// turned about y. Swapping factors changes every pose that uses more than one angle.
glm::quat EulerQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Samples a clip into keyed channels for every joint, so each clip fully states the pose.
void AddClip(GltfBuilder& b, const Rig& rig, const std::vector<int>& joints, const Clip& clip) {
    // The small subtraction stops rounding noise from adding a frame: 0.5 s gives 15 - 0.001,
    // which rounds up to 15 frames and so 16 keys. The minimum of 1 gives even a zero-length clip
    // two keys.
    const int frames = std::max(1, static_cast<int>(std::ceil(clip.duration * kFps - 1e-3f)));
    std::vector<float> times;
    // The last key is clamped to the clip's end. At 0.51 s there are 16 frames, and the last key
    // falls at 0.51 instead of 16/30 = 0.533.
    for (int f = 0; f <= frames; ++f) times.push_back(std::min(clip.duration, f / kFps));
    std::vector<Pose> poses;
    for (float t : times) poses.push_back(clip.sample(t));

    std::vector<AnimationChannelDesc> channels;
    const int root = rig.Find("jt_root");
    const int lidL = rig.Find("jt_eyelid_l"), lidR = rig.Find("jt_eyelid_r");
    for (size_t bi = 0; bi < rig.Bones().size(); ++bi) {
        const int bone = static_cast<int>(bi);
        AnimationChannelDesc rot{joints[bi], "rotation", times, {}};
        // Starting from the identity also puts the first key on the side where w is not negative.
        // q and -q are the same rotation, so flipping the sign never alters the pose.
        glm::quat previous(1, 0, 0, 0);
        for (const Pose& p : poses) {
            glm::quat q = EulerQuat(p.angles[bi]);
            // Yaw is multiplied on the left, so it turns the already posed root about its parent's
            // vertical axis, not about the root's own tilted one.
            if (bone == root) q = glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0)) * q;
            // Keep consecutive keys in the same hemisphere so interpolation takes the short way.
            if (glm::dot(q, previous) < 0.0f) q = -q;
            previous = q;
            rot.values.insert(rot.values.end(), {q.x, q.y, q.z, q.w});
        }
        channels.push_back(std::move(rot));
        if (bone == root) {
            AnimationChannelDesc tr{joints[bi], "translation", times, {}};
            for (const Pose& p : poses) {
                // An animated translation replaces the node's own instead of adding to it, so the
                // rest offset has to be part of each key.
                const glm::vec3 t = rig.LocalTranslation(bone) + p.root;
                tr.values.insert(tr.values.end(), {t.x, t.y, t.z});
            }
            channels.push_back(std::move(tr));
        }
        if (bone == lidL || bone == lidR) {
            AnimationChannelDesc sc{joints[bi], "scale", times, {}};
            const glm::vec3 rest = rig.Bones()[bi].restScale;
            for (const Pose& p : poses) {
                const float closed = bone == lidL ? p.lidL : p.lidR;
                // closed = 0 keeps the rest height and closed = 1 reaches full scale; with a rest
                // height of 0.2, half closed gives 0.6. x and z are keyed at 1 whatever the rest
                // scale holds.
                sc.values.insert(sc.values.end(), {1.0f, glm::mix(rest.y, 1.0f, closed), 1.0f});
            }
            channels.push_back(std::move(sc));
        }
    }
    b.AddAnimation(clip.name, channels, {{"loop", clip.loop}, {"description", clip.description}});
}

bool WriteRig(const std::string& path, const Rig& rig, const std::vector<Clip>& clips, std::string* error) {
    GltfBuilder b;
    NodeDesc root;
    root.name = "Rig";
    root.extras = {{"partType", "Rig"}};
    const int rootNode = b.AddNode(root);
    // The skeleton must come before the skin and the clips, because both refer to its joints by
    // the indices returned here.
    const std::vector<int> joints = AddSkeleton(b, rig, rootNode);
    std::vector<glm::mat4> ibms;
    for (size_t i = 0; i < rig.Bones().size(); ++i) ibms.push_back(rig.InverseBind(static_cast<int>(i)));
    // Unused by any mesh here: it states the bind pose every piece's skin shares.
    b.AddSkin("RigSkin", joints, ibms, joints[0]);
    for (const Clip& c : clips) AddClip(b, rig, joints, c);
    return b.Save(path, error);
}

nlohmann::json PieceEntry(const PieceDesc& p) {
    nlohmann::json materials = nlohmann::json::array();
    for (const PieceMaterial& m : p.materials) materials.push_back(m.desc.name);
    nlohmann::json e = {{"id", p.name},
                        {"file", "models/character/" + p.name + ".glb"},
                        {"kind", p.kind},
                        {"materials", materials}};
    // Extras are copied to the top level of the entry, so a hairstyle's "style" sits beside "id",
    // and an extra named like a standard key would replace it. Null extras are skipped; calling
    // key() on a non-object would throw.
    if (p.extras.is_object())
        for (auto it = p.extras.begin(); it != p.extras.end(); ++it) e[it.key()] = it.value();
    return e;
}

// Ready-made customers for levels to start from: one complete outfit each.
nlohmann::json Customers() {
    auto c = [](const char* id, const char* head, const char* body, const char* hair,
                std::vector<std::string> clothes) {
        return nlohmann::json{
            {"id", id}, {"head", head}, {"body", body}, {"hair", hair}, {"clothes", clothes}};
    };
    // Pieces are named by plain id strings that nothing here checks against the pieces written, so
    // renaming a piece means editing this list too. A dress takes the place of both top and
    // bottom.
    return nlohmann::json::array({
        c("customer_ava", "head_ava", "body_fair", "hair_bob",
          {"top_tee_hearts", "bottom_skirt_rose", "shoes_sneakers"}),
        c("customer_mia", "head_mia", "body_tan", "hair_long",
          {"top_sweater_stripes", "bottom_jeans_blue", "shoes_boots_tan"}),
        c("customer_zoe", "head_zoe", "body_deep", "hair_curly", {"dress_sundress_dots", "shoes_flats_red"}),
        c("customer_lily", "head_lily", "body_light", "hair_ponytail",
          {"top_blouse_lilac", "bottom_shorts_butter", "shoes_sneakers"}),
        c("customer_ava_party", "head_ava", "body_fair", "hair_bun",
          {"dress_party_lilac", "shoes_flats_red"}),
        c("customer_mia_sporty", "head_mia", "body_tan", "hair_pigtails",
          {"top_tank_mint", "bottom_skirt_rose", "shoes_sneakers"}),
        c("customer_zoe_chic", "head_zoe", "body_deep", "hair_pixie",
          {"top_blouse_lilac", "bottom_jeans_blue", "shoes_flats_red"}),
        c("customer_lily_wavy", "head_lily", "body_light", "hair_wavy",
          {"top_sweater_stripes", "bottom_skirt_rose", "shoes_boots_tan"}),
    });
}

// The colouring phase's hair colours (main, highlight), as display colours "#RRGGBB": the colours
// the hairstyles come in, plus ocean blue; every hairstyle takes any of them.
nlohmann::json HairColors() {
    struct Pair {
        const char* id;
        const char* base;
        const char* highlight;
    };
    // The first eight rows repeat the names and colours in HairSpecs() by hand, so a recolour has
    // to be made in both places.
    const Pair pairs[] = {{"Chestnut", "#7A4E3A", "#B07A57"}, {"Honey", "#E9C27A", "#F6DDA4"},
                          {"Raven", "#3B2B33", "#E88AA8"},    {"Copper", "#B35A3C", "#E58E63"},
                          {"Rose", "#F2A5C0", "#B9A2E6"},     {"Espresso", "#4A3128", "#8A5A3F"},
                          {"Platinum", "#E7E1EE", "#D2C3EE"}, {"Caramel", "#9A6B4A", "#E7B98A"},
                          {"Ocean", "#4F86C6", "#9FD0F0"}};
    nlohmann::json out = nlohmann::json::array();
    for (const Pair& p : pairs) out.push_back({{"id", p.id}, {"main", p.base}, {"highlight", p.highlight}});
    return out;
}

}  // namespace

// Stops at the first failure and returns false, leaving files already written in place and the
// manifest untouched.
bool WriteCharacter(const std::string& modelsDir, std::string* error) {
    // The customer is seen from a hand's breadth at the closest: 1.2 cm edges still read as round there.
    const CoarseTessellation coarse(0.012f);
    const Rig& rig = Rig::Customer();
    const std::string dir = modelsDir + "/character/";
    const std::vector<Clip> clips = CustomerClips();
    if (!WriteRig(dir + "rig.glb", rig, clips, error)) return false;

    nlohmann::json pieces = nlohmann::json::array();
    auto write = [&](const PieceDesc& p) {
        // The entry is added before the file is written. If the write fails, the function returns
        // before the list is used.
        pieces.push_back(PieceEntry(p));
        return WritePiece(dir + p.name + ".glb", p, rig, error);
    };
    for (const HeadSpec& h : HeadSpecs())
        if (!write(BuildHead(h))) return false;
    for (const SkinTone& t : SkinTones())
        if (!write(BuildBody(t))) return false;
    for (const HairSpec& h : HairSpecs())
        if (!write(BuildHair(h))) return false;
    for (const PieceDesc& c : BuildClothes())
        if (!write(c)) return false;
    for (const PieceDesc& a : BuildAccessories())
        if (!write(a)) return false;
    for (const PieceDesc& j : BuildJewellery())
        if (!write(j)) return false;

    nlohmann::json bones = nlohmann::json::array();
    // Parents are stored as indices but listed by name; a negative index marks a bone without a
    // parent and becomes an empty string.
    for (const Bone& b : rig.Bones())
        bones.push_back({{"name", b.name},
                         {"parent", b.parent < 0 ? "" : rig.Bones()[static_cast<size_t>(b.parent)].name}});
    nlohmann::json clipList = nlohmann::json::array();
    for (const Clip& c : clips)
        clipList.push_back(
            {{"name", c.name}, {"duration", c.duration}, {"loop", c.loop}, {"description", c.description}});
    nlohmann::json skinTones = nlohmann::json::array();
    for (const SkinTone& t : SkinTones()) skinTones.push_back(t.id);
    // The bone paths and the "models/" prefixes are fixed text, not derived from the rig or from
    // modelsDir, so renamed bones or moved folders must be changed here as well.
    const nlohmann::json manifest = {
        {"rig", "models/character/rig.glb"},
        {"rigRoot", "Rig"},
        {"skeletonRoot", "jt_root"},
        {"headBonePath", "jt_spine_01/jt_spine_02/jt_spine_03/jt_neck_01/jt_head"},
        {"spine02Path", "jt_spine_01/jt_spine_02/jt_spine_03"},
        {"bones", bones},
        {"clips", clipList},
        {"pieces", pieces},
        {"skinTones", skinTones},
        {"customers", Customers()},
        {"hairColors", HairColors()},
    };
    std::ofstream out(modelsDir + "/manifest.json");
    out << manifest.dump(2) << "\n";
    // A failed open also sets the stream's error state and turns the output above into a no-op, so
    // this one test covers opening too.
    if (!out) {
        if (error) *error = "cannot write " + modelsDir + "/manifest.json";
        return false;
    }
    return true;
}

}  // namespace kurlos::artgen
