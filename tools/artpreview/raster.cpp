/*
 * Turns a scene's world-space triangles into an RGBA image on the CPU. Each triangle is moved to
 * view space, clipped at the near plane, projected, split into a fan and filled pixel by pixel
 * against a depth buffer. Shading happens in the same pass and blends straight into an enlarged
 * colour buffer, so triangles are drawn in scene order. A last pass averages that buffer down to
 * the requested size.
 */
#include "tools/artpreview/raster.h"

#include <algorithm>
#include <cmath>

namespace kurlos::artpreview {

namespace {

// Carries two positions: the view-space one drives clipping and projection, while the one inside
// the vertex stays in world space for lighting.
struct ClipVertex {
    glm::vec3 view;  // view-space position
    Vertex v;
};

// Mixing is linear, which is exact here because it happens before the perspective divide. The
// normal may come out shorter than unit length; the pixel loop normalises it.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    ClipVertex r;
    r.view = glm::mix(a.view, b.view, t);
    r.v.position = glm::mix(a.v.position, b.v.position, t);
    r.v.normal = glm::mix(a.v.normal, b.v.normal, t);
    r.v.uv = glm::mix(a.v.uv, b.v.uv, t);
    r.v.color = glm::mix(a.v.color, b.v.color, t);
    return r;
}

}  // namespace

std::vector<unsigned char> Render(const Scene& scene, const Camera& camera, const Light& light, int width,
                                  int height, int ss) {
    const int w = width * ss, h = height * ss;
    std::vector<glm::vec3> color(static_cast<size_t>(w) * h);
    std::vector<float> depth(static_cast<size_t>(w) * h, 1e30f);
    for (int y = 0; y < h; ++y) {
        const glm::vec3 top(0.93f, 0.88f, 0.95f), bottom(0.98f, 0.93f, 0.9f);
        for (int x = 0; x < w; ++x)
            color[static_cast<size_t>(y) * w + x] = glm::mix(top, bottom, static_cast<float>(y) / h);
    }
    const glm::mat4 view = glm::inverse(camera.world);
    const glm::vec3 eye = glm::vec3(camera.world[3]);
    const float aspect = static_cast<float>(width) / height;
    // Half the visible height and width at distance 1, used to scale view coordinates to the -1 to
    // 1 range.
    const float ty = std::tan(camera.yfov * 0.5f), tx = ty * aspect;
    const float nearZ = 0.02f;
    const glm::vec3 toLight = -glm::normalize(light.direction);

    for (const Triangle& tri : scene.Triangles()) {
        ClipVertex in[3];
        for (int k = 0; k < 3; ++k) {
            in[k].view = glm::vec3(view * glm::vec4(tri.v[k].position, 1.0f));
            in[k].v = tri.v[k];
        }
        // Clip against the near plane (visible: z < -nearZ).
        std::vector<ClipVertex> poly;
        // Walks the three edges, keeping inside corners and adding a point where an edge crosses
        // the plane. One corner cut off leaves four points, two leave three. For z from -0.01 to
        // -0.05 the crossing is at t = (-0.02 + 0.01) / (-0.05 + 0.01) = 0.25.
        for (int k = 0; k < 3; ++k) {
            const ClipVertex& a = in[k];
            const ClipVertex& b = in[(k + 1) % 3];
            const bool ina = a.view.z < -nearZ, inb = b.view.z < -nearZ;
            if (ina) poly.push_back(a);
            if (ina != inb) poly.push_back(Lerp(a, b, (-nearZ - a.view.z) / (b.view.z - a.view.z)));
        }
        if (poly.size() < 3) continue;
        std::vector<glm::vec3> screen(poly.size());
        for (size_t k = 0; k < poly.size(); ++k) {
            // Clipping has left every z at about -0.02 or beyond, so this neither divides by zero
            // nor changes sign. The inverse distance is stored because, unlike distance, it varies
            // linearly across the screen.
            const float iz = 1.0f / -poly[k].view.z;
            const float nx = poly[k].view.x * iz / tx, ny = poly[k].view.y * iz / ty;
            screen[k] = glm::vec3((nx * 0.5f + 0.5f) * w, (0.5f - ny * 0.5f) * h, iz);
        }
        // The clipped shape is convex, so a fan from point 0 covers it: four points give (0, 1, 2)
        // and (0, 2, 3).
        for (size_t f = 1; f + 1 < poly.size(); ++f) {
            const size_t ids[3] = {0, f, f + 1};
            const glm::vec3 a = screen[ids[0]], b = screen[ids[1]], c = screen[ids[2]];
            // Twice the signed area. Slivers near zero are dropped because the weights below are
            // divided by it.
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (std::abs(area) < 1e-12f) continue;
            const bool back = area > 0.0f;  // screen y points down, so counter-clockwise shows as negative
            if (back && !tri.material->doubleSided) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
            const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
            const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 p(x + 0.5f, y + 0.5f);
                    // Each weight is the area opposite its corner. Dividing by the signed area
                    // makes inside weights non-negative for both windings, so back faces need no
                    // separate test.
                    float w0 = (b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x);
                    float w1 = (c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x);
                    float w2 = (a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x);
                    w0 /= area;
                    w1 /= area;
                    w2 /= area;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float iz = w0 * a.z + w1 * b.z + w2 * c.z;
                    // Distance along the view axis. Halfway on screen between corners at distances
                    // 1 and 3, iz is 0.5 * 1 + 0.5 / 3 = 0.667 and z is 1.5; the corrected weights
                    // are then 0.75 and 0.25, favouring the nearer corner.
                    const float z = 1.0f / iz;
                    const size_t pi = static_cast<size_t>(y) * w + x;
                    if (z >= depth[pi]) continue;
                    // Perspective-correct weights.
                    const float p0 = w0 * a.z * z, p1 = w1 * b.z * z, p2 = w2 * c.z * z;
                    const Vertex& va = poly[ids[0]].v;
                    const Vertex& vb = poly[ids[1]].v;
                    const Vertex& vc = poly[ids[2]].v;
                    const glm::vec2 uv = va.uv * p0 + vb.uv * p1 + vc.uv * p2;
                    glm::vec4 albedo =
                        tri.material->baseColor * (va.color * p0 + vb.color * p1 + vc.color * p2);
                    if (tri.material->texture) albedo *= tri.material->texture->Sample(uv);
                    // Must come before the depth write, or cut-out texels would hide what is drawn
                    // behind them later.
                    if (albedo.a < 0.1f) continue;
                    depth[pi] = z;
                    glm::vec3 n = glm::normalize(va.normal * p0 + vb.normal * p1 + vc.normal * p2);
                    // Double-sided surfaces seen from behind are lit as if they faced the camera.
                    if (back) n = -n;
                    const glm::vec3 pos = va.position * p0 + vb.position * p1 + vc.position * p2;
                    const glm::vec3 v = glm::normalize(eye - pos);
                    glm::vec3 out;
                    if (tri.material->unlit) {
                        out = glm::vec3(albedo);
                    } else {
                        // The game's toon model, in display space: half-lambert through a soft
                        // ramp from a lilac shadow tint, plus a faint highlight band and warm rim.
                        const float ndl = glm::dot(n, toLight) * 0.5f + 0.5f;
                        const Material& m = *tri.material;
                        // ndl runs from 0 (facing away) to 1 (facing the light), and the ramp is
                        // centred on rampThreshold, with rampSoftness as its half-width.
                        const float lit = glm::smoothstep(m.rampThreshold - m.rampSoftness,
                                                          m.rampThreshold + m.rampSoftness, ndl);
                        const float high =
                            glm::smoothstep(0.88f - m.rampSoftness, 0.88f + m.rampSoftness, ndl) * 0.06f;
                        const glm::vec3 shade = glm::mix(m.shadowColor, glm::vec3(1.0f), lit) + high;
                        // Zero where the surface faces the viewer and strongest at the silhouette;
                        // a higher rimPower narrows the band.
                        const float rim =
                            std::pow(1.0f - std::clamp(glm::dot(n, v), 0.0f, 1.0f), m.rimPower) *
                            m.rimStrength;
                        out = glm::vec3(albedo) * (light.ambient + light.color * shade) + m.rimColor * rim;
                    }
                    const glm::vec3 prev = color[pi];
                    // Blends over whatever earlier triangles left in this pixel, so the order of
                    // files and primitives shows. Alpha of 0.99 or more counts as opaque.
                    color[pi] = albedo.a < 0.99f ? glm::mix(prev, out, albedo.a) : out;
                }
            }
        }
    }
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    auto ToSrgb = [](float v) { return std::clamp(v, 0.0f, 1.0f); };  // already display values
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec3 sum(0.0f);
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx)
                    sum += color[static_cast<size_t>(y * ss + sy) * w + (x * ss + sx)];
            sum /= static_cast<float>(ss * ss);
            unsigned char* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Adding 0.5 rounds to nearest instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128.
            px[0] = static_cast<unsigned char>(ToSrgb(sum.r) * 255.0f + 0.5f);
            px[1] = static_cast<unsigned char>(ToSrgb(sum.g) * 255.0f + 0.5f);
            px[2] = static_cast<unsigned char>(ToSrgb(sum.b) * 255.0f + 0.5f);
            px[3] = 255;
        }
    }
    return rgba;
}

}  // namespace kurlos::artpreview
