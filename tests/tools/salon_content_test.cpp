// The generated salon: the nodes the scene refers to by name, a room of the documented size,
// cameras that look at the customer's spot, and meshes that face outwards.

#include <gtest/gtest.h>

#include "tests/tools/gltf_reading.h"

namespace kurlos::testing {
namespace {

// Loads the salon once for the whole suite, since the tests only read it. The outcome is kept in
// statics and asserted before each test.
class SalonContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        model = new tinygltf::Model();
        std::string error;
        loaded = LoadGlb(GeneratedPath("models/salon.glb"), model, &error);
        loadError = error;
    }
    static void TearDownTestSuite() { delete model; }
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a model that did
    // not load, and each reports the loader's message.
    void SetUp() override { ASSERT_TRUE(loaded) << loadError; }

    // Builds a node's world transform by walking up to the root. Only translation and rotation are
    // read, so the result holds no scale.
    static glm::mat4 World(int node) {
        glm::mat4 m(1.0f);
        for (int n = node; n >= 0; n = ParentOf(*model, n)) {
            const auto& nd = model->nodes[static_cast<size_t>(n)];
            glm::mat4 local(1.0f);
            // tinygltf leaves the vector empty when the file gives no translation, and the
            // identity then stands; rotation works the same way.
            if (nd.translation.size() == 3)
                local =
                    glm::translate(local, glm::vec3(nd.translation[0], nd.translation[1], nd.translation[2]));
            // glTF stores quaternions as x, y, z, w while this glm constructor takes w first,
            // hence index 3 leading.
            if (nd.rotation.size() == 4)
                local *= glm::mat4_cast(
                    glm::quat(static_cast<float>(nd.rotation[3]), static_cast<float>(nd.rotation[0]),
                              static_cast<float>(nd.rotation[1]), static_cast<float>(nd.rotation[2])));
            // The parent goes on the left, so the child's transform applies first. A child at x =
            // 1 under an unrotated parent at x = 2 ends at x = 3.
            m = local * m;
        }
        return m;
    }

    static tinygltf::Model* model;
    static bool loaded;
    static std::string loadError;
};

tinygltf::Model* SalonContent::model = nullptr;
bool SalonContent::loaded = false;
std::string SalonContent::loadError;

TEST_F(SalonContent, HasTheNamedNodesTheSceneUses) {
    const char* names[] = {"Floor",         "WallBack",       "WallLeft",   "WallRight",       "Chair",
                           "Mirror",        "ShelfLeft",      "ShelfRight", "Counter",         "CashRegister",
                           "Rug",           "Lamp_1",         "Lamp_2",     "Lamp_3",          "PlantTall",
                           "PlantBush",     "Window",         "Door",       "LightKey",        "LightFill",
                           "LightAmbient",  "CameraGameplay", "CameraShop", "CameraHeadFront", "CustomerSpot",
                           "CustomerEntry", "ChairSeat"};
    // EXPECT lets the loop carry on, so one run reports every absent name.
    for (const char* name : names) EXPECT_GE(FindNode(*model, name), 0) << name;
}

TEST_F(SalonContent, FloorSpansTheSixMetreRoomAtGroundLevel) {
    const int floor = FindNode(*model, "Floor");
    ASSERT_GE(floor, 0);
    // A Floor node without a mesh holds -1, which at() rejects with an exception.
    const auto& mesh = model->meshes.at(static_cast<size_t>(model->nodes[static_cast<size_t>(floor)].mesh));
    bool sawWalkable = false;
    for (const auto& prim : mesh.primitives) {
        const auto& acc = model->accessors[static_cast<size_t>(Attribute(prim, "POSITION"))];
        // Index 1 is y, so this keeps primitives whose highest point lies within 0.001 of zero.
        // The bounds are in the mesh's own space; the node's transform is not applied.
        if (acc.maxValues[1] > 0.001 || acc.maxValues[1] < -0.001)
            continue;  // the slab below is not walked on
        sawWalkable = true;
        EXPECT_NEAR(acc.maxValues[0] - acc.minValues[0], 6.0, 0.01);
        EXPECT_NEAR(acc.maxValues[2] - acc.minValues[2], 6.0, 0.01);
    }
    // If every primitive were skipped, the size checks would never run; this makes that case fail.
    EXPECT_TRUE(sawWalkable);
}

TEST_F(SalonContent, CamerasLookAtTheirTargets) {
    for (const char* name :
         {"CameraGameplay", "CameraCustomer", "CameraHeadFront", "CameraSelfie", "CameraShop"}) {
        const int n = FindNode(*model, name);
        ASSERT_GE(n, 0) << name;
        const auto& node = model->nodes[static_cast<size_t>(n)];
        EXPECT_GE(node.camera, 0) << name;
        // Each camera node carries its aim point as a three-number array in the glTF extras. An
        // absent key gives a null value, which the IsArray check catches.
        const auto& target = node.extras.Get("target");
        ASSERT_TRUE(target.IsArray()) << name;
        const glm::vec3 t(target.Get(0).GetNumberAsDouble(), target.Get(1).GetNumberAsDouble(),
                          target.Get(2).GetNumberAsDouble());
        const glm::mat4 w = World(n);
        const glm::vec3 eye(w[3]);
        // glTF cameras look along their local -Z, so the view direction is the negated third
        // column of the world matrix; the fourth column is the position.
        const glm::vec3 forward = -glm::normalize(glm::vec3(w[2]));
        // For unit vectors the dot product is the cosine of the angle between them; 0.999 allows
        // about 2.5 degrees off target.
        EXPECT_GT(glm::dot(forward, glm::normalize(t - eye)), 0.999f) << name;
        // Upright: the camera's up vector has no roll.
        EXPECT_NEAR(glm::vec3(w[0]).y, 0.0f, 1e-4f) << name;
    }
}

TEST_F(SalonContent, EveryMeshFacesOutwards) {
    for (const auto& mesh : model->meshes) {
        for (const auto& prim : mesh.primitives) {
            const auto& mat = model->materials[static_cast<size_t>(prim.material)];
            // Double-sided materials are drawn from both sides, so their winding cannot make them
            // vanish.
            if (mat.doubleSided) continue;
            // The 3% of slack tolerates a few triangles whose smoothed normals disagree with their
            // winding.
            EXPECT_GT(OutwardFacingFraction(*model, prim), 0.97f) << mesh.name << " / " << mat.name;
        }
    }
}

// A low-end phone draws about 60k triangles a frame: the room takes well under its share, leaving
// the customer and the interface theirs.
TEST_F(SalonContent, FitsItsShareOfAPhoneFrame) {
    // Instances count separately, so placing an existing mesh on another node also uses up this
    // budget.
    EXPECT_LE(TriangleCount(*model), 45000u);
}

TEST_F(SalonContent, TexturesDecode) {
    ASSERT_FALSE(model->images.empty());
    for (const auto& img : model->images) {
        EXPECT_GT(img.width, 0) << img.name;
        // Expects one byte per component: a 256 by 256 RGBA image must hold 262,144 bytes.
        EXPECT_EQ(img.image.size(), static_cast<size_t>(img.width * img.height * img.component)) << img.name;
    }
}

}  // namespace
}  // namespace kurlos::testing
