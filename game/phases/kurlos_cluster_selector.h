#pragma once
// The strip of the kurlo selection: only the clusters that fit the place being filled (its
// quadrant, an allowed size, its side of the head, slick or not, read from the cluster item's
// name), their icons mirrored for places on the right. A new place preselects the cluster chosen
// there before, else the first that fits.

#include <memory>
#include <vector>

#include "game/character/kurlos/kurlos_object.h"
#include "game/ui/selectors/kurlos_selector.h"

namespace kurlos {

class KurlosClusterSelector : public KurlosSelector {
    KURLOS_COMPONENT(KurlosClusterSelector, KurlosSelector)
public:
    KurlosClusterSelector() { CollectionType = "Kurlos"; }

    // The strip slides in for the place.
    eng::Sequence SetupDataSequenceForPosition(std::shared_ptr<KurlosPositionObject> place,
                                               std::shared_ptr<IDisplayableInventoryItem> currentCluster,
                                               int dayIndex, int levelIndex, bool isSpecial);
    // The strip is rebuilt in place.
    void SetupDataForPosition(std::shared_ptr<KurlosPositionObject> place,
                              std::shared_ptr<IDisplayableInventoryItem> currentCluster, int dayIndex,
                              int levelIndex, bool isSpecial);
    // Selects the shown data point of the current cluster (by id), else the first one.
    void SelectFirst(const std::shared_ptr<IDisplayableInventoryItem>& currentCluster);

    std::vector<DisplayableSelectorData> GetAvailableData() override;
    std::vector<DisplayableSelectorData> FilterAvailableData(
        std::vector<DisplayableSelectorData> data) override;

    const std::shared_ptr<KurlosPositionObject>& Place() const { return position; }

private:
    std::shared_ptr<KurlosPositionObject> position;
};

}  // namespace kurlos
