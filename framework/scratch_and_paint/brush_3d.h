#pragma once
// Props on a model that hint where to paint: each one pulses faintly until the brush comes within
// the settings' error radius of its collider, then pops into view and plays its particles.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "framework/scratch_and_paint/scratch_and_paint_settings.h"

namespace kurlos {

class Brush3D : public eng::Component {
    KURLOS_COMPONENT(Brush3D, eng::Component)

public:
    eng::Ref<eng::SceneObject> MeshTransform;           // the props' positions and normals are in its space
    eng::Ref<eng::SceneObject> PropsTransform;          // where the props are built
    std::shared_ptr<ScratchAndPaintSettings> settings;  // the global ones (or defaults) when unset

    // Builds one prop from `propTemplate` per position, facing along its normal, in place of the
    // old ones; `telegraph` makes them pulse until painted.
    void Setup(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
               const std::string& propTemplate, bool telegraph);
    void Paint(const glm::vec3& position);
    void PaintAll();
    // Every painted prop goes back to hinting.
    void ResetBrush();

    int TelegraphCount() const { return static_cast<int>(telegraphObjects.size()); }
    int PaintedCount() const { return static_cast<int>(paintedObjects.size()); }
    const std::shared_ptr<eng::Material>& TelegraphMaterial() const { return telegraphMaterial; }

    static void Describe(eng::Fields<Brush3D>& f);

protected:
    void OnDestroy() override;

private:
    struct Prop {
        eng::Ref<eng::SceneObject> object;
        eng::Ref<eng::Collider> collider;
        eng::Ref<eng::ParticleSystem> particles;
    };
    const ScratchAndPaintSettings& Settings() const;
    void StopTelegraph();
    void Show(size_t index);
    static void SetMaterial(eng::SceneObject* object, const std::shared_ptr<eng::Material>& material);

    std::vector<Prop> telegraphObjects;  // object, collider and particles of each prop still hinting
    std::vector<Prop> paintedObjects;
    eng::TweenHandle telegraphTween;
    std::shared_ptr<eng::Material> telegraphMaterial;
    std::shared_ptr<eng::Material> paintMaterial;
};

}  // namespace kurlos
