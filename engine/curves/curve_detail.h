#pragma once
// Helpers the curve library's own sources share; not part of its surface.

#include <cmath>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace eng::curves_detail {

// Squared lengths below this count as no direction at all.
inline constexpr float kTiny = 1e-12f;

inline glm::vec3 UnitOr(const glm::vec3& v, const glm::vec3& otherwise) {
    const float length2 = glm::dot(v, v);
    return length2 > kTiny ? v / std::sqrt(length2) : otherwise;
}

// A builder's mesh is drawn by the MeshRenderer beside it, whichever of the two came first.
inline void ShowOnRenderer(const Component& builder, const std::shared_ptr<Mesh>& mesh) {
    if (!builder.OwnerPtr()) return;
    if (auto* renderer = builder.GetComponent<MeshRenderer>(); renderer && renderer->GetMesh() != mesh)
        renderer->SetMesh(mesh);
}

}  // namespace eng::curves_detail
