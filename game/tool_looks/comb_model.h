#pragma once
// A small wide-toothed comb, made when the object is created: a rounded-off spine along x with its
// teeth hanging down -y, thin along z, so the front head camera sees its face. The tool looks of
// the kurlo phases sit on it; sizes are metres, like the customer.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace kurlos {

class CombModel : public eng::Component {
    KURLOS_COMPONENT(CombModel, eng::Component)

public:
    int ToothCount = 9;
    float Width = 0.11f;
    float SpineHeight = 0.018f;
    float ToothLength = 0.035f;
    float Thickness = 0.006f;
    glm::vec4 SpineColor{0.96f, 0.62f, 0.74f, 1.0f};
    glm::vec4 ToothColor{0.99f, 0.80f, 0.86f, 1.0f};

    // The comb's triangles, with the tips of the teeth at the object's origin.
    static std::shared_ptr<eng::Mesh> BuildMesh(const CombModel& shape);

    static void Describe(eng::Fields<CombModel>& f);

protected:
    void Awake() override;
};

}  // namespace kurlos
