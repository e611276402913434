#pragma once
// The makeup on the customer: the three layers and their composite, a texture that takes the
// place of her face's skin texture. Whenever a layer changed in a frame, the late update lays the
// bare skin and every layer (in layer order) into the composite, so paint shows at once. The
// composite only ever reads the skin and the layers: a skin texture that is the composite itself
// (her face already wearing it) is refused and the bare skin kept.
//
// For stickers the face shows a pulsing hint of where the chosen sticker belongs: the chosen
// item's shape where nothing is painted yet, laid on the face through its detail map.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/tween.h"
#include "game/makeup/makeup_layer.h"
#include "toolkit/blackboard/stored.h"

namespace kurlos {

class MakeupToolSettings : public SettingsAsset<MakeupToolSettings> {
    KURLOS_OBJECT(MakeupToolSettings, eng::Asset)

public:
    int textureSize = 1024;
    float telegraphMin = 0.15f;
    float telegraphMax = 0.6f;
    float telegraphTime = 0.7f;

    static void Describe(eng::Fields<MakeupToolSettings>& f);
};

struct MakeupLayerEntry {
    MakeupLayerType Type = MakeupLayerType::EYESHADOW;
    eng::Ref<MakeupLayer> Layer;

    static void Describe(eng::Fields<MakeupLayerEntry>& f) {
        f("Type", &MakeupLayerEntry::Type);
        f("Layer", &MakeupLayerEntry::Layer);
    }
};

class MakeupTool : public StoredBehaviour {
    KURLOS_COMPONENT(MakeupTool, StoredBehaviour)

public:
    std::shared_ptr<MakeupToolSettings> Settings;  // the global ones (or defaults) when unset
    std::vector<MakeupLayerEntry> Layers;          // composited in the order of their types

    eng::VoidEvent OnPaint;

    void SetCharacterMaterial(std::shared_ptr<eng::Material> material);
    // Every layer paints only on this surface (the face's collider).
    void SetPaintSurface(eng::Collider* surface);
    void SetSkinTexture(std::shared_ptr<eng::Texture> skin);
    const std::shared_ptr<eng::RenderTexture>& GetPaintTexture() const { return paintTexture; }
    const std::shared_ptr<eng::RenderTexture>& GetTelegraphTexture() const { return telegraphTexture; }
    void SetLayer(MakeupLayerType type);
    void SetPaint(std::shared_ptr<MakeupObject> makeup);
    void SetTelegraph(bool enabled);
    void ResetLayer();
    void Reset();

    MakeupLayerType CurrentLayer() const { return currentLayer; }
    MakeupLayer* Layer(MakeupLayerType type) const;
    bool HasPaintCurrentLayer() const;
    bool HasAnyPaint() const;

    // Lays skin and layers into the composite when a layer changed, only over what changed; the
    // late update calls it.
    void Composite();

    static void Describe(eng::Fields<MakeupTool>& f);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    const MakeupToolSettings& ToolSettings() const;
    void DrawTelegraph(const eng::PassRegion* region = nullptr);
    void SetDetailMix(float mix);

    std::shared_ptr<eng::Material> clearMaterial;  // transparent black, for a composite without skin
    std::shared_ptr<eng::Material> layerMaterial;
    std::shared_ptr<eng::Material> copyAlphaMaterial;
    std::shared_ptr<eng::Material> characterMaterial;
    std::shared_ptr<eng::Texture> skinTexture;
    std::shared_ptr<eng::RenderTexture> paintTexture;
    std::shared_ptr<eng::RenderTexture> telegraphTexture;
    MakeupLayerType currentLayer = MakeupLayerType::EYESHADOW;
    eng::TweenHandle telegraphTween;
    std::vector<eng::Subscription> layerPaints;
};

}  // namespace kurlos
