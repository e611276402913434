#pragma once
// One kind of stroke (paint, erase, stencil) painted into a canvas render texture on the graphics
// card: a stroke runs the paint shader over the whole canvas once, reading the old canvas and
// writing the new one through a borrowed texture of the same size. A fill paints the whole
// canvas with the paint, the stencil still applied, whatever the brush shape, radius or opacity.
// Everything does nothing without a canvas or a graphics context.

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "framework/scratch_and_paint/paint_area.h"

namespace kurlos {

class Brush : public eng::Component {
    KURLOS_COMPONENT(Brush, eng::Component)

public:
    // The stroke's shader; when none is set, the paint shader, or the erase shader for an erasing
    // brush.
    std::shared_ptr<eng::Shader> PaintShader;
    bool Erases = false;

    void SetCanvas(std::shared_ptr<eng::RenderTexture> canvas);
    const std::shared_ptr<eng::RenderTexture>& Canvas() const { return canvas; }

    void SetPaint(std::shared_ptr<eng::Texture> texture);  // white colour
    void SetPaint(const glm::vec4& color);                 // no texture
    void SetPaint(std::shared_ptr<eng::Texture> texture, const glm::vec4& color);
    void SetBrush(std::shared_ptr<eng::Texture> shape);
    void SetPaintRadius(float radius);  // in canvas texture coordinates
    void SetPaintStepOpacity(float opacity);
    void SetPaintMaxOpacity(float opacity);
    // Paints only where the stencil's alpha allows, or, inverted, only where it does not.
    void SetStencil(std::shared_ptr<eng::Texture> stencil, bool inverse);

    // The segment from one canvas texture coordinate to another; from a point to itself, a dot.
    // Only the texels within the radius of the segment are drawn and copied back.
    void Paint(glm::vec2 from, glm::vec2 to);
    float PaintRadius() const { return radius; }
    void PaintFull();

    const eng::Material* StrokeMaterial() const { return paintMaterial.get(); }
    const eng::Material* FillMaterial() const { return paintFullMaterial.get(); }

    static void Describe(eng::Fields<Brush>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureMaterials();
    void Run(eng::Material& material, const PaintArea& area);

    std::shared_ptr<eng::Material> paintMaterial;
    std::shared_ptr<eng::Material> paintFullMaterial;
    std::shared_ptr<eng::RenderTexture> canvas;
    float radius = 0.05f;  // the paint shader's own default
};

}  // namespace kurlos
