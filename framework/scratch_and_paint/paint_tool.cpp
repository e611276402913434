/*
 * Turns a paint job into calls on the canvas set and records the texture coordinate of the latest
 * hit. Applying a job sets up the brushes first and then makes the fills it asks for; strokes are
 * not started here. Without a canvas set, brush calls are skipped and the texture getters return
 * null.
 */
#include "framework/scratch_and_paint/paint_tool.h"

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(PaintTool)

void PaintTool::Describe(eng::Fields<PaintTool>& f) {
    f("InteractionTool", &PaintTool::InteractionTool);
    f("BrushTool", &PaintTool::BrushTool);
    f("paintToolSettings", &PaintTool::paintToolSettings);
}

void PaintTool::Awake() {
    SetPaintData(paintData);
}

void PaintTool::OnEnable() {
    if (!InteractionTool) return;
    // The callbacks hold `this`, so OnDisable drops both subscriptions; the last recorded point
    // stays readable after that.
    onStart = eng::Subscription(InteractionTool->OnStartInteraction, [this] { RecordHit(); });
    onInteract = eng::Subscription(InteractionTool->OnInteract, [this] { RecordHit(); });
}

void PaintTool::OnDisable() {
    onStart.Reset();
    onInteract.Reset();
}

void PaintTool::RecordHit() {
    if (InteractionTool) lastPaintPoint = InteractionTool->InteractionHit().textureCoord;
}

void PaintTool::ApplyBrushSettings(const PaintToolSettings& settings) {
    if (!BrushTool) return;
    BrushTool->SetBrush(settings.PaintBrush);
    BrushTool->SetPaintRadius(settings.PaintRadius);
    BrushTool->SetPaintStepOpacity(settings.PaintStepOpacity);
    BrushTool->SetPaintMaxOpacity(settings.PaintMaxOpacity);
}

void PaintTool::SetPaintToolSettings(std::shared_ptr<PaintToolSettings> settings) {
    paintToolSettings = std::move(settings);
    // Null settings are stored but leave the brushes as they were.
    if (paintToolSettings) ApplyBrushSettings(*paintToolSettings);
}

// The job's own settings replace values applied through SetPaintToolSettings, with defaults when
// the tool or its settings are missing. On waking, `data` is paintData itself, so the assignment
// below copies it onto itself.
void PaintTool::SetPaintData(const PaintData& data) {
    const PaintToolSettings& settings = data.Tool && data.Tool->PaintSettings
                                            ? *data.Tool->PaintSettings
                                            : SettingsOrDefault<PaintToolSettings>(nullptr);
    ApplyBrushSettings(settings);
    paintData = data;
    if (!BrushTool) return;
    BrushTool->EraseStencilFull();
    BrushTool->SetPaint(data.PaintTexture);
    BrushTool->SetStencil(data.PaintTexture);
    if (settings.PaintingClean) BrushTool->PaintFull();
    if (settings.PaintingRequiresStencil) {
        // The fill uses the stencil texture; the average colour is set only afterwards, so it
        // applies to later strokes and not to the fill.
        BrushTool->SetStencilPaint(data.StencilTexture);
        BrushTool->PaintStencilFull();
        BrushTool->SetStencilPaint(data.AverageColor);
    } else {
        // Paint alpha is a factor of coverage, so fully transparent paint adds nothing to the
        // stencil canvas.
        BrushTool->SetStencilPaint(glm::vec4(0.0f));
    }
}

std::shared_ptr<eng::RenderTexture> PaintTool::GetPaintTexture() const {
    return BrushTool ? BrushTool->GetPaintTexture() : nullptr;
}

std::shared_ptr<eng::RenderTexture> PaintTool::GetStencilTexture() const {
    return BrushTool ? BrushTool->GetStencilTexture() : nullptr;
}

void PaintTool::MakeCheckpoint() {
    if (BrushTool) BrushTool->MakeCheckpoint();
}

void PaintTool::RestoreCheckpoint() {
    if (BrushTool) BrushTool->RestoreCheckpoint();
}

void PaintTool::ResetTool() {
    if (BrushTool) BrushTool->ResetBrush();
}

}  // namespace kurlos
