/*
 * Owns three square textures and passes settings, strokes and fills on to whichever brushes are
 * set. Waking creates and clears the textures, then gives the canvas to one pair of brushes and
 * the stencil canvas to the other; the third texture holds a copy of the canvas. Making or
 * restoring a checkpoint copies between the canvas and that third texture, and both also empty the
 * stencil canvas.
 */
#include "framework/scratch_and_paint/brush_tool.h"

#include "engine/render/passes.h"
#include "framework/scratch_and_paint/brush_3d.h"
#include "framework/scratch_and_paint/paint_shaders.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(BrushTool)

void BrushTool::Describe(eng::Fields<BrushTool>& f) {
    f("ClearShader", &BrushTool::ClearShader);
    f("PaintBrush", &BrushTool::PaintBrush);
    f("EraseBrush", &BrushTool::EraseBrush);
    f("StencilPaintBrush", &BrushTool::StencilPaintBrush);
    f("StencilEraseBrush", &BrushTool::StencilEraseBrush);
    f("Brush3D", &BrushTool::Brush3D);
    f("settings", &BrushTool::settings);
}

// The size is read once, here, so changing the settings later does not resize the canvases. The
// clear material has to come before the loop, because Clear does nothing without it.
void BrushTool::Awake() {
    // The qualified name is needed: inside the class, plain ClearShader means the member.
    std::shared_ptr<eng::Shader> shader = ClearShader ? ClearShader : kurlos::ClearShader();
    if (shader) clearMaterial = eng::Material::Create(shader, "Clear");
    if (clearMaterial) clearMaterial->SetColor("_Color", glm::vec4(0.0f));
    const int size = settings ? settings->textureSize
                              : SettingsOrDefault(ScratchAndPaintSettings::GlobalInstance()).textureSize;
    for (auto& texture : textures) {
        texture =
            eng::RenderTexture::Create(size, size, eng::DepthBuffer::None, eng::TextureFilter::Bilinear);
        Clear(texture);
    }
    for (Brush* b : {PaintBrush.Get(), EraseBrush.Get()})
        if (b) b->SetCanvas(textures[CANVAS]);
    for (Brush* b : {StencilPaintBrush.Get(), StencilEraseBrush.Get()})
        if (b) b->SetCanvas(textures[STENCIL_CANVAS]);
}

// Until the tool wakes, the material and the textures are null and this does nothing.
void BrushTool::Clear(const std::shared_ptr<eng::RenderTexture>& texture) {
    if (clearMaterial && texture) eng::DrawFullScreen(*clearMaterial, texture.get());
}

void BrushTool::SetBrush(std::shared_ptr<eng::Texture> shape) {
    // The shape is copied for each brush rather than moved, since a move would leave the later
    // brushes with null.
    for (Brush* b : {PaintBrush.Get(), EraseBrush.Get(), StencilPaintBrush.Get(), StencilEraseBrush.Get()})
        if (b) b->SetBrush(shape);
}

void BrushTool::SetPaintRadius(float radius) {
    for (Brush* b : {PaintBrush.Get(), EraseBrush.Get(), StencilPaintBrush.Get(), StencilEraseBrush.Get()})
        if (b) b->SetPaintRadius(radius);
}

void BrushTool::SetPaintStepOpacity(float opacity) {
    for (Brush* b : {PaintBrush.Get(), EraseBrush.Get(), StencilPaintBrush.Get(), StencilEraseBrush.Get()})
        if (b) b->SetPaintStepOpacity(opacity);
}

void BrushTool::SetPaintMaxOpacity(float opacity) {
    for (Brush* b : {PaintBrush.Get(), EraseBrush.Get(), StencilPaintBrush.Get(), StencilEraseBrush.Get()})
        if (b) b->SetPaintMaxOpacity(opacity);
}

void BrushTool::SetPaint(const glm::vec4& color) {
    if (PaintBrush) PaintBrush->SetPaint(color);
}

void BrushTool::SetPaint(std::shared_ptr<eng::Texture> texture) {
    if (PaintBrush) PaintBrush->SetPaint(std::move(texture));
}

void BrushTool::SetStencilPaint(const glm::vec4& color) {
    if (StencilPaintBrush) StencilPaintBrush->SetPaint(color);
}

void BrushTool::SetStencilPaint(std::shared_ptr<eng::Texture> texture) {
    if (StencilPaintBrush) StencilPaintBrush->SetPaint(std::move(texture));
}

void BrushTool::SetStencil(std::shared_ptr<eng::Texture> stencil) {
    // Both brushes get the same stencil and only the flag differs, so one texture splits the area
    // between them.
    if (PaintBrush) PaintBrush->SetStencil(stencil, false);
    if (StencilPaintBrush) StencilPaintBrush->SetStencil(stencil, true);
}

void BrushTool::Paint(glm::vec2 from, glm::vec2 to) {
    if (PaintBrush) PaintBrush->Paint(from, to);
    if (StencilPaintBrush) StencilPaintBrush->Paint(from, to);
}

// Erasing is a Paint call as well; what sets it apart is the brush it goes to.
void BrushTool::Erase(glm::vec2 from, glm::vec2 to) {
    if (EraseBrush) EraseBrush->Paint(from, to);
    if (StencilEraseBrush) StencilEraseBrush->Paint(from, to);
}

void BrushTool::Paint3D(const glm::vec3& position) {
    if (Brush3D) Brush3D->Paint(position);
}

void BrushTool::PaintFull() {
    if (PaintBrush) PaintBrush->PaintFull();
}

void BrushTool::PaintStencilFull() {
    if (StencilPaintBrush) StencilPaintBrush->PaintFull();
}

void BrushTool::Paint3DFull() {
    if (Brush3D) Brush3D->PaintAll();
}

void BrushTool::EraseFull() {
    if (EraseBrush) EraseBrush->PaintFull();
}

void BrushTool::EraseStencilFull() {
    if (StencilEraseBrush) StencilEraseBrush->PaintFull();
}

// There is a single checkpoint, so each call overwrites the one before.
void BrushTool::MakeCheckpoint() {
    if (textures[CANVAS]) eng::Blit(textures[CANVAS], textures[CHECKPOINT_TEXTURE].get());
    Clear(textures[STENCIL_CANVAS]);
}

// The checkpoint itself is left as it was, so it can be restored again.
void BrushTool::RestoreCheckpoint() {
    if (textures[CHECKPOINT_TEXTURE]) eng::Blit(textures[CHECKPOINT_TEXTURE], textures[CANVAS].get());
    Clear(textures[STENCIL_CANVAS]);
}

// Emptying the checkpoint first makes the restore copy an empty image over the canvas; the other
// way round, the old checkpoint would come back.
void BrushTool::ResetBrush() {
    Clear(textures[CHECKPOINT_TEXTURE]);
    RestoreCheckpoint();
    if (Brush3D) Brush3D->ResetBrush();
}

}  // namespace kurlos
