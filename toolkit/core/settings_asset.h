#pragma once
// Settings assets: one global instance per type, loaded from content/settings/<ShortName>.json
// on first use (constructor defaults for absent fields). A missing file reads as null; a bad one
// logs the file and field and reads as null too.

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/asset_database.h"
#include "engine/core/component.h"

namespace kurlos {

// Editor-only annotation of a settings class (a display name and a menu path); nothing at run
// time reads it, it is kept so the authored data keeps its grouping.
struct SettingsAttribute {
    SettingsAttribute(std::string nameOverride, std::string parentPath)
        : NameOverride(std::move(nameOverride)), ParentPath(std::move(parentPath)) {}
    std::string NameOverride;
    std::string ParentPath;
};

template <class T>
class SingletonSettingsAsset : public eng::Asset {
public:
    static T* GlobalInstance() {
        eng::AssetDatabase* db = eng::AssetDatabase::Current();
        if (!db) return nullptr;
        return static_cast<T*>(db->SettingsInstance(T::StaticType()).get());
    }
};

template <class T>
class SettingsAsset : public SingletonSettingsAsset<T> {};

// A component that reads T through its global instance unless it carries its own.
template <class T, class Base = eng::Component>
class SettingsAwareComponent : public Base {
public:
    bool OverrideGlobalSettings = false;
    std::shared_ptr<T> CustomSettings;

    T* Settings() const {
        if (OverrideGlobalSettings && CustomSettings) return CustomSettings.get();
        return T::GlobalInstance();
    }

    // For the subclass's Describe.
    template <class F>
    static void DescribeSettings(F& f) {
        f("OverrideGlobalSettings", &SettingsAwareComponent::OverrideGlobalSettings);
        f("CustomSettings", &SettingsAwareComponent::CustomSettings);
    }
};

}  // namespace kurlos
