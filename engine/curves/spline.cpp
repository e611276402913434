/*
 * Turns a list of nodes into a chain of cubic Bezier pieces and samples it by time or by distance.
 * A change of nodes through the setters rebuilds the whole chain, and each piece measures itself
 * into a table of running lengths as it is constructed. Spline's samplers pick the piece and pass
 * on a local time or distance; the piece uses its table to convert between the two. Results are
 * CurveSamples with unit tangents.
 */
#include "engine/curves/spline.h"

#include <algorithm>
#include <cmath>

#include "engine/curves/curve_detail.h"

namespace eng {

KURLOS_REGISTER(Spline)

namespace {

using curves_detail::kTiny;
using curves_detail::UnitOr;

// Ups are authored by hand; one of (near) zero length is kept as it is rather than divided by.
glm::vec3 UnitUp(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : v;
}

}  // namespace

void SplineNode::Describe(Fields<SplineNode>& f) {
    f("position", &SplineNode::position);
    f("direction", &SplineNode::direction);
    f("up", &SplineNode::up);
    f("scale", &SplineNode::scale);
    f("roll", &SplineNode::roll);
    f("spacing", &SplineNode::spacing);
}

// ---- one piece ----

CubicBezierCurve::CubicBezierCurve(const SplineNode& from, const SplineNode& to, int index,
                                   float startDistance)
    : from(from),
      to(to),
      p0(from.position),
      p1(from.direction),
      p2(2.0f * to.position - to.direction),
      p3(to.position),
      index(index),
      startDistance(startDistance) {
    // The table adds up straight chords between evenly spaced times, so distances are close
    // approximations of the arc length, and entries never decrease, which the search in
    // TimeAtDistance relies on.
    glm::vec3 previous = p0;
    lengths[0] = 0.0f;
    for (int i = 1; i <= kLengthSteps; ++i) {
        const glm::vec3 point = GetLocation(static_cast<float>(i) / kLengthSteps);
        lengths[i] = lengths[i - 1] + glm::length(point - previous);
        previous = point;
    }
}

// A node's direction is a point, not an offset: p1 is the first node's, and p2 is the second's
// mirrored through its position. A node at x = 4 with direction at x = 5 gives p2 at x = 3, so the
// pieces on both sides of it run the same way there.
glm::vec3 CubicBezierCurve::GetLocation(float t) const {
    const float s = 1.0f - t;
    return p0 * (s * s * s) + p1 * (3.0f * s * s * t) + p2 * (3.0f * s * t * t) + p3 * (t * t * t);
}

// The derivative is returned at its own length; GetSample makes it unit length.
glm::vec3 CubicBezierCurve::GetTangent(float t) const {
    const float s = 1.0f - t;
    const glm::vec3 d = (p1 - p0) * (3.0f * s * s) + (p2 - p1) * (6.0f * s * t) + (p3 - p2) * (3.0f * t * t);
    if (glm::dot(d, d) > kTiny) return d;
    // A handle lying on its node stops the derivative at that end; the way the curve moves
    // either side of t still shows its direction.
    const glm::vec3 around = GetLocation(std::min(t + 1e-3f, 1.0f)) - GetLocation(std::max(t - 1e-3f, 0.0f));
    if (glm::dot(around, around) > kTiny) return around;
    // With no movement around t either, the line between the end nodes decides, and +Z if they
    // coincide.
    return UnitOr(p3 - p0, glm::vec3(0.0f, 0.0f, 1.0f));
}

// The inverse of the table: finds the step that reaches the distance and interpolates within it.
// With lengths 0, 2, 6 and d = 3, i is 2 and the fraction 0.25, so the result is 1.25 steps.
// Searching from entry 1 keeps i - 1 valid.
float CubicBezierCurve::TimeAtDistance(float distance) const {
    const float d = std::clamp(distance, 0.0f, Length());
    const auto* end = lengths.data() + kLengthSteps + 1;
    const auto* upper = std::lower_bound(lengths.data() + 1, end, d);
    if (upper == end) return 1.0f;
    const int i = static_cast<int>(upper - lengths.data());
    const float span = lengths[i] - lengths[i - 1];
    const float fraction = span > 0.0f ? (d - lengths[i - 1]) / span : 0.0f;
    return (static_cast<float>(i - 1) + fraction) / kLengthSteps;
}

CurveSample CubicBezierCurve::GetSample(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const float step = t * kLengthSteps;
    // At t = 1 the step equals kLengthSteps; holding i one lower keeps i + 1 inside the table and
    // gives the full length.
    const int i = std::min(static_cast<int>(step), kLengthSteps - 1);
    const float distance = lengths[i] + (lengths[i + 1] - lengths[i]) * (step - static_cast<float>(i));
    return CurveSample(GetLocation(t), UnitOr(GetTangent(t), glm::vec3(0.0f, 0.0f, 1.0f)),
                       UnitUp(from.up + (to.up - from.up) * t), from.scale + (to.scale - from.scale) * t,
                       from.roll + (to.roll - from.roll) * t, from.spacing + (to.spacing - from.spacing) * t,
                       distance, t, index, static_cast<float>(index) + t);
}

CurveSample CubicBezierCurve::GetSampleAtDistance(float distance) const {
    const float d = std::clamp(distance, 0.0f, Length());
    CurveSample sample = GetSample(TimeAtDistance(d));
    // The distance asked for replaces the one read back from the table, which can differ by
    // rounding.
    sample.distanceInCurve = d;
    return sample;
}

// ---- the spline ----

void Spline::Describe(Fields<Spline>& f) {
    f("nodes", &Spline::nodes);
}

void Spline::SetNodes(std::vector<SplineNode> value) {
    nodes = std::move(value);
    RefreshCurves();
}

// An index out of range is ignored. Otherwise all pieces are rebuilt, since a node shapes the
// pieces on both sides and moves the start distance of those after it.
void Spline::SetNode(int index, const SplineNode& node) {
    if (index < 0 || index >= static_cast<int>(nodes.size())) return;
    nodes[index] = node;
    RefreshCurves();
}

void Spline::AddNode(const SplineNode& node) {
    nodes.push_back(node);
    RefreshCurves();
}

// Builds the pieces on demand when their number does not fit the nodes: 4 nodes need 3 pieces.
// Only the count is compared, so a node altered in place shows up after RefreshCurves. A rebuild
// replaces the pieces, so references to them must not be kept across a change of nodes.
const std::vector<CubicBezierCurve>& Spline::Curves() const {
    if (curves.size() + 1 != nodes.size() && nodes.size() >= 2) BuildCurves();
    return curves;
}

int Spline::CurveCount() const {
    return static_cast<int>(Curves().size());
}

// The index is not checked; it must be at least 0 and below CurveCount().
const CubicBezierCurve& Spline::Curve(int index) const {
    return Curves()[static_cast<std::size_t>(index)];
}

void Spline::RefreshCurves() {
    BuildCurves();
}

void Spline::BuildCurves() const {
    curves.clear();
    if (nodes.size() < 2) return;
    curves.reserve(nodes.size() - 1);
    float distance = 0.0f;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        // Each piece starts where the last one ended: lengths 3, 4 and 5 give starts 0, 3 and 7,
        // so Length needs only the last piece, 7 + 5 = 12.
        curves.emplace_back(nodes[i], nodes[i + 1], static_cast<int>(i), distance);
        distance += curves.back().Length();
    }
}

float Spline::Length() const {
    const auto& curves = Curves();
    return curves.empty() ? 0.0f : curves.back().StartDistance() + curves.back().Length();
}

// Stands in for the curve when there is a single node: the tangent points at its direction point,
// and piece index -1 marks that no piece was involved.
CurveSample Spline::NodeSample(const SplineNode& node) const {
    return CurveSample(node.position, UnitOr(node.direction - node.position, glm::vec3(0.0f, 0.0f, 1.0f)),
                       UnitUp(node.up), node.scale, node.roll, node.spacing, 0.0f, 0.0f, -1, 0.0f);
}

CurveSample Spline::GetSample(float t) const {
    const auto& curves = Curves();
    if (curves.empty()) return nodes.empty() ? CurveSample() : NodeSample(nodes.front());
    t = std::clamp(t, 0.0f, static_cast<float>(curves.size()));
    // The whole part of t picks the piece and the rest is its local time: 2.25 is piece 2 at 0.25.
    // The very end, 3 on three pieces, becomes piece 2 at 1.
    const int i = std::min(static_cast<int>(t), static_cast<int>(curves.size()) - 1);
    return curves[i].GetSample(t - static_cast<float>(i));
}

CurveSample Spline::GetSampleAtDistance(float distance) const {
    const auto& curves = Curves();
    if (curves.empty()) return nodes.empty() ? CurveSample() : NodeSample(nodes.front());
    const float d = std::clamp(distance, 0.0f, Length());
    for (const CubicBezierCurve& curve : curves) {
        // A distance exactly on a join goes to the earlier piece, while GetSample gives a whole t
        // to the later one. The last piece takes whatever is left, so rounding in the sums cannot
        // miss it.
        if (d <= curve.StartDistance() + curve.Length() || &curve == &curves.back())
            return curve.GetSampleAtDistance(d - curve.StartDistance());
    }
    return curves.back().GetSampleAtDistance(curves.back().Length());
}

// Both ends are included: 4 samples on a length of 12 fall at 0, 4, 8 and 12. A count of 1 is
// handled apart because it would divide by zero.
void Spline::SampleEvenly(int count, std::vector<CurveSample>& out) const {
    out.clear();
    if (count <= 0) return;
    if (count == 1) {
        out.push_back(GetSampleAtDistance(0.0f));
        return;
    }
    const float length = Length();
    for (int k = 0; k < count; ++k)
        out.push_back(GetSampleAtDistance(length * static_cast<float>(k) / static_cast<float>(count - 1)));
}

}  // namespace eng
