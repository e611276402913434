// The hot paths allocate nothing once warmed up: re-baking the head collider, and the casts a
// frame makes against a head that moves. Counted through the global allocation functions, which
// every test program replaces (tests/support/allocation_counter.cpp).

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/physics_scene.h"
#include "engine/physics/skinned_bake.h"
#include "tests/engine/physics/test_meshes.h"
#include "tests/support/allocation_counter.h"

namespace eng {
namespace {

using testing_support::AllocationCount;

TEST(NoAllocation, ReBakingTheSameMesh) {
    const physics_test::MeshData head = physics_test::UvSphere(100, 50);
    std::vector<glm::u8vec4> joints;
    std::vector<glm::vec4> weights;
    for (const glm::vec3& p : head.positions) {
        joints.push_back(glm::u8vec4(0, 1, 0, 0));
        weights.push_back(glm::vec4(0.5f + 0.5f * p.y, 0.5f - 0.5f * p.y, 0, 0));
    }
    const SkinnedMeshSource source{head.positions, head.uvs, head.indices, joints, weights};
    TriangleMesh mesh;
    glm::mat4 bones[] = {glm::mat4(1.0f), glm::mat4(1.0f)};
    ASSERT_TRUE(BakeSkinnedMesh(source, bones, mesh));

    const AllocationCount count;
    for (int frame = 1; frame <= 5; ++frame) {
        bones[1] = glm::rotate(glm::mat4(1.0f), 0.2f * frame, glm::vec3(0, 0, 1));
        ASSERT_TRUE(BakeSkinnedMesh(source, bones, mesh));
    }
    EXPECT_EQ(count.Since(), 0);
    EXPECT_GT(mesh.TriangleCount(), 9000u);
}

TEST(NoAllocation, CastsOfAFrameAgainstAMovingHead) {
    const physics_test::MeshData head = physics_test::UvSphere(64, 32);
    PhysicsScene scene;
    scene.Add(SphereShape{{0, 0, -3}, 0.5f});
    const ColliderId id =
        scene.Add(MeshShape{std::make_shared<TriangleMesh>(head.positions, head.indices, head.uvs)});
    std::vector<RaycastHit> hits;
    auto frame = [&](int n) {
        scene.SetMeshTransform(id, glm::rotate(glm::mat4(1.0f), 0.1f * n, glm::vec3(0, 1, 0)));
        int found = 0;
        found += scene.Raycast({0, 0, 5}, {0, 0, -1}).has_value();
        found += scene.SphereCast({0, 1.2f, 5}, 0.3f, {0, 0, -1}).has_value();
        scene.RaycastAll({0, 0, 5}, {0, 0, -1}, kUnlimitedDistance, kAllLayers, hits);
        found += static_cast<int>(hits.size());
        found += scene.ClosestPoint(id, {0, 3, 0}).has_value();
        return found;
    };
    // The first frame away from the identity placement fills the head's world-space copy.
    ASSERT_EQ(frame(1), 5);

    const AllocationCount count;
    for (int n = 2; n <= 6; ++n) ASSERT_EQ(frame(n), 5);
    EXPECT_EQ(count.Since(), 0);
}

}  // namespace
}  // namespace eng
