/*
 * Owns the single SDK in use, creating a simulated one lazily when Instance finds the slot empty.
 */
#include "framework/ads/publisher_sdk.h"

#include "engine/platform/key_value_store.h"
#include "framework/ads/simulated_publisher_sdk.h"

namespace kurlos {

namespace {
std::unique_ptr<PublisherSdk>& Installed() {
    static std::unique_ptr<PublisherSdk> sdk;
    return sdk;
}
}  // namespace

PublisherSdk& PublisherSdk::Instance() {
    auto& sdk = Installed();
    if (!sdk) {
        std::optional<eng::Files> folder;
        if (eng::KeyValueStore* store = eng::KeyValueStore::Current())
            folder.emplace(store->File().parent_path());
        sdk = std::make_unique<SimulatedPublisherSdk>(SimulatedPublisherSdk::OptionsFromSettings(),
                                                      std::move(folder));
    }
    return *sdk;
}

PublisherSdk* PublisherSdk::Current() {
    return Installed().get();
}

std::unique_ptr<PublisherSdk> PublisherSdk::Install(std::unique_ptr<PublisherSdk> sdk) {
    // After the swap the parameter holds the previous SDK, or null if there was none. Installing
    // null empties the slot, so the next Instance() creates a simulated SDK again.
    std::swap(Installed(), sdk);
    return sdk;
}

}  // namespace kurlos
