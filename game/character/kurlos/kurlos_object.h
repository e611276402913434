#pragma once
// The data behind a kurlo cluster item and behind a kurlo place item: what goes on the head, and
// where. Shared, read-only records loaded from the item through the resource locator.

#include <memory>
#include <string>
#include <vector>

#include "framework/inventory/inventory_item.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

class KurlosObject : public SingleAddressResourceableAsset {
    KURLOS_OBJECT(KurlosObject, SingleAddressResourceableAsset)

public:
    std::string KurlosCluster;  // address of the cluster template
    bool Flipped = false;       // mirrored on its local z
    std::shared_ptr<IDisplayableInventoryItem> CameraPosition;

    static void Describe(eng::Fields<KurlosObject>& f) {
        f("KurlosCluster", &KurlosObject::KurlosCluster);
        f("Flipped", &KurlosObject::Flipped);
        f("CameraPosition", &KurlosObject::CameraPosition);
    }
};

class KurlosPositionObject : public SingleAddressResourceableAsset {
    KURLOS_OBJECT(KurlosPositionObject, SingleAddressResourceableAsset)

public:
    int Position = 0;                // quadrant of the head
    std::vector<std::string> Sizes;  // cluster sizes that fit ("Small", "Medium")
    bool Left = false;
    bool Slick = false;
    std::shared_ptr<IDisplayableInventoryItem> CameraPosition;

    static void Describe(eng::Fields<KurlosPositionObject>& f) {
        f("Position", &KurlosPositionObject::Position);
        f("Sizes", &KurlosPositionObject::Sizes);
        f("Left", &KurlosPositionObject::Left);
        f("Slick", &KurlosPositionObject::Slick);
        f("CameraPosition", &KurlosPositionObject::CameraPosition);
    }
};

}  // namespace kurlos
