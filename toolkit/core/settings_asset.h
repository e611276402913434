#pragma once
// Settings assets: one global instance per type, loaded from content/settings/<ShortName>.json
// on first use (constructor defaults for absent fields). A missing file reads as null; a bad one
// logs the file and field and reads as null too.

#include <memory>

#include "engine/assets/asset.h"
#include "engine/assets/asset_database.h"
#include "engine/core/component.h"

namespace kurlos {

template <class T>
class SettingsAsset : public eng::Asset {
public:
    static T* GlobalInstance() {
        eng::AssetDatabase* db = eng::AssetDatabase::Current();
        if (!db) return nullptr;
        return static_cast<T*>(db->SettingsInstance(T::StaticType()).get());
    }
};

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
