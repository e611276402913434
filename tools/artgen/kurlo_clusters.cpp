#include "tools/artgen/kurlo_clusters.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "tools/artgen/character/head_shape.h"
#include "tools/artgen/gltf_builder.h"
#include "tools/artgen/image.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/rng.h"
#include "tools/artgen/shapes.h"

namespace kurlos::artgen {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float kPi = glm::pi<float>();
// Clusters hang from the head bone, so their splines are written relative to it.
const glm::vec3 kHeadBone(0.0f, 1.415f, 0.0f);
// The authored splines float this far above the skin; the game's ray casts put the nodes on it.
constexpr float kLift = 0.004f;
constexpr int kSplineNodes = 10;
constexpr float kStrandSpacing = 0.001f;

enum class Look { Curl, SlickWave, Spiral };

struct Quadrant {
    int index;
    const char* name;  // the free part of the item name
    Look look;
    float theta;      // anchor on her left side; the right side mirrors it
    float halfShift;  // how far a half-quadrant cluster sits from the middle
    float phi;        // the root, at the hairline
    float heading;    // radians from "towards her left" to "down the face"
    float curl;       // +1 turns towards the face's middle on her left side
};

// The fringe of the forehead, the temples and the sideburns in front of the ears: the places a
// pulled-back hairline leaves bare.
const Quadrant kQuadrants[] = {
    {1, "Curl", Look::Curl, 0.24f, 0.1f, 1.12f, 0.35f, 1.0f},
    {2, "SlickWave", Look::SlickWave, 1.0f, 0.08f, 1.3f, 1.85f, 1.0f},
    {3, "Spiral", Look::Spiral, 1.36f, 0.06f, 1.5f, 1.7f, 1.0f},
};

struct Size {
    const char* name;
    float length;
    int strands;
};
const Size kSizes[] = {{"Small", 0.026f, 5}, {"Medium", 0.034f, 7}};

struct QuadrantSize {
    const char* name;
    float shift;  // towards her left, in half-quadrant shifts
};
const QuadrantSize kQuadrantSizes[] = {{"Full", 0.0f}, {"HalfLeft", 1.0f}, {"HalfRight", -1.0f}};

struct Cluster {
    std::string name;
    std::string icon;  // file name of its icon, shared by both sides
    const Quadrant* quadrant;
    const Size* size;
    float theta;  // anchor, signed by side
    float side;   // +1 her left, -1 her right
};

std::vector<Cluster> AllClusters() {
    std::vector<Cluster> all;
    for (const Quadrant& q : kQuadrants)
        for (const QuadrantSize& qs : kQuadrantSizes)
            for (const Size& s : kSizes)
                for (float side : {1.0f, -1.0f}) {
                    Cluster c;
                    c.name = std::to_string(q.index) + "_" + qs.name + "_" + s.name + "_" + q.name + "_" +
                             (side > 0 ? "Left" : "Right");
                    c.icon = std::to_string(q.index) + "_" + qs.name + "_" + s.name + ".png";
                    c.quadrant = &q;
                    c.size = &s;
                    // "Left" halves are towards her left whichever side of the head they are on.
                    c.theta = side * q.theta + qs.shift * q.halfShift;
                    c.side = side;
                    all.push_back(c);
                }
    return all;
}

// A strand drawn flat: x towards her left along the surface, y down it, both in metres.
using Flat = std::vector<glm::vec2>;

// Walks a strand of `length` whose heading is given along it (s in 0..1).
template <class Heading>
Flat Walk(float length, Heading heading) {
    constexpr int kSteps = 180;
    Flat points{glm::vec2(0.0f)};
    glm::vec2 p(0.0f);
    for (int i = 0; i < kSteps; ++i) {
        const float s = (static_cast<float>(i) + 0.5f) / kSteps;
        const float a = heading(s);
        p += glm::vec2(std::cos(a), std::sin(a)) * (length / kSteps);
        points.push_back(p);
    }
    return points;
}

// The shape of swirl step `step` of `steps`: 0 is combed, the last the finished look.
Flat SwirlShape(const Cluster& c, int step, int steps) {
    const Quadrant& q = *c.quadrant;
    const float t = static_cast<float>(step) / static_cast<float>(steps - 1);
    // Mirrored on her right side: headings reflect about the vertical.
    const float a0 = c.side > 0 ? q.heading : kPi - q.heading;
    const float turn = q.curl * c.side;
    switch (q.look) {
        case Look::SlickWave: {
            // A laid S: the wave grows and tightens step by step.
            const float amplitude = 0.08f + 0.85f * t;
            const float waves = 1.0f + 0.35f * t;
            return Walk(c.size->length, [=](float s) {
                return a0 + turn * amplitude * std::sin(2.0f * kPi * waves * s) * (0.4f + 0.6f * s);
            });
        }
        case Look::Curl:
        case Look::Spiral: {
            // Curvature grows towards the tip, so the curl closes in at its end like a shell.
            const float total = (q.look == Look::Spiral ? 1.7f : 1.45f) * kPi * t + 0.12f * kPi;
            return Walk(c.size->length, [=](float s) { return a0 + turn * total * std::pow(s, 1.7f); });
        }
    }
    return {};
}

// A messy start from the same root: a wandering line with a kink or two.
Flat TangledShape(const Cluster& c, int variant) {
    // FNV-1a of the name: the standard hash differs between standard libraries.
    uint64_t seed = 1469598103934665603ULL;
    for (char ch : c.name) seed = (seed ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
    Rng rng(seed * 7u + static_cast<uint64_t>(variant));
    const float a0 = (c.side > 0 ? c.quadrant->heading : kPi - c.quadrant->heading) + rng.Range(-0.6f, 0.6f);
    const float f1 = rng.Range(1.5f, 3.0f), f2 = rng.Range(3.5f, 6.0f);
    const float p1 = rng.Range(0.0f, 2.0f * kPi), p2 = rng.Range(0.0f, 2.0f * kPi);
    const float amp = rng.Range(0.9f, 1.5f);
    return Walk(c.size->length * rng.Range(0.75f, 0.95f), [=](float s) {
        return a0 +
               amp * (std::sin(2.0f * kPi * f1 * s + p1) + 0.5f * std::sin(2.0f * kPi * f2 * s + p2)) * s;
    });
}

struct SurfacePoint {
    glm::vec3 position;
    glm::vec3 normal;
};

// A flat point laid on the skull around the cluster's anchor.
SurfacePoint OnHead(const Cluster& c, glm::vec2 flat, float lift) {
    static const HeadShape head;
    const float phi = c.quadrant->phi + flat.y / 0.14f;
    const float ring = std::max(0.03f, 0.13f * std::sin(phi));
    const float theta = c.theta + flat.x / ring;
    return {head.Point(theta, phi, lift) - kHeadBone, head.Normal(theta, phi)};
}

float Round(float v) {
    return std::round(v * 1e5f) / 1e5f;
}
Json Vec(const glm::vec3& v) {
    return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

// Spline nodes through evenly spaced points of the shape, with handles for a smooth curve.
Json SplineNodes(const Cluster& c, const Flat& shape, float spacing) {
    std::vector<SurfacePoint> points;
    for (int k = 0; k < kSplineNodes; ++k) {
        const float at = static_cast<float>(k) / (kSplineNodes - 1) * static_cast<float>(shape.size() - 1);
        const size_t i = std::min(static_cast<size_t>(at), shape.size() - 2);
        const glm::vec2 p = glm::mix(shape[i], shape[i + 1], at - static_cast<float>(i));
        points.push_back(OnHead(c, p, kLift));
    }
    Json nodes = Json::array();
    for (size_t k = 0; k < points.size(); ++k) {
        const glm::vec3 prev = points[k == 0 ? 0 : k - 1].position;
        const glm::vec3 next = points[std::min(k + 1, points.size() - 1)].position;
        const float span = (k == 0 || k + 1 == points.size()) ? 3.0f : 6.0f;
        const glm::vec3 handle = points[k].position + (next - prev) / span;
        nodes.push_back({{"position", Vec(points[k].position)},
                         {"direction", Vec(handle)},
                         {"up", Vec(points[k].normal)},
                         {"spacing", Round(spacing)}});
    }
    return nodes;
}

Json Step(const std::string& name, const Json& nodes) {
    return {{"name", name},
            {"components",
             Json::array({{{"type", "Spline"}, {"nodes", nodes}}, {{"type", "KurlosAnimationStep"}}})}};
}

// Where decorations go: along the finished look, where the curl is fullest.
Json DecorationSpots(const Cluster& c, const Flat& finished) {
    Json spots = Json::array();
    int index = 0;
    for (float at : {0.55f, 0.93f}) {
        const SurfacePoint p =
            OnHead(c, finished[static_cast<size_t>(at * static_cast<float>(finished.size() - 1))], kLift);
        const glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), p.normal);
        spots.push_back(
            {{"name", "Spot " + std::to_string(index)},
             {"position", Vec(p.position)},
             {"rotation", Json::array({Round(turn.x), Round(turn.y), Round(turn.z), Round(turn.w)})},
             {"components",
              Json::array({{{"type", "DecorationLocation"},
                            {"DecorationHolder", "Decorations/Spot " + std::to_string(index) + "/Holder"}}})},
             {"children", Json::array({{{"name", "Holder"}}})}});
        ++index;
    }
    return spots;
}

Json ClusterTemplate(const Cluster& c) {
    constexpr int kSwirlSteps = 3;
    Json steps = Json::array();
    Flat finished;
    for (int j = 0; j < kSwirlSteps; ++j) {
        const Flat shape = SwirlShape(c, j, kSwirlSteps);
        if (j == kSwirlSteps - 1) finished = shape;
        steps.push_back(Step("Step " + std::to_string(j), SplineNodes(c, shape, kStrandSpacing)));
    }
    // Tangled starts hang from each strand's own root, so they carry no spacing of their own.
    Json tangled = Json::array();
    for (int v = 0; v < 3; ++v)
        tangled.push_back(Step("Tangled " + std::to_string(v), SplineNodes(c, TangledShape(c, v), 0.0f)));

    Json animation = {{"type", "KurlosAnimation"},       {"TangledStartingPositions", "Tangled"},
                      {"AnimationStepsHolder", "Steps"}, {"HairsHolder", "Hairs"},
                      {"KurloTarget", "Guide"},          {"KurloTemplate", "templates/kurlos/strand.json"},
                      {"HairsCount", c.size->strands}};
    Json guide = {{"type", "KurloTarget"},
                  {"Mesh", "models/kurlos/guide_dash.glb"},
                  {"Material", "materials/kurlos/guide.json"},
                  {"Spacing", 0.0018f},
                  {"Offset", 0.0014f}};
    return {
        {"name", c.name},
        {"components",
         Json::array({{{"type", "KurlosCluster"}, {"KurlosAnimation", "."}, {"KurlosDecorations", "."}},
                      animation,
                      {{"type", "KurlosDecorations"}, {"DecorationLocationsHolder", "Decorations"}}})},
        {"children", Json::array({{{"name", "Tangled"}, {"children", tangled}},
                                  {{"name", "Steps"}, {"children", steps}},
                                  {{"name", "Hairs"}},
                                  {{"name", "Guide"}, {"components", Json::array({guide})}},
                                  {{"name", "Decorations"}, {"children", DecorationSpots(c, finished)}}})}};
}

// One dash of the guide line: a flat rounded bar along +z, 3 mm long and wide enough to read over the
// strands.
bool WriteGuideDash(const std::string& path, std::string* error) {
    Mesh dash = RoundedBox({0.0017f, 0.0005f, 0.0032f}, 0.00024f, 2);
    GltfBuilder builder;
    MaterialDesc material;
    material.name = "GuideDash";
    const int m = builder.AddMaterial(material);
    NodeDesc node;
    node.name = "GuideDash";
    node.mesh = builder.AddMesh("GuideDash", {MeshPart{&dash, m, nullptr}});
    builder.AddNode(node);
    return builder.Save(path, error);
}

// The icon of a cluster as it looks finished, drawn for her left side: places on her right show
// it mirrored. One icon serves both sides of a quadrant, size and quadrant size.
Image ClusterIcon(const Cluster& left) {
    constexpr int kSize = 192;
    Image img(kSize, kSize, Srgb(palette::kPeach, 0.0f));
    const glm::vec2 mid(kSize / 2.0f);
    img.FillEllipse(mid, {90, 90}, Srgb(0xF4B79B), 2.0f);
    img.FillEllipse(mid + glm::vec2(0, -6), {80, 76}, Mix(Srgb(palette::kPeach), Srgb(palette::kWhiteWarm), 0.35f), 3.0f);
    const Flat shape = SwirlShape(left, 2, 3);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& p : shape) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const float fan = kStrandSpacing * static_cast<float>(left.size->strands);
    const glm::vec2 extent = hi - lo + glm::vec2(2.0f * fan);
    const float scale = 104.0f / std::max(extent.x, extent.y);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // The fan of strands, each beside the last across the path.
    for (int i = 0; i < left.size->strands; ++i) {
        const float offset =
            (static_cast<float>(i) - static_cast<float>(left.size->strands / 2)) * kStrandSpacing;
        std::vector<glm::vec2> points;
        for (size_t k = 0; k < shape.size(); k += 3) {
            const glm::vec2 along = shape[std::min(k + 1, shape.size() - 1)] - shape[k == 0 ? 0 : k - 1];
            const glm::vec2 side =
                glm::length(along) > 0.0f ? glm::normalize(glm::vec2(-along.y, along.x)) : glm::vec2(0.0f);
            points.push_back(mid + (shape[k] + side * offset - centre) * scale);
        }
        img.StrokePath(points, 3.2f, 1.2f, Srgb(0x6B4433), 1.2f);
    }
    return img;
}

}  // namespace

std::vector<std::string> KurloClusterNames() {
    std::vector<std::string> names;
    for (const Cluster& c : AllClusters()) names.push_back(c.name);
    return names;
}

bool WriteKurloClusters(const std::string& outDir, std::string* error) {
    const fs::path templates = fs::path(outDir) / "templates" / "kurlos" / "clusters";
    const fs::path models = fs::path(outDir) / "models" / "kurlos";
    std::error_code ec;
    fs::create_directories(templates, ec);
    if (!ec) fs::create_directories(models, ec);
    if (ec) {
        *error = "cannot create the kurlo folders: " + ec.message();
        return false;
    }
    for (const Cluster& c : AllClusters()) {
        std::ofstream out(templates / (c.name + ".json"));
        out << ClusterTemplate(c).dump(1) << "\n";
        if (!out) {
            *error = "cannot write the cluster " + c.name;
            return false;
        }
    }
    const fs::path icons = fs::path(outDir) / "textures" / "items" / "kurlos";
    fs::create_directories(icons, ec);
    for (const Cluster& c : AllClusters()) {
        if (c.side < 0) continue;
        if (!ClusterIcon(c).SavePng((icons / c.icon).string())) {
            *error = "cannot write the icon of " + c.name;
            return false;
        }
    }
    return WriteGuideDash((models / "guide_dash.glb").string(), error);
}

}  // namespace kurlos::artgen
