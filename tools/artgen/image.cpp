/*
 * Paints shapes into an RGBA8 pixel array and writes it out as PNG, with helpers for converting
 * and mixing colours. The anti-aliased shapes each hand a signed distance function (negative
 * inside) and a bounding box to Raster, which turns distance into coverage and passes it to Blend.
 * Blend clips to the picture, so shapes may hang over its edges. Get and Set index the array
 * directly and need coordinates inside the picture. Every write rounds back to bytes, so later
 * shapes blend over the rounded result of earlier ones.
 */
#include "tools/artgen/image.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace kurlos::artgen {

namespace {

// Clamping comes before rounding because noise and blending can leave 0..1, and an unclamped value
// would wrap in the byte. For example 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Projects p onto the segment and clamps to its ends, which gives strokes round caps. A
// zero-length segment counts as the point a. The position along the segment, 0 at a and 1 at b,
// goes to t when t is not null.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float* t) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    float h = len2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    if (t) *t = h;
    return glm::length(p - a - ab * h);
}

// Mixes the bits so neighbouring inputs give unrelated outputs. Unsigned overflow wraps by
// definition, so a seed repeats exactly.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

Image::Image(int w, int h, const glm::vec4& fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
    Fill(fill);
}

glm::vec4 Image::Get(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return glm::vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
}

void Image::Set(int x, int y, const glm::vec4& c) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    pixels[i] = ToByte(c.r);
    pixels[i + 1] = ToByte(c.g);
    pixels[i + 2] = ToByte(c.b);
    pixels[i + 3] = ToByte(c.a);
}

// The colour mix ignores the alpha already there, so the hidden colour of a transparent pixel
// still tints soft edges. Painting on a fully transparent picture therefore depends on its fill
// colour, not just on its alpha.
void Image::Blend(int x, int y, const glm::vec4& c, float alpha) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const float a = std::clamp(alpha * c.a, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const glm::vec4 d = Get(x, y);
    glm::vec4 out = glm::vec4(glm::mix(glm::vec3(d), glm::vec3(c), a), d.a + (1.0f - d.a) * a);
    Set(x, y, out);
}

glm::vec4 Image::Sample(glm::vec2 uv) const {
    // Pixel centres lie at half coordinates, hence the shift by 0.5. With width 4 and uv.x = 0, fx
    // is -0.5, so columns -1 (wrapped to 3) and 0 are averaged equally.
    const float fx = uv.x * width - 0.5f, fy = uv.y * height - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        // The remainder of a negative number is negative in C++, so width is added before the
        // second remainder.
        x = ((x % width) + width) % width;
        y = ((y % height) + height) % height;
        return Get(x, y);
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), tx),
                    glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

void Image::Fill(const glm::vec4& c) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Set(x, y, c);
}

// No soft edge: any pixel the rectangle touches is painted whole. From 10.2 to 12.1 that is
// columns 10, 11 and 12, as x1 and y1 are exclusive.
void Image::FillRect(glm::vec2 min, glm::vec2 max, const glm::vec4& c) {
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x))),
              x1 = std::min(width, static_cast<int>(std::ceil(max.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y))),
              y1 = std::min(height, static_cast<int>(std::ceil(max.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Blend(x, y, c, 1.0f);
}

// Samples the distance at each pixel centre and blends once per pixel, so a translucent shape does
// not darken where its own parts overlap. Coverage is one half on the edge and falls to 0 at soft
// / 2 outside: with soft 1.5, it is full at d = -0.75 and none at d = 0.75.
template <typename Sdf>
void Image::Raster(glm::vec2 min, glm::vec2 max, const glm::vec4& c, float soft, Sdf sdf) {
    // Keeps the division below finite; a soft of 0 gives a practically hard edge.
    soft = std::max(soft, 0.01f);
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - soft - 1)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(max.x + soft + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - soft - 1)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(max.y + soft + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = sdf(glm::vec2(x + 0.5f, y + 0.5f));
            const float cover = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            if (cover > 0.0f) Blend(x, y, c, cover);
        }
    }
}

void Image::FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& c, float soft, float rotation) {
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    // The box uses the larger radius both ways, so the ellipse fits at any rotation.
    const float r = std::max(radii.x, radii.y);
    Raster(center - glm::vec2(r), center + glm::vec2(r), c, soft, [&](glm::vec2 p) {
        glm::vec2 d = p - center;
        d = glm::vec2(cs * d.x + sn * d.y, -sn * d.x + cs * d.y);
        // Distance approximation: scaled radial distance times the smaller radius.
        const float k = glm::length(d / radii);
        // Exact for a circle. On a long ellipse the edge is softer at the far ends: with radii 34
        // and 24, one pixel past the long end counts as about 0.7.
        return (k - 1.0f) * std::min(radii.x, radii.y);
    });
}

void Image::FillRoundRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& c, float soft) {
    const glm::vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    Raster(min, max, c, soft, [&](glm::vec2 p) {
        // Folding by abs lets one corner stand for all four. q is measured from the centre of that
        // corner's arc, so only points beyond it on both axes get a rounded distance.
        const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

void Image::StrokeLine(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& c, float soft) {
    Raster(glm::min(a, b) - glm::vec2(thickness), glm::max(a, b) + glm::vec2(thickness), c, soft,
           [&](glm::vec2 p) { return SegmentDistance(p, a, b, nullptr) - thickness * 0.5f; });
}

void Image::StrokePath(const std::vector<glm::vec2>& pts, float t0, float t1, const glm::vec4& c,
                       float soft) {
    if (pts.size() < 2) return;
    std::vector<float> arc(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) arc[i] = arc[i - 1] + glm::length(pts[i] - pts[i - 1]);
    // Avoids dividing by zero when all the points coincide.
    const float total = std::max(arc.back(), 1e-6f);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float tMax = std::max(t0, t1);
    Raster(lo - glm::vec2(tMax), hi + glm::vec2(tMax), c, soft, [&](glm::vec2 p) {
        float best = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            float h = 0.0f;
            const float d = SegmentDistance(p, pts[i], pts[i + 1], &h);
            // Thickness follows the length travelled, not the point index, so unevenly spaced
            // points still taper evenly. A stroke from 24 to 8 is 16 thick halfway, so 8 is taken
            // off the distance there.
            const float s = (arc[i] + h * (arc[i + 1] - arc[i])) / total;
            best = std::min(best, d - glm::mix(t0, t1, s) * 0.5f);
        }
        return best;
    });
}

// Both polylines need at least one point, with x ascending. Swapping upper and lower gives the
// same region, since only the middle and half the height between them are used.
void Image::FillBetween(const std::vector<glm::vec2>& upper, const std::vector<glm::vec2>& lower,
                        const glm::vec4& c, float soft) {
    // Interpolates each edge at x; pixels inside get coverage by vertical distance to the edges.
    auto edgeAt = [](const std::vector<glm::vec2>& e, float x, bool* inside) {
        *inside = x >= e.front().x && x <= e.back().x;
        for (size_t i = 0; i + 1 < e.size(); ++i) {
            if (x >= e[i].x && x <= e[i + 1].x) {
                const float t = (x - e[i].x) / std::max(e[i + 1].x - e[i].x, 1e-6f);
                return glm::mix(e[i].y, e[i + 1].y, t);
            }
        }
        return x < e.front().x ? e.front().y : e.back().y;
    };
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& p : upper) lo = glm::min(lo, p), hi = glm::max(hi, p);
    for (const auto& p : lower) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Raster(lo, hi, c, soft, [&](glm::vec2 p) {
        bool in1 = false, in2 = false;
        const float yu = edgeAt(upper, p.x, &in1), yl = edgeAt(lower, p.x, &in2);
        // A huge distance means no coverage where either edge has no point at this x.
        if (!in1 || !in2) return 1e9f;
        const float mid = (yu + yl) * 0.5f, half = std::abs(yl - yu) * 0.5f;
        const float dx = std::min(p.x - std::max(upper.front().x, lower.front().x),
                                  std::min(upper.back().x, lower.back().x) - p.x);
        return std::max(std::abs(p.y - mid) - half, -dx);
    });
}

void Image::SoftSpot(glm::vec2 center, glm::vec2 radii, const glm::vec4& c) {
    const int x0 = std::max(0, static_cast<int>(center.x - radii.x)),
              x1 = std::min(width - 1, static_cast<int>(center.x + radii.x));
    const int y0 = std::max(0, static_cast<int>(center.y - radii.y)),
              y1 = std::min(height - 1, static_cast<int>(center.y + radii.y));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float k = glm::length((glm::vec2(x + 0.5f, y + 0.5f) - center) / radii);
            if (k < 1.0f) {
                const float s = 1.0f - k;
                // Smoothstep of the distance in from the rim: 1 at the centre, 0.5 halfway and 0
                // at the rim, with no visible ring at either end.
                Blend(x, y, c, s * s * (3.0f - 2.0f * s));
            }
        }
    }
}

void Image::AddNoise(float amplitude, uint32_t seed, int cell) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division gives all pixels of a cell-sized square the same noise, so cell
            // must not be 0.
            const uint32_t h = Hash(static_cast<uint32_t>(x / cell) * 7919u +
                                    static_cast<uint32_t>(y / cell) * 104729u + seed);
            const float n = (static_cast<float>(h & 0xffff) / 65535.0f) * 2.0f - 1.0f;
            glm::vec4 c = Get(x, y);
            // One factor for all three channels changes brightness but keeps the hue, short of
            // clamping; alpha is left alone.
            c = glm::vec4(glm::vec3(c) * (1.0f + amplitude * n), c.a);
            Set(x, y, c);
        }
    }
}

void Image::VerticalGradient(const glm::vec4& top, const glm::vec4& bottom) {
    for (int y = 0; y < height; ++y) {
        // Taken at row centres, so the end colours are not quite reached: two rows get 0.25 and
        // 0.75.
        const glm::vec4 c = glm::mix(top, bottom, (y + 0.5f) / height);
        for (int x = 0; x < width; ++x) Set(x, y, c);
    }
}

namespace {
// stb may deliver the PNG in several pieces, so each is appended; context is the vector EncodePng
// passes in.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

bool Image::SavePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

glm::vec4 Srgb(uint32_t hex, float alpha) {
    return glm::vec4(((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f,
                     alpha);
}

// Works per channel without clamping, while LinearToSrgb clamps to 0..1, so values above 1 do not
// survive the round trip. Alpha is linear already and passes through.
glm::vec4 SrgbToLinear(const glm::vec4& c) {
    auto f = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return glm::vec4(f(c.r), f(c.g), f(c.b), c.a);
}

glm::vec4 LinearToSrgb(const glm::vec4& c) {
    auto f = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
    };
    return glm::vec4(f(c.r), f(c.g), f(c.b), c.a);
}

glm::vec4 Linear(uint32_t hex, float alpha) {
    return SrgbToLinear(Srgb(hex, alpha));
}

glm::vec4 ModelColor(uint32_t hex, float alpha) {
    return Srgb(hex, alpha);
}

// Blends alpha along with the colour and does not clamp t.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}

}  // namespace kurlos::artgen
