#pragma once
// Lays copies of a source mesh along a path of samples, each vertex bent onto the path: the
// source's +Z axis runs along the path, its X and Y stand across it as a sample's cross-section
// does (see curve_sample.h), sized by each sample's scale. Before bending, the source is
// translated by Translation, rotated by the Euler angles Rotation (degrees) and scaled by Scale,
// in that order.
//
// Filling modes:
//  - Repeat: copies of the source's Z extent laid end to end from the path's start with Spacing
//    between them, as many whole copies as fit the path's length (a dotted or dashed line);
//  - Stretch: one copy stretched over the whole path.
// The path's length is measured along its sample locations, and points between samples are the
// samples' linear blend (CurveSample::Lerp).
//
// The output is a dynamic mesh owned by the bender and handed to the MeshRenderer on the same
// object; a rebuild with the same number of copies reuses its storage.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/curves/curve_sample.h"

namespace eng {

class Mesh;

enum class BendFillingMode { Repeat, Stretch };

class MeshBender final : public Component {
    KURLOS_COMPONENT(MeshBender, Component)

public:
    MeshBender();
    ~MeshBender() override;

    std::shared_ptr<Mesh> Source;
    glm::vec3 Translation{0.0f};
    glm::vec3 Rotation{0.0f};  // Euler degrees
    glm::vec3 Scale{1.0f};
    BendFillingMode Mode = BendFillingMode::Repeat;
    float Spacing = 0.0f;  // along the path between repeated copies

    // Sets the source and its placement in one go (the fields above), then rebuilds if there is a path.
    void SetSource(std::shared_ptr<Mesh> source, const glm::vec3& translation,
                   const glm::vec3& rotationDegrees, const glm::vec3& scale,
                   BendFillingMode mode = BendFillingMode::Repeat);
    // Copies the path and rebuilds.
    void SetPath(std::span<const CurveSample> path, float spacing);
    std::span<const CurveSample> Path() const { return path; }

    // Builds the mesh from the current fields and path.
    void Rebuild();
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    // How many copies of the source the last build laid.
    int CopyCount() const { return copies; }
    float PathLength() const { return pathLength; }

    // Copies of a source `sourceLength` long that Repeat lays on a path `pathLength` long.
    static int RepeatCount(float pathLength, float sourceLength, float spacing);

    static void Describe(Fields<MeshBender>& f);

private:
    // The sample at a distance along the path (clamped).
    CurveSample SampleAt(float distance) const;

    std::vector<CurveSample> path;
    std::vector<float> distances;  // along the path at each sample
    float pathLength = 0.0f;
    int copies = 0;
    std::shared_ptr<Mesh> mesh;
    // What the indices were last written for; only compared, never followed.
    const Mesh* builtFrom = nullptr;
    int builtCopies = 0;
};

}  // namespace eng

KURLOS_ENUM_NAMES(eng::BendFillingMode, {"Repeat", eng::BendFillingMode::Repeat},
                  {"Stretch", eng::BendFillingMode::Stretch})
