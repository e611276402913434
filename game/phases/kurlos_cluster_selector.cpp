/*
 * Narrows the strip to the clusters that fit one place on the head. Both set-up methods store the
 * place, have the base class set up its data and then preselect through SelectFirst. The stored
 * place steers the two overrides: one drops clusters that do not fit, the other sets the icons'
 * direction.
 */
#include "game/phases/kurlos_cluster_selector.h"

#include "game/character/kurlos/kurlos_name_structure.h"

namespace kurlos {

KURLOS_REGISTER(KurlosClusterSelector)

eng::Sequence KurlosClusterSelector::SetupDataSequenceForPosition(
    std::shared_ptr<KurlosPositionObject> place, std::shared_ptr<IDisplayableInventoryItem> currentCluster,
    int dayIndex, int levelIndex, bool isSpecial) {
    // Stored before the set-up because the filter and the icon flip read it.
    position = std::move(place);
    co_await SetupDataSequenceForCurrentDay(dayIndex, levelIndex, isSpecial);
    // Has to wait for the set-up, since it searches the data then shown.
    SelectFirst(currentCluster);
}

void KurlosClusterSelector::SetupDataForPosition(std::shared_ptr<KurlosPositionObject> place,
                                                 std::shared_ptr<IDisplayableInventoryItem> currentCluster,
                                                 int dayIndex, int levelIndex, bool isSpecial) {
    position = std::move(place);
    SetupDataForCurrentDay(dayIndex, levelIndex, isSpecial);
    SelectFirst(currentCluster);
}

void KurlosClusterSelector::SelectFirst(const std::shared_ptr<IDisplayableInventoryItem>& currentCluster) {
    const std::vector<DisplayableSelectorData>& shown = AvailableData();
    if (shown.empty()) return;
    // A cluster that is no longer among the shown ones falls through to the first entry; an empty
    // strip selects nothing.
    if (currentCluster)
        for (const DisplayableSelectorData& data : shown)
            if (data.Item && data.Item->GetUniqueId() == currentCluster->GetUniqueId()) {
                SelectData(data);
                return;
            }
    SelectData(shown.front());
}

std::vector<DisplayableSelectorData> KurlosClusterSelector::GetAvailableData() {
    std::vector<DisplayableSelectorData> data = KurlosSelector::GetAvailableData();
    // Without a place the icons stay unflipped.
    const bool right = position && !position->Left;
    for (DisplayableSelectorData& point : data) point.FlippedIcon = right;
    return data;
}

std::vector<DisplayableSelectorData> KurlosClusterSelector::FilterAvailableData(
    std::vector<DisplayableSelectorData> data) {
    std::vector<DisplayableSelectorData> fitting;
    if (!position) return fitting;
    for (DisplayableSelectorData& point : data) {
        if (!dynamic_cast<const DisplayableInventoryItem*>(point.Item.get())) continue;
        // An item whose name does not parse is left out, just like one that does not fit.
        const auto name = KurlosNameStructure::Parse(point.Item->Name());
        if (name && name->Fits(*position)) fitting.push_back(std::move(point));
    }
    return fitting;
}

}  // namespace kurlos
