/*
 * Keeps one composite texture up to date from the skin and the makeup layers, and pulses a hint on
 * the character's material. Layers gather strokes and dirty areas; the late update merges those
 * areas, redraws just that part from the skin upwards and clears the flags. SetLayer decides which
 * layer is enabled, and SetPaint and ResetLayer act on that one, so it comes first. Setting the
 * skin or calling Reset empties all layers, after which items have to be chosen again.
 */
#include "game/makeup/makeup_tool.h"

#include <algorithm>

#include "engine/render/passes.h"
#include "framework/scratch_and_paint/paint_shaders.h"
#include "game/makeup/makeup_shaders.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(MakeupToolSettings)
KURLOS_REGISTER(MakeupTool)

void MakeupToolSettings::Describe(eng::Fields<MakeupToolSettings>& f) {
    f("textureSize", &MakeupToolSettings::textureSize);
    f("telegraphMin", &MakeupToolSettings::telegraphMin);
    f("telegraphMax", &MakeupToolSettings::telegraphMax);
    f("telegraphTime", &MakeupToolSettings::telegraphTime);
}

void MakeupTool::Describe(eng::Fields<MakeupTool>& f) {
    f("Settings", &MakeupTool::Settings);
    f("Layers", &MakeupTool::Layers);
}

const MakeupToolSettings& MakeupTool::ToolSettings() const {
    return Settings ? *Settings : SettingsOrDefault(MakeupToolSettings::GlobalInstance());
}

void MakeupTool::Awake() {
    // Sorting by enum value puts LIPSTICK (0) under EYESHADOW (1) and STICKER (2) on top;
    // Composite relies on this order.
    std::stable_sort(Layers.begin(), Layers.end(),
                     [](const MakeupLayerEntry& a, const MakeupLayerEntry& b) { return a.Type < b.Type; });
    // A missing shader leaves its material null, and the passes that need it are skipped.
    if (auto shader = MakeupLayerShader()) layerMaterial = eng::Material::Create(shader, "Makeup Layer");
    if (auto shader = MakeupHintShader()) copyAlphaMaterial = eng::Material::Create(shader, "Makeup Hint");
    if (auto shader = ClearShader()) clearMaterial = eng::Material::Create(shader, "Makeup Clear");
    const int size = ToolSettings().textureSize;
    paintTexture =
        eng::RenderTexture::Create(size, size, eng::DepthBuffer::None, eng::TextureFilter::Bilinear);
    telegraphTexture =
        eng::RenderTexture::Create(size, size, eng::DepthBuffer::None, eng::TextureFilter::Bilinear);
    eng::ClearTarget(paintTexture.get(), glm::vec4(0.0f));
    eng::ClearTarget(telegraphTexture.get(), glm::vec4(0.0f));
    for (const MakeupLayerEntry& entry : Layers)
        if (entry.Layer) layerPaints.emplace_back(entry.Layer->OnPaint, [this] { OnPaint.Invoke(); });
}

// The layers stay off until SetLayer enables one again.
void MakeupTool::OnDisable() {
    for (const MakeupLayerEntry& entry : Layers)
        if (entry.Layer) entry.Layer->SetEnabled(false);
}

void MakeupTool::OnDestroy() {
    // The pulse loops without end and its callback captures this tool, so it must not outlive it.
    telegraphTween.Kill();
}

void MakeupTool::LateUpdate() {
    Composite();
}

MakeupLayer* MakeupTool::Layer(MakeupLayerType type) const {
    for (const MakeupLayerEntry& entry : Layers)
        if (entry.Type == type) return entry.Layer.Get();
    return nullptr;
}

bool MakeupTool::HasPaintCurrentLayer() const {
    MakeupLayer* layer = Layer(currentLayer);
    return layer && layer->HasPaint();
}

bool MakeupTool::HasAnyPaint() const {
    return std::any_of(Layers.begin(), Layers.end(),
                       [](const MakeupLayerEntry& e) { return e.Layer && e.Layer->HasPaint(); });
}

void MakeupTool::SetCharacterMaterial(std::shared_ptr<eng::Material> material) {
    characterMaterial = std::move(material);
    if (!characterMaterial) return;
    characterMaterial->SetTexture("_DetailTex", telegraphTexture);
    characterMaterial->SetColor("_DetailColor", glm::vec4(1.0f));
    // A mix of 0 keeps the hint invisible until SetTelegraph raises it.
    characterMaterial->SetFloat("_DetailMix", 0.0f);
}

void MakeupTool::SetPaintSurface(eng::Collider* surface) {
    for (const MakeupLayerEntry& entry : Layers)
        if (entry.Layer) entry.Layer->PaintSurface = surface;
}

void MakeupTool::SetSkinTexture(std::shared_ptr<eng::Texture> skin) {
    // Her face may already wear the composite (makeup entered again on the same customer): that is
    // no skin, and compositing from it would read the texture being written.
    if (skin && skin == paintTexture) skin = skinTexture;
    skinTexture = std::move(skin);
    // Handing over the skin resets each layer, even if the skin is the same one, so all paint and
    // chosen items go and the next composite covers the whole texture.
    for (const MakeupLayerEntry& entry : Layers)
        if (entry.Layer) entry.Layer->SetSkinTexture(skinTexture);
}

void MakeupTool::Composite() {
    PaintArea changed;
    for (const MakeupLayerEntry& entry : Layers)
        if (entry.Layer && entry.Layer->IsDirty) changed.Add(entry.Layer->DirtyArea());
    if (changed.Empty() || !paintTexture) return;
    // Outside what changed the composite is already right.
    const eng::PassRegion region = changed.Pixels(paintTexture->Width(), paintTexture->Height());
    const eng::PassRegion* part = changed.IsWhole() ? nullptr : &region;
    if (skinTexture) {
        // The skin goes down first and wipes every layer inside the region, which is why clean
        // layers with paint are laid over it again below, not just the dirty ones.
        eng::Blit(skinTexture, paintTexture.get(), nullptr, part);
    } else if (part) {
        // ClearTarget is given no region, so a part is cleared by drawing over it instead.
        if (clearMaterial) eng::DrawFullScreen(*clearMaterial, paintTexture.get(), part);
    } else {
        eng::ClearTarget(paintTexture.get(), glm::vec4(0.0f));
    }
    for (const MakeupLayerEntry& entry : Layers) {
        if (!entry.Layer) continue;
        // An empty layer is skin with no opacity: laying it over changes nothing.
        if (layerMaterial && entry.Layer->HasPaint())
            eng::Blit(entry.Layer->GetPaintTexture(), paintTexture.get(), layerMaterial.get(), part);
        entry.Layer->ClearDirty();
    }
    if (layerMaterial) layerMaterial->SetTexture("_MainTex", nullptr);
    // The hint is only seen while it pulses; turning it on draws it whole.
    if (telegraphTween.IsActive()) DrawTelegraph(part);
}

void MakeupTool::DrawTelegraph(const eng::PassRegion* region) {
    if (copyAlphaMaterial && telegraphTexture)
        eng::DrawFullScreen(*copyAlphaMaterial, telegraphTexture.get(), region);
}

void MakeupTool::SetLayer(MakeupLayerType type) {
    currentLayer = type;
    // The layers share the finger's tool and the applicator: the others let go of them first.
    for (const MakeupLayerEntry& entry : Layers)
        if (entry.Layer && entry.Type != type) entry.Layer->SetEnabled(false);
    MakeupLayer* layer = Layer(type);
    if (layer) layer->SetEnabled(true);
    if (copyAlphaMaterial && layer) {
        // Binding once is enough: a layer paints into the same texture from its Awake on, so later
        // strokes need only a redraw of the hint.
        copyAlphaMaterial->SetTexture("_Paint", layer->GetPaintTexture());
        // Each layer remembers its own item, so switching back to a layer brings its hint shape
        // back.
        if (layer->CurrentPaint()) copyAlphaMaterial->SetTexture("_Layer", layer->CurrentPaint()->Texture);
    }
    DrawTelegraph();
}

void MakeupTool::SetPaint(std::shared_ptr<MakeupObject> makeup) {
    MakeupLayer* layer = Layer(currentLayer);
    if (layer) layer->SetPaint(makeup);
    if (copyAlphaMaterial && makeup) copyAlphaMaterial->SetTexture("_Layer", makeup->Texture);
    DrawTelegraph();
}

void MakeupTool::SetDetailMix(float mix) {
    if (characterMaterial) characterMaterial->SetFloat("_DetailMix", mix);
}

void MakeupTool::SetTelegraph(bool enabled) {
    telegraphTween.Kill();
    telegraphTween = {};
    // The mix is zeroed by hand, since a pulse stopped midway would leave the hint partly showing.
    SetDetailMix(0.0f);
    if (!enabled) return;
    // Strokes made while the hint was off were not drawn into it, so it is redrawn whole before it
    // shows.
    DrawTelegraph();
    const MakeupToolSettings& s = ToolSettings();
    SetDetailMix(s.telegraphMin);
    // With the default settings the mix climbs from 0.15 to 0.6 in 0.7 seconds and falls back in
    // another 0.7, one pulse every 1.4 seconds.
    telegraphTween = eng::Tweens::FloatFromTo(
                         s.telegraphMin, s.telegraphMax, s.telegraphTime,
                         [this](const float& v) { SetDetailMix(v); }, this)
                         .SetEase(eng::Ease::InOutSine)
                         .SetLoops(-1, eng::LoopType::Yoyo);
}

void MakeupTool::ResetLayer() {
    if (MakeupLayer* layer = Layer(currentLayer)) layer->Reset();
}

// The layers are only marked dirty here, so the composite keeps the old paint until the next
// Composite call.
void MakeupTool::Reset() {
    for (const MakeupLayerEntry& entry : Layers)
        if (entry.Layer) entry.Layer->Reset();
    SetTelegraph(false);
}

}  // namespace kurlos
