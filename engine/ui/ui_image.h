#pragma once
// An image: a sprite (texture address) or, without one, a solid colour, tinted by Color.
// Border (left, top, right, bottom, in texture pixels, scaled by BorderScale) nine-slices it so
// rounded panels stretch to any size. A fill shows only part of it: Horizontal (from the left, or
// from the right with FillOrigin 1), Vertical (from the bottom, or the top with 1) or Radial360
// (clockwise from the top). Greyscale and Shine are the sprite batch's effects. PreserveAspect draws
// the picture as large as fits, centred, at its own aspect (pointers still hit the whole rectangle).

#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace eng {
class Texture;
}

namespace eng::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class UIImage final : public Graphic {
    KURLOS_COMPONENT(UIImage, Graphic)

public:
    std::string Sprite;  // texture address; empty: solid colour
    glm::vec4 Border{0.0f};
    float BorderScale = 1.0f;
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0f;
    int FillOrigin = 0;
    bool Greyscale = false;
    float GreyscaleAmount = 1.0f;
    bool Shine = false;
    float ShinePosition = 0.5f;  // band position along the diagonal, 0..1
    float ShineWidth = 0.15f;
    bool PreserveAspect = false;

    // The sprite's texture, loaded through the asset database on first use; null for a solid colour
    // (or a missing file, which is logged once by the database).
    const Texture* SpriteTexture();
    // Uses this texture instead of an address (pictures made at run time, e.g. the album's).
    void SetTexture(std::shared_ptr<Texture> texture);

    void Draw(DrawContext& ctx) override;
    // The rectangle the picture is drawn in for a layout rectangle.
    Rect DrawRect(const Rect& rect);

    static void Describe(Fields<UIImage>& f);

private:
    void Paint(DrawContext& ctx, const Texture* texture, const glm::vec4& color);
    void DrawFilled(DrawContext& ctx, const Texture* texture, const glm::vec4& color);
    std::shared_ptr<Texture> texture;
    std::string loadedSprite;
    bool explicitTexture = false;
};

}  // namespace eng::ui

KURLOS_ENUM_NAMES(eng::ui::FillMethod, {"None", eng::ui::FillMethod::None},
                  {"Horizontal", eng::ui::FillMethod::Horizontal},
                  {"Vertical", eng::ui::FillMethod::Vertical}, {"Radial360", eng::ui::FillMethod::Radial360})
