#pragma once
// Item records. The inventory knows an item only by its unique id, compared as a string; the
// records themselves are shared, read-only content (content/items/...), never owned or changed
// by the inventory.

#include <string>

#include "engine/assets/asset.h"
#include "engine/core/events.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

// Anything with an identity: styling items, shop upgrades. An engine asset so that item lists in
// content can name records by address, and a resourceable address so that the data behind an
// item (a hairstyle's piece, a kurlo cluster) is found through the resource locator.
class IInventoryItem : public ResourceableAddressAsset {
    KURLOS_OBJECT(IInventoryItem, ResourceableAddressAsset)

public:
    virtual std::string GetUniqueId() const = 0;
};

// An item with a picture for selectors and reward screens.
class IDisplayableInventoryItem : public IInventoryItem {
    KURLOS_OBJECT(IDisplayableInventoryItem, IInventoryItem)

public:
    // The icon sprite's content address (e.g. "ui/icons/hair_red.png"); empty when it has none.
    virtual const std::string& GetIcon() const = 0;
};

// The authored item record.
class DisplayableInventoryItem : public IDisplayableInventoryItem {
    KURLOS_OBJECT(DisplayableInventoryItem, IDisplayableInventoryItem)

public:
    std::string UniqueId;
    std::string Icon;

    std::string GetUniqueId() const override { return UniqueId; }
    const std::string& GetIcon() const override { return Icon; }

    static void Describe(eng::Fields<DisplayableInventoryItem>& f) {
        f("UniqueId", &DisplayableInventoryItem::UniqueId);
        f("Icon", &DisplayableInventoryItem::Icon);
    }
};

// A sum of money handed out like an item. Never stored as unlocked: unlocking it pays Amount.
class MoneyInventoryItem : public DisplayableInventoryItem {
    KURLOS_OBJECT(MoneyInventoryItem, DisplayableInventoryItem)

public:
    int Amount = 0;

    // "Money_<asset name>_<amount>": a money record's id follows its amount, so two records of
    // different sums never share an id.
    static std::string MakeId(const std::string& assetName, int amount);

    // Sets the amount and regenerates the id from it.
    void SetAmount(int amount);
    // The authored id, or the generated one when the record was authored without it.
    std::string GetUniqueId() const override;

    static void Describe(eng::Fields<MoneyInventoryItem>& f) { f("Amount", &MoneyInventoryItem::Amount); }
};

// For wiring in content; nothing in the game raises it yet.
using DisplayableInventoryItemEvent = eng::Event<const IDisplayableInventoryItem*>;

}  // namespace kurlos
