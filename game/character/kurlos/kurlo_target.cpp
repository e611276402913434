/*
 * Lays copies of one source mesh along a node path and owns the material instance they are drawn
 * with. SetNodes only stores the lifted path and raises a flag. The next LateUpdate clears the
 * flag and rebuilds, so several new paths in one frame cost a single rebuild.
 */
#include "game/character/kurlos/kurlo_target.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/curves/mesh_bender.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"

namespace kurlos {

KURLOS_REGISTER(KurloTarget)

void KurloTarget::Describe(eng::Fields<KurloTarget>& f) {
    f("Mesh", &KurloTarget::Mesh);
    f("Material", &KurloTarget::Material);
    f("Translation", &KurloTarget::Translation);
    f("Rotation", &KurloTarget::Rotation);
    f("Scale", &KurloTarget::Scale);
    f("Spacing", &KurloTarget::Spacing);
    f("Offset", &KurloTarget::Offset);
}

void KurloTarget::Awake() {
    generated = &FindOrCreateGenerated(Owner(), StaticType().shortName);
    GetMaterial();
}

const std::shared_ptr<eng::Material>& KurloTarget::GetMaterial() {
    // The destroyed flag stops a late call from cloning a fresh instance after OnDestroy has
    // released the old one. Without a template nothing is kept, so a template set later is still
    // picked up.
    if (!material && Material && !destroyed) material = Material->Clone();
    return material;
}

void KurloTarget::OnDestroy() {
    // The selection pulse writes into the instance: it stops before the instance goes.
    if (eng::TweenManager* tweens = eng::TweenManager::Current()) tweens->KillTarget(*this);
    material.reset();
    destroyed = true;
}

const std::shared_ptr<eng::Mesh>& KurloTarget::SourceMesh() {
    // A failed load is not remembered: source stays null, and the next call loads and logs again.
    if (source || Mesh.empty()) return source;
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    auto model = db ? db->Load<eng::ModelAsset>(Mesh) : nullptr;
    if (model && !model->meshes.empty())
        source = model->meshes.front().mesh;
    else
        eng::Log::Error("The guide model " + Mesh + " has no mesh.", this);
    return source;
}

void KurloTarget::SetNodes(const KurloPath& path) {
    nodes = path;
    for (eng::CurveSample& node : nodes) {
        node.location += NormalizedOrZero(node.up) * Offset;
    }
    toUpdate = true;
}

void KurloTarget::Rebuild() {
    if (!generated) generated = &FindOrCreateGenerated(Owner(), StaticType().shortName);
    // Each part is looked up before it is made, so a segment already under the holder is reused
    // instead of doubled.
    if (!bender) {
        eng::SceneObject* child = generated->Find(SegmentName);
        if (!child) child = &generated->CreateChild(SegmentName);
        renderer = child->GetComponent<eng::MeshRenderer>();
        if (!renderer) renderer = &child->AddComponent<eng::MeshRenderer>();
        bender = child->GetComponent<eng::MeshBender>();
        if (!bender) bender = &child->AddComponent<eng::MeshBender>();
    }
    renderer->SetSharedMaterial(GetMaterial());
    // Handed over on every rebuild, so a changed mesh, transform or spacing shows after the next
    // one.
    bender->SetSource(SourceMesh(), Translation, Rotation, Scale, eng::BendFillingMode::Repeat);
    bender->SetPath(nodes, Spacing);
}

void KurloTarget::LateUpdate() {
    if (!toUpdate) return;
    toUpdate = false;
    Rebuild();
}

}  // namespace kurlos
