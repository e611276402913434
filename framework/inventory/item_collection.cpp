/*
 * Finds items and collections by walking lists in authored order, so the first match wins. The
 * repository is filled from JSON through ReadRepositoryEntries, which refuses malformed or
 * repeated entries, or by SetCollection, which replaces by name. Both ways keep a name from being
 * listed twice.
 */
#include "framework/inventory/item_collection.h"

#include <algorithm>

namespace kurlos {

KURLOS_REGISTER(InventoryItemCollection)
KURLOS_REGISTER(ItemCollectionRepository)

bool InventoryItemCollection::Contains(const IInventoryItem* item) const {
    // Null is refused first, because an empty slot in items would otherwise compare equal to it.
    return item &&
           std::any_of(items.begin(), items.end(), [item](const auto& own) { return own.get() == item; });
}

namespace {
void ReadRepositoryEntries(ItemCollectionRepository& repository, const eng::Json& value,
                           eng::LoadContext& ctx) {
    if (value.is_object())
        eng::ThrowFieldError(
            "expected a list of {\"Type\", \"Collection\"} entries in play order, found an object "
            "(its order would be lost)");
    if (!value.is_array()) eng::ThrowFieldError("expected a list, found " + eng::JsonKind(value));
    // Entries gather in a local list that replaces the repository's own at the very end, so an
    // error that leaves this function early keeps the earlier content.
    std::vector<ItemCollectionRepository::Entry> entries;
    for (size_t i = 0; i < value.size(); ++i) {
        eng::WithField(ctx, "[" + std::to_string(i) + "]", [&] {
            const eng::Json& entry = value[i];
            if (!entry.is_object() || !entry.contains("Type") || !entry["Type"].is_string())
                eng::ThrowFieldError("expected {\"Type\": name, \"Collection\": collection}");
            std::string type = entry["Type"].get<std::string>();
            for (const auto& known : entries)
                if (known.first == type)
                    eng::ThrowFieldError("collection type '" + type + "' is listed twice");
            std::shared_ptr<InventoryItemCollection> collection;
            eng::WithField(ctx, ".Collection", [&] {
                if (!entry.contains("Collection")) eng::ThrowFieldError("missing");
                eng::ReadField(entry["Collection"], collection, ctx);
            });
            entries.emplace_back(std::move(type), std::move(collection));
        });
    }
    repository.collectionsByType = std::move(entries);
}
}  // namespace

void ItemCollectionRepository::Describe(eng::Fields<ItemCollectionRepository>& f) {
    f.Custom("collectionsByType", &ReadRepositoryEntries);
}

// A null result has two causes: the name is not listed, or it is listed with a null collection.
// TryGetCollection tells them apart.
InventoryItemCollection* ItemCollectionRepository::GetCollection(std::string_view type) const {
    for (const auto& [name, collection] : collectionsByType)
        if (name == type) return collection.get();
    return nullptr;
}

// True means the name is listed; the pointer handed out can still be null. On a miss the output is
// set to null, not left as it was.
bool ItemCollectionRepository::TryGetCollection(std::string_view type,
                                                InventoryItemCollection*& collection) const {
    for (const auto& [name, own] : collectionsByType) {
        if (name == type) {
            collection = own.get();
            return true;
        }
    }
    collection = nullptr;
    return false;
}

std::optional<std::string> ItemCollectionRepository::GetItemCategory(const IInventoryItem& item) const {
    return GetItemCategory(item.GetUniqueId());
}

// Empty collections and empty item slots are passed over. An id held by the second and third
// collections gives the second one's name.
std::optional<std::string> ItemCollectionRepository::GetItemCategory(std::string_view itemId) const {
    for (const auto& [name, collection] : collectionsByType) {
        if (!collection) continue;
        for (const auto& item : collection->items)
            if (item && item->GetUniqueId() == itemId) return name;
    }
    return std::nullopt;
}

// A replaced collection keeps its position, and with it its precedence in GetItemCategory; a new
// name goes last.
void ItemCollectionRepository::SetCollection(std::string type,
                                             std::shared_ptr<InventoryItemCollection> collection) {
    for (auto& entry : collectionsByType) {
        if (entry.first == type) {
            entry.second = std::move(collection);
            return;
        }
    }
    collectionsByType.emplace_back(std::move(type), std::move(collection));
}

}  // namespace kurlos
