// A strand's tube rebuilt into its mesh (24 samples, the three-point section), beside copying the
// same vertex bytes with memcpy; and sampling a swirl-shaped spline by arc length.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/world.h"
#include "engine/curves/extrusion_segment.h"
#include "engine/curves/spline.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Curl divides by kSamples - 1, so with 24 samples t runs from 0 at i = 0 to exactly 1 at i = 23.
constexpr int kSamples = 24;

const std::vector<eng::ExtrusionVertex> kSection{
    {{0, 0.5f}, {0, 1}, 0}, {{1, -0.5f}, {1, -1}, 0.33f}, {{-1, -0.5f}, {-1, -1}, 0.66f}};

// A curl: a widening helix, thinning towards the tip, as a strand's nodes lie mid-animation.
std::vector<eng::CurveSample> Curl(float phase) {
    std::vector<eng::CurveSample> path;
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / (kSamples - 1);
        // The angle covers 6 radians, a little under a full turn. The phase turns the whole curl
        // about the y axis, so two phases give different vertices but the same number of samples.
        const float a = 6.0f * t + phase;
        const glm::vec3 location(0.01f * (1 + t) * std::cos(a), 0.005f * t, 0.01f * (1 + t) * std::sin(a));
        const glm::vec3 tangent(-std::sin(a), 0.1f, std::cos(a));
        // The scale falls from 0.002 at t = 0 to 0.0004 at t = 1.
        path.emplace_back(location, tangent, glm::vec3(0, 1, 0), glm::vec2(0.002f * (1.0f - 0.8f * t)), 0.0f,
                          0.0f, 0.0f, t, 0, t);
    }
    return path;
}

void BM_ExtrusionRebuild(benchmark::State& state) {
    eng::World world;
    auto& object = world.CreateObject("segment 0");
    object.AddComponent<eng::MeshRenderer>();
    auto& segment = object.AddComponent<eng::ExtrusionSegment>();
    segment.SetShapeVertices(kSection);
    const std::vector<eng::CurveSample> paths[2] = {Curl(0.0f), Curl(0.3f)};
    // The loop starts with paths[0], so laying paths[1] here makes even the first timed SetPath a
    // change of path.
    segment.SetPath(paths[1]);
    int which = 0;
    for (auto _ : state) {
        segment.SetPath(paths[which]);
        which ^= 1;
        benchmark::DoNotOptimize(segment.GetMesh()->Vertices().data());
    }
    // The size is read once after the loop and stands for every iteration, which relies on both
    // paths having the same number of samples.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(segment.GetMesh()->Vertices().size() * sizeof(eng::Vertex)));
}
BENCHMARK(BM_ExtrusionRebuild);

// The floor: moving the rebuilt mesh's bytes once.
void BM_ExtrusionRebuild_MemcpyBaseline(benchmark::State& state) {
    // Works out to 24 * (3 + 1) + 1 = 97 vertices. The count is a formula, not read from a
    // segment, so it must be kept in step with the tube's layout by hand.
    const std::size_t vertices = static_cast<std::size_t>(kSamples) * (kSection.size() + 1) + 1;
    std::vector<eng::Vertex> from(vertices), to(vertices);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), vertices * sizeof(eng::Vertex));
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy as a dead
        // store.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(vertices * sizeof(eng::Vertex)));
}
BENCHMARK(BM_ExtrusionRebuild_MemcpyBaseline);

// One node of a strand path: a distance along a five-node swirl step.
void BM_SplineSampleAtDistance(benchmark::State& state) {
    eng::World world;
    auto& spline = world.CreateObject("Step").AddComponent<eng::Spline>();
    std::vector<eng::SplineNode> nodes;
    for (int i = 0; i < 5; ++i) {
        const float a = 1.5f * static_cast<float>(i);
        eng::SplineNode node;
        node.position = glm::vec3(std::cos(a), 0.1f * i, std::sin(a)) * (1.0f + 0.2f * i);
        // The direction is a point, not a vector: the node's position plus half a unit along the
        // circle's tangent.
        node.direction = node.position + glm::vec3(-std::sin(a), 0.0f, std::cos(a)) * 0.5f;
        node.spacing = 0.01f;
        nodes.push_back(node);
    }
    spline.SetNodes(nodes);
    const float length = spline.Length();
    float d = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline.GetSampleAtDistance(d));
        d += 0.37f;
        // One subtraction is enough because d was at most length before the 0.37 step, and the
        // spline is longer than one step.
        if (d > length) d -= length;
    }
}
BENCHMARK(BM_SplineSampleAtDistance);

}  // namespace
