/*
 * Registers the two settings types and binds the animation settings' members to the names they are
 * described under; the tool settings describe themselves in their class.
 */
#include "game/character/kurlos/kurlos_animation_settings.h"

namespace kurlos {

KURLOS_REGISTER(KurlosAnimationSettings)
KURLOS_REGISTER(KurlosToolSettings)

void KurlosAnimationSettings::Describe(eng::Fields<KurlosAnimationSettings>& f) {
    using S = KurlosAnimationSettings;
    f("headOffset", &S::headOffset);
    f("randomSpace", &S::randomSpace);
    f("messyRandomSpace", &S::messyRandomSpace);
    f("messyRandomVerticalSpace", &S::messyRandomVerticalSpace);
    f("tangledStartRandomSpaceMin", &S::tangledStartRandomSpaceMin);
    f("tangledStartRandomSpaceMax", &S::tangledStartRandomSpaceMax);
    f("nodesCount", &S::nodesCount);
    f("spacingMultiplier", &S::spacingMultiplier);
    f("startSize", &S::startSize);
    f("endSize", &S::endSize);
    // Both thresholds are fractions despite their names: they are compared with a mean progress
    // that is complete at 1, so 0.9 means ninety percent and a value of 90 would not be reached.
    f("completePercent", &S::completePercent);
    f("messyCompletePercent", &S::messyCompletePercent);
    f("autocompleteStrength", &S::autocompleteStrength);
    f("activeTargetFadeOut", &S::activeTargetFadeOut);
    f("activeTargetFadeIn", &S::activeTargetFadeIn);
    f("activeTargetAnimationDuration", &S::activeTargetAnimationDuration);
    f("activeTargetColor", &S::activeTargetColor);
}

}  // namespace kurlos
