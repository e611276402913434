#include "engine/render/asset_preloader.h"

#include <algorithm>

#include "engine/assets/asset_database.h"
#include "engine/render/mesh.h"
#include "engine/render/model_asset.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Does nothing without a context: the pixels then wait on the CPU as usual.
void Warm(const Object& object) {
    const auto* model = Cast<ModelAsset>(&object);
    if (!model) return;
    for (const auto& texture : model->textures)
        if (texture) texture->Handle();
    for (const auto& mesh : model->meshes)
        if (mesh.mesh) mesh.mesh->Upload();
}

}  // namespace

void AssetPreloader::Schedule(std::vector<std::string> addresses) {
    waiting.assign(addresses.begin(), addresses.end());
}

void AssetPreloader::HoldLoaded(AssetDatabase& database) {
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (!database.IsLoaded(*it)) {
            ++it;
            continue;
        }
        auto object = database.Load(*it, Object::StaticType());
        if (object && std::find(held.begin(), held.end(), object) == held.end())
            held.push_back(std::move(object));
        it = waiting.erase(it);
    }
}

bool AssetPreloader::Step(AssetDatabase& database) {
    while (!waiting.empty()) {
        const std::string address = waiting.front();
        waiting.pop_front();
        // What no content root has is the set-up's to report, when it asks for it (a database
        // without a loader for the kind, as in tools and tests, would complain at once).
        if (!database.Exists(address)) continue;
        auto object = database.Load(address, Object::StaticType(), true);
        if (!object) continue;
        if (std::find(held.begin(), held.end(), object) != held.end()) continue;
        Warm(*object);
        held.push_back(std::move(object));
        return true;
    }
    return false;
}

void AssetPreloader::Release() {
    waiting.clear();
    held.clear();
}

}  // namespace eng
