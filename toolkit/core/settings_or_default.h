#pragma once
// A settings asset's values when no file was authored: the constructor defaults. Components read
// their settings through this, so a missing settings file never leaves them without values.

#include "toolkit/core/settings_asset.h"

namespace kurlos {

template <class T>
const T& SettingsOrDefault(const T* settings) {
    if (settings) return *settings;
    static const T defaults{};
    return defaults;
}

}  // namespace kurlos
