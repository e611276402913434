#pragma once
// How big canvases are and how the painted-near props pulse and pop.

#include "toolkit/core/settings_asset.h"

namespace kurlos {

class ScratchAndPaintSettings : public SettingsAsset<ScratchAndPaintSettings> {
    KURLOS_OBJECT(ScratchAndPaintSettings, eng::Asset)

public:
    int textureSize = 1024;
    float minTelegraphOpacity = 0.2f;
    float maxTelegraphOpacity = 0.6f;
    float telegraphLoopTime = 1.0f;   // seconds each way
    float telegraphLoopDelay = 0.5f;  // seconds between pulses
    float paintErrorRadius = 0.01f;   // metres from a prop's collider that still count as painting it
    float spawnSpeed = 1.0f;          // scales the pop's durations

    static void Describe(eng::Fields<ScratchAndPaintSettings>& f);
};

}  // namespace kurlos
