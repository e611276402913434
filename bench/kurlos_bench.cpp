// One frame of the kurlo drawing over a full head: six of the game's clusters under one brush, the
// brush moving along the first one's goal, so every frame tests all of their nodes for range,
// advances the strands in reach and rebuilds their tubes. Beside it, the floor for the same output:
// copying as many vertex bytes as all the clusters' strands hold.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/curves/extrusion_segment.h"
#include "engine/curves/spline.h"
#include "engine/render/render_assets.h"
#include "game/tools/kurlos/kurlos_tool.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
const char* const kClusters[] = {"1_Full_Small_Curl_Left",      "1_Full_Small_Curl_Right",
                                 "2_Full_Small_SlickWave_Left", "2_Full_Small_SlickWave_Right",
                                 "3_Full_Small_Spiral_Left",    "3_Full_Small_Spiral_Right"};

struct FullHead {
    FullHead() {
        eng::RegisterRenderAssets(db);
        world.Time().fixedStep = kStep;
        eng::SceneObject& head = world.CreateObject("Head");
        for (const char* name : kClusters) {
            eng::SceneObject* root = db.Instantiate(
                std::string("templates/kurlos/clusters/") + name + ".json", world.ActiveScene(), &head);
            if (auto* cluster = root ? root->GetComponent<kurlos::KurlosCluster>() : nullptr)
                clusters.emplace_back(cluster);
        }
        tool = &world.CreateObject("Tool").AddComponent<kurlos::KurlosTool>();
        tool->SetKurlos(clusters);
        for (int i = 0; i < 3; ++i) world.Tick(kStep);  // paths laid, strands built
        if (!clusters.empty()) clusters.front()->GetAnimation()->GetLastSpline()->SampleEvenly(40, path);
    }

    size_t StrandVertexBytes() const {
        size_t bytes = 0;
        for (const auto& cluster : clusters)
            for (const auto& strand : cluster->GetAnimation()->Kurlos())
                if (eng::SceneObject* generated = strand->Generated())
                    if (auto* segment = generated->GetComponentInChildren<eng::ExtrusionSegment>())
                        if (segment->GetMesh())
                            bytes += segment->GetMesh()->Vertices().size() * sizeof(eng::Vertex);
        return bytes;
    }

    eng::AssetDatabase db{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    eng::World world;
    kurlos::KurlosClusterList clusters;
    kurlos::KurlosTool* tool = nullptr;
    std::vector<eng::CurveSample> path;
};

void BM_KurloBrushFrame(benchmark::State& state) {
    FullHead head;
    if (head.clusters.size() != std::size(kClusters) || head.path.empty()) {
        state.SkipWithError("the generated clusters are missing (build the content first)");
        return;
    }
    const eng::Spline& goal = *head.clusters.front()->GetAnimation()->GetLastSpline();
    size_t at = 0;
    for (auto _ : state) {
        // Back and forth along the line, never finishing it: each frame brushes and rebuilds.
        const size_t i = at % (2 * head.path.size());
        const auto& sample = head.path[i < head.path.size() ? i : 2 * head.path.size() - 1 - i];
        head.tool->BrushAt(goal.Owner().TransformPoint(sample.location));
        head.world.Tick(kStep);
        if (++at % 20 == 0) {
            state.PauseTiming();
            for (const auto& cluster : head.clusters) cluster->GetAnimation()->SetForSwirl();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_KurloBrushFrame);

void BM_KurloBrushFrameBaselineCopy(benchmark::State& state) {
    FullHead head;
    std::vector<char> from(head.StrandVertexBytes() + 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_KurloBrushFrameBaselineCopy);

}  // namespace
