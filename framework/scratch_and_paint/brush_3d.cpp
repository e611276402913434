/*
 * Places props on a model and reveals them as the player paints. Setup() spawns one prop per
 * position as a telegraph; Paint() and PaintAll() turn telegraphs into painted props, and
 * ResetBrush() turns them back. A prop's state is the list that holds it, telegraphObjects or
 * paintedObjects. Unpainted props share one material, so a single opacity tween pulses them
 * together.
 */
#include "framework/scratch_and_paint/brush_3d.h"

#include "engine/assets/asset_database.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(Brush3D)

void Brush3D::Describe(eng::Fields<Brush3D>& f) {
    f("MeshTransform", &Brush3D::MeshTransform);
    f("PropsTransform", &Brush3D::PropsTransform);
    f("settings", &Brush3D::settings);
}

const ScratchAndPaintSettings& Brush3D::Settings() const {
    // The brush's own settings take precedence over the global ones.
    return settings ? *settings : SettingsOrDefault(ScratchAndPaintSettings::GlobalInstance());
}

void Brush3D::OnDestroy() {
    StopTelegraph();
}

void Brush3D::StopTelegraph() {
    // Killed before the handle is cleared, since a cleared handle could no longer stop the pulse.
    telegraphTween.Kill();
    telegraphTween = {};
}

void Brush3D::SetMaterial(eng::SceneObject* object, const std::shared_ptr<eng::Material>& material) {
    // Missing objects and materials are passed over, so callers can hand in empty handles.
    if (!object || !material) return;
    if (auto* renderer = object->GetComponentInChildren<eng::MeshRenderer>(true))
        renderer->SetSharedMaterial(material);
}

void Brush3D::Setup(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                    const std::string& propTemplate, bool telegraph) {
    // Everything from an earlier setup goes first: the pulse, the props of both lists and the two
    // materials. A second call therefore starts over instead of adding props.
    StopTelegraph();
    for (auto* list : {&telegraphObjects, &paintedObjects})
        for (Prop& prop : *list)
            if (prop.object) prop.object->Destroy();
    telegraphObjects.clear();
    paintedObjects.clear();
    telegraphMaterial.reset();
    paintMaterial.reset();

    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    eng::SceneObject* parent = PropsTransform ? PropsTransform.Get() : &Owner();
    if (!db || !Owner().GetScene()) return;
    for (size_t i = 0; i < positions.size(); ++i) {
        eng::SceneObject* object = db->Instantiate(propTemplate, *Owner().GetScene(), parent);
        if (!object) return;
        // With MeshTransform set, positions and normals are taken as local to it and converted;
        // without it they are used as given.
        const glm::vec3 position = MeshTransform ? MeshTransform->TransformPoint(positions[i]) : positions[i];
        // The normals list may be shorter than the positions; a prop without one uses straight up.
        glm::vec3 normal = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
        if (MeshTransform) normal = MeshTransform->TransformDirection(normal);
        object->SetPosition(position);
        // The normal, taken as a point, is what the prop turns to: props lie flat on a round model.
        object->LookAt(normal);
        Prop prop{eng::Ref<eng::SceneObject>(object), {}, {}};
        if (auto* c = object->GetComponentInChildren<eng::Collider>(true))
            prop.collider = eng::Ref<eng::Collider>(c);
        if (auto* p = object->GetComponentInChildren<eng::ParticleSystem>(true))
            prop.particles = eng::Ref<eng::ParticleSystem>(p);
        // The first prop supplies the telegraph material, and later props are switched to that
        // same one. The paint material is a clone, so fading the telegraph leaves painted props at
        // full opacity.
        if (i == 0) {
            if (auto* renderer = object->GetComponentInChildren<eng::MeshRenderer>(true))
                telegraphMaterial = renderer->GetMaterial();
            if (telegraphMaterial) {
                paintMaterial = telegraphMaterial->Clone();
                paintMaterial->SetFloat("_Opacity", 1.0f);
            }
        } else {
            SetMaterial(object, telegraphMaterial);
        }
        telegraphObjects.push_back(prop);
    }
    if (!telegraphMaterial) return;
    const ScratchAndPaintSettings& s = Settings();
    if (!telegraph) {
        // The props still exist at opacity 0, so Paint() can find and reveal them.
        telegraphMaterial->SetFloat("_Opacity", 0.0f);
        return;
    }
    telegraphMaterial->SetFloat("_Opacity", s.minTelegraphOpacity);
    // The setter holds the material weakly, so the tween does not keep it alive once Setup() lets
    // go of it.
    std::weak_ptr<eng::Material> weak = telegraphMaterial;
    auto set = [weak](const float& v) {
        if (auto m = weak.lock()) m->SetFloat("_Opacity", v);
    };
    auto pulse = eng::Tweens::NewSequence(&telegraphTween, this);
    // One round is delay, rise, fall: a delay of 1 and a loop time of 0.5 make 1 + 0.5 + 0.5 = 2.
    // It ends at the minimum, where the next round starts, so the opacity does not jump.
    pulse->AppendInterval(s.telegraphLoopDelay);
    pulse->Append(eng::Tweens::FloatFromTo(s.minTelegraphOpacity, s.maxTelegraphOpacity, s.telegraphLoopTime,
                                           set, this));
    pulse->Append(eng::Tweens::FloatFromTo(s.maxTelegraphOpacity, s.minTelegraphOpacity, s.telegraphLoopTime,
                                           set, this));
    telegraphTween.SetLoops(-1);
}

void Brush3D::Paint(const glm::vec3& position) {
    const float reach = Settings().paintErrorRadius;
    // Walks backwards because Show(i) erases entry i: the entries that shift down have already
    // been visited.
    for (size_t i = telegraphObjects.size(); i-- > 0;) {
        eng::Collider* collider = telegraphObjects[i].collider.Get();
        if (!collider) continue;
        const std::optional<glm::vec3> closest = collider->ClosestPoint(position);
        // Measured to the collider's closest point, not the prop's centre, so a large prop is
        // reached from farther out. The test is strict: a distance equal to the reach does not
        // paint.
        if (closest && glm::distance(*closest, position) < reach) Show(i);
    }
}

void Brush3D::PaintAll() {
    for (size_t i = telegraphObjects.size(); i-- > 0;) Show(i);
}

void Brush3D::Show(size_t index) {
    // Copied before the erase, which would invalidate a reference into the list.
    Prop prop = telegraphObjects[index];
    telegraphObjects.erase(telegraphObjects.begin() + static_cast<std::ptrdiff_t>(index));
    paintedObjects.push_back(prop);
    eng::SceneObject* object = prop.object.Get();
    if (!object) return;
    SetMaterial(object, paintMaterial);
    const float speed = Settings().spawnSpeed;
    object->SetLocalScale(glm::vec3(0.5f));
    auto pop = eng::Tweens::NewSequence(nullptr, object);
    // Starting from half size, the prop overshoots to 1.2, dips to 0.8 and settles at 1. The steps
    // add up to 0.2 + 0.1 + 0.117 = 0.417 times spawnSpeed, so a larger value makes the pop
    // longer.
    pop->Append(eng::Tweens::Scale(*object, glm::vec3(1.2f), 0.2f * speed));
    pop->Append(eng::Tweens::Scale(*object, glm::vec3(0.8f), 0.1f * speed));
    pop->Append(eng::Tweens::Scale(*object, glm::vec3(1.0f), 0.117f * speed));
    if (prop.particles) prop.particles->Play();
}

void Brush3D::ResetBrush() {
    for (size_t i = paintedObjects.size(); i-- > 0;) {
        Prop prop = paintedObjects[i];
        // The pulse keeps running while props are painted, so getting the shared material back
        // puts a prop in step with the other telegraphs at once.
        SetMaterial(prop.object.Get(), telegraphMaterial);
        if (prop.particles) prop.particles->Stop();
        telegraphObjects.push_back(prop);
    }
    paintedObjects.clear();
}

}  // namespace kurlos
