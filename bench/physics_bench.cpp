// Physics hot paths beside their baselines, measured in the same run:
// - the first-frame cluster build's ray casts onto a head (~5k triangles): tree vs every triangle;
// - baking the head collider from a ~5k-vertex skinned mesh vs copying the same vertex bytes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_precision.hpp>

#include "engine/physics/mesh_queries.h"
#include "engine/physics/skinned_bake.h"
#include "engine/physics/triangle_mesh.h"

namespace {

// Laid out like the renderer's skinned vertices.
struct SkinnedVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255};
    // Each joint index pairs with the weight in the same slot, so the two fields must be filled in
    // the same order.
    glm::u8vec4 joints{0};
    glm::vec4 weights{0.0f};
};

struct Head {
    // The same index means the same vertex in all three arrays. The bake reads the interleaved
    // vertices, while the ray mesh is built from the separate positions and uvs.
    std::vector<SkinnedVertex> vertices;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
};

// A head-sized UV sphere, a little lumpy, skinned to a neck (0) and a head bone (1) by height.
Head MakeHead(int segments, int rings) {
    Head h;
    // A fixed seed gives the same lumps each time, so runs measure the same shape.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> lump(0.97f, 1.03f);
    for (int i = 0; i <= rings; ++i) {
        // Both loops include their upper bound, giving (rings + 1) * (segments + 1) vertices. The
        // last column returns to the first one's angle, but with u = 1 instead of 0.
        for (int j = 0; j <= segments; ++j) {
            const float theta = glm::pi<float>() * i / rings;
            const float phi = glm::two_pi<float>() * j / segments;
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            SkinnedVertex v;
            // The surface lies between 0.1164 and 0.1236 from a centre at height 1.6.
            v.position = n * 0.12f * lump(rng) + glm::vec3(0, 1.6f, 0);
            v.normal = n;
            v.uv = {static_cast<float>(j) / segments, static_cast<float>(i) / rings};
            // Vertices with n.y of 0.5 or more follow only bone 1, those at -0.5 or less only bone
            // 0, and n.y = 0 is split evenly. The two weights add up to 1.
            const float up = glm::clamp(0.5f + n.y, 0.0f, 1.0f);
            v.joints = glm::u8vec4(0, 1, 0, 0);
            v.weights = glm::vec4(1 - up, up, 0, 0);
            h.vertices.push_back(v);
            h.positions.push_back(v.position);
            h.uvs.push_back(v.uv);
        }
    }
    auto at = [segments](int i, int j) { return static_cast<std::uint32_t>(i * (segments + 1) + j); };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // At the poles a whole ring shares one direction, so one triangle of each quad would
            // have no area. Skipping those leaves 2 * segments * (rings - 1) triangles: 2 * 72 *
            // 35 = 5040 for the ray head.
            if (i != 0) h.indices.insert(h.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            if (i != rings - 1)
                h.indices.insert(h.indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    }
    return h;
}

struct Ray {
    glm::vec3 origin;
    glm::vec3 dir;
};

// Like the strand nodes: from a little above the surface, straight down onto it, some missing.
std::vector<Ray> StrandRays(int count) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Ray> rays;
    while (static_cast<int>(rays.size()) < count) {
        glm::vec3 d(unit(rng), unit(rng), unit(rng));
        // Keeping only points inside the unit ball spreads the directions evenly, where a plain
        // cube would favour its corners. Very short vectors are dropped before the normalize.
        // Rejected draws don't count towards the total.
        if (glm::length(d) < 0.2f || glm::length(d) > 1.0f) continue;
        d = glm::normalize(d);
        // At 0.16 from the centre, every origin is outside the lumpiest part of the surface.
        const glm::vec3 above = glm::vec3(0, 1.6f, 0) + d * 0.16f;
        // The wobble is at most about 0.52 long against a unit vector, so it tilts a ray by up to
        // roughly 31 degrees and can never cancel it to zero.
        const glm::vec3 wobble = glm::vec3(unit(rng), unit(rng), unit(rng)) * 0.3f;
        rays.push_back({above, glm::normalize(-d + wobble)});
    }
    return rays;
}

constexpr int kRayCount = 1024;

const Head& RayHead() {
    static const Head head = MakeHead(72, 36);  // 5040 triangles
    return head;
}

// The same rays onto the same head, through the cast under test.
template <class Cast>
void CastHeadRays(benchmark::State& state, Cast cast) {
    const Head& head = RayHead();
    // Mesh and rays are made before the loop, so only the casts are timed.
    const eng::TriangleMesh mesh(head.positions, head.indices, head.uvs);
    const std::vector<Ray> rays = StrandRays(kRayCount);
    int hits = 0;
    for (auto _ : state) {
        // Adding up the hits gives each cast a used result, so the compiler can't discard the
        // work.
        for (const Ray& r : rays) hits += cast(mesh.View(), r.origin, r.dir, INFINITY).has_value();
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
    state.counters["triangles"] = mesh.TriangleCount();
}

void BM_HeadRays_Tree(benchmark::State& state) {
    // A lambda gives each cast its own type, so the template calls it directly and not through a
    // function pointer.
    CastHeadRays(state, [](auto&&... a) { return eng::RaycastMesh(a...); });
}
BENCHMARK(BM_HeadRays_Tree)->Unit(benchmark::kMicrosecond);

void BM_HeadRays_BruteForce(benchmark::State& state) {
    CastHeadRays(state, [](auto&&... a) { return eng::RaycastMeshBruteForce(a...); });
}
BENCHMARK(BM_HeadRays_BruteForce)->Unit(benchmark::kMicrosecond);

const Head& BakeHead() {
    static const Head head = MakeHead(100, 50);  // 5151 vertices
    return head;
}

void BM_HeadBake_Skinned(benchmark::State& state) {
    const Head& head = BakeHead();
    const auto source = eng::SkinnedMeshSource::FromVertices<SkinnedVertex>(head.vertices, head.indices);
    // Kept across iterations, so each bake after the first writes into a mesh that has already
    // been filled.
    eng::TriangleMesh mesh;
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        // The order must match the joint indices: bone 0 stays still and bone 1 turns about the z
        // axis through the origin. The growing angle makes each bake produce new positions.
        const glm::mat4 bones[] = {glm::mat4(1.0f), glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0, 0, 1))};
        eng::BakeSkinnedMesh(source, bones, mesh);
        benchmark::ClobberMemory();
    }
    // Counts the source vertices' bytes, not the baked output, so that the rate uses the same
    // measure as the memcpy baseline.
    state.SetBytesProcessed(state.iterations() * head.vertices.size() * sizeof(SkinnedVertex));
    state.counters["vertices"] = static_cast<double>(head.vertices.size());
}
BENCHMARK(BM_HeadBake_Skinned)->Unit(benchmark::kMicrosecond);

void BM_HeadBake_MemcpyBaseline(benchmark::State& state) {
    const Head& head = BakeHead();
    std::vector<SkinnedVertex> copy(head.vertices.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), head.vertices.data(), head.vertices.size() * sizeof(SkinnedVertex));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * head.vertices.size() * sizeof(SkinnedVertex));
    state.counters["vertices"] = static_cast<double>(head.vertices.size());
}
BENCHMARK(BM_HeadBake_MemcpyBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
