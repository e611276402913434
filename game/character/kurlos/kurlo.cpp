/*
 * Draws one strand of hair whose nodes blend between the steps of an animation as a brush raises
 * their progress. SetUp loads the steps, the Interact calls change progress and set toUpdate, and
 * LateUpdate turns all changes of a frame into one Rebuild. Rebuild blends the nodes, smooths the
 * progress, makes sure the segment exists, applies the look if it is dirty and hands over the
 * path. Progress, shown progress and nodes are parallel arrays and must keep the same length.
 */
#include "game/character/kurlos/kurlo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/character/kurlos/kurlos_animation_settings.h"

namespace kurlos {

KURLOS_REGISTER(Kurlo)

namespace {

// The node test across the node's up direction; the linear part of the matrix keeps a mirrored
// cluster's up on the mirrored side.
bool NodeInRange(const glm::mat4& toWorld, const eng::CurveSample& node, const glm::vec3& point,
                 float radius) {
    const glm::vec3 v = glm::vec3(toWorld * glm::vec4(node.location, 1.0f));
    const glm::vec3 n = NormalizedOrZero(glm::mat3(toWorld) * node.up);
    // Moving the point into the node's plane ignores height along up. For a node at the origin
    // with up (0, 1, 0), the point (3, 7, 4) becomes (3, 0, 4), at distance 5: in range for radius
    // 6, but not for radius 5.
    const glm::vec3 projected = point - n * glm::dot(point - v, n);
    return glm::length(v - projected) < radius;
}

// Every strand smooths with the drawing tool's window, whichever tool brushes it.
int Smoothing() {
    const KurlosToolSettings* settings = KurlosToolSettings::GlobalInstance();
    return settings ? settings->smoothing : 0;
}

}  // namespace

std::vector<eng::ExtrusionVertex> Kurlo::DefaultShapeVertices() {
    // A triangular cross-section 2 wide and 1 high, with its apex at the top.
    return {{{0.0f, 0.5f}, {0.0f, 1.0f}, 0.0f},
            {{1.0f, -0.5f}, {1.0f, -1.0f}, 0.33f},
            {{-1.0f, -0.5f}, {-1.0f, -1.0f}, 0.66f}};
}

void Kurlo::Describe(eng::Fields<Kurlo>& f) {
    f("ShapeVertices", &Kurlo::ShapeVertices);
    f("Material", &Kurlo::Material);
    f("HairTint", &Kurlo::HairTint);
    f("HairTextures", &Kurlo::HairTextures);
    f("Scale", &Kurlo::Scale);
}

// Searching direct children by name first makes repeated calls return the same holder, so Awake,
// OnEnable and EnsureSegment can each ask for it without piling up duplicates.
eng::SceneObject& FindOrCreateGenerated(eng::SceneObject& owner, const std::string& typeName) {
    const std::string name = std::string(Kurlo::GeneratedPrefix) + typeName;
    for (const auto& child : owner.Children())
        if (child->Name() == name) return *child;
    return owner.CreateChild(name);
}

void Kurlo::Awake() {
    generated = &FindOrCreateGenerated(Owner(), StaticType().shortName);
}

void Kurlo::OnEnable() {
    if (!generated) generated = &FindOrCreateGenerated(Owner(), StaticType().shortName);
    // The draw is repeated on each enable, so a strand that is switched off and on may change
    // texture. The choice reaches the renderer at the next Rebuild.
    if (!HairTextures.empty())
        hairTexture = HairTextures[static_cast<size_t>(
            eng::Random::Range(0, static_cast<int>(HairTextures.size()) - 1))];
    lookDirty = true;
}

void Kurlo::SetUp(std::vector<KurloPath> steps) {
    animationSteps = std::move(steps);
    // Every step must hold a sample per node; content that differs is cut to the shortest.
    size_t count = animationSteps.empty() ? 0 : animationSteps.front().size();
    // Steps of 12, 10 and 11 nodes all end up with 10, which lets the later loops index every step
    // without checks.
    for (const KurloPath& step : animationSteps) count = std::min(count, step.size());
    for (KurloPath& step : animationSteps) step.resize(count);

    nodes = animationSteps.empty() ? KurloPath{} : animationSteps.front();
    nodeProgress.assign(count, 0.0f);
    // Nothing is laid out yet: no progress matches this.
    shownProgress.assign(count, -1.0f);
    // A node whose location does not move between steps has nothing to animate, so it starts
    // finished and cannot hold GetProgress below 1. With a single step this applies to every node.
    const float still = 8.0f * std::numeric_limits<float>::denorm_min();
    for (size_t i = 0; i < count; ++i) {
        float travel = 0.0f;
        for (size_t k = 0; k + 1 < animationSteps.size(); ++k)
            travel += glm::distance(animationSteps[k][i].location, animationSteps[k + 1][i].location);
        if (travel <= still) nodeProgress[i] = 1.0f;
    }
    toUpdate = true;
}

void Kurlo::SetMaterial(const std::shared_ptr<eng::Material>& material) {
    // Only the colour is taken from the given material; the Material field still supplies the one
    // that is rendered. A null material keeps the previous colour.
    if (material) hairColor = material->GetColor("_Color");
    lookDirty = true;
    toUpdate = true;
}

bool Kurlo::IsInRange(const glm::vec3& point, float radius) const {
    const glm::mat4& toWorld = Owner().LocalToWorld();
    for (const eng::CurveSample& node : nodes)
        if (NodeInRange(toWorld, node, point, radius)) return true;
    return false;
}

void Kurlo::Interact(const glm::vec3& point, float radius, float delta) {
    // The test uses the nodes as last laid out, so several strokes before the next LateUpdate all
    // measure against the same positions.
    const glm::mat4& toWorld = Owner().LocalToWorld();
    bool any = false;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!NodeInRange(toWorld, nodes[i], point, radius)) continue;
        nodeProgress[i] = std::clamp(nodeProgress[i] + delta, 0.0f, 1.0f);
        any = true;
    }
    if (any) toUpdate = true;
}

void Kurlo::Interact(float delta) {
    for (float& progress : nodeProgress) progress = std::clamp(progress + delta, 0.0f, 1.0f);
    toUpdate = true;
}

float Kurlo::GetProgress() const {
    // A strand without nodes counts as complete, which also avoids dividing by zero.
    if (nodeProgress.empty()) return 1.0f;
    float sum = 0.0f;
    for (float progress : nodeProgress) sum += progress;
    return sum / static_cast<float>(nodeProgress.size());
}

std::vector<float>& Kurlo::EditNodeProgress() {
    // The update is requested when the reference is handed out, so fetch it anew for each edit.
    // Callers must keep the size and stay within 0 to 1, since nothing clamps the values
    // afterwards.
    toUpdate = true;
    return nodeProgress;
}

void Kurlo::UpdateNodes() {
    const size_t steps = animationSteps.size();
    if (steps == 0) return;
    if (steps == 1) {
        // One step is a shape that does not animate.
        nodes = animationSteps.front();
        return;
    }
    const float last = static_cast<float>(steps - 1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        // A brush stroke moves a few nodes; the others keep their blend.
        if (nodeProgress[i] == shownProgress[i]) continue;
        shownProgress[i] = nodeProgress[i];
        const float x = nodeProgress[i] * last;
        // With 4 steps, progress 0.5 gives x = 1.5 and k = 1, halfway between steps 1 and 2.
        // Progress 1 gives x = 3, and the cap holds k at 2 with a blend of 1, so k + 1 stays a
        // valid step.
        const size_t k = std::min(static_cast<size_t>(std::max(0.0f, std::floor(x))), steps - 2);
        nodes[i] =
            eng::CurveSample::Lerp(animationSteps[k][i], animationSteps[k + 1][i], x - static_cast<float>(k));
    }
}

void Kurlo::SmoothProgress(int window) {
    const int count = static_cast<int>(nodeProgress.size());
    if (count == 0 || window <= 0) return;
    smoothed.resize(nodeProgress.size());
    // A running sum over the window, so a wide window costs no more than a narrow one.
    float sum = 0.0f;
    int lo = 0, hi = -1;
    for (int i = 0; i < count; ++i) {
        // The window reaches this many nodes to each side and is cut off at the ends, where the
        // mean divides by the smaller count.
        const int from = std::max(0, i - window), to = std::min(i + window, count - 1);
        while (hi < to) sum += nodeProgress[static_cast<size_t>(++hi)];
        while (lo < from) sum -= nodeProgress[static_cast<size_t>(lo++)];
        const float mean = sum / static_cast<float>(to - from + 1);
        // Taking the larger value means smoothing only raises progress. With window 1, the values
        // 0, 0, 1, 0, 0 become 0, 0.33, 1, 0.33, 0. Results go to a second buffer because the
        // running sum still needs the old values.
        smoothed[static_cast<size_t>(i)] = std::max(nodeProgress[static_cast<size_t>(i)], mean);
    }
    nodeProgress.swap(smoothed);
}

void Kurlo::EnsureSegment() {
    if (segment) return;
    if (!generated) generated = &FindOrCreateGenerated(Owner(), StaticType().shortName);
    // Whatever an older build left under the holder goes; the one segment is kept from then on.
    while (generated->ChildCount() > 0) GetWorld().DestroyImmediate(*generated->Child(0));
    eng::SceneObject& child = generated->CreateChild(SegmentName);
    renderer = &child.AddComponent<eng::MeshRenderer>();
    segment = &child.AddComponent<eng::ExtrusionSegment>();
    // The new renderer has no material or shape yet, so the look must be applied again.
    lookDirty = true;
}

void Kurlo::ApplyLook() {
    lookDirty = false;
    if (!renderer || !segment) return;
    segment->SetShapeVertices(ShapeVertices);
    segment->SetScale(Scale);
    // This comes before GetMaterial, because the colour and texture below are written to the
    // material fetched from the renderer. Without a Material, only shape and scale are applied.
    renderer->SetSharedMaterial(Material);
    if (!Material) return;
    std::shared_ptr<eng::Material> own = renderer->GetMaterial(0);
    own->SetColor("_Color", hairColor * HairTint);
    if (hairTexture) own->SetTexture("_MainTex", hairTexture);
}

void Kurlo::Rebuild() {
    // Nodes are laid out from the progress as it stood before smoothing; the smoothed values feed
    // the next Rebuild.
    UpdateNodes();
    SmoothProgress(Smoothing());
    EnsureSegment();
    if (lookDirty) ApplyLook();
    segment->SetPath(nodes);
}

void Kurlo::LateUpdate() {
    if (!toUpdate) return;
    // Cleared before the work, so a request made during Rebuild would survive to the next frame.
    toUpdate = false;
    Rebuild();
}

}  // namespace kurlos
