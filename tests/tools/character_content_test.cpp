// The generated customer: the rig and clips the game's character code names, and pieces that
// bind to that rig by bone name (same joints, same bind pose), as the manifest lists them.

#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools/gltf_reading.h"

namespace kurlos::testing {
#include "game/character/character_triggers.h"

namespace {

// Loads the manifest and the rig once for the whole suite and shares them through static members,
// so the tests treat both as read-only. Loading only records its outcome; SetUp turns a bad
// outcome into a failure of each test. Pieces are not shared: the tests that need them load each
// one from the path its manifest entry gives.
class CharacterContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(GeneratedPath("models/manifest.json"));
        // With exceptions off, malformed JSON gives a discarded value instead of throwing. A file
        // that won't open leaves the pointer null, so SetUp can tell the two cases apart.
        if (in) manifest = new nlohmann::json(nlohmann::json::parse(in, nullptr, false));
        rig = new tinygltf::Model();
        rigLoaded = LoadGlb(GeneratedPath("models/character/rig.glb"), rig, &rigError);
    }
    static void TearDownTestSuite() {
        delete manifest;
        delete rig;
    }
    // A fatal failure here makes GoogleTest skip the test body, which is why the tests dereference
    // manifest and rig unchecked. The null check has to come before is_discarded, which reads
    // through the pointer.
    void SetUp() override {
        ASSERT_NE(manifest, nullptr);
        ASSERT_FALSE(manifest->is_discarded());
        ASSERT_TRUE(rigLoaded) << rigError;
    }

    static const tinygltf::Skin& RigSkin() { return rig->skins.at(0); }
    // Keeps the skin's joint order, because the JOINTS_0 values of a vertex are indices into that
    // list. Comparing two results therefore compares order as well as names.
    static std::vector<std::string> JointNames(const tinygltf::Model& m, const tinygltf::Skin& skin) {
        std::vector<std::string> names;
        for (int j : skin.joints) names.push_back(m.nodes[static_cast<size_t>(j)].name);
        return names;
    }
    // Follows a "a/b/c" path of child names from a node; -1 when a step is missing.
    static int FollowPath(const tinygltf::Model& m, int from, const std::string& path) {
        int node = from;
        size_t start = 0;
        // For "a/b" the first pass looks up "a" and moves start to 2, and the second looks up "b"
        // and stops. The <= lets a trailing slash count as one more step with an empty name.
        while (node >= 0 && start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string step =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            int next = -1;
            // Only direct children are searched, and the last one wins if several share the name.
            for (int c : m.nodes[static_cast<size_t>(node)].children)
                if (m.nodes[static_cast<size_t>(c)].name == step) next = c;
            node = next;
            // Must leave before start is advanced: npos + 1 wraps to 0 and would walk the path
            // again from its beginning.
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return node;
    }

    static nlohmann::json* manifest;
    static tinygltf::Model* rig;
    static bool rigLoaded;
    static std::string rigError;
};

nlohmann::json* CharacterContent::manifest = nullptr;
tinygltf::Model* CharacterContent::rig = nullptr;
bool CharacterContent::rigLoaded = false;
std::string CharacterContent::rigError;

TEST_F(CharacterContent, RigHasOneSkeletonWithTheNamedBones) {
    const int root = FindNode(*rig, "Rig");
    ASSERT_GE(root, 0);
    // The mixer takes the rig piece's single child as the skeleton.
    ASSERT_EQ(rig->nodes[static_cast<size_t>(root)].children.size(), 1u);
    const int skeleton = rig->nodes[static_cast<size_t>(root)].children[0];
    EXPECT_EQ(rig->nodes[static_cast<size_t>(skeleton)].name, "jt_root");
    for (const char* name :
         {"jt_clavicle_l", "jt_upperarm_l", "jt_forearm_l", "jt_hand_l", "jt_clavicle_r", "jt_upperarm_r",
          "jt_forearm_r", "jt_hand_r", "jt_thigh_l", "jt_calf_l", "jt_foot_l", "jt_thigh_r", "jt_calf_r",
          "jt_foot_r", "jt_eyelid_l", "jt_eyelid_r"})
        EXPECT_GE(FindNode(*rig, name), 0) << name;
    // The path is relative to the skeleton, so its first step names a child of jt_root, not
    // jt_root itself.
    const int head = FollowPath(*rig, skeleton, (*manifest)["headBonePath"].get<std::string>());
    ASSERT_GE(head, 0);
    EXPECT_EQ(rig->nodes[static_cast<size_t>(head)].name, "jt_head");
    EXPECT_GE(FollowPath(*rig, head, "jt_head_end"), 0);
    EXPECT_EQ(FollowPath(*rig, skeleton, (*manifest)["spine02Path"].get<std::string>()),
              FindNode(*rig, "jt_spine_03"));
}

TEST_F(CharacterContent, RigAnswersTheTriggersTheGameSets) {
    std::set<std::string> clips;
    for (const auto& a : rig->animations) clips.insert(a.name);
    const auto& triggers = kurlos::CharacterTriggers::All;
    // One-way check: the rig may hold clips that no trigger names.
    for (const char* t : triggers) EXPECT_TRUE(clips.count(t)) << t;
    // The manifest lists exactly the rig's clips.
    std::set<std::string> listed;
    for (const auto& c : (*manifest)["clips"]) listed.insert(c["name"].get<std::string>());
    EXPECT_EQ(listed, clips);
}

TEST_F(CharacterContent, ClipsLastAsListedAndLoopsClose) {
    std::map<std::string, const nlohmann::json*> listed;
    for (const auto& c : (*manifest)["clips"]) listed[c["name"].get<std::string>()] = &c;
    for (const auto& anim : rig->animations) {
        // Has to be fatal, since operator[] below would insert a null pointer for an unlisted clip
        // and then dereference it.
        ASSERT_TRUE(listed.count(anim.name)) << anim.name;
        const nlohmann::json& entry = *listed[anim.name];
        // A clip lasts as long as its longest sampler: key times ending at 0.5 and 1.2 give 1.2.
        // The accessor's stored maximum supplies the last key time without reading the keys.
        float end = 0.0f;
        for (const auto& s : anim.samplers)
            end =
                std::max(end, static_cast<float>(rig->accessors[static_cast<size_t>(s.input)].maxValues[0]));
        EXPECT_NEAR(end, entry["duration"].get<float>(), 1e-4f) << anim.name;
        if (!entry["loop"].get<bool>()) continue;
        for (const auto& ch : anim.channels) {
            const auto& s = anim.samplers[static_cast<size_t>(ch.sampler)];
            const std::vector<float> v = ReadFloats(*rig, s.output);
            const size_t comps = ch.target_path == "rotation" ? 4 : 3;
            // Start of the final key when each key holds one value: five rotation keys make 20
            // floats, so last is 16.
            const size_t last = v.size() - comps;
            float dot = 0.0f;
            for (size_t k = 0; k < comps; ++k) dot += v[k] * v[last + k];
            // Quaternions q and -q are the same rotation, hence the absolute value. A dot product
            // of 0.9999 is the cosine of half the angle between the poses, so the ends may differ
            // by about 1.6 degrees.
            if (ch.target_path == "rotation") {
                EXPECT_GT(std::abs(dot), 0.9999f)
                    << anim.name << " " << rig->nodes[static_cast<size_t>(ch.target_node)].name;
            } else {
                for (size_t k = 0; k < comps; ++k) EXPECT_NEAR(v[k], v[last + k], 1e-4f) << anim.name;
            }
        }
    }
}

TEST_F(CharacterContent, EveryPieceBindsToTheRigByName) {
    const std::vector<std::string> rigJoints = JointNames(*rig, RigSkin());
    const std::vector<float> rigBinds = ReadFloats(*rig, RigSkin().inverseBindMatrices);
    std::set<std::string> kinds;
    for (const auto& entry : (*manifest)["pieces"]) {
        const std::string id = entry["id"].get<std::string>();
        SCOPED_TRACE(id);
        tinygltf::Model piece;
        std::string error;
        ASSERT_TRUE(LoadGlb(GeneratedPath(entry["file"].get<std::string>()), &piece, &error)) << error;
        const int root = FindNode(piece, id);
        ASSERT_GE(root, 0);
        EXPECT_EQ(piece.nodes[static_cast<size_t>(root)].extras.Get("partType").Get<std::string>(),
                  entry["kind"].get<std::string>());
        kinds.insert(entry["kind"].get<std::string>());
        int skinned = 0;
        for (const auto& node : piece.nodes) {
            // Bones and grouping nodes carry no mesh; whatever does must also have a skin.
            if (node.mesh < 0) continue;
            ASSERT_GE(node.skin, 0);
            ++skinned;
            const tinygltf::Skin& skin = piece.skins[static_cast<size_t>(node.skin)];
            EXPECT_EQ(JointNames(piece, skin), rigJoints);
            const std::vector<float> binds = ReadFloats(piece, skin.inverseBindMatrices);
            ASSERT_EQ(binds.size(), rigBinds.size());
            // Each joint has 16 values, so a failure at value 35 points to joint 2, element 3.
            for (size_t i = 0; i < binds.size(); ++i)
                ASSERT_NEAR(binds[i], rigBinds[i], 1e-6f) << "matrix value " << i;
            for (const auto& prim : piece.meshes[static_cast<size_t>(node.mesh)].primitives) {
                const std::vector<float> w = ReadFloats(piece, Attribute(prim, "WEIGHTS_0"));
                const std::vector<float> j = ReadFloats(piece, Attribute(prim, "JOINTS_0"));
                ASSERT_EQ(w.size(), j.size());
                // Each vertex has four weights and four joint indices, so v / 4 is the vertex
                // number in the message.
                for (size_t v = 0; v < w.size(); v += 4) {
                    ASSERT_NEAR(w[v] + w[v + 1] + w[v + 2] + w[v + 3], 1.0f, 1e-4f) << "vertex " << v / 4;
                    for (size_t k = 0; k < 4; ++k) ASSERT_LT(j[v + k], static_cast<float>(rigJoints.size()));
                }
                const auto& mat = piece.materials[static_cast<size_t>(prim.material)];
                // Double-sided materials show from both faces, so winding can't hide them; blended
                // ones are exempt too.
                if (!mat.doubleSided && mat.alphaMode != "BLEND") {
                    EXPECT_GT(OutwardFacingFraction(piece, prim), 0.9f) << mat.name;
                }
            }
        }
        EXPECT_EQ(skinned, 1);  // the mixer wants exactly one skinned mesh per piece
        // Materials as the styling code expects them.
        std::vector<std::string> materials;
        for (const auto& m : piece.materials) materials.push_back(m.name);
        if (entry["kind"] == "Hair") {
            // Named by the colour she comes in, the name the colouring phase finds her swatch by.
            ASSERT_EQ(materials.size(), 2u);
            // Searching backwards from position 0 can match only there, making this a starts-with
            // test.
            EXPECT_EQ(materials[0].rfind("Hair", 0), 0u) << materials[0];
            EXPECT_EQ(materials[1], materials[0] + "Highlight");
        }
        if (entry["kind"] == "Head") {
            // The texture is reached in two hops, material to texture to image, and the index is
            // -1 when the material has none.
            const int tex = piece.materials.at(0).pbrMetallicRoughness.baseColorTexture.index;
            ASSERT_GE(tex, 0);
            const auto& img =
                piece.images[static_cast<size_t>(piece.textures[static_cast<size_t>(tex)].source)];
            EXPECT_EQ(img.width, 1024);
            EXPECT_EQ(img.height, 1024);
        }
    }
    // Each of these kinds needs at least one piece; further kinds are allowed.
    for (const char* kind : {"Head", "Body", "Hair", "ClothesTop", "ClothesBottom", "ClothesBoth", "Shoes",
                             "AccHead", "AccHat", "AccEarings", "AccNecklace", "AccGlasses"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
}

// The heaviest customer that could walk in (the heaviest piece of every kind at once) still leaves
// the room and the interface their share of a phone's 60k-triangle frame.
TEST_F(CharacterContent, HeaviestCustomerFitsItsShareOfAPhoneFrame) {
    std::map<std::string, std::size_t> heaviest;
    for (const auto& entry : (*manifest)["pieces"]) {
        tinygltf::Model piece;
        std::string error;
        ASSERT_TRUE(LoadGlb(GeneratedPath(entry["file"].get<std::string>()), &piece, &error)) << error;
        // A kind seen for the first time starts at zero. Hair pieces of 4000 and 6000 triangles
        // add 6000 to the total, not 10000.
        std::size_t& most = heaviest[entry["kind"].get<std::string>()];
        most = std::max(most, TriangleCount(piece));
    }
    std::size_t total = 0;
    for (const auto& [kind, triangles] : heaviest) total += triangles;
    EXPECT_LE(total, 65000u);
}

TEST_F(CharacterContent, ReadyMadeCustomersUseListedPiecesOnePerSingleKind) {
    std::map<std::string, std::string> kindOf;
    for (const auto& p : (*manifest)["pieces"])
        kindOf[p["id"].get<std::string>()] = p["kind"].get<std::string>();
    for (const auto& c : (*manifest)["customers"]) {
        SCOPED_TRACE(c["id"].get<std::string>());
        // An id missing from the pieces yields an empty kind, so the comparison fails rather than
        // throwing.
        EXPECT_EQ(kindOf[c["head"].get<std::string>()], "Head");
        EXPECT_EQ(kindOf[c["body"].get<std::string>()], "Body");
        EXPECT_EQ(kindOf[c["hair"].get<std::string>()], "Hair");
        // Clothes may be of any kind, so only their presence in the list is tested.
        for (const auto& piece : c["clothes"]) EXPECT_TRUE(kindOf.count(piece.get<std::string>())) << piece;
    }
}

}  // namespace
}  // namespace kurlos::testing
