// Where particles are born: inside a sphere around the system, or on a skinned mesh as it is
// posed now (so sparkles follow a piece on a character that has moved).

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace {

using eng::EmissionShape;
using eng::ParticleSystem;

// Fires one burst of motionless particles and checks where they were born, either within a radius
// of the object or on the vertices of a posed mesh. The shared helper builds the system on an
// inactive object and turns off play on awake, so a test can still assign the mesh before it calls
// Play itself. With no start speed and no ticks, the positions read back are the birth positions.
class EmissionShapeTest : public ::testing::Test {
protected:
    ParticleSystem& Burst(EmissionShape shape) {
        auto& object = world.CreateObject("Sparks");
        object.SetLocalPosition({1.0f, 2.0f, 3.0f});
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.Seed = 99;
        system.PlayOnAwake = false;
        system.EmissionRate = 0.0f;
        system.BurstCount = 200;
        system.StartSpeed = {0.0f, 0.0f};
        system.Shape = shape;
        system.ShapeRadius = 0.5f;
        object.SetActive(true);
        return system;
    }
    eng::World world;
};

TEST_F(EmissionShapeTest, ASphereBirthsInsideItsRadiusAroundTheObject) {
    ParticleSystem& system = Burst(EmissionShape::Sphere);
    system.Play();
    ASSERT_EQ(system.ParticleCount(), 200);
    float farthest = 0.0f;
    for (const auto& p : system.Particles())
        farthest = std::max(farthest, glm::length(p.position - glm::vec3(1, 2, 3)));
    // The small margin absorbs rounding, as the offset is recovered by subtracting the object's
    // position.
    EXPECT_LE(farthest, 0.5f + 1e-5f);
    EXPECT_GT(farthest, 0.3f) << "spread through the ball, not at its centre";
}

TEST_F(EmissionShapeTest, ASkinnedMeshBirthsOnItsVerticesInTheCurrentPose) {
    auto& body = world.CreateObject("Body");
    auto& bone = body.CreateChild("Bone");
    auto& renderer = body.AddComponent<eng::SkinnedMeshRenderer>();
    auto mesh = std::make_shared<eng::Mesh>("piece");
    std::vector<eng::Vertex> vertices(3);
    vertices[0].position = {0, 0, 0};
    vertices[1].position = {0.1f, 0, 0};
    vertices[2].position = {0, 0.1f, 0};
    const std::vector<std::uint32_t> indices{0, 1, 2};
    mesh->SetData(vertices, indices);
    renderer.SetMesh(mesh);
    renderer.SetBones({eng::Ref<eng::SceneObject>(&bone)});
    // An identity bind pose leaves the bone's own movement as the whole skinning offset, so each
    // vertex is expected at its rest position plus (5, 0, 0).
    renderer.SetBindPoses({glm::mat4(1.0f)});
    bone.SetLocalPosition({5.0f, 0.0f, 0.0f});  // the pose has moved the piece 5 m along x

    ParticleSystem& system = Burst(EmissionShape::SkinnedMesh);
    system.ShapeMesh = &renderer;
    system.Play();
    for (const auto& p : system.Particles()) {
        bool onVertex = false;
        for (const auto& v : vertices)
            onVertex |= glm::length(p.position - (v.position + glm::vec3(5, 0, 0))) < 1e-5f;
        EXPECT_TRUE(onVertex) << p.position.x << ", " << p.position.y << ", " << p.position.z;
    }

    system.ShapeMesh = nullptr;
    // Clears the first burst; otherwise front() would still return a particle born on the mesh.
    system.Stop(true);
    system.Play();
    EXPECT_EQ(system.Particles().front().position, glm::vec3(1, 2, 3)) << "without a mesh: at the object";
}

}  // namespace
