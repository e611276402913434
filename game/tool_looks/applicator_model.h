#pragma once
// A makeup applicator made when the object is created: a round handle standing up +y from a
// tapering tip whose end is at the object's origin (the point that touches the face). Two parts,
// two materials: 0 the handle, 1 the tip, which takes the chosen item's look. Sizes are metres.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace kurlos {

class ApplicatorModel : public eng::Component {
    KURLOS_COMPONENT(ApplicatorModel, eng::Component)

public:
    static constexpr int kTipMaterial = 1;

    int Sides = 10;
    float HandleLength = 0.09f;
    float HandleRadius = 0.006f;
    float TipLength = 0.02f;
    float TipRadius = 0.007f;     // where the tip meets the handle
    float TipEndRadius = 0.002f;  // at the touching end
    glm::vec4 HandleColor{0.36f, 0.27f, 0.42f, 1.0f};
    glm::vec4 TipColor{1.0f};

    static std::shared_ptr<eng::Mesh> BuildMesh(const ApplicatorModel& shape);

    static void Describe(eng::Fields<ApplicatorModel>& f);

protected:
    void Awake() override;
};

}  // namespace kurlos
