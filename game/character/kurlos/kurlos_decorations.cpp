/*
 * Passes showing, hit tests, decorating and restarting on to a cluster's decoration spots. Awake
 * collects the spots once into decorationLocations, and everything else works on that list. The
 * loops skip a spot that is gone.
 */
#include "game/character/kurlos/kurlos_decorations.h"

#include "engine/core/random.h"

namespace kurlos {

KURLOS_REGISTER(KurlosDecorations)

void KurlosDecorations::Awake() {
    decorationLocations.clear();
    if (!DecorationLocationsHolder) return;
    for (DecorationLocation* location :
         DecorationLocationsHolder->GetComponentsInChildren<DecorationLocation>(true))
        decorationLocations.emplace_back(location);
}

void KurlosDecorations::ShowTarget(bool show) {
    for (const auto& location : decorationLocations)
        if (location) location->ShowTarget(show);
}

// A spot that is full does not hide an empty one behind it: the search goes on until one spot is
// both empty and in range.
bool KurlosDecorations::CanInteract(const glm::vec3& point, float radius) const {
    for (const auto& location : decorationLocations)
        if (location && location->IsEmpty() && location->IsInRange(point, radius)) return true;
    return false;
}

void KurlosDecorations::Interact(const glm::vec3& point, float radius,
                                 const std::string& decorationTemplate) {
    for (const auto& location : decorationLocations)
        if (location) location->Interact(point, radius, decorationTemplate);
}

void KurlosDecorations::Restart() {
    for (const auto& location : decorationLocations)
        if (location) location->Restart();
}

DecorationLocation* KurlosDecorations::GetRandomDecorationLocation() const {
    const int count = static_cast<int>(decorationLocations.size());
    // An empty list must leave here, because the draw below indexes the vector unchecked. With
    // four spots it picks from 0 to 2.
    if (count == 0) return nullptr;
    // Range is inclusive, so count - 2 keeps the last spot out; with one spot it gives 0.
    return decorationLocations[static_cast<size_t>(eng::Random::Range(0, count - 2))].Get();
}

}  // namespace kurlos
