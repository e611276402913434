/*
 * Turns finger interaction events into brush strokes on a layer's own render texture and records
 * which part changed. Enabling subscribes to the finger tool, an interaction looks up the texture
 * coordinate under the finger, and a stroke widens the dirty area until the owner composites and
 * clears it. After a Reset, SetPaint has to be called before touches paint again, because Reset
 * drops the chosen item as well as the paint.
 */
#include "game/makeup/makeup_layer.h"

#include "engine/physics/mesh_collider.h"
#include "engine/render/passes.h"
#include "game/makeup/makeup_shaders.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

KURLOS_REGISTER(MakeupLayerSettings)
KURLOS_REGISTER(MakeupLayer)

void MakeupLayerSettings::Describe(eng::Fields<MakeupLayerSettings>& f) {
    f("textureSize", &MakeupLayerSettings::textureSize);
    f("radius", &MakeupLayerSettings::radius);
    f("brush", &MakeupLayerSettings::brush);
    f("paintingHaptic", &MakeupLayerSettings::paintingHaptic);
}

void MakeupLayer::Describe(eng::Fields<MakeupLayer>& f) {
    f("Settings", &MakeupLayer::Settings);
    f("ClearShader", &MakeupLayer::ClearShader);
    f("InteractionTool", &MakeupLayer::InteractionTool);
    f("InteractionToolController", &MakeupLayer::InteractionToolController);
    f("Brush", &MakeupLayer::Brush);
    f("ToolRenderer", &MakeupLayer::ToolRenderer);
    f("ToolColorMaterials", &MakeupLayer::ToolColorMaterials);
    f("PaintSurface", &MakeupLayer::PaintSurface);
}

// The surface may be any collider, but only a mesh collider whose mesh has texture coordinates
// yields a result; a null surface matches no hit.
std::optional<glm::vec2> SurfaceTextureCoord(const eng::RaycastHit& hit, const eng::Collider* surface) {
    const eng::Collider* collider = hit.collider.Get();
    if (!collider || collider != surface || hit.triangleIndex < 0) return std::nullopt;
    const auto* mesh = dynamic_cast<const eng::MeshCollider*>(collider);
    if (!mesh || !mesh->SharedMesh() || mesh->SharedMesh()->Uvs().empty()) return std::nullopt;
    return hit.textureCoord;
}

const MakeupLayerSettings& MakeupLayer::LayerSettings() const {
    static const MakeupLayerSettings defaults;
    return Settings ? *Settings : defaults;
}

void MakeupLayer::Awake() {
    std::shared_ptr<eng::Shader> shader = ClearShader ? ClearShader : MakeupClearShader();
    if (shader) clearMaterial = eng::Material::Create(shader, "Makeup Clear");
    const int size = LayerSettings().textureSize;
    paintTexture =
        eng::RenderTexture::Create(size, size, eng::DepthBuffer::None, eng::TextureFilter::Bilinear);
    eng::ClearTarget(paintTexture.get(), glm::vec4(0.0f));
    SetUpBrush();
}

void MakeupLayer::SetUpBrush() {
    if (!Brush) return;
    const MakeupLayerSettings& s = LayerSettings();
    Brush->SetCanvas(paintTexture);
    Brush->SetBrush(s.brush);
    // The radius is a share of the texture: 0.02 on 1024 texels is about 20 texels.
    Brush->SetPaintRadius(s.radius);
    Brush->SetPaintStepOpacity(1.0f);
    Brush->SetPaintMaxOpacity(1.0f);
}

void MakeupLayer::OnEnable() {
    if (InteractionTool) {
        InteractionTool->SetEnabled(true);
        onInteract = eng::Subscription(InteractionTool->OnInteract, [this] { PaintUnderFinger(); });
        onStop = eng::Subscription(InteractionTool->OnStopInteraction, [this] { StopPainting(); });
        onStart = eng::Subscription(InteractionTool->OnStartInteraction, [this] { StartPainting(); });
    }
    if (InteractionToolController) {
        // The applicator follows this layer's finger tool, whichever it followed before.
        if (InteractionTool && InteractionToolController->Tool() != InteractionTool.Get())
            InteractionToolController->SetInteractionTool(InteractionTool.Get());
        InteractionToolController->Owner().SetActive(true);
    }
}

void MakeupLayer::OnDisable() {
    if (InteractionToolController) InteractionToolController->Owner().SetActive(false);
    onInteract.Reset();
    onStop.Reset();
    onStart.Reset();
    // The tool's stop event can't reach this layer once it has unsubscribed, so a haptic still
    // running is ended here.
    StopPainting();
    if (InteractionTool) InteractionTool->SetEnabled(false);
}

void MakeupLayer::StartPainting() {
    UiFeedback::StartHaptic(LayerSettings().paintingHaptic);
    haptic = true;
}

void MakeupLayer::StopPainting() {
    // A stop can come from the tool, a reset or disabling, in any combination; the flag lets only
    // the first one after a start through.
    if (!haptic) return;
    haptic = false;
    UiFeedback::StopHaptic(LayerSettings().paintingHaptic);
}

void MakeupLayer::PaintUnderFinger() {
    if (!currentPaint || !InteractionTool) return;
    const std::optional<glm::vec2> uv =
        SurfaceTextureCoord(InteractionTool->InteractionHit(), PaintSurface.Get());
    if (uv) Paint(*uv);
}

void MakeupLayer::Paint(glm::vec2 from, glm::vec2 to) {
    if (!Brush) return;
    Brush->Paint(from, to);
    // An empty area with IsDirty set means the whole layer. Adding a dot there, say right after
    // Reset, would shrink the change to that dot and leave the erased paint showing elsewhere in
    // the composite.
    if (IsDirty && dirtyArea.Empty()) {
        // Already marked dirty as a whole: that stays.
    } else {
        dirtyArea.Add(PaintArea::Stroke(from, to, Brush->PaintRadius()));
    }
    IsDirty = true;
    hasPaint = true;
    OnPaint.Invoke();
}

// New skin also discards the layer's paint and its chosen item, since it goes through Reset.
void MakeupLayer::SetSkinTexture(std::shared_ptr<eng::Texture> skin) {
    skinTexture = std::move(skin);
    Reset();
}

void MakeupLayer::Reset() {
    if (paintTexture) {
        // Without a skin or the clear material the layer starts as transparent black instead.
        if (skinTexture && clearMaterial)
            eng::Blit(skinTexture, paintTexture.get(), clearMaterial.get());
        else
            eng::ClearTarget(paintTexture.get(), glm::vec4(0.0f));
    }
    // Drops the material's hold on the skin texture, which isn't needed between resets.
    if (clearMaterial) clearMaterial->SetTexture("_MainTex", nullptr);
    IsDirty = true;
    dirtyArea = {};  // the whole layer
    hasPaint = false;
    StopPainting();
    currentPaint.reset();
}

void MakeupLayer::SetPaint(std::shared_ptr<MakeupObject> makeup) {
    currentPaint = std::move(makeup);
    // Null only clears the choice: the brush and applicator keep their last look, and touches stop
    // painting because PaintUnderFinger checks for an item.
    if (!currentPaint) return;
    if (Brush) Brush->SetPaint(currentPaint->Texture, currentPaint->Color);
    ShowItemOnTool(*currentPaint);
}

void MakeupLayer::ShowItemOnTool(const MakeupObject& makeup) {
    if (ToolRenderer) {
        for (int index : ToolColorMaterials) {
            // The slot numbers are set from outside, so one the applicator doesn't have is
            // skipped.
            if (index < 0 || index >= ToolRenderer->MaterialCount()) continue;
            std::shared_ptr<eng::Material> m = ToolRenderer->GetMaterial(index);
            m->SetTexture("_DetailTex", makeup.ToolTexture);
            m->SetColor("_DetailColor", makeup.ToolColor);
            m->SetFloat("_DetailMix", 1.0f);
        }
    }
    if (InteractionToolController && InteractionToolController->InteractionParticles) {
        eng::ParticleSystem& particles = *InteractionToolController->InteractionParticles;
        // Equal ends of the range give the particles a single colour.
        particles.StartColor = eng::ColorRange{makeup.ParticlesColor, makeup.ParticlesColor};
    }
}

}  // namespace kurlos
