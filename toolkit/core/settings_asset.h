#pragma once
// Settings assets: one global instance per type, loaded from content/settings/<ShortName>.json
// on first use (constructor defaults for absent fields). A missing file reads as null; a bad one
// logs the file and field and reads as null too.

#include "engine/assets/asset.h"
#include "engine/assets/asset_database.h"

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

}  // namespace kurlos
