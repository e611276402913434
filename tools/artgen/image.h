#pragma once
// RGBA8 pictures painted with anti-aliased shapes. Colours passed in are sRGB in 0..1, the way
// a texture stores them; the painting blends in that space, like a painting program does.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace kurlos::artgen {

class Image {
public:
    Image() = default;
    Image(int width, int height, const glm::vec4& fill = glm::vec4(1.0f));

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }

    glm::vec4 Get(int x, int y) const;
    void Set(int x, int y, const glm::vec4& c);
    // Blends `c` over the pixel with coverage `alpha` (0..1), times c.a.
    void Blend(int x, int y, const glm::vec4& c, float alpha);
    // Bilinear, wrapping.
    glm::vec4 Sample(glm::vec2 uv) const;

    void Fill(const glm::vec4& c);
    void FillRect(glm::vec2 min, glm::vec2 max, const glm::vec4& c);
    // Shapes take pixel coordinates; `soft` is the width of the anti-aliased edge in pixels.
    void FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& c, float soft = 1.0f,
                     float rotation = 0.0f);
    void FillRoundRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& c, float soft = 1.0f);
    void StrokeLine(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& c, float soft = 1.0f);
    // A polyline stroke whose thickness goes from t0 to t1 along its length.
    void StrokePath(const std::vector<glm::vec2>& points, float t0, float t1, const glm::vec4& c,
                    float soft = 1.0f);
    // Fills the region between two polylines sharing their x range (upper and lower edge).
    void FillBetween(const std::vector<glm::vec2>& upper, const std::vector<glm::vec2>& lower,
                     const glm::vec4& c, float soft = 1.0f);
    // Radial glow that fades out to the edge of the ellipse.
    void SoftSpot(glm::vec2 center, glm::vec2 radii, const glm::vec4& c);
    // Multiplies every pixel by (1 + amplitude * noise), deterministic for a given seed.
    void AddNoise(float amplitude, uint32_t seed, int cell = 1);
    void VerticalGradient(const glm::vec4& top, const glm::vec4& bottom);

    std::vector<uint8_t> EncodePng() const;
    bool SavePng(const std::string& path) const;

private:
    // Calls f(x, y, coverage) over the pixels inside a bounding box for a signed distance.
    template <typename Sdf>
    void Raster(glm::vec2 min, glm::vec2 max, const glm::vec4& c, float soft, Sdf sdf);

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// sRGB hex (0xRRGGBB) to sRGB 0..1, for painting.
glm::vec4 Srgb(uint32_t hex, float alpha = 1.0f);
// sRGB hex to linear 0..1.
glm::vec4 Linear(uint32_t hex, float alpha = 1.0f);
// Colour for vertex colours and material factors. The game's renderer shades in display (gamma)
// space and reads these values as they are, so models carry display values, not glTF's linear
// ones; this is the one place to change should the renderer move to linear shading.
glm::vec4 ModelColor(uint32_t hex, float alpha = 1.0f);
glm::vec4 SrgbToLinear(const glm::vec4& c);
glm::vec4 LinearToSrgb(const glm::vec4& c);
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);

}  // namespace kurlos::artgen
