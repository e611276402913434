/*
 * Registers the canvas and prop settings and lists their fields by name; the defaults are the
 * header's initialisers.
 */
#include "framework/scratch_and_paint/scratch_and_paint_settings.h"

namespace kurlos {

KURLOS_REGISTER(ScratchAndPaintSettings)

void ScratchAndPaintSettings::Describe(eng::Fields<ScratchAndPaintSettings>& f) {
    using S = ScratchAndPaintSettings;
    // BrushTool uses this for both width and height, so 1024 gives a 1024 by 1024 canvas.
    f("textureSize", &S::textureSize);
    f("minTelegraphOpacity", &S::minTelegraphOpacity);
    f("maxTelegraphOpacity", &S::maxTelegraphOpacity);
    f("telegraphLoopTime", &S::telegraphLoopTime);
    f("telegraphLoopDelay", &S::telegraphLoopDelay);
    f("paintErrorRadius", &S::paintErrorRadius);
    f("spawnSpeed", &S::spawnSpeed);
}

}  // namespace kurlos
