#pragma once
// The view of the customer's face for each makeup layer: the lips for lipstick, the eyes for
// eyeshadow, the cheeks for stickers.

#include <vector>

#include "engine/core/component.h"
#include "game/character/character_camera_position.h"
#include "game/makeup/makeup_object.h"
#include "toolkit/blackboard/stored.h"

namespace kurlos {

struct MakeupCameraEntry {
    MakeupLayerType Type = MakeupLayerType::EYESHADOW;
    CharacterCameraPosition Position;

    static void Describe(eng::Fields<MakeupCameraEntry>& f) {
        f("Type", &MakeupCameraEntry::Type);
        f("Position", &MakeupCameraEntry::Position);
    }
};

class MakeupCamera : public StoredBehaviour {
    KURLOS_COMPONENT(MakeupCamera, StoredBehaviour)

public:
    std::vector<MakeupCameraEntry> CameraPositions;

    // Turns on the virtual camera of that layer's view; nothing for a layer without one.
    void SetCamera(MakeupLayerType layer);

    static void Describe(eng::Fields<MakeupCamera>& f);
};

}  // namespace kurlos
