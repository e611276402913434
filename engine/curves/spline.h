#pragma once
// A spline of cubic bezier pieces through authored nodes, as a scene component so templates can
// lay it out in data. Each node's `direction` is its outgoing handle point; the incoming handle is
// its mirror through the node (2 * position - direction), so the curve is smooth at every node.
// Up, scale, roll and spacing are blended along each piece by the piece's own parameter.
//
// Sampling is by arc length through a small lookup table per piece, built by RefreshCurves (and
// whenever the nodes are set); sampling never allocates once the pieces are built. Edit the nodes
// through SetNodes / SetNode, or call RefreshCurves after changing them otherwise. Nodes read from
// a data file are built into pieces on first use, whether or not the object was ever activated.

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/curves/curve_sample.h"

namespace eng {

struct SplineNode {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};  // the outgoing handle point, in the same space as position
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec2 scale{1.0f};
    float roll = 0.0f;  // degrees
    float spacing = 0.0f;

    static void Describe(Fields<SplineNode>& f);
};

// One piece between two consecutive nodes.
class CubicBezierCurve {
public:
    static constexpr int kLengthSteps = 32;  // entries of the arc-length table, less one

    CubicBezierCurve() = default;
    CubicBezierCurve(const SplineNode& from, const SplineNode& to, int index, float startDistance);

    const SplineNode& From() const { return from; }
    const SplineNode& To() const { return to; }
    float Length() const { return lengths[kLengthSteps]; }
    // Distance along the spline where this piece begins.
    float StartDistance() const { return startDistance; }

    glm::vec3 GetLocation(float t) const;
    // The derivative (not normalised; falls back to the chord, then +Z, where it vanishes).
    glm::vec3 GetTangent(float t) const;
    // t in [0, 1], clamped.
    CurveSample GetSample(float t) const;
    // Distance along this piece, clamped to [0, Length()].
    CurveSample GetSampleAtDistance(float distance) const;
    // The piece parameter at a distance along it.
    float TimeAtDistance(float distance) const;

private:
    SplineNode from;
    SplineNode to;
    glm::vec3 p0{0.0f}, p1{0.0f}, p2{0.0f}, p3{0.0f};
    int index = -1;
    float startDistance = 0.0f;
    std::array<float, kLengthSteps + 1> lengths{};  // arc length at t = i / kLengthSteps
};

class Spline : public Component {
    KURLOS_COMPONENT(Spline, Component)

public:
    const std::vector<SplineNode>& Nodes() const { return nodes; }
    void SetNodes(std::vector<SplineNode> value);
    void SetNode(int index, const SplineNode& node);
    void AddNode(const SplineNode& node);

    // Rebuilds the pieces and their arc-length tables from the nodes.
    void RefreshCurves();

    int CurveCount() const;
    // 0 <= index < CurveCount(), e.g. a sample's `curve` when it is not -1.
    const CubicBezierCurve& Curve(int index) const;
    float Length() const;

    // t runs over the whole spline, from 0 at the first node to CurveCount() at the last (the
    // integer part picks the piece); clamped.
    CurveSample GetSample(float t) const;
    // By arc length from the first node, clamped to [0, Length()].
    CurveSample GetSampleAtDistance(float distance) const;
    // `count` samples evenly spaced by arc length from start to end into `out` (cleared first;
    // no allocation once it has the room). One sample is the start; none for count <= 0.
    void SampleEvenly(int count, std::vector<CurveSample>& out) const;

    static void Describe(Fields<Spline>& f);

protected:
    void Awake() override { RefreshCurves(); }

private:
    // A spline of a single node has no piece: its samples are that node.
    CurveSample NodeSample(const SplineNode& node) const;
    // Builds the pieces of nodes that arrived without them (read from data).
    const std::vector<CubicBezierCurve>& Curves() const;
    void BuildCurves() const;

    std::vector<SplineNode> nodes;
    mutable std::vector<CubicBezierCurve> curves;
};

}  // namespace eng
