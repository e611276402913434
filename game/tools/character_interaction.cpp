/*
 * Steps a tool through a list of camera positions, driven by the tool's own completion event.
 * SetKurlosCharacter starts a walk, SetCameraPosition finds the next usable position, and
 * Completed advances the index and searches again.
 */
#include "game/tools/character_interaction.h"

#include <algorithm>

#include "framework/cameras/virtual_camera_entry.h"
#include "framework/cameras/virtual_camera_manager.h"

namespace kurlos {

KURLOS_REGISTER(CharacterInteraction)

void CharacterInteraction::SetKurlosCharacter(Character* character, CharacterTool* newTool,
                                              bool reversePositions) {
    StopInteraction();
    kurlosCharacter = character;
    tool = newTool;
    if (newTool) toolCompleted = eng::Subscription(newTool->OnComplete, [this] { Completed(); });
    running = true;
    currentCameraPosition = 0;
    // Reversing a working copy leaves the configured order intact for the next walk.
    cameraPositions = CameraPositions;
    if (reversePositions) std::reverse(cameraPositions.begin(), cameraPositions.end());
    SetCameraPosition();
}

void CharacterInteraction::StopInteraction() {
    toolCompleted.Reset();
    running = false;
}

void CharacterInteraction::SetCameraPosition() {
    for (; currentCameraPosition < static_cast<int>(cameraPositions.size()); ++currentCameraPosition) {
        const CharacterCameraPosition& entry = cameraPositions[static_cast<size_t>(currentCameraPosition)];
        // A character or tool that is gone ends the walk through the same path as running out of
        // positions, so OnComplete is still raised.
        if (!kurlosCharacter || !tool) break;
        const KurlosClusterList* clusters = kurlosCharacter->GetClustersForCamera(entry.CameraPosition.get());
        if (!clusters || clusters->empty() || !tool->CanInteractWithKurlos(*clusters)) continue;
        TurnOnCamera(entry);
        tool->SetKurlos(*clusters);
        OnCameraPositionStarted.Invoke();
        return;
    }
    // Stopped before the event, so a listener that starts a new walk from OnComplete does not have
    // it stopped on return.
    StopInteraction();
    OnComplete.Invoke();
}

void CharacterInteraction::Completed() {
    if (!running) return;
    ++currentCameraPosition;
    SetCameraPosition();
}

void CharacterInteraction::TurnOnCamera(const CharacterCameraPosition& position) {
    // A position with no virtual camera leaves the current view as it is, and the walk still goes
    // on.
    if (!position.VirtualCamera) return;
    VirtualCameraManager* cameras = VirtualCameraManager::Instance();
    VirtualCameraEntry* entry = position.VirtualCamera->GetComponent<VirtualCameraEntry>();
    if (cameras && entry) cameras->TurnOnCamera(*entry);
}

}  // namespace kurlos
