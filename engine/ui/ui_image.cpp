/*
 * Draws a sprite or a solid colour into a frame's rectangle, whole, nine-sliced or partly filled.
 * Draw resolves the texture and the final colour, narrows the rectangle when the aspect is kept,
 * and hands over to Paint, which sends partial fills to DrawFilled. Straight fills cut the
 * rectangle and its UVs by the same fraction; radial fills are put together from boxes and right
 * triangles, a quarter at a time. The texture is cached against the Sprite address, unless
 * SetTexture has supplied one directly.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/render/texture.h"

namespace eng::ui {

KURLOS_REGISTER(UIImage)

void UIImage::Describe(Fields<UIImage>& f) {
    f("Sprite", &UIImage::Sprite);
    f("Border", &UIImage::Border);
    f("BorderScale", &UIImage::BorderScale);
    f("Fill", &UIImage::Fill);
    f("FillAmount", &UIImage::FillAmount);
    f("FillOrigin", &UIImage::FillOrigin);
    f("Greyscale", &UIImage::Greyscale);
    f("GreyscaleAmount", &UIImage::GreyscaleAmount);
    f("Shine", &UIImage::Shine);
    f("ShinePosition", &UIImage::ShinePosition);
    f("ShineWidth", &UIImage::ShineWidth);
    f("PreserveAspect", &UIImage::PreserveAspect);
}

Rect UIImage::DrawRect(const Rect& r) {
    const Texture* t = SpriteTexture();
    if (!PreserveAspect || !t || t->Width() <= 0 || t->Height() <= 0 || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    const float aspect = static_cast<float>(t->Width()) / static_cast<float>(t->Height());
    Rect fitted = r;
    // The side with room to spare is shrunk and centred. A square texture in a 200x100 rectangle
    // compares 2 with 1, so the width becomes 100 and x moves right by 50.
    if (r.width / r.height > aspect) {
        fitted.width = r.height * aspect;
        fitted.x = r.x + (r.width - fitted.width) * 0.5f;
    } else {
        fitted.height = r.width / aspect;
        fitted.y = r.y + (r.height - fitted.height) * 0.5f;
    }
    return fitted;
}

void UIImage::SetTexture(std::shared_ptr<Texture> t) {
    texture = std::move(t);
    explicitTexture = texture != nullptr;
    // Forgetting the address matters when null is passed: the next SpriteTexture call then sees
    // Sprite as changed and loads it again.
    loadedSprite.clear();
}

const Texture* UIImage::SpriteTexture() {
    if (explicitTexture) return texture.get();
    if (Sprite != loadedSprite) {
        // Remembered before loading, so an address that yields no texture is not tried again on
        // every draw.
        loadedSprite = Sprite;
        texture.reset();
        if (!Sprite.empty()) {
            if (AssetDatabase* db = AssetDatabase::Current()) texture = db->Load<Texture>(Sprite);
        }
    }
    return texture.get();
}

void UIImage::Draw(DrawContext& ctx) {
    const Texture* t = SpriteTexture();
    const glm::vec4 color = DrawColor(ctx.frame);
    if (color.a <= 0.0f) return;
    if (PreserveAspect) {
        UiFrame fitted = ctx.frame;
        // The fitted rectangle goes into a copy of the frame, leaving the caller's layout
        // rectangle as it was.
        fitted.rect = DrawRect(ctx.frame.rect);
        DrawContext inner{ctx.batch, fitted};
        Paint(inner, t, color);
        return;
    }
    Paint(ctx, t, color);
}

void UIImage::Paint(DrawContext& ctx, const Texture* t, const glm::vec4& color) {
    if (Fill != FillMethod::None && FillAmount < 1.0f) {
        DrawFilled(ctx, t, color);
        return;
    }
    SpriteParams params;
    if (Greyscale) params = SpriteParams{SpriteEffect::Greyscale, GreyscaleAmount};
    // One SpriteParams holds one effect, so Shine replaces Greyscale when both are on.
    if (Shine) params = SpriteParams{SpriteEffect::Shine, ShinePosition, ShineWidth};
    if (Border != glm::vec4(0.0f))
        ctx.batch.DrawNineSlice(t, ctx.frame.rect, Border, BorderScale, color, params);
    else
        ctx.batch.Draw(t, ctx.frame.rect, color, UvRect{}, params);
}

void UIImage::DrawFilled(DrawContext& ctx, const Texture* t, const glm::vec4& color) {
    const float amount = std::clamp(FillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    SpriteParams params;
    if (Greyscale) params = SpriteParams{SpriteEffect::Greyscale, GreyscaleAmount};
    const Rect& r = ctx.frame.rect;
    if (Fill == FillMethod::Horizontal || Fill == FillMethod::Vertical) {
        Rect part = r;
        UvRect uv;
        if (Fill == FillMethod::Horizontal) {
            part.width = r.width * amount;
            uv.width = amount;
            if (FillOrigin == 1) {
                // Rectangle and UVs move together so the picture is revealed, not squeezed. With
                // width 200 and amount 0.25, the part starts 150 in and is 50 wide, and its u runs
                // from 0.75 to 1.
                part.x = r.x + r.width - part.width;
                uv.x = 1.0f - amount;
            }
        } else {
            part.height = r.height * amount;
            uv.height = amount;  // v runs upwards: the bottom of the picture is v = 0
            if (FillOrigin == 1) {
                uv.y = 1.0f - amount;
            } else {
                // y runs downwards, so filling from the bottom moves the part down while its v
                // range still starts at 0.
                part.y = r.y + r.height - part.height;
            }
        }
        if (Border != glm::vec4(0.0f)) {
            // A sliced bar keeps its rounded ends: draw it whole and clip to the filled part.
            UiFrame partFrame = ctx.frame;
            partFrame.rect = part;
            ctx.batch.PushClip(CanvasBounds(partFrame));
            ctx.batch.DrawNineSlice(t, r, Border, BorderScale, color, params);
            ctx.batch.PopClip();
        } else {
            ctx.batch.Draw(t, part, color, uv, params);
        }
        return;
    }
    // Radial, clockwise from the top. The batch textures axis-aligned boxes only, so each quarter
    // around the centre is drawn as a box and an axis-aligned right triangle (half a box).
    const glm::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const glm::vec2 half{r.width * 0.5f, r.height * 0.5f};
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    auto box = [&](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    // UVs are measured against the whole rectangle r, not the piece, so neighbouring pieces join
    // into one continuous picture. v is flipped because y grows downwards.
    auto uvBox = [&](const Rect& b) {
        const float u0 = (b.x - r.x) / r.width, u1 = (b.x + b.width - r.x) / r.width;
        const float vTop = 1.0f - (b.y - r.y) / r.height, vBottom = 1.0f - (b.y + b.height - r.y) / r.height;
        return UvRect{u0, vBottom, u1 - u0, vTop - vBottom};
    };
    // Half of the box around three points, the half with the right angle at `corner`.
    auto triangle = [&](glm::vec2 corner, glm::vec2 a, glm::vec2 b) {
        const Rect bb = box(glm::min(corner, glm::min(a, b)), glm::max(corner, glm::max(a, b)));
        if (bb.width <= 0.0f || bb.height <= 0.0f) return;
        const glm::vec2 tl{bb.x, bb.y}, tr{bb.x + bb.width, bb.y}, br{bb.x + bb.width, bb.y + bb.height},
            bl{bb.x, bb.y + bb.height};
        // The corner coincides with one of the box's four corners; comparing it with the middle
        // tells which one without relying on exact float equality.
        const bool left = corner.x <= bb.x + bb.width * 0.5f, top = corner.y <= bb.y + bb.height * 0.5f;
        UvRect uv = uvBox(bb);
        if (left != top) {
            // Right angle at top-right or bottom-left: the quad's own diagonal (TL-BR) is the cut;
            // one of its two triangles is collapsed.
            const glm::vec2 corners[4] = {tl, top ? tr : tl, br, top ? br : bl};
            ctx.batch.DrawQuad(t, corners, uv, color, params);
        } else {
            // Right angle at top-left or bottom-right: start from the top-right corner, mirrored.
            uv.x += uv.width;
            // The vertices now start at the right, so u starts at the right edge and runs back by
            // a negative width.
            uv.width = -uv.width;
            const glm::vec2 corners[4] = {tr, top ? tl : tr, bl, top ? bl : br};
            ctx.batch.DrawQuad(t, corners, uv, color, params);
        }
    };
    // Unit directions to the top, right, bottom and left edges. Quarter k spans from starts[k] to
    // the next one, and the modulo brings the last quarter back to the top.
    const glm::vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const float quarter = glm::half_pi<float>();
    const float sweep = amount * 4.0f * quarter;
    for (int k = 0; k < 4; ++k) {
        // The part of this quarter that is covered. An amount of 0.375 sweeps one and a half
        // quarters: the first is full, the second gets half, and the third gets nothing and ends
        // the loop.
        const float alpha = std::clamp(sweep - static_cast<float>(k) * quarter, 0.0f, quarter);
        if (alpha <= 0.0f) break;
        const glm::vec2 dS = starts[k], dE = starts[(k + 1) % 4];
        const float extS = std::abs(dS.x) > 0.0f ? half.x : half.y;
        const float extE = std::abs(dE.x) > 0.0f ? half.x : half.y;
        // s is the middle of the edge where the quarter starts, and far is the rectangle's corner
        // in that quarter.
        const glm::vec2 s = centre + dS * extS;
        const glm::vec2 far = s + dE * extE;
        if (alpha >= quarter) {
            const Rect whole = box(centre, far);
            ctx.batch.Draw(t, whole, color, uvBox(whole), params);
            continue;
        }
        // Where the sweep's ray crosses the starting edge, measured from s. Full quarters have
        // already been handled, so the tangent stays finite. With both halves 50, an angle of 30
        // degrees gives about 28.9, which is within the edge, so one triangle is enough.
        const float along = extS * std::tan(alpha);
        if (along <= extE) {
            triangle(s, centre, s + dE * along);
        } else {
            // The ray leaves through the side instead. At 60 degrees with halves of 50, it meets
            // the side 50 / tan(60) = 28.9 out from the centre: everything beyond foot is a full
            // box, and the rest is a triangle with its right angle at foot.
            const glm::vec2 foot = centre + dS * (extE / std::tan(alpha));
            const Rect part = box(foot, far);
            ctx.batch.Draw(t, part, color, uvBox(part), params);
            triangle(foot, centre, foot + dE * extE);
        }
    }
}

}  // namespace eng::ui
