/*
 * Keeps a flat list of places and an index into it. SetCharacter builds the list from the camera
 * positions the customer has places for, and StartPosition then announces the place the index
 * points at, or completion when it points past the end. ConfirmCluster and UndoCluster move the
 * index and call StartPosition again, while SetCluster changes the record at the index and the
 * head together.
 */
#include "game/tools/kurlos/kurlos_selection_tool.h"

#include <algorithm>

#include "engine/core/trace.h"
#include "game/tools/character_interaction.h"

namespace kurlos {

KURLOS_REGISTER(KurlosSelectionTool)

namespace {

std::string PlaceId(const KurlosPositionObject& place) {
    // A null Address makes the cast give null, so the place falls back to its name.
    if (const auto* item = dynamic_cast<const IInventoryItem*>(place.Address.get()))
        return item->GetUniqueId();
    return place.Name();
}

}  // namespace

std::vector<std::shared_ptr<KurlosPositionObject>> SortedPlaces(
    const std::vector<std::shared_ptr<KurlosPositionObject>>& places) {
    std::vector<std::shared_ptr<KurlosPositionObject>> sorted;
    for (const auto& place : places)
        if (place) sorted.push_back(place);
    // A strict order (left before right only within one quadrant), so equal places keep their
    // authored order and the walk is the same on every standard library.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        // Quadrant 2 right, 1 right, 1 left come out as 1 left, 1 right, 2 right.
        if (a->Position != b->Position) return a->Position < b->Position;
        return a->Left && !b->Left;
    });
    return sorted;
}

void KurlosSelectionTool::SetCharacter(Character* customer) {
    character = customer;
    currentPosition = 0;
    SetPositions();
    StartPosition();
}

void KurlosSelectionTool::SetPositions() {
    // Records of an earlier walk are forgotten without RemoveCluster being called for them.
    positionsData.clear();
    if (!character) return;
    for (const CharacterCameraPosition& camera : CameraPositions) {
        const auto* places = character->GetPositionsForCamera(camera.CameraPosition.get());
        if (!places) continue;
        for (const auto& place : SortedPlaces(*places)) positionsData.push_back({camera, place, nullptr, {}});
    }
}

void KurlosSelectionTool::StartPosition() {
    KurlosSelectionToolData* place = Current();
    if (!place) {
        OnComplete.Invoke();
        return;
    }
    CharacterInteraction::TurnOnCamera(place->Camera);
    // A fresh place has no cluster yet; this serves a place reached by undo, whose cluster was
    // kept and becomes the active target again.
    if (place->InstantiatedCluster)
        if (KurlosAnimation* animation = place->InstantiatedCluster->GetAnimation())
            animation->SetActiveTarget(true);
    eng::Trace::Emit("kurlo_place", {{"id", PlaceId(*place->Position)}});
    OnPositionStarted.Invoke();
}

void KurlosSelectionTool::SetCluster(const std::shared_ptr<IDisplayableInventoryItem>& item) {
    KurlosSelectionToolData* place = Current();
    if (!place) return;
    place->Cluster = item;
    // The old cluster goes before the new one is added. A null item stops after this step and
    // leaves the place empty.
    if (place->InstantiatedCluster) {
        if (character) character->RemoveCluster(place->InstantiatedCluster.Get());
        place->InstantiatedCluster = nullptr;
    }
    if (!character || !item) return;
    place->InstantiatedCluster = character->AddCluster(item.get());
    if (place->InstantiatedCluster)
        if (KurlosAnimation* animation = place->InstantiatedCluster->GetAnimation())
            animation->SetActiveTarget(true);
    eng::Trace::Emit("kurlo_pattern", {{"id", item->GetUniqueId()}});
}

void KurlosSelectionTool::ConfirmCluster() {
    KurlosSelectionToolData* place = Current();
    if (!place) return;
    if (place->InstantiatedCluster)
        if (KurlosAnimation* animation = place->InstantiatedCluster->GetAnimation())
            animation->SetActiveTarget(false);
    // A place may be confirmed with no cluster. With three places, confirming index 2 makes it 3,
    // Current() gives null and OnComplete is raised; later confirms and undos then do nothing.
    ++currentPosition;
    StartPosition();
}

void KurlosSelectionTool::UndoCluster() {
    KurlosSelectionToolData* place = Current();
    if (!place || currentPosition == 0) return;
    // The cluster taken off is that of the place being left; the previous place keeps its own.
    if (place->InstantiatedCluster && character) character->RemoveCluster(place->InstantiatedCluster.Get());
    place->InstantiatedCluster = nullptr;
    place->Cluster = nullptr;
    --currentPosition;
    StartPosition();
}

std::shared_ptr<IDisplayableInventoryItem> KurlosSelectionTool::GetCurrentCluster() const {
    const KurlosSelectionToolData* place = Current();
    return place ? place->Cluster : nullptr;
}

std::shared_ptr<KurlosPositionObject> KurlosSelectionTool::GetCurrentPosition() const {
    const KurlosSelectionToolData* place = Current();
    return place ? place->Position : nullptr;
}

KurlosSelectionToolData* KurlosSelectionTool::Current() {
    if (currentPosition < 0 || currentPosition >= static_cast<int>(positionsData.size())) return nullptr;
    // Points into the vector, so it holds only until SetPositions rebuilds the list.
    return &positionsData[static_cast<size_t>(currentPosition)];
}

const KurlosSelectionToolData* KurlosSelectionTool::Current() const {
    // The cast lets both overloads share one range check; the other one changes nothing in the
    // object.
    return const_cast<KurlosSelectionTool*>(this)->Current();
}

}  // namespace kurlos
