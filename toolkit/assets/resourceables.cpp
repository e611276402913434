/*
 * Turns addresses into loaded assets or scene instances. Load and Instantiate both start in
 * Lookup, which turns down null addresses, asks the global ResourceLocator for an entry and logs
 * when there is none. The entry's location then goes to the current asset database. Callers must
 * expect null, since a failed lookup or a missing database or world ends in it.
 */
#include "toolkit/assets/resourceables.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kurlos {

KURLOS_REGISTER(ResourceableAddressAsset)
KURLOS_REGISTER(ResourceableSettingsAsset)
KURLOS_REGISTER(ResourceableAssetComponent)
KURLOS_REGISTER(SingleAddressResourceableAsset)
KURLOS_REGISTER(SingleAddressResourceableTemplate)
KURLOS_REGISTER(DoubleTupleAddressResourceableTemplate)
KURLOS_REGISTER(ResourceLocator)

ResourceAddress ResourceAddress::Pair(const ResourceableAddressAsset* a, const ResourceableAddressAsset* b) {
    ResourceAddress r;
    r.first = a;
    r.second = b;
    r.isPair = true;
    return r;
}

std::string ResourceAddress::ToString() const {
    auto name = [](const ResourceableAddressAsset* a) { return a ? a->Name() : std::string("null"); };
    if (isPair) return "(" + name(first) + ", " + name(second) + ")";
    return name(first);
}

ResourceAddress DoubleTupleAddressResourceableTemplate::GetAddress() const {
    // With either member missing this gives the default address, whose null first makes IsNull
    // true, so a half-filled template reports no address.
    if (!TupleFirstAddress || !TuppleSecondAddress) return ResourceAddress();
    return ResourceAddress::Pair(TupleFirstAddress.get(), TuppleSecondAddress.get());
}

const ResourceLocatorEntry* ResourceLocator::Find(const ResourceAddress& address) const {
    // The stored size marks the index as built: it starts at 0, so a list of 3 entries is indexed
    // on the first call and later calls skip the rebuild. The index points into the vector's
    // elements, which is why the list must not change once lookups have begun.
    if (indexed != locationsForAssets.size()) {
        index.clear();
        for (const auto& entry : locationsForAssets) {
            ResourceAddress key = entry.Key();
            // Entries without a usable address are left out; when two entries share an address,
            // the later one wins.
            if (!key.IsNull()) index[key] = &entry;
        }
        indexed = locationsForAssets.size();
    }
    auto it = index.find(address);
    return it == index.end() ? nullptr : it->second;
}

namespace {
const ResourceLocatorEntry* Lookup(const ResourceAddress& address, const char* nullMessage,
                                   const char* unregisteredMessage) {
    if (address.IsNull()) {
        eng::Log::Error(nullMessage);
        return nullptr;
    }
    ResourceLocator* locator = ResourceLocator::GlobalInstance();
    // Having no locator and having no matching entry end in the same message.
    const ResourceLocatorEntry* entry = locator ? locator->Find(address) : nullptr;
    if (!entry) {
        eng::Log::Error(std::string(unregisteredMessage) + " " + address.ToString());
        return nullptr;
    }
    return entry;
}
}  // namespace

std::shared_ptr<eng::Object> Resourceables::Load(const ResourceAddress& address, const eng::TypeInfo& type) {
    const ResourceLocatorEntry* entry =
        Lookup(address, "Trying to load an asset with a NULL address",
               "Trying to load an asset with an address not registered in the Resourceable Assets");
    if (!entry) return nullptr;
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!db) return nullptr;
    // Missing or of another type: none (the database says which).
    return db->Load(entry->location, type);
}

eng::SceneObject* Resourceables::Instantiate(const ResourceAddress& address, eng::SceneObject* parent,
                                             bool worldPositionStays) {
    const ResourceLocatorEntry* entry =
        Lookup(address, "Trying to instantiate an asset with a NULL address",
               "Trying to instantiate an asset with an address not registered in the Resourceable Assets");
    if (!entry) return nullptr;
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    eng::World* world = eng::World::Current();
    if (!db || !world) return nullptr;
    // A parent that belongs to a scene decides where the instance is created; otherwise the active
    // scene takes it.
    eng::Scene& scene = parent && parent->GetScene() ? *parent->GetScene() : world->ActiveScene();
    eng::SceneObject* instance = db->Instantiate(entry->location, scene, nullptr);
    // Parenting is a step of its own after creation, so that worldPositionStays can be passed on
    // to SetParent.
    if (instance && parent) instance->SetParent(parent, worldPositionStays);
    return instance;
}

void Resourceables::UnloadUnusedAssets() {
    if (eng::AssetDatabase* db = eng::AssetDatabase::Current()) db->UnloadUnused();
}

}  // namespace kurlos
