#pragma once
// Screen-space drawing for the UI layer: tinted textured quads, nine-sliced panels, grey-scale and
// shine effects, and text, batched into few draw calls. Canvas units have their origin at the top-left
// with y down; Begin() maps a canvas size onto the whole target (the UI's reference resolution).
// Without a context every call is a no-op.

#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/render/gl.h"

namespace eng {

class Font;
class RenderTexture;
class Texture;

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;  // canvas units, top-left origin
};

struct UvRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;  // texture coordinates, bottom-left origin
};

enum class SpriteEffect : std::uint8_t { None = 0, Text = 1, Greyscale = 2, Shine = 3 };

struct SpriteParams {
    SpriteEffect effect = SpriteEffect::None;
    float amount = 1.0f;  // grey-scale: how grey; shine: band position along the diagonal, 0..1
    float width = 0.15f;  // shine: band half-width
};

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // canvasSize of zero means one unit per target pixel.
    void Begin(const RenderTexture* target = nullptr, glm::vec2 canvasSize = glm::vec2(0.0f));
    void End();

    // Applied to every later position (a 2D affine transform in canvas units; identity by default).
    void SetTransform(const glm::mat3& transform) { transform_ = transform; }

    // Corners in order top-left, top-right, bottom-right, bottom-left. A null texture is white.
    void DrawQuad(const Texture* texture, const glm::vec2 (&corners)[4], const UvRect& uv,
                  const glm::vec4& color, const SpriteParams& params = {});
    void Draw(const Texture* texture, const Rect& rect, const glm::vec4& color, const UvRect& uv = {},
              const SpriteParams& params = {});
    // Borders in texture pixels (left, top, right, bottom) keep their size, scaled by borderScale;
    // the middle stretches. Rounded panels of any size come from one small picture.
    void DrawNineSlice(const Texture* texture, const Rect& rect, const glm::vec4& borders, float borderScale,
                       const glm::vec4& color, const SpriteParams& params = {});
    // Text with the top of its first line at `topLeft`; size is the em size. Lines break at '\n'.
    // Returns the widest line's width.
    float DrawText(const Font& font, std::string_view utf8, glm::vec2 topLeft, float size,
                   const glm::vec4& color);

    // Axis-aligned clip in canvas units (the transform does not apply); nested clips intersect.
    void PushClip(const Rect& rect);
    void PopClip();

    int DrawCalls() const { return drawCalls; }

private:
    struct SpriteVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::u8vec4 color;
        glm::u8vec4 params;
    };
    void Flush();
    void UseTexture(const Texture* texture);
    void ApplyClip();

    std::vector<SpriteVertex> vertices;
    std::vector<Rect> clips;
    const Texture* texture_ = nullptr;
    const RenderTexture* target_ = nullptr;
    glm::vec2 canvas{0.0f};
    glm::ivec2 targetSize{0};
    glm::mat3 transform_{1.0f};
    bool active = false;
    int drawCalls = 0;

    gl::Name vao, vbo, ibo;
    std::size_t vboCapacity = 0;
    std::size_t quadCapacity = 0;
};

}  // namespace eng
