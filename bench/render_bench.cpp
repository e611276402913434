// Renderer hot paths, each beside a baseline measured in the same run:
// - rebuilding a dynamic mesh (strands are rebuilt every frame) against copying the same vertex bytes
//   with memcpy; the upload should stay within a small factor of the copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/graphics_context.h"
#include "engine/render/mesh.h"

namespace {

eng::GraphicsContext* Context() {
    static std::unique_ptr<eng::GraphicsContext> context = [] {
        eng::GraphicsOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        return eng::GraphicsContext::Create(options);
    }();
    return context.get();
}

std::vector<eng::Vertex> Strand(std::size_t count) {
    std::vector<eng::Vertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) vertices[i].position = glm::vec3(static_cast<float>(i), 0.5f, 0.25f);
    return vertices;
}

void BM_MemcpyVertexBytes(benchmark::State& state) {
    const auto source = Strand(static_cast<std::size_t>(state.range(0)));
    std::vector<eng::Vertex> destination(source.size());
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), source.size() * sizeof(eng::Vertex));
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                            static_cast<std::int64_t>(sizeof(eng::Vertex)));
}

void BM_DynamicMeshRebuildUpload(benchmark::State& state) {
    if (!Context()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const auto source = Strand(static_cast<std::size_t>(state.range(0)));
    eng::Mesh mesh("strand", eng::MeshUsage::Dynamic);
    std::vector<std::uint32_t> indices(source.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    mesh.EditIndices() = indices;
    for (auto _ : state) {
        // The per-frame path: refill the kept vectors, then bring the GPU copy up to date.
        auto& vertices = mesh.EditVertices();
        vertices.assign(source.begin(), source.end());
        mesh.Upload();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                            static_cast<std::int64_t>(sizeof(eng::Vertex)));
    state.counters["allocations"] = mesh.BufferAllocations();
}

BENCHMARK(BM_MemcpyVertexBytes)->Arg(2000)->Arg(20000);
BENCHMARK(BM_DynamicMeshRebuildUpload)->Arg(2000)->Arg(20000);

}  // namespace
