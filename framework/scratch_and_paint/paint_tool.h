#pragma once
// A canvas set bound to the finger: the paint job decides the brush, the paint and the stencil,
// and while enabled the tool remembers where on the canvas the finger's interaction last touched.

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "framework/interaction_tool/interaction_tool.h"
#include "framework/scratch_and_paint/brush_tool.h"
#include "framework/scratch_and_paint/paint_tool_settings.h"

namespace kurlos {

class PaintTool : public eng::Component {
    KURLOS_COMPONENT(PaintTool, eng::Component)

public:
    eng::Ref<kurlos::InteractionTool> InteractionTool;
    eng::Ref<kurlos::BrushTool> BrushTool;
    PaintData paintData;  // the preset job applied on creation
    std::shared_ptr<PaintToolSettings> paintToolSettings;

    void SetPaintData(const PaintData& data);
    void SetPaintToolSettings(std::shared_ptr<PaintToolSettings> settings);
    std::shared_ptr<eng::RenderTexture> GetPaintTexture() const;
    std::shared_ptr<eng::RenderTexture> GetStencilTexture() const;
    void MakeCheckpoint();
    void RestoreCheckpoint();
    void ResetTool();

    glm::vec2 LastPaintPoint() const { return lastPaintPoint; }

    static void Describe(eng::Fields<PaintTool>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyBrushSettings(const PaintToolSettings& settings);
    void RecordHit();

    eng::Subscription onStart;
    eng::Subscription onInteract;
    glm::vec2 lastPaintPoint{0.0f};
};

}  // namespace kurlos
