#pragma once
// A ready-made canvas set: the canvas, a stencil canvas and an undo checkpoint, each a square
// render texture of the settings' size, with up to four brushes (paint and erase on the canvas,
// stencil paint and stencil erase on the stencil canvas) and optional props that pop when painted
// near. Every operation skips the brushes (and props) that are not set.

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "framework/scratch_and_paint/brush.h"
#include "framework/scratch_and_paint/scratch_and_paint_settings.h"

namespace kurlos {

class Brush3D;

class BrushTool : public eng::Component {
    KURLOS_COMPONENT(BrushTool, eng::Component)

public:
    enum TextureType { CHECKPOINT_TEXTURE = 0, CANVAS = 1, STENCIL_CANVAS = 2, TEXTURE_COUNT = 3 };

    std::shared_ptr<eng::Shader> ClearShader;  // the clear pass when none is set
    eng::Ref<Brush> PaintBrush;
    eng::Ref<Brush> EraseBrush;
    eng::Ref<Brush> StencilPaintBrush;
    eng::Ref<Brush> StencilEraseBrush;
    eng::Ref<kurlos::Brush3D> Brush3D;
    // The global settings (or their defaults) when none are given before the tool wakes.
    std::shared_ptr<ScratchAndPaintSettings> settings;

    const std::shared_ptr<eng::RenderTexture>& GetPaintTexture() const { return textures[CANVAS]; }
    const std::shared_ptr<eng::RenderTexture>& GetStencilTexture() const { return textures[STENCIL_CANVAS]; }
    const std::shared_ptr<eng::RenderTexture>& GetCheckpointTexture() const {
        return textures[CHECKPOINT_TEXTURE];
    }

    // To every brush present.
    void SetBrush(std::shared_ptr<eng::Texture> shape);
    void SetPaintRadius(float radius);
    void SetPaintStepOpacity(float opacity);
    void SetPaintMaxOpacity(float opacity);
    // The paint brush only.
    void SetPaint(const glm::vec4& color);
    void SetPaint(std::shared_ptr<eng::Texture> texture);
    // The stencil paint brush only.
    void SetStencilPaint(const glm::vec4& color);
    void SetStencilPaint(std::shared_ptr<eng::Texture> texture);
    // The paint brush paints inside the stencil, the stencil paint brush outside it.
    void SetStencil(std::shared_ptr<eng::Texture> stencil);

    // The paint brush and the stencil paint brush.
    void Paint(glm::vec2 point) { Paint(point, point); }
    void Paint(glm::vec2 from, glm::vec2 to);
    // The two erase brushes.
    void Erase(glm::vec2 point) { Erase(point, point); }
    void Erase(glm::vec2 from, glm::vec2 to);
    void Paint3D(const glm::vec3& position);
    void PaintFull();
    void PaintStencilFull();
    void Paint3DFull();
    void EraseFull();
    void EraseStencilFull();

    // The canvas kept for undo; the stencil canvas starts empty again.
    void MakeCheckpoint();
    // Back to the last checkpoint, with an empty stencil canvas.
    void RestoreCheckpoint();
    // Everything empty, the props back to their hint.
    void ResetBrush();

    static void Describe(eng::Fields<BrushTool>& f);

protected:
    void Awake() override;

private:
    void Clear(const std::shared_ptr<eng::RenderTexture>& texture);

    std::shared_ptr<eng::Material> clearMaterial;
    std::array<std::shared_ptr<eng::RenderTexture>, TEXTURE_COUNT> textures;
};

}  // namespace kurlos
