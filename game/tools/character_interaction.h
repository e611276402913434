#pragma once
// Walks the head's camera positions for a kurlo tool: for each position in turn (the last first
// when reversed) it asks the customer for the clusters filed under it and, when there are some
// the tool still wants, turns that position's camera on, hands the tool the clusters and raises
// OnCameraPositionStarted. Positions without clusters, or whose clusters the tool declines, are
// passed over without their camera. When the tool completes a position the walk moves on; past
// the last one it raises OnComplete.
//
// A walk ends early when another starts or StopInteraction is called: it lets go of the tool, so
// a tool completing later cannot move a walk that is no longer running.

#include <vector>

#include "engine/core/events.h"
#include "game/character/character.h"
#include "game/character/character_camera_position.h"
#include "game/tools/character_tool.h"
#include "toolkit/blackboard/stored.h"

namespace kurlos {

class CharacterInteraction : public StoredBehaviour {
    KURLOS_COMPONENT(CharacterInteraction, StoredBehaviour)

public:
    std::vector<CharacterCameraPosition> CameraPositions;  // in their normal order
    eng::VoidEvent OnComplete;
    eng::VoidEvent OnCameraPositionStarted;

    void SetKurlosCharacter(Character* character, CharacterTool* tool, bool reversePositions);
    void StopInteraction();

    bool IsRunning() const { return running; }
    int CurrentCameraPosition() const { return currentCameraPosition; }
    // The positions of the current walk, in the order walked.
    const std::vector<CharacterCameraPosition>& WalkedPositions() const { return cameraPositions; }

    // The camera manager shows this position's virtual camera and no other.
    static void TurnOnCamera(const CharacterCameraPosition& position);

    static void Describe(eng::Fields<CharacterInteraction>& f) {
        f("CameraPositions", &CharacterInteraction::CameraPositions);
    }

private:
    void SetCameraPosition();
    void Completed();

    eng::Ref<Character> kurlosCharacter;
    eng::Ref<CharacterTool> tool;
    eng::Subscription toolCompleted;
    int currentCameraPosition = 0;
    std::vector<CharacterCameraPosition> cameraPositions;
    bool running = false;
};

}  // namespace kurlos
