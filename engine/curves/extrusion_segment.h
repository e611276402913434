#pragma once
// A tube along a path: a cross-section (a closed loop of 2D points in the XY plane of each sample,
// see curve_sample.h) is sized by Scale and by each sample's scale, stood at every sample and
// joined ring to ring, with the tip closed by a flat cap. v runs from 0 at the first sample to 1
// at the last by distance along the path; u comes from the section.
//
// The mesh is dynamic and belongs to the segment; it is handed to the MeshRenderer on the same
// object at each build. A rebuild with the same numbers of samples and section points writes into
// the same vertex storage, leaves the indices alone and allocates nothing, so a strand reshaped
// every frame costs only its arithmetic and one buffer update.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/curves/curve_sample.h"

namespace eng {

class Mesh;

struct ExtrusionVertex {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f, 1.0f};  // need not be unit length
    float u = 0.0f;

    static void Describe(Fields<ExtrusionVertex>& f);
};

class ExtrusionSegment final : public Component {
    KURLOS_COMPONENT(ExtrusionSegment, Component)

public:
    ExtrusionSegment();
    ~ExtrusionSegment() override;

    // Each setter rebuilds the mesh at once when there is a path, so the mesh always matches them.
    void SetShapeVertices(std::span<const ExtrusionVertex> vertices);
    void SetScale(float value);
    // Copied; a path of fewer than two samples leaves the mesh empty.
    void SetPath(std::span<const CurveSample> path);

    std::span<const ExtrusionVertex> ShapeVertices() const { return shape; }
    float Scale() const { return scale; }
    std::span<const CurveSample> Path() const { return path; }

    // Builds the mesh from the current inputs (the setters call it).
    void Rebuild();
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }

    static void Describe(Fields<ExtrusionSegment>& f);

protected:
    void Awake() override;

private:
    void WriteIndices(int rings, int sectionSize);

    std::vector<ExtrusionVertex> shape;
    float scale = 1.0f;
    std::vector<CurveSample> path;
    std::shared_ptr<Mesh> mesh;
    // Working space of a build, kept so that rebuilds allocate nothing.
    struct RingPoint {
        glm::vec2 point;
        glm::vec2 normal;
        float u;
    };
    std::vector<float> ringV;
    std::vector<RingPoint> ring;
    // What the indices were last written for.
    int indexedRings = -1;
    int indexedSectionSize = -1;
};

}  // namespace eng
