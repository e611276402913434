#include "framework/scratch_and_paint/brush.h"

#include "engine/render/passes.h"
#include "engine/render/render_texture_pool.h"
#include "framework/scratch_and_paint/paint_shaders.h"

namespace kurlos {

KURLOS_REGISTER(Brush)

void Brush::Describe(eng::Fields<Brush>& f) {
    f("PaintShader", &Brush::PaintShader);
    f("Erases", &Brush::Erases);
}

void Brush::Awake() {
    EnsureMaterials();
}

void Brush::OnDestroy() {
    paintMaterial.reset();
    paintFullMaterial.reset();
}

void Brush::EnsureMaterials() {
    // Built once: a later change to PaintShader or Erases has no effect while these materials
    // exist.
    if (paintMaterial) return;
    // A shader set on the component wins over Erases. The function needs its kurlos:: qualifier
    // because the member of the same name hides it here.
    std::shared_ptr<eng::Shader> shader = PaintShader ? PaintShader
                                          : Erases    ? EraseShader()
                                                      : kurlos::PaintShader();
    // Both materials stay unset, so the next setter or draw call tries again.
    if (!shader) return;
    paintMaterial = eng::Material::Create(shader, "Paint");
    paintFullMaterial = eng::Material::Create(shader, "Paint Full");
    if (!paintMaterial || !paintFullMaterial) return;
    // A fill covers every texel: the whole canvas lies within a radius of 1 of its diagonal, and
    // it keeps its own plain brush shape and full opacity whatever the strokes use.
    paintFullMaterial->SetVector("_From", glm::vec4(0.0f));
    paintFullMaterial->SetVector("_To", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    // The corners farthest from the diagonal, (1, 0) and (0, 1), are about 0.707 away from it,
    // well inside this radius.
    paintFullMaterial->SetFloat("_Radius", 1.0f);
    paintFullMaterial->SetFloat("_Opacity", 1.0f);
    paintFullMaterial->SetFloat("_MaxOpacity", 1.0f);
}

void Brush::SetCanvas(std::shared_ptr<eng::RenderTexture> value) {
    canvas = std::move(value);
}

void Brush::SetPaint(std::shared_ptr<eng::Texture> texture) {
    SetPaint(std::move(texture), glm::vec4(1.0f));
}

void Brush::SetPaint(const glm::vec4& color) {
    // The null texture also replaces one set earlier, so the colour stands alone.
    SetPaint(nullptr, color);
}

void Brush::SetPaint(std::shared_ptr<eng::Texture> texture, const glm::vec4& color) {
    EnsureMaterials();
    for (eng::Material* m : {paintMaterial.get(), paintFullMaterial.get()}) {
        if (!m) continue;
        // Copied rather than moved, because the second material needs the same texture.
        m->SetTexture("_Paint", texture);
        m->SetColor("_PaintColor", color);
    }
}

void Brush::SetBrush(std::shared_ptr<eng::Texture> shape) {
    EnsureMaterials();
    if (paintMaterial) paintMaterial->SetTexture("_Brush", std::move(shape));
}

void Brush::SetPaintRadius(float value) {
    EnsureMaterials();
    radius = value;
    if (paintMaterial) paintMaterial->SetFloat("_Radius", radius);
}

void Brush::SetPaintStepOpacity(float opacity) {
    EnsureMaterials();
    if (paintMaterial) paintMaterial->SetFloat("_Opacity", opacity);
}

void Brush::SetPaintMaxOpacity(float opacity) {
    EnsureMaterials();
    if (paintMaterial) paintMaterial->SetFloat("_MaxOpacity", opacity);
}

void Brush::SetStencil(std::shared_ptr<eng::Texture> stencil, bool inverse) {
    EnsureMaterials();
    for (eng::Material* m : {paintMaterial.get(), paintFullMaterial.get()}) {
        if (!m) continue;
        m->SetTexture("_Stencil", stencil);
        m->SetFloat("_InverseStencil", inverse ? 1.0f : 0.0f);
    }
}

void Brush::Paint(glm::vec2 from, glm::vec2 to) {
    EnsureMaterials();
    if (!paintMaterial) return;
    paintMaterial->SetVector("_From", glm::vec4(from, 0.0f, 0.0f));
    paintMaterial->SetVector("_To", glm::vec4(to, 0.0f, 0.0f));
    Run(*paintMaterial, PaintArea::Stroke(from, to, radius));
}

void Brush::PaintFull() {
    EnsureMaterials();
    if (paintFullMaterial) Run(*paintFullMaterial, PaintArea::Whole());
}

// The shader reads the canvas, so it draws into a borrowed texture that is then copied back:
// also the fill, which keeps the canvas outside the stencil. Outside the area nothing changes, so
// neither pass goes there.
void Brush::Run(eng::Material& material, const PaintArea& area) {
    if (!canvas || area.Empty()) return;
    const eng::PassRegion region = area.Pixels(canvas->Width(), canvas->Height());
    const eng::PassRegion* part = area.IsWhole() ? nullptr : &region;
    eng::TemporaryRenderTexture scratch(canvas->Width(), canvas->Height(), eng::DepthBuffer::None,
                                        canvas->Filter());
    material.SetTexture("_Canvas", canvas);
    const bool drawn = eng::DrawFullScreen(material, scratch.operator->(), part);
    material.SetTexture("_Canvas", nullptr);  // the material must not keep an old canvas alive
    if (drawn) eng::Blit(scratch.Shared(), canvas.get(), nullptr, part);
}

}  // namespace kurlos
