#pragma once
// Heavy assets (character templates, the data behind each item) are found through an address:
// a small asset that stands for them. The global ResourceLocator maps each address (or pair of
// addresses) to where the heavy asset lives; loading and instantiating by address go through it.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

// An address: an asset with no data of its own. Inventory items derive from it.
class ResourceableAddressAsset : public eng::Asset {
    KURLOS_OBJECT(ResourceableAddressAsset, eng::Asset)
};

// One address or an ordered pair of them; compared by the identity of its members.
struct ResourceAddress {
    const ResourceableAddressAsset* first = nullptr;
    const ResourceableAddressAsset* second = nullptr;
    bool isPair = false;

    ResourceAddress() = default;
    ResourceAddress(const ResourceableAddressAsset* single) : first(single) {}
    static ResourceAddress Pair(const ResourceableAddressAsset* a, const ResourceableAddressAsset* b);

    // A pair with a missing member is no address at all.
    bool IsNull() const { return !first || (isPair && !second); }
    std::string ToString() const;
    bool operator<(const ResourceAddress& o) const {
        return std::tie(first, second, isPair) < std::tie(o.first, o.second, o.isPair);
    }
    bool operator==(const ResourceAddress& o) const {
        return first == o.first && second == o.second && isPair == o.isPair;
    }
};

class IResourceableAsset {
public:
    virtual ~IResourceableAsset() = default;
    virtual ResourceAddress GetAddress() const = 0;
};

class ResourceableSettingsAsset : public eng::Asset, public IResourceableAsset {
    KURLOS_OBJECT(ResourceableSettingsAsset, eng::Asset)
};

class ResourceableAssetComponent : public eng::Component, public IResourceableAsset {
    KURLOS_COMPONENT(ResourceableAssetComponent, eng::Component)
};

// Item data assets (hair colours, hairstyles, decorations, poses, makeup, kurlo clusters) derive
// from this: the data asset names the item it belongs to.
class SingleAddressResourceableAsset : public ResourceableSettingsAsset {
    KURLOS_OBJECT(SingleAddressResourceableAsset, ResourceableSettingsAsset)
public:
    std::shared_ptr<ResourceableAddressAsset> Address;
    ResourceAddress GetAddress() const override { return ResourceAddress(Address.get()); }

    template <class T>
    static std::shared_ptr<T> Load(const ResourceAddress& address);

    static void Describe(eng::Fields<SingleAddressResourceableAsset>& f) {
        f("Address", &SingleAddressResourceableAsset::Address);
    }
};

class SingleAddressResourceableTemplate : public ResourceableAssetComponent {
    KURLOS_COMPONENT(SingleAddressResourceableTemplate, ResourceableAssetComponent)
public:
    std::shared_ptr<ResourceableAddressAsset> Address;
    ResourceAddress GetAddress() const override { return ResourceAddress(Address.get()); }
    static void Describe(eng::Fields<SingleAddressResourceableTemplate>& f) {
        f("Address", &SingleAddressResourceableTemplate::Address);
    }
};

class DoubleTupleAddressResourceableTemplate : public ResourceableAssetComponent {
    KURLOS_COMPONENT(DoubleTupleAddressResourceableTemplate, ResourceableAssetComponent)
public:
    std::shared_ptr<ResourceableAddressAsset> TupleFirstAddress;
    std::shared_ptr<ResourceableAddressAsset> TuppleSecondAddress;
    ResourceAddress GetAddress() const override;
    static void Describe(eng::Fields<DoubleTupleAddressResourceableTemplate>& f) {
        f("TupleFirstAddress", &DoubleTupleAddressResourceableTemplate::TupleFirstAddress);
        f("TuppleSecondAddress", &DoubleTupleAddressResourceableTemplate::TuppleSecondAddress);
    }
};

enum class ResourceType { Asset = 0, Template = 1 };

struct ResourceLocatorEntry {
    std::string location;  // the asset's address in the content
    ResourceType type = ResourceType::Asset;
    std::shared_ptr<ResourceableAddressAsset> address;
    std::shared_ptr<ResourceableAddressAsset> secondAddress;  // set for pair addresses
    static void Describe(eng::Fields<ResourceLocatorEntry>& f) {
        f("location", &ResourceLocatorEntry::location);
        f("type", &ResourceLocatorEntry::type);
        f("address", &ResourceLocatorEntry::address);
        f("secondAddress", &ResourceLocatorEntry::secondAddress);
    }
    ResourceAddress Key() const {
        return secondAddress ? ResourceAddress::Pair(address.get(), secondAddress.get()) : ResourceAddress(address.get());
    }
};

class ResourceLocator : public SettingsAsset<ResourceLocator> {
    KURLOS_OBJECT(ResourceLocator, eng::Asset)
public:
    std::vector<ResourceLocatorEntry> locationsForAssets;  // authored; read-only at run time

    const ResourceLocatorEntry* Find(const ResourceAddress& address) const;

    static void Describe(eng::Fields<ResourceLocator>& f) {
        f("locationsForAssets", &ResourceLocator::locationsForAssets);
    }

private:
    mutable std::map<ResourceAddress, const ResourceLocatorEntry*> index;
    mutable size_t indexed = 0;
};

// Loading and instantiating by address, over ResourceLocator's global instance.
class Resourceables {
public:
    static std::shared_ptr<eng::Object> Load(const ResourceAddress& address, const eng::TypeInfo& type);
    template <class T>
    static std::shared_ptr<T> Load(const ResourceAddress& address) {
        return std::static_pointer_cast<T>(Load(address, T::StaticType()));
    }
    // The template's root object, created under `parent`.
    static eng::SceneObject* Instantiate(const ResourceAddress& address, eng::SceneObject* parent,
                                         bool worldPositionStays);
    // The instance's component of type T (on its root); null when it has none.
    template <class T>
    static T* Instantiate(const ResourceAddress& address, eng::SceneObject* parent, bool worldPositionStays) {
        eng::SceneObject* root = Instantiate(address, parent, worldPositionStays);
        return root ? root->GetComponent<T>() : nullptr;
    }
    static void UnloadUnusedAssets();
};

template <class T>
std::shared_ptr<T> SingleAddressResourceableAsset::Load(const ResourceAddress& address) {
    return Resourceables::Load<T>(address);
}

// A reference embedded in a record: {"address": "items/hair/bob.json"}.
struct ResourceableReferenceEntry {
    std::shared_ptr<ResourceableAddressAsset> address;
    static void Describe(eng::Fields<ResourceableReferenceEntry>& f) {
        f("address", &ResourceableReferenceEntry::address);
    }
};

template <class T, ResourceType Kind>
struct ResourceableReference {
    std::optional<ResourceableReferenceEntry> resourceableRefEntry;
    static constexpr ResourceType resourceType = Kind;

    ResourceAddress Address() const {
        return resourceableRefEntry ? ResourceAddress(resourceableRefEntry->address.get()) : ResourceAddress();
    }
    bool IsAssigned() const { return resourceableRefEntry.has_value(); }
    static void Describe(eng::Fields<ResourceableReference>& f) {
        f("resourceableRefEntry", &ResourceableReference::resourceableRefEntry);
    }
};

template <class T>
struct TemplateRes : ResourceableReference<T, ResourceType::Template> {
    T* Instantiate(eng::SceneObject* parent, bool worldPositionStays) const {
        return Resourceables::Instantiate<T>(this->Address(), parent, worldPositionStays);
    }
    static void Describe(eng::Fields<TemplateRes>& f) { f("resourceableRefEntry", &TemplateRes::resourceableRefEntry); }
};

template <class T>
struct AssetRes : ResourceableReference<T, ResourceType::Asset> {
    std::shared_ptr<T> Load() const { return Resourceables::Load<T>(this->Address()); }
    static void Describe(eng::Fields<AssetRes>& f) { f("resourceableRefEntry", &AssetRes::resourceableRefEntry); }
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::ResourceType, {"Asset", kurlos::ResourceType::Asset},
                  {"Template", kurlos::ResourceType::Template})
