#pragma once
// Item collections and the repository that names them. The repository keeps its collections in
// the order they were authored: an item that sits in two collections is reported under the first.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/inventory/inventory_item.h"

namespace kurlos {

class InventoryItemCollection : public eng::Asset {
    KURLOS_OBJECT(InventoryItemCollection, eng::Asset)

public:
    // Item records by address, in authored order.
    std::vector<std::shared_ptr<IInventoryItem>> items;

    size_t Count() const { return items.size(); }
    const IInventoryItem* operator[](size_t index) const { return items[index].get(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    // Membership of that very record, not of an equal id.
    bool Contains(const IInventoryItem* item) const;

    static void Describe(eng::Fields<InventoryItemCollection>& f) {
        f("items", &InventoryItemCollection::items);
    }
};

class ItemCollectionRepository : public eng::Asset {
    KURLOS_OBJECT(ItemCollectionRepository, eng::Asset)

public:
    using Entry = std::pair<std::string, std::shared_ptr<InventoryItemCollection>>;

    // Authored as a list of {"Type": name, "Collection": address-or-inline} in play order; a JSON
    // object would lose that order when it is read, so it is refused.
    std::vector<Entry> collectionsByType;

    InventoryItemCollection* operator[](std::string_view type) const { return GetCollection(type); }
    // Null when no collection has that name.
    InventoryItemCollection* GetCollection(std::string_view type) const;
    bool TryGetCollection(std::string_view type, InventoryItemCollection*& collection) const;
    // The name of the first collection, in authored order, holding an item with this id.
    std::optional<std::string> GetItemCategory(const IInventoryItem& item) const;
    std::optional<std::string> GetItemCategory(std::string_view itemId) const;

    // Adds or replaces a collection (tools and tests).
    void SetCollection(std::string type, std::shared_ptr<InventoryItemCollection> collection);

    static void Describe(eng::Fields<ItemCollectionRepository>& f);
};

}  // namespace kurlos
