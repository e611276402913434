#pragma once
// Walks the customer's kurlo places one by one, camera position by camera position, and puts the
// cluster the player picks for a place on her head at once, its guide pulsing until the place is
// confirmed. Undo goes back one place and takes that place's cluster off again. After the last
// place is confirmed the clusters stay on the head, filed under their own camera positions, for
// the drawing that follows.

#include <memory>
#include <vector>

#include "engine/core/events.h"
#include "game/character/character.h"
#include "game/character/character_camera_position.h"
#include "toolkit/blackboard/stored.h"

namespace kurlos {

// One place of the walk and what the player put there.
struct KurlosSelectionToolData {
    CharacterCameraPosition Camera;
    std::shared_ptr<KurlosPositionObject> Position;
    std::shared_ptr<IDisplayableInventoryItem> Cluster;
    eng::Ref<KurlosCluster> InstantiatedCluster;
};

// The places of one camera position in the order the player fills them: by quadrant, and within
// a quadrant the left place first. Places that compare equal keep their authored order.
std::vector<std::shared_ptr<KurlosPositionObject>> SortedPlaces(
    const std::vector<std::shared_ptr<KurlosPositionObject>>& places);

class KurlosSelectionTool : public StoredBehaviour {
    KURLOS_COMPONENT(KurlosSelectionTool, StoredBehaviour)
public:
    std::vector<CharacterCameraPosition> CameraPositions;
    eng::Event<> OnComplete;
    eng::Event<> OnPositionStarted;

    // Builds the places of this customer and starts the first; with none, completes at once.
    void SetCharacter(Character* customer);
    // Puts the item on the head at the current place, replacing what was there.
    void SetCluster(const std::shared_ptr<IDisplayableInventoryItem>& item);
    void ConfirmCluster();
    // Back to the previous place; nothing at the first.
    void UndoCluster();

    // Null past the last place.
    std::shared_ptr<IDisplayableInventoryItem> GetCurrentCluster() const;
    std::shared_ptr<KurlosPositionObject> GetCurrentPosition() const;
    const std::vector<KurlosSelectionToolData>& Places() const { return positionsData; }
    int CurrentPlace() const { return currentPosition; }

    static void Describe(eng::Fields<KurlosSelectionTool>& f) {
        f("CameraPositions", &KurlosSelectionTool::CameraPositions);
    }

private:
    void SetPositions();
    void StartPosition();
    KurlosSelectionToolData* Current();
    const KurlosSelectionToolData* Current() const;

    eng::Ref<Character> character;
    std::vector<KurlosSelectionToolData> positionsData;
    int currentPosition = 0;
};

}  // namespace kurlos
