#include <cmath>
#include <filesystem>
#include <functional>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/artgen/character/pieces.h"
#include "tools/artgen/character/skinning.h"
#include "tools/artgen/rng.h"
#include "tools/artgen/shapes.h"

namespace kurlos::artgen {

namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kTwoPi = glm::two_pi<float>();
constexpr float kNoHang = 1e9f;

// A hairstyle's main mass as a closed shell around the skull. For every angle theta around the
// head a profile runs from the crown down the skull to `capEnd`, then (where the hair is long
// enough) hangs straight down to `hangEnd`, turns under at the tip and runs back up inside.
struct ShellStyle {
    // Must be set by each style, as must hangEnd: BuildShell calls both without testing for an
    // empty function. Both need equal values at -pi and pi, where the first and last columns meet.
    std::function<float(float)> capEnd;   // phi where the hair leaves the skull
    std::function<float(float)> hangEnd;  // y of the hanging tips; kNoHang for none
    float crownVolume = 0.024f;           // offset from the skin at the crown
    float edgeVolume = 0.009f;            // offset at the cap's edge
    float thickness = 0.016f;             // of the hanging part
    float curl = 0.012f;                  // inward curl of the tips
    float flare = 0.0f;                   // outward flare towards the tips
    float backDrift = 0.0f;               // long hair falls behind the shoulders
    float wave = 0.0f;                    // radial waves along the hanging part
    float grooves = 0.0025f;              // lock grooves around the head
    float earCover = 0.014f;              // extra offset over the ears, which stand off the skull
    // Which quads use the highlight material: theta, fraction along the hanging part (-1 on the
    // cap), on the outer surface.
    std::function<bool(float, float)> highlight;
};

struct HairMeshes {
    Mesh base;
    Mesh highlight;
};

float Smooth(float e0, float e1, float x) {
    return glm::smoothstep(e0, e1, x);
}

// |theta| in [0, pi] for a theta in [-pi, pi].
float Abs(float theta) {
    return std::abs(theta);
}

// Each of the 65 columns writes 44 rows in a fixed order: cap, hanging part, tip, inside wall and
// two sunk rows. A column must write exactly `rows` points, or the index arithmetic below no
// longer fits. The last column repeats the first one's positions so that it can carry a different
// u.
void BuildShell(const HeadShape& head, const ShellStyle& st, HairMeshes& out) {
    const int segs = 64, capN = 12, hangN = 15, tipN = 5, innerN = 10, sinkN = 2;
    const int rows = capN + hangN + tipN + innerN + sinkN;
    const glm::vec3 c = HeadShape::Center();
    std::vector<glm::vec3> grid(static_cast<size_t>(rows * (segs + 1)));
    std::vector<float> along(grid.size(), 0.0f);  // hanging fraction, -1 on the cap
    std::vector<bool> outer(grid.size(), false);
    std::vector<float> shade(grid.size(), 1.0f);
    for (int j = 0; j <= segs; ++j) {
        const float theta = -kPi + kTwoPi * j / segs;
        // 15 and 7 are whole numbers, so both waves have the same value at -pi and pi and the
        // grooves close at the back.
        const float groove =
            st.grooves * std::sin(theta * 15.0f) + st.grooves * 0.6f * std::sin(theta * 7.0f + 1.3f);
        const float phiEnd = st.capEnd(theta);
        // The ears sit just below the cap's edge at the sides; the hair swells over them there so
        // that no ear shows through it.
        const float overEar = std::exp(-std::pow((Abs(theta) - 1.63f) / 0.32f, 2.0f));
        // The volume falls with t squared and so stays full over much of the cap: with the default
        // values it is 0.024 at the crown, 0.02025 half way and 0.009 at the edge. Grooves and ear
        // cover are zero at the crown.
        auto offsetAt = [&](float t) {
            return glm::mix(st.crownVolume, st.edgeVolume, t * t) + groove * t +
                   st.earCover * overEar * Smooth(0.45f, 1.0f, t);
        };
        int r = 0;
        auto put = [&](const glm::vec3& p, float a, bool isOuter, float sh) {
            const size_t k = static_cast<size_t>(r * (segs + 1) + j);
            grid[k] = p;
            along[k] = a;
            outer[k] = isOuter;
            shade[k] = sh;
            ++r;
        };
        // Cap: crown to the cap's edge.
        for (int i = 0; i < capN; ++i) {
            const float t = static_cast<float>(i) / (capN - 1);
            put(head.Point(theta, 0.02f + (phiEnd - 0.02f) * t, offsetAt(t)), -1.0f, true, 1.0f);
        }
        const glm::vec3 start = grid[static_cast<size_t>((r - 1) * (segs + 1) + j)];
        const glm::vec3 dir = glm::normalize(glm::vec3(start.x - c.x, 0.0f, start.z - c.z));
        const float r0 = glm::length(glm::vec2(start.x - c.x, start.z - c.z));
        // The min keeps the tips from rising above the cap's edge. With kNoHang the length becomes
        // 0, but the hanging rows are still written, level with the edge and shifted by flare and
        // curl, so every column keeps the same row count.
        const float yEnd = std::min(st.hangEnd(theta), start.y);
        const float length = start.y - yEnd;
        auto hangPoint = [&](float t, float inset) {
            const float y = start.y - length * t;
            // The wave's phase follows the metres hung, not the fraction, so one wave is 2 pi /
            // 38, about 0.165 m, on short and long hair alike. The factor t lets it start from
            // nothing at the edge.
            float rad = r0 + st.flare * t * t - st.curl * std::pow(t, 6.0f) +
                        st.wave * std::sin(t * length * 38.0f) * t;
            rad -= inset;
            glm::vec3 p = c + dir * rad;
            p.y = y;
            // Falling behind the shoulders: drift backwards below the neck.
            if (st.backDrift > 0.0f)
                p.z -= st.backDrift * Smooth(1.42f, 1.2f, y) * Smooth(1.2f, 2.2f, Abs(theta));
            return p;
        };
        for (int i = 1; i <= hangN; ++i) {
            const float t = static_cast<float>(i) / hangN;
            put(hangPoint(t, 0.0f), t, true, 1.0f);
        }
        // The tip turns under: a half circle from the outer to the inner surface.
        const glm::vec3 tipOuter = grid[static_cast<size_t>((r - 1) * (segs + 1) + j)];
        const bool hanging = length > 0.002f;
        // Without a hang the shell closes against the skull instead: the inner point lies just
        // below the cap's edge and 4 mm under the skin, so no gap shows there.
        const glm::vec3 tipInner =
            hanging ? hangPoint(1.0f, st.thickness) : head.Point(theta, phiEnd + 0.03f, -0.004f);
        const glm::vec3 mid = (tipOuter + tipInner) * 0.5f;
        const glm::vec3 down =
            hanging ? glm::vec3(0, -1, 0) : -head.Normal(theta, phiEnd) * 0.2f + glm::vec3(0, -1, 0);
        const float rad = glm::length(tipOuter - tipInner) * 0.5f;
        for (int i = 1; i <= tipN; ++i) {
            // The angles are 30, 60, 90, 120 and 150 degrees. 0 and 180 are left out: the first is
            // tipOuter, already placed, and the second is tipInner, which the next loop places
            // first.
            const float a = kPi * i / (tipN + 1);
            const glm::vec3 p =
                mid + (tipOuter - mid) * std::cos(a) + glm::normalize(down) * (rad * std::sin(a));
            put(p, 1.0f, false, 0.85f);
        }
        for (int i = innerN; i >= 1; --i) {
            const float t = static_cast<float>(i) / innerN;
            put(hanging ? hangPoint(t, st.thickness) : tipInner, t, false, 0.7f);
        }
        const glm::vec3 sink0 =
            hanging ? c + dir * (r0 - st.thickness) + glm::vec3(0, start.y - c.y, 0) : tipInner;
        put(sink0, 0.0f, false, 0.7f);
        // The profile ends 8 mm under the skin, so the open inner rim is hidden inside the head.
        put(head.Point(theta, phiEnd - 0.15f, -0.008f), 0.0f, false, 0.7f);
    }
    // Quads into the two materials.
    std::vector<float> arc(grid.size(), 0.0f);
    for (int j = 0; j <= segs; ++j)
        for (int i = 1; i < rows; ++i) {
            // Adds up the length walked down each column, which becomes v and keeps the strands
            // from stretching where rows lie far apart. Rows must be visited downwards, since each
            // needs the sum of the one above.
            const size_t k = static_cast<size_t>(i * (segs + 1) + j),
                         p = static_cast<size_t>((i - 1) * (segs + 1) + j);
            arc[k] = arc[p] + glm::length(grid[k] - grid[p]);
        }
    Mesh all;
    for (size_t k = 0; k < grid.size(); ++k) {
        const int j = static_cast<int>(k % static_cast<size_t>(segs + 1));
        // u runs from 0 to 6, both whole numbers, so the strand picture meets itself at the back.
        // Along the hair one repeat takes 0.6 m.
        const glm::vec2 uv(6.0f * static_cast<float>(j) / segs, arc[k] / 0.6f);
        const float sh = shade[k];
        all.AddVertex(grid[k], glm::vec3(0, 1, 0), uv, glm::vec4(sh, sh, sh, 1.0f));
        // This height must equal the one in AddExtra, or a tail and the shell beside it would get
        // different regions at the same level.
        all.regions.back() = grid[k].y < 1.405f ? kRegionHairLong : kRegionHead;
    }
    std::vector<uint32_t> baseIdx, highIdx;
    const uint32_t stride = static_cast<uint32_t>(segs + 1);
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(rows); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segs); ++j) {
            const uint32_t tl = i * stride + j, tr = tl + 1, bl = tl + stride, br = bl + 1;
            const float theta = -kPi + kTwoPi * (j + 0.5f) / segs;
            // The fraction comes from the lower row, so the quad leaving the cap (-1 above, 1/15
            // below) counts as hanging. Both rows must be outer, which leaves the tip and the
            // inside in the base colour. The function itself is tested first, because calling an
            // empty one throws.
            const bool high = st.highlight && outer[tl] && outer[bl] && st.highlight(theta, along[bl]);
            auto& dst = high ? highIdx : baseIdx;
            for (uint32_t v : {tl, bl, br, tl, br, tr}) dst.push_back(v);
        }
    }
    all.indices = baseIdx;
    all.ComputeSmoothNormals();
    // Normals from the whole shell, so the seam between the two materials shades as one.
    Mesh whole = all;
    whole.indices.insert(whole.indices.end(), highIdx.begin(), highIdx.end());
    whole.ComputeSmoothNormals();
    // Both meshes keep all 2860 vertices with the shared normals and differ only in their
    // triangles. Computing normals again on either one alone would make the seam visible.
    Mesh base = whole, high = whole;
    base.indices = baseIdx;
    high.indices = highIdx;
    out.base.Append(base);
    out.highlight.Append(high);
}

// Tubes, buns and ties: placed in head space, skinned like the hair around them.
void AddExtra(Mesh& target, Mesh extra, float shadeTop = 1.0f) {
    // Regions are set per vertex, so a long tail can change region part way down. Colours set on
    // the piece earlier are overwritten.
    for (size_t i = 0; i < extra.VertexCount(); ++i) {
        extra.regions[i] = extra.positions[i].y < 1.405f ? kRegionHairLong : kRegionHead;
        extra.colors[i] = glm::vec4(glm::vec3(shadeTop), 1.0f);
    }
    target.Append(extra);
}

// Sweeps a tube whose radius goes from r0 to r1, with a cubic taper on top that leaves 40% at the
// tip: the ponytail's 0.048 ends at 0.0192. The path needs at least two points, because t divides
// by its size less one.
Mesh Lock(const std::vector<glm::vec3>& path, float r0, float r1, float flatten, const glm::vec3& normal) {
    std::vector<float> radii;
    for (size_t i = 0; i < path.size(); ++i) {
        const float t = static_cast<float>(i) / (path.size() - 1);
        radii.push_back(glm::mix(r0, r1, t) * (1.0f - 0.6f * t * t * t));
    }
    Mesh m = Tube(path, radii, 10, flatten, normal, true);
    for (size_t i = 0; i < m.VertexCount(); ++i) m.uvs[i] = glm::vec2(m.uvs[i].x * 2.0f, m.uvs[i].y * 0.8f);
    return m;
}

// A smooth curve through control points (Catmull-Rom), for tails and locks.
std::vector<glm::vec3> Curve(const std::vector<glm::vec3>& ctrl, int perSegment = 6) {
    // Each segment starts on its control point and stops short of the next, so the last point is
    // added after the loop. Five control points give 4 * 6 + 1 = 25 points. `ctrl` must not be
    // empty.
    std::vector<glm::vec3> out;
    for (size_t i = 0; i + 1 < ctrl.size(); ++i) {
        const glm::vec3 p0 = ctrl[i == 0 ? 0 : i - 1], p1 = ctrl[i], p2 = ctrl[i + 1],
                        p3 = ctrl[i + 2 < ctrl.size() ? i + 2 : ctrl.size() - 1];
        for (int k = 0; k < perSegment; ++k) {
            const float t = static_cast<float>(k) / perSegment;
            const float t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f *
                          ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                           (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    out.push_back(ctrl.back());
    return out;
}

// Hairline shared by the pulled-back styles: forehead visible, down to the nape.
float PulledBack(float theta) {
    // phi is 0.95 at the forehead, 1.57 around the ears, where the skull is widest, and 0.95 +
    // 0.62 + 0.45 = 2.02 at the back.
    const float a = Abs(theta);
    return 0.95f + 0.62f * Smooth(0.3f, 1.6f, a) + 0.45f * Smooth(1.7f, kPi, a);
}

void BuildBob(const HeadShape& head, HairMeshes& m) {
    ShellStyle st;
    st.capEnd = [](float th) {
        const float a = Abs(th);
        // Blunt bangs over the forehead, a little scalloped; the sides leave at the widest point.
        const float bangs = 1.27f + 0.025f * std::sin(th * 26.0f);
        return glm::mix(bangs, 1.62f, Smooth(0.55f, 0.9f, a));
    };
    st.hangEnd = [](float th) {
        const float a = Abs(th);
        if (a < 0.6f) return kNoHang;
        return glm::mix(1.47f, 1.395f, Smooth(0.6f, 1.1f, a)) + 0.006f * std::sin(th * 18.0f);
    };
    st.crownVolume = 0.03f;
    st.thickness = 0.018f;
    st.curl = 0.016f;
    st.flare = 0.012f;
    // Lighter, curled-under ends.
    st.highlight = [](float, float along) { return along > 0.78f; };
    BuildShell(head, st, m);
}

void BuildLong(const HeadShape& head, HairMeshes& m, bool wavy) {
    ShellStyle st;
    st.capEnd = [wavy](float th) {
        const float a = Abs(th);
        // A side part on the wavy style, a centre part on the straight one.
        const float front = wavy ? 1.05f + 0.12f * std::sin(th + 0.4f) : 1.02f;
        return glm::mix(front, 1.62f, Smooth(0.45f, 0.8f, a));
    };
    // The mixes are chained, each starting from the result before it: tips at y 1.3 beside the
    // face, 1.36 at the sides and 1.0 at the back, with a ripple of 12 mm either way.
    st.hangEnd = [](float th) {
        const float a = Abs(th);
        if (a < 0.5f) return kNoHang;
        const float front = glm::mix(1.5f, 1.3f, Smooth(0.5f, 0.8f, a));
        const float sides = glm::mix(front, 1.36f, Smooth(1.4f, 1.7f, a));
        return glm::mix(sides, 1.0f, Smooth(1.75f, 2.3f, a)) + 0.012f * std::sin(th * 11.0f);
    };
    st.crownVolume = 0.028f;
    st.thickness = 0.02f;
    st.curl = 0.008f;
    st.flare = wavy ? 0.03f : 0.012f;
    st.backDrift = 0.07f;
    st.wave = wavy ? 0.012f : 0.0f;
    st.highlight =
        wavy ? std::function<bool(float, float)>([](float, float along) { return along > 0.62f; })
             : std::function<bool(float, float)>([](float th, float along) {
                   // The fraction test keeps the cap plain. Streaks recur every 7 units of |theta|
                   // * 30 / pi and are 0.8 wide, while a column is 0.94. The column centres at
                   // 7.03, 13.59, 21.09 and 27.66 fall inside one, giving four single-column
                   // streaks per side. Another segment count would change which columns are hit.
                   return along >= 0.0f && std::fmod(std::abs(th) * 30.0f / kPi + 0.5f, 7.0f) < 0.8f;
               });
    BuildShell(head, st, m);
}

void BuildPonytail(const HeadShape& head, HairMeshes& m) {
    ShellStyle st;
    st.capEnd = PulledBack;
    st.hangEnd = [](float) { return kNoHang; };
    st.crownVolume = 0.016f;
    st.edgeVolume = 0.007f;
    BuildShell(head, st, m);
    const glm::vec3 tie = head.Point(kPi, 1.05f, 0.02f);
    Mesh scrunchie = Torus(0.03f, 0.016f, 24, 10);
    scrunchie.Transform(Translate(tie + glm::vec3(0, 0, -0.008f)) * RotateX(-0.9f));
    AddExtra(m.highlight, scrunchie);
    const std::vector<glm::vec3> path =
        Curve({tie + glm::vec3(0, 0.0f, -0.01f), tie + glm::vec3(0, 0.01f, -0.07f),
               tie + glm::vec3(0, -0.08f, -0.11f), tie + glm::vec3(0, -0.2f, -0.1f),
               tie + glm::vec3(0, -0.3f, -0.07f)});
    Mesh tail = Lock(path, 0.038f, 0.048f, 0.8f, glm::vec3(1, 0, 0));
    // The lower third of the tail takes the highlight colour (a dipped end).
    Mesh tailTop = tail, tailTip = tail;
    tailTop.indices.clear();
    tailTip.indices.clear();
    // The path ends 0.3 below the tie, so a cut at 0.2 leaves the last third.
    const float cut = tie.y - 0.2f;
    for (size_t t = 0; t < tail.indices.size(); t += 3) {
        // The mean height of its corners sends a whole triangle to one side. Both copies keep the
        // tail's vertices and normals, so the shading runs on across the colour border.
        const float y = (tail.positions[tail.indices[t]].y + tail.positions[tail.indices[t + 1]].y +
                         tail.positions[tail.indices[t + 2]].y) /
                        3.0f;
        auto& dst = y < cut ? tailTip.indices : tailTop.indices;
        dst.insert(dst.end(), tail.indices.begin() + static_cast<long>(t),
                   tail.indices.begin() + static_cast<long>(t) + 3);
    }
    AddExtra(m.base, tailTop);
    AddExtra(m.highlight, tailTip);
}

void BuildBun(const HeadShape& head, HairMeshes& m) {
    ShellStyle st;
    st.capEnd = PulledBack;
    st.hangEnd = [](float) { return kNoHang; };
    st.crownVolume = 0.015f;
    st.edgeVolume = 0.007f;
    BuildShell(head, st, m);
    const glm::vec3 top = head.Point(kPi, 0.32f, 0.05f);
    Mesh bun = Ellipsoid({0.068f, 0.058f, 0.066f}, 24, 16);
    bun.Transform(Translate(top + glm::vec3(0, 0.012f, 0)));
    AddExtra(m.base, bun);
    // A wrapped twist around the bun's base and two face-framing wisps.
    Mesh twist = Torus(0.058f, 0.017f, 28, 10);
    twist.Transform(Translate(top + glm::vec3(0, -0.025f, 0)) * RotateX(0.35f));
    AddExtra(m.highlight, twist);
    for (float side : {-1.0f, 1.0f}) {
        // PulledBack ends near phi 1.14 at this angle, so the wisps start just below the hairline
        // and run down in front of the ears.
        const glm::vec3 a = head.Point(side * 0.78f, 1.2f, 0.006f);
        const glm::vec3 b = head.Point(side * 0.86f, 1.55f, 0.008f);
        const glm::vec3 e = head.Point(side * 0.8f, 1.85f, 0.012f);
        Mesh wisp = Lock(Curve({a, b, e}), 0.009f, 0.007f, 0.5f, head.Normal(side * 0.8f, 1.5f));
        AddExtra(m.highlight, wisp);
    }
}

void BuildPigtails(const HeadShape& head, HairMeshes& m) {
    ShellStyle st;
    st.capEnd = [](float th) {
        const float a = Abs(th);
        // phi is about 1.18 over the forehead, 1.75 at the sides and 2.05 at the back. The ripple
        // fades out with the mix, so it scallops just the fringe.
        return glm::mix(1.18f + 0.02f * std::sin(th * 22.0f), 1.75f, Smooth(0.4f, 1.2f, a)) +
               0.3f * Smooth(1.9f, kPi, a);
    };
    st.hangEnd = [](float) { return kNoHang; };
    st.crownVolume = 0.017f;
    BuildShell(head, st, m);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 tie = head.Point(side * 1.85f, 1.15f, 0.02f);
        const glm::vec3 out = glm::normalize(glm::vec3(side, -0.35f, -0.35f));
        Mesh band = Torus(0.022f, 0.011f, 20, 8);
        band.Transform(Translate(tie + out * 0.008f) * glm::mat4_cast(glm::quat(glm::vec3(0, 1, 0), out)));
        AddExtra(m.highlight, band);
        const std::vector<glm::vec3> path = Curve({tie, tie + out * 0.04f + glm::vec3(0, 0.01f, 0),
                                                   tie + out * 0.08f + glm::vec3(0, -0.04f, 0),
                                                   tie + out * 0.08f + glm::vec3(0, -0.12f, 0.02f)});
        AddExtra(m.base, Lock(path, 0.026f, 0.036f, 0.85f, glm::vec3(0, 0, 1)));
    }
}

void BuildCurly(const HeadShape& head, HairMeshes& m) {
    ShellStyle st;
    st.capEnd = [](float th) {
        const float a = Abs(th);
        return glm::mix(1.12f, 1.7f, Smooth(0.5f, 1.0f, a)) + 0.25f * Smooth(1.8f, kPi, a);
    };
    st.hangEnd = [](float) { return kNoHang; };
    st.crownVolume = 0.03f;
    st.edgeVolume = 0.014f;
    BuildShell(head, st, m);
    // Springy curls: overlapping balls over the whole cap, bigger at the back and crown. Fewer and
    // fuller ones keep the curliest head inside the customer's share of the frame.
    Rng rng(404);
    for (int i = 0; i < 100; ++i) {
        const float theta = rng.Range(-kPi, kPi);
        const float limit = st.capEnd(theta);
        const float phi = rng.Range(0.1f, limit + 0.05f);
        const float size =
            glm::mix(0.03f, 0.042f, rng.Unit()) * (0.8f + 0.2f * Smooth(0.3f, 1.6f, Abs(theta)));
        Mesh ball = Sphere(size, 7, 5);
        ball.Transform(Translate(head.Point(theta, phi, 0.026f + 0.01f * rng.Unit())));
        AddExtra(rng.Unit() < 0.22f ? m.highlight : m.base, ball);
    }
}

void BuildPixie(const HeadShape& head, HairMeshes& m) {
    ShellStyle st;
    st.capEnd = [](float th) {
        const float a = Abs(th);
        return glm::mix(1.0f, 1.62f, Smooth(0.3f, 1.2f, a)) + 0.35f * Smooth(1.9f, kPi, a);
    };
    st.hangEnd = [](float) { return kNoHang; };
    st.crownVolume = 0.02f;
    st.edgeVolume = 0.006f;
    BuildShell(head, st, m);
    // A side-swept fringe of tapered locks from the parting across the forehead.
    for (int i = 0; i < 6; ++i) {
        // Runs from 0 to 1 over the six locks. Each starts a little further round and lower than
        // the last, so they fan out, ending between phi 1.38 and 1.44, well below the cap's front
        // edge at 1.0.
        const float t = i / 5.0f;
        const float startTheta = -0.55f + 0.22f * t;
        const std::vector<glm::vec3> path =
            Curve({head.Point(startTheta, 0.55f + 0.1f * t, 0.02f),
                   head.Point(startTheta + 0.4f, 0.95f + 0.05f * t, 0.02f),
                   head.Point(startTheta + 0.85f, 1.22f + 0.05f * t, 0.016f),
                   head.Point(startTheta + 1.15f, 1.38f + 0.06f * t, 0.012f)});
        AddExtra(i % 2 ? m.highlight : m.base,
                 Lock(path, 0.02f, 0.024f, 0.45f, head.Normal(startTheta + 0.5f, 1.0f)));
    }
}

Image PaintHairStrands() {
    // Grey-scale strands: the two materials' colours tint it. Lengthwise streaks, plus a shiny
    // band near the crown.
    Image img(256, 512, glm::vec4(0.86f, 0.86f, 0.86f, 1.0f));
    Rng rng(12);
    for (int i = 0; i < 70; ++i) {
        const float x = rng.Range(0.0f, 256.0f);
        const float w = rng.Range(1.5f, 5.0f);
        const float v = rng.Range(0.7f, 1.0f);
        // A streak running over the right edge is drawn again one width to the left: with x = 254
        // and w = 4 the copy covers -2 to 2. Without it a cut would show at every repeat around
        // the head.
        for (float dx : {-256.0f, 0.0f, 256.0f})
            img.FillRect({x + dx, 0}, {x + dx + w, 512}, glm::vec4(v, v, v, 0.5f));
    }
    for (int x = 0; x < 256; ++x) {
        // The band's centre wanders between y 70 and 90. Its strength is 0.8 there, 0.4 at 7
        // pixels away and 0 at 14.
        const float center = 80.0f + 6.0f * std::sin(x * 0.2f) + 4.0f * std::sin(x * 0.07f + 1.0f);
        for (int y = 0; y < 512; ++y) {
            const float d = std::abs(y - center);
            if (d < 14.0f) img.Blend(x, y, glm::vec4(1.0f), 0.8f * (1.0f - d / 14.0f));
        }
    }
    return img;
}

}  // namespace

const std::vector<HairSpec>& HairSpecs() {
    static const std::vector<HairSpec> specs = {
        {"hair_bob", "bob", "Chestnut", 0x7A4E3A, 0xB07A57},
        {"hair_long", "long", "Honey", 0xE9C27A, 0xF6DDA4},
        {"hair_ponytail", "ponytail", "Raven", 0x3B2B33, 0xE88AA8},
        {"hair_bun", "bun", "Copper", 0xB35A3C, 0xE58E63},
        {"hair_pigtails", "pigtails", "Rose", 0xF2A5C0, 0xB9A2E6},
        {"hair_curly", "curly", "Espresso", 0x4A3128, 0x8A5A3F},
        {"hair_pixie", "pixie", "Platinum", 0xE7E1EE, 0xD2C3EE},
        {"hair_wavy", "wavy", "Caramel", 0x9A6B4A, 0xE7B98A},
    };
    return specs;
}

bool WriteHairStrands(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dir) / "textures" / "hair";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !PaintHairStrands().SavePng((folder / "strands.png").string())) {
        if (error) *error = "cannot write " + (folder / "strands.png").string();
        return false;
    }
    return true;
}

PieceDesc BuildHair(const HairSpec& look) {
    const HeadShape head;
    HairMeshes m;
    if (look.style == "bob") BuildBob(head, m);
    if (look.style == "long") BuildLong(head, m, false);
    if (look.style == "wavy") BuildLong(head, m, true);
    if (look.style == "ponytail") BuildPonytail(head, m);
    if (look.style == "bun") BuildBun(head, m);
    if (look.style == "pigtails") BuildPigtails(head, m);
    if (look.style == "curly") BuildCurly(head, m);
    if (look.style == "pixie") BuildPixie(head, m);
    PieceDesc p;
    p.name = look.id;
    p.kind = "Hair";
    p.textures.push_back({"HairStrands", PaintHairStrands(), true});
    const nlohmann::json toon = {{"_ShadowColor", {0.74f, 0.64f, 0.78f, 1.0f}}, {"_RimStrength", 0.22f}};
    PieceMaterial base, high;
    base.desc.name = "Hair" + look.colour;
    base.desc.baseColor = ModelColor(look.base);
    base.desc.roughness = 0.5f;
    base.desc.extras = toon;
    base.texture = 0;
    high.desc = base.desc;
    high.desc.name = "Hair" + look.colour + "Highlight";
    high.desc.baseColor = ModelColor(look.highlight);
    high.texture = 0;
    p.materials = {base, high};
    p.meshes = {std::move(m.base), std::move(m.highlight)};
    p.extras = {{"style", look.style}};
    return p;
}

}  // namespace kurlos::artgen
