// One animator frame on a customer-sized rig (25 bones, translation / rotation / scale on each) in the
// middle of a cross-fade, so two clips are sampled and blended; beside the floor for the same output:
//  - copying the same number of TRS values from one array to another;
//  - writing those values onto the 25 bone objects, which is the part of the frame no evaluation saves.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace {

constexpr int kBones = 25;
constexpr int kKeys = 31;  // one second at 30 keys a second

std::string BoneName(int i) {
    return "jt_bone_" + std::to_string(i);
}

eng::AnimationClip MakeClip(const std::string& name, float phase) {
    eng::AnimationClip clip;
    clip.name = name;
    clip.duration = 1.0f;
    for (int b = 0; b < kBones; ++b) {
        eng::AnimationChannel t, r, s;
        t.targetNode = r.targetNode = s.targetNode = BoneName(b);
        t.path = eng::ChannelPath::Translation;
        r.path = eng::ChannelPath::Rotation;
        s.path = eng::ChannelPath::Scale;
        for (int k = 0; k < kKeys; ++k) {
            const float time = static_cast<float>(k) / (kKeys - 1);
            const float wave = std::sin(6.2831853f * time + phase + 0.3f * b);
            t.times.push_back(time);
            r.times.push_back(time);
            s.times.push_back(time);
            t.values.emplace_back(0.1f * wave, 0.2f, 0.05f * b, 0.0f);
            const glm::quat q = glm::angleAxis(0.6f * wave, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f * b)));
            r.values.emplace_back(q.x, q.y, q.z, q.w);
            s.values.emplace_back(1.0f + 0.05f * wave);
        }
        clip.channels.push_back(std::move(t));
        clip.channels.push_back(std::move(r));
        clip.channels.push_back(std::move(s));
    }
    return clip;
}

// A spine-and-limbs shaped tree: a chain with a branch every fifth bone.
void BuildRig(eng::SceneObject& root) {
    std::vector<eng::SceneObject*> bones;
    for (int b = 0; b < kBones; ++b) {
        eng::SceneObject* parent = b == 0 ? &root : bones[static_cast<size_t>(b % 5 == 0 ? b - 5 : b - 1)];
        bones.push_back(&parent->CreateChild(BoneName(b)));
    }
}

std::shared_ptr<eng::AnimatorController> MakeController() {
    auto c = std::make_shared<eng::AnimatorController>();
    eng::AnimatorLayer layer;
    layer.Name = "Base";
    eng::AnimatorState a, b;
    a.Name = a.Clip = "Idle";
    b.Name = b.Clip = "Wave";
    a.Loop = b.Loop = true;
    layer.States = {a, b};
    c->Layers = {layer};
    return c;
}

void BM_AnimatorCrossFade(benchmark::State& state) {
    eng::World world;
    auto& root = world.CreateObject("Customer");
    BuildRig(root);
    auto& animator = root.AddComponent<eng::Animator>();
    animator.SetClips({MakeClip("Idle", 0.0f), MakeClip("Wave", 1.7f)});
    animator.SetController(MakeController());
    // Long enough that the fade never ends while the benchmark runs.
    animator.CrossFade("Wave", 1.0e6f);
    animator.Step(1.0f / 60.0f);
    for (auto _ : state) {
        animator.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(animator.CurrentPose().bones.data());
    }
    if (!animator.IsInTransition()) state.SkipWithError("the cross-fade ended");
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_AnimatorCrossFade);

void BM_CopyTrsBaseline(benchmark::State& state) {
    std::vector<eng::BonePose> from(kBones), to(kBones);
    for (int b = 0; b < kBones; ++b) from[b].position = glm::vec3(static_cast<float>(b));
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        to = from;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_CopyTrsBaseline);

void BM_WriteTrsToBonesBaseline(benchmark::State& state) {
    eng::World world;
    auto& root = world.CreateObject("Customer");
    BuildRig(root);
    std::vector<eng::SceneObject*> bones;
    for (int b = 0; b < kBones; ++b) bones.push_back(root.FindDeep(BoneName(b)));
    std::vector<eng::BonePose> poses(kBones);
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.01f;  // new values each time, as an animated frame has
        for (int b = 0; b < kBones; ++b) {
            bones[b]->SetLocalPosition(poses[b].position + glm::vec3(phase));
            bones[b]->SetLocalRotation(poses[b].rotation);
            bones[b]->SetLocalScale(poses[b].scale);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_WriteTrsToBonesBaseline);

}  // namespace
