#pragma once
// One layer of makeup (the lipstick, the eyeshadow or the stickers) in face-texture space. While
// enabled it listens to the finger's tool: every frame of interaction on the face paints one dot
// of the layer's brush, with the chosen item's texture and colour, at the face's texture
// coordinate under the finger. A touch that finds no item chosen, no texture coordinate or
// another surface than the face paints nothing.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "framework/interaction_tool/interaction_tool.h"
#include "framework/interaction_tool/interaction_tool_controller.h"
#include "framework/scratch_and_paint/brush.h"
#include "game/makeup/makeup_object.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class MakeupLayerSettings : public eng::Asset {
    KURLOS_OBJECT(MakeupLayerSettings, eng::Asset)

public:
    int textureSize = 1024;
    float radius = 0.02f;                 // brush radius in texture coordinates
    std::shared_ptr<eng::Texture> brush;  // brush shape; a plain round dot when unset
    eng::Json paintingHaptic;             // a continuous haptic record while painting; null: none

    static void Describe(eng::Fields<MakeupLayerSettings>& f);
};

// The texture coordinate a hit gives on `surface`: none for a hit on anything else or on a shape
// or mesh without texture coordinates.
std::optional<glm::vec2> SurfaceTextureCoord(const eng::RaycastHit& hit, const eng::Collider* surface);

class MakeupLayer : public eng::Component {
    KURLOS_COMPONENT(MakeupLayer, eng::Component)

public:
    std::shared_ptr<MakeupLayerSettings> Settings;
    std::shared_ptr<eng::Shader> ClearShader;  // the makeup clear pass when unset
    eng::Ref<kurlos::InteractionTool> InteractionTool;
    eng::Ref<kurlos::InteractionToolController> InteractionToolController;
    eng::Ref<kurlos::Brush> Brush;
    eng::Ref<eng::MeshRenderer> ToolRenderer;  // the applicator
    std::vector<int> ToolColorMaterials;       // its material slots that take the item's look
    // The face: only hits on it paint.
    eng::Ref<eng::Collider> PaintSurface;

    eng::VoidEvent OnPaint;

    // Keeps the bare skin and empties the layer.
    void SetSkinTexture(std::shared_ptr<eng::Texture> skin);
    const std::shared_ptr<eng::RenderTexture>& GetPaintTexture() const { return paintTexture; }
    void SetPaint(std::shared_ptr<MakeupObject> makeup);
    void Paint(glm::vec2 point) { Paint(point, point); }
    void Paint(glm::vec2 from, glm::vec2 to);
    void Reset();

    bool IsDirty = false;
    // What changed since the last composite, in texture coordinates; the whole layer when it was
    // marked dirty without one.
    PaintArea DirtyArea() const { return dirtyArea.Empty() ? PaintArea::Whole() : dirtyArea; }
    void ClearDirty() {
        IsDirty = false;
        dirtyArea = {};
    }
    bool HasPaint() const { return hasPaint; }
    const std::shared_ptr<MakeupObject>& CurrentPaint() const { return currentPaint; }

    static void Describe(eng::Fields<MakeupLayer>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const MakeupLayerSettings& LayerSettings() const;
    void SetUpBrush();
    void PaintUnderFinger();
    void StartPainting();
    void StopPainting();
    void ShowItemOnTool(const MakeupObject& makeup);

    std::shared_ptr<eng::Material> clearMaterial;
    std::shared_ptr<eng::Texture> skinTexture;
    std::shared_ptr<eng::RenderTexture> paintTexture;
    bool hasPaint = false;
    std::shared_ptr<MakeupObject> currentPaint;
    PaintArea dirtyArea;
    bool haptic = false;
    eng::Subscription onInteract;
    eng::Subscription onStart;
    eng::Subscription onStop;
};

}  // namespace kurlos
