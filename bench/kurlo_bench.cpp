// Kurlo hot paths beside their baselines, measured in the same run, on a real customer:
// - one cluster's strand meshes rebuilt (nodes, smoothing, tube) vs copying the same vertex bytes;
// - the first-frame build of a customer's clusters, its ray casts going through the head
//   collider's tree vs the same casts against every triangle.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/mesh_queries.h"
#include "engine/render/mesh.h"
#include "engine/render/render_assets.h"
#include "game/character/character.h"
#include "game/character/kurlos/kurlos_animation_settings.h"
#include "game/flow/kurlos_level.h"

namespace {

// A customer with two fringe and two temple clusters, dressed and on her first frame.
struct Customer {
    // Members are destroyed in reverse order, so the level and the database go before the world
    // that holds the character.
    eng::World world;
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    // Borrowed from the component added to the holder object in world, so it must not be deleted
    // here or used after world is gone.
    kurlos::Character* character = nullptr;
    std::shared_ptr<kurlos::KurlosLevel> level;

    Customer() {
        eng::RegisterRenderAssets(db);
        world.Time().fixedStep = 1.0f / 60.0f;
        eng::SceneObject& holder = world.CreateObject("Customer");
        character = &holder.AddComponent<kurlos::Character>();
        character->CharacterHolder = &holder.CreateChild("CharacterHolder");
        level = db.Load<kurlos::KurlosLevel>("levels/level_02.json");
        // If the level can't be loaded, the character stays undressed and no frame runs. Nothing
        // is reported here, so the benchmarks find out by checking for an empty list of
        // animations.
        if (!level) return;
        character->SetCharacter(level->CharacterConfiguration.get(), false, false);
        character->ResetPosition();
        // Ticked last, so that the first frame runs with the character already dressed and in
        // position. The length matches the fixed step set above.
        world.Tick(1.0f / 60.0f);
    }

    // Clusters without an animation are left out, so callers need to test only for an empty list,
    // not for null entries. The pointers are borrowed from the clusters.
    std::vector<kurlos::KurlosAnimation*> Animations() const {
        std::vector<kurlos::KurlosAnimation*> all;
        for (kurlos::KurlosCluster* cluster : character->GetClusters())
            if (kurlos::KurlosAnimation* animation = cluster->GetAnimation()) all.push_back(animation);
        return all;
    }
};

// Built on the first call and then shared by every benchmark here, so whatever one of them does to
// the strands is still there when the next one starts.
Customer& TheCustomer() {
    static Customer customer;
    return customer;
}

// Strands without a segment add nothing. The sum reflects the meshes as they stand at the call, so
// it can change after a rebuild.
size_t VertexBytes(const kurlos::KurlosAnimation& animation) {
    size_t bytes = 0;
    for (const auto& strand : animation.Kurlos())
        if (strand->Segment()) bytes += strand->Segment()->GetMesh()->Vertices().size() * sizeof(eng::Vertex);
    return bytes;
}

void BM_KurloClusterRebuild(benchmark::State& state) {
    Customer& customer = TheCustomer();
    auto animations = customer.Animations();
    if (animations.empty()) return state.SkipWithError("the customer has no kurlos");
    // Only the first cluster is rebuilt. The memcpy baseline sizes its buffers from the first one
    // too, which keeps the two comparable.
    kurlos::KurlosAnimation& cluster = *animations.front();
    float phase = 0.0f;
    for (auto _ : state) {
        // A brush stroke's worth of change each frame, so every rebuild has new nodes to lay.
        phase += 0.01f;
        for (const auto& strand : cluster.Kurlos()) {
            // This is a reference to the strand's own values, so the wave is written in place
            // before Rebuild runs. The wave stays between 0 and 1: where the sine's argument is 0
            // the progress is 0.5, and a quarter turn further on it is 1.
            std::vector<float>& progress = strand->EditNodeProgress();
            for (size_t i = 0; i < progress.size(); ++i)
                progress[i] = 0.5f + 0.5f * std::sin(phase + 0.1f * i);
            strand->Rebuild();
        }
        benchmark::DoNotOptimize(cluster.Kurlos().front()->Nodes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * VertexBytes(cluster)));
    state.counters["strands"] = static_cast<double>(cluster.Kurlos().size());
    state.counters["vertex_bytes"] = static_cast<double>(VertexBytes(cluster));
}
BENCHMARK(BM_KurloClusterRebuild)->Unit(benchmark::kMicrosecond);

void BM_KurloClusterRebuild_MemcpyBaseline(benchmark::State& state) {
    Customer& customer = TheCustomer();
    auto animations = customer.Animations();
    if (animations.empty()) return state.SkipWithError("the customer has no kurlos");
    // Measured before the loop, so walking the strands is not part of the timed copy.
    const size_t bytes = VertexBytes(*animations.front());
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["vertex_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KurloClusterRebuild_MemcpyBaseline)->Unit(benchmark::kMicrosecond);

// Every cluster of the customer laid on her head again, through `cast`.
void BuildClusters(benchmark::State& state, const kurlos::HeadCast& cast) {
    Customer& customer = TheCustomer();
    auto animations = customer.Animations();
    if (animations.empty()) return state.SkipWithError("the customer has no kurlos");
    const kurlos::KurlosAnimationSettings& settings = *kurlos::KurlosAnimationSettings::GlobalInstance();
    size_t casts = 0;
    // The number of casts is computed, not counted as they happen: 4 strands with 2 swirl steps
    // and 10 nodes would give 4 * (2 + 1) * 10 = 120. Both build benchmarks use the same formula,
    // so their item rates can be compared directly.
    for (kurlos::KurlosAnimation* animation : animations)
        casts += animation->Kurlos().size() * (animation->SwirlSteps().size() + 1) * settings.nodesCount;
    for (auto _ : state)
        for (kurlos::KurlosAnimation* animation : animations) animation->SetUpKurlos(settings, cast);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * casts));
    state.counters["casts"] = static_cast<double>(casts);
    state.counters["triangles"] =
        static_cast<double>(customer.character->GetHeadCollider()->SharedMesh()->TriangleCount());
}

void BM_KurloClusterBuild_Tree(benchmark::State& state) {
    // The empty braces pass a default HeadCast, so no cast of the benchmark's own takes part.
    BuildClusters(state, {});
}
BENCHMARK(BM_KurloClusterBuild_Tree)->Unit(benchmark::kMillisecond);

// The same casts, each tested against every triangle of the baked head.
void BM_KurloClusterBuild_BruteForce(benchmark::State& state) {
    eng::MeshCollider* head = TheCustomer().character->GetHeadCollider();
    // Checked before the matrices and the view are taken, since both go through these pointers.
    if (!head || !head->SharedMesh()) return state.SkipWithError("the customer has no head collider");
    const glm::mat4 toWorld = head->Owner().LocalToWorld();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. With
    // a scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the
    // stretched edge (2, -1, 0).
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    eng::MeshView view = head->SharedMesh()->View();
    // Only this local view loses its tree; the collider's shared mesh keeps its own.
    view.bvh = nullptr;
    // Captures the view and matrices by reference, so it may be called only while this function is
    // running.
    auto cast = [&](const glm::vec3& origin, const glm::vec3& direction) -> std::optional<eng::RaycastHit> {
        const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
        // The 3x3 part drops the translation, which must not affect a direction. Normalizing
        // afterwards undoes any change of length caused by the head's scale.
        const glm::vec3 d = glm::normalize(glm::mat3(toLocal) * direction);
        auto hit = eng::RaycastMeshBruteForce(view, o, d, INFINITY);
        if (!hit) return std::nullopt;
        eng::RaycastHit world;
        world.point = glm::vec3(toWorld * glm::vec4(hit->point, 1.0f));
        world.normal = glm::normalize(normals * hit->normal);
        // Measured again between world points because the hit's own distance is in the mesh's
        // local units: on a head scaled by 2, a local 0.5 is 1 in the world.
        world.distance = glm::distance(origin, world.point);
        return world;
    };
    BuildClusters(state, cast);
}
BENCHMARK(BM_KurloClusterBuild_BruteForce)->Unit(benchmark::kMillisecond);

}  // namespace
