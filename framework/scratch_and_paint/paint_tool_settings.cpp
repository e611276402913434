/*
 * Registers the brush settings, the tool record and the model component, and lists their fields by
 * name. PaintData is a plain struct and is not registered here.
 */
#include "framework/scratch_and_paint/paint_tool_settings.h"

namespace kurlos {

KURLOS_REGISTER(PaintToolSettings)
KURLOS_REGISTER(ToolData)
KURLOS_REGISTER(DesignModel)

void PaintToolSettings::Describe(eng::Fields<PaintToolSettings>& f) {
    using S = PaintToolSettings;
    // Each string is paired with a member by hand, so a new field needs its own line here to be
    // described.
    f("PaintBrush", &S::PaintBrush);
    f("PaintRadius", &S::PaintRadius);
    f("PaintStepOpacity", &S::PaintStepOpacity);
    f("PaintMaxOpacity", &S::PaintMaxOpacity);
    f("PaintDistance", &S::PaintDistance);
    f("PaintInterval", &S::PaintInterval);
    f("PaintTelegraph", &S::PaintTelegraph);
    f("PaintingRequiresStencil", &S::PaintingRequiresStencil);
    f("PaintingClean", &S::PaintingClean);
    f("Painting3D", &S::Painting3D);
}

void ToolData::Describe(eng::Fields<ToolData>& f) {
    f("Icon", &ToolData::Icon);
    f("InteractionToolController", &ToolData::InteractionToolController);
    f("PaintSettings", &ToolData::PaintSettings);
}

void DesignModel::Describe(eng::Fields<DesignModel>& f) {
    f("Mesh", &DesignModel::Mesh);
}

}  // namespace kurlos
