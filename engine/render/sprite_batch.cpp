/*
 * Gathers textured quads in CPU memory and draws them with one indexed call per run that shares a
 * texture and a clip. Drawing goes between Begin and End: rectangles, nine-slice cells and glyphs
 * all end up in DrawQuad, which appends four vertices, and Flush sends them to GL. The vertices
 * carry no texture or clip of their own, so a change of either has to flush first. The transform
 * is applied as vertices are added, so it can change freely within a batch.
 */
#include "engine/render/sprite_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/font.h"
#include "engine/render/graphics_context.h"
#include "engine/render/render_state.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Adding a half before the cast cuts off the fraction makes this round to nearest: 0.5 becomes
// 127.5 + 0.5 = 128, and 1.0 becomes 255.5, stored as 255. The clamp keeps the result in byte
// range.
glm::u8vec4 ToBytes(const glm::vec4& c) {
    const glm::vec4 clamped = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(clamped);
}

// Dividing the effect number by 255 cancels the scaling in ToBytes, so Greyscale arrives as byte
// 2. Amount and width are clamped to 0..1 and kept in steps of 1/255.
glm::u8vec4 ParamBytes(const SpriteParams& p) {
    return ToBytes(glm::vec4(static_cast<float>(p.effect) / 255.0f, p.amount, p.width, 0.0f));
}

}  // namespace

SpriteBatch::SpriteBatch() = default;

SpriteBatch::~SpriteBatch() {
    if (vao.Live()) glDeleteVertexArrays(1, &vao.id);
    if (vbo.Live()) glDeleteBuffers(1, &vbo.id);
    if (ibo.Live()) glDeleteBuffers(1, &ibo.id);
}

void SpriteBatch::Begin(const RenderTexture* target, glm::vec2 canvasSize) {
    // Decided once per pass. Without a context DrawQuad and Flush return early, while text is
    // still measured.
    active = GraphicsContext::Current() != nullptr;
    drawCalls = 0;
    vertices.clear();
    clips.clear();
    texture_ = nullptr;
    transform_ = glm::mat3(1.0f);
    target_ = target;
    targetSize = TargetSize(target);
    // Both sides must be positive; if either is not, the canvas falls back to the target's size in
    // pixels.
    canvas = canvasSize.x > 0.0f && canvasSize.y > 0.0f ? canvasSize : glm::vec2(targetSize);
}

void SpriteBatch::End() {
    // Must run while active is still set, since Flush discards the vertices of an inactive batch.
    Flush();
    if (active) RenderState::EndPass();
    active = false;
}

void SpriteBatch::UseTexture(const Texture* texture) {
    // Null is replaced before the comparison, so untextured quads and quads drawn with White()
    // share a batch.
    if (!texture) texture = Texture::White().get();
    if (texture != texture_) {
        // Flush binds texture_, so the waiting quads must go out before it changes. The batch
        // holds only a raw pointer: a texture has to stay alive until the flush that draws it.
        Flush();
        texture_ = texture;
    }
}

void SpriteBatch::DrawQuad(const Texture* texture, const glm::vec2 (&corners)[4], const UvRect& uv,
                           const glm::vec4& color, const SpriteParams& params) {
    if (!active) return;
    UseTexture(texture);
    const glm::u8vec4 c = ToBytes(color);
    const glm::u8vec4 p = ParamBytes(params);
    // Corners start at the top left while v runs upwards, so the top two take the higher v. The
    // default UvRect gives (0,1), (1,1), (1,0), (0,0).
    const glm::vec2 uvs[4] = {
        {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at = transform_ * glm::vec3(corners[i], 1.0f);
        vertices.push_back(SpriteVertex{glm::vec2(at), uvs[i], c, p});
    }
}

void SpriteBatch::Draw(const Texture* texture, const Rect& r, const glm::vec4& color, const UvRect& uv,
                       const SpriteParams& params) {
    const glm::vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    DrawQuad(texture, corners, uv, color, params);
}

void SpriteBatch::DrawNineSlice(const Texture* texture, const Rect& r, const glm::vec4& borders,
                                float borderScale, const glm::vec4& color, const SpriteParams& params) {
    if (!active) return;
    const Texture* t = texture ? texture : Texture::White().get();
    const float tw = static_cast<float>(std::max(t->Width(), 1));
    const float th = static_cast<float>(std::max(t->Height(), 1));
    // Borders shrink together when the rectangle is smaller than both borders.
    float left = borders.x * borderScale, top = borders.y * borderScale;
    float right = borders.z * borderScale, bottom = borders.w * borderScale;
    // Borders of 20 and 20 in a width of 30 give a factor of 0.75, so each becomes 15 and the
    // middle column has no width left.
    const float fitX = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1.0f;
    const float fitY = top + bottom > r.height && top + bottom > 0 ? r.height / (top + bottom) : 1.0f;
    left *= fitX, right *= fitX, top *= fitY, bottom *= fitY;
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
    // Texture coordinates use the full borders, not the shrunken ones, so a tight panel squeezes
    // its corners instead of cropping them. A border of 8 in a texture 32 wide cuts at 0.25 and
    // 0.75.
    const float us[4] = {0.0f, borders.x / tw, 1.0f - borders.z / tw, 1.0f};
    const float vs[4] = {1.0f, 1.0f - borders.y / th, borders.w / th, 0.0f};  // v runs upwards
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Drops columns and rows without size, such as the middle of a panel that is all
            // border, or the edge of a border of zero.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // vs falls from row to row, so the lower v of a cell is at row + 1 and its height
            // comes out positive.
            const UvRect uv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            Draw(t, cell, color, uv, params);
        }
    }
}

// Walks the text one codepoint at a time, moving a pen along the baseline. The pen moves whether
// or not quads are drawn, so the returned width is also right outside a pass.
float SpriteBatch::DrawText(const Font& font, std::string_view utf8, glm::vec2 topLeft, float size,
                            const glm::vec4& color) {
    const auto atlas = font.Atlas();
    float widest = 0.0f;
    glm::vec2 pen{topLeft.x, topLeft.y + font.Ascent(size)};
    const Font::Glyph* previous = nullptr;
    SpriteParams params;
    params.effect = SpriteEffect::Text;
    // Glyphs may be baked while drawing, which replaces the atlas; draw against the current one.
    std::shared_ptr<Texture> current = atlas;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::uint32_t cp = NextCodepoint(utf8, at);
        if (cp == '\n') {
            widest = std::max(widest, pen.x - topLeft.x);
            pen = {topLeft.x, pen.y + font.LineHeight(size)};
            // Stops the first glyph of the new line from being kerned against the last one of the
            // line before.
            previous = nullptr;
            continue;
        }
        const Font::Glyph& glyph = font.GetGlyph(cp);
        if (previous) pen.x += font.Kerning(*previous, glyph) * size;
        // Glyphs without a picture only move the pen.
        if (glyph.size.x > 0.0f && active) {
            // Has to follow GetGlyph, which may have replaced the atlas while baking this glyph.
            current = font.Atlas();
            const glm::vec2 p0 = pen + glyph.offset * size;
            const glm::vec2 p1 = p0 + glyph.size * size;
            const glm::vec2 corners[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
            const UvRect uv{glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x - glyph.uvMin.x,
                            glyph.uvMax.y - glyph.uvMin.y};
            DrawQuad(current.get(), corners, uv, color, params);
        }
        pen.x += glyph.advance * size;
        previous = &glyph;
    }
    // The batch refers to the atlas by pointer; draw now while it is alive for certain.
    Flush();
    return std::max(widest, pen.x - topLeft.x);
}

void SpriteBatch::PushClip(const Rect& rect) {
    // Quads already gathered belong to the clip that held until now.
    Flush();
    Rect clip = rect;
    if (!clips.empty()) {
        const Rect& outer = clips.back();
        const float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        const float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        // An outer clip from 0 to 100 and an inner one from 80 to 130 leave 80 to 100. Without
        // overlap the size becomes zero rather than negative, and the entry still goes on the
        // stack so that each PopClip matches its PushClip.
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips.push_back(clip);
}

void SpriteBatch::PopClip() {
    Flush();
    if (!clips.empty()) clips.pop_back();
}

void SpriteBatch::ApplyClip() {
    if (clips.empty()) {
        RenderState::SetScissor(false);
        return;
    }
    const Rect& c = clips.back();
    const float sx = static_cast<float>(targetSize.x) / canvas.x;
    const float sy = static_cast<float>(targetSize.y) / canvas.y;
    // Rounds outwards, so pixels the clip only partly covers stay visible. At a scale of 1.5, a
    // clip from 1 to 4 covers 1.5 to 6 and becomes pixels 1 to 6. With a target 600 high, rows 100
    // to 150 from the top become a scissor at y 450.
    const int x0 = static_cast<int>(std::floor(c.x * sx));
    const int x1 = static_cast<int>(std::ceil((c.x + c.width) * sx));
    const int top = static_cast<int>(std::floor(c.y * sy));
    const int bottom = static_cast<int>(std::ceil((c.y + c.height) * sy));
    // Scissor counts from the bottom.
    RenderState::SetScissor(true, x0, targetSize.y - bottom, std::max(0, x1 - x0), std::max(0, bottom - top));
}

void SpriteBatch::Flush() {
    // Each way out of this method empties the vertex list, so quads that can't be drawn are
    // dropped rather than piling up.
    if (!active || vertices.empty()) {
        vertices.clear();
        return;
    }
    static const auto shader = Shader::Find("Hidden/Sprite");
    const ShaderProgram* program = shader ? shader->Program() : nullptr;
    if (!program || !BindTarget(target_)) {
        vertices.clear();
        return;
    }
    if (!vao.Live()) {
        GLuint array = 0, buffers[2] = {0, 0};
        glGenVertexArrays(1, &array);
        glGenBuffers(2, buffers);
        vao = gl::MakeName(array);
        vbo = gl::MakeName(buffers[0]);
        ibo = gl::MakeName(buffers[1]);
        // The new buffers have no storage yet; zero capacities make the code below fill both.
        vboCapacity = quadCapacity = 0;
        glBindVertexArray(vao.id);
        glBindBuffer(GL_ARRAY_BUFFER, vbo.id);
        // The vertex array remembers the index buffer binding, so binding the array later is
        // enough for the indices. It does not remember GL_ARRAY_BUFFER, which is why that one is
        // bound again for each upload.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo.id);
        const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
        auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, uv)));
        glEnableVertexAttribArray(2);
        // GL_TRUE maps the bytes to 0..1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SpriteVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SpriteVertex, params)));
    }
    glBindVertexArray(vao.id);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.id);
    const std::size_t bytes = vertices.size() * sizeof(SpriteVertex);
    if (bytes > vboCapacity) {
        vboCapacity = std::max(bytes, vboCapacity * 2);
    }
    // Giving the buffer new storage on each flush lets the driver leave the old contents to draws
    // still in flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    const std::size_t quads = vertices.size() / 4;
    if (quads > quadCapacity) {
        // The index pattern is the same for every batch, so it is rebuilt only on growth. With
        // room for 6 quads, a batch of 10 grows it to 12.
        quadCapacity = std::max(quads, quadCapacity * 2);
        std::vector<std::uint32_t> indices(quadCapacity * 6);
        for (std::size_t q = 0; q < quadCapacity; ++q) {
            const auto base = static_cast<std::uint32_t>(q * 4);
            // Two triangles per quad sharing the diagonal: quad 1 uses 4, 5, 6 and 4, 6, 7.
            const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    RenderState::Apply(shader->Desc().state);
    ApplyClip();
    program->Use();
    // Bottom is canvas.y and top is 0, which makes y run downwards.
    const glm::mat4 projection = glm::ortho(0.0f, canvas.x, canvas.y, 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(program->Engine().viewProj, 1, GL_FALSE, glm::value_ptr(projection));
    // Never null here: vertices are added only after UseTexture has set it.
    texture_->Bind(0);
    RenderState::CountDraw(quads * 2);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    // Keeps later index buffer bindings elsewhere from changing this vertex array.
    glBindVertexArray(0);
    ++drawCalls;
    vertices.clear();
}

}  // namespace eng
