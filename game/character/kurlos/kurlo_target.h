#pragma once
// A cluster's guide line: copies of a small source mesh (a dash) laid along the goal path, lifted
// a little above the strands so it reads over them. It owns its material instance, whose colour the
// cluster animates while it is the selected one; the instance and every tween on it end with the
// guide.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/character/kurlos/kurlo.h"

namespace eng {
class Material;
class Mesh;
class MeshBender;
class MeshRenderer;
}  // namespace eng

namespace kurlos {

class KurloTarget : public eng::Component {
    KURLOS_COMPONENT(KurloTarget, eng::Component)

public:
    static constexpr const char* SegmentName = "segment 1 mesh";

    std::string Mesh;                         // address of the model whose first mesh is repeated
    std::shared_ptr<eng::Material> Material;  // template; the guide draws with its own copy
    glm::vec3 Translation{0.0f};
    glm::vec3 Rotation{0.0f};  // Euler degrees
    glm::vec3 Scale{1.0f};
    float Spacing = 0.0f;
    float Offset = 0.0f;  // every node is lifted this far along its own up

    static void Describe(eng::Fields<KurloTarget>& f);

    // Keeps a copy of the path, each node lifted by Offset (a node without an up stays put).
    void SetNodes(const KurloPath& path);
    // The mesh repeated along the guide: the one set here, else the first of the Mesh model.
    void SetSourceMesh(std::shared_ptr<eng::Mesh> mesh) { source = std::move(mesh); }
    const std::shared_ptr<eng::Mesh>& SourceMesh();
    const KurloPath& Nodes() const { return nodes; }
    // The guide's own material instance (made on first need: a guide hidden before it ever woke
    // still has one); null once the guide is destroyed.
    const std::shared_ptr<eng::Material>& GetMaterial();
    bool NeedsUpdate() const { return toUpdate; }
    eng::MeshBender* Bender() const { return bender.Get(); }
    void Rebuild();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool toUpdate = false;
    bool destroyed = false;
    eng::Ref<eng::SceneObject> generated;
    eng::Ref<eng::MeshBender> bender;
    eng::Ref<eng::MeshRenderer> renderer;
    KurloPath nodes;
    std::shared_ptr<eng::Material> material;
    std::shared_ptr<eng::Mesh> source;
};

}  // namespace kurlos
