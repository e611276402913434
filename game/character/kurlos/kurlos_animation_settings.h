#pragma once
// How every cluster lays its strands on the head and when it counts as done
// (content/settings/KurlosAnimationSettings.json). Zero until the content sets them.

#include <glm/vec4.hpp>

#include "game/character/kurlos/kurlos_brush_values.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class KurlosAnimationSettings : public SettingsAsset<KurlosAnimationSettings> {
    KURLOS_OBJECT(KurlosAnimationSettings, eng::Asset)

public:
    float headOffset = 0.0f;                // height of every node above the skin
    float randomSpace = 0.0f;               // sideways spread at the tip on the first swirl step
    float messyRandomSpace = 0.0f;          // sideways spread at the tip on a messy cluster's last step
    float messyRandomVerticalSpace = 0.0f;  // extra height at that tip
    float tangledStartRandomSpaceMin = 0.0f;
    float tangledStartRandomSpaceMax = 0.0f;
    int nodesCount = 0;  // nodes per strand
    float spacingMultiplier = 0.0f;
    float startSize = 0.0f;  // thickness at the root
    float endSize = 0.0f;    // thickness at the tip
    float completePercent = 0.0f;
    float messyCompletePercent = 0.0f;
    float autocompleteStrength = 0.0f;  // progress per second once complete
    float activeTargetFadeOut = 0.0f;   // factor on the highlight's alpha when the pulse starts
    float activeTargetFadeIn = 0.0f;    // alpha the pulse fades to
    float activeTargetAnimationDuration = 0.0f;
    glm::vec4 activeTargetColor{0.0f};

    static void Describe(eng::Fields<KurlosAnimationSettings>& f);
};

// The brush of the kurlo drawing tool. Strands read only the smoothing, whichever tool brushes
// them.
class KurlosToolSettings : public SettingsAsset<KurlosToolSettings>, public KurlosBrushValues {
    KURLOS_OBJECT(KurlosToolSettings, eng::Asset)

public:
    int smoothing = 0;  // nodes each side whose mean progress a node is raised to

    static void Describe(eng::Fields<KurlosToolSettings>& f) {
        DescribeBrush(f);
        f("smoothing", &KurlosToolSettings::smoothing);
    }
};

}  // namespace kurlos
