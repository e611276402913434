#pragma once
// Content by address. An address is a stable, content-relative path ("settings/LevelFlowSettings.json",
// "models/salon.glb"); it is looked up in each content root in turn (authored content first, then
// what the build generated). Loaded assets are shared and counted; UnloadUnused releases those
// nothing else holds.
//
// A bad file never crashes the game: it fails to load with one error that names the file and
// the field, and the caller gets null. Nothing thrown while reading a file leaves these calls;
// assets that refer to each other, and addresses that are absolute or climb out with "..", are
// refused with their own messages.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/core/scoped_current.h"

namespace eng {

// The database that is live is the last one created (AssetDatabase::Current()).
class AssetDatabase : public ScopedCurrent<AssetDatabase> {
public:
    explicit AssetDatabase(std::vector<std::filesystem::path> roots);

    const std::vector<std::filesystem::path>& Roots() const { return roots; }
    // The file behind an address; nullopt when no root has it or the address is not a plain
    // relative path.
    std::optional<std::filesystem::path> Resolve(const std::string& address) const;
    bool Exists(const std::string& address) const { return Resolve(address).has_value(); }
    std::optional<std::string> ReadText(const std::string& address) const;

    // Parsed JSON, cached. Null when missing (quietly when `quiet`), refused, or unparsable (with
    // an error giving the line and column).
    const Json* LoadJson(const std::string& address, bool quiet = false);

    // A shared object of (a kind of) `type`. JSON files are built through the type registry;
    // other files go to the loader registered for their extension.
    std::shared_ptr<Object> Load(const std::string& address, const TypeInfo& type, bool quiet = false);
    template <class T>
    std::shared_ptr<T> Load(const std::string& address, bool quiet = false) {
        auto object = Load(address, T::StaticType(), quiet);
        return std::static_pointer_cast<T>(object);
    }

    // Builds a scene file's objects into `scene`; false (with the error) when the file is bad.
    bool LoadScene(const std::string& address, Scene& scene,
                   const std::function<void()>& beforeActivate = nullptr);
    // Builds a template under `parent` (or as a root of `scene`); null on failure.
    SceneObject* Instantiate(const std::string& address, Scene& scene, SceneObject* parent = nullptr);
    SceneObject* InstantiateJson(const Json& json, const std::string& name, Scene& scene,
                                 SceneObject* parent = nullptr);

    // Loaders for non-JSON assets (models, textures, sounds), by file extension (".glb").
    using Loader =
        std::function<std::shared_ptr<Object>(const std::filesystem::path& file, const std::string& address)>;
    void RegisterLoader(const std::string& extension, Loader loader);
    // Templates that are not JSON (a model file) instantiate through these.
    using Instantiator =
        std::function<SceneObject*(const std::string& address, Scene& scene, SceneObject* parent)>;
    void RegisterInstantiator(const std::string& extension, Instantiator instantiator);

    // Releases cached assets nothing else references; returns how many.
    int UnloadUnused();
    size_t LoadedCount() const { return objects.size(); }
    bool IsLoaded(const std::string& address) const { return objects.count(address) != 0; }
    // The address a cached asset was loaded from; empty for one this database did not load.
    std::string AddressOf(const Object* object) const;

    // Global instances of settings assets, by type: loaded once from settings/<ShortName>.json.
    std::shared_ptr<Object> SettingsInstance(const TypeInfo& type);
    // For tests and tools: use this object as the global instance of its type.
    void SetSettingsInstance(const TypeInfo& type, std::shared_ptr<Object> instance);

    LoadContext MakeContext(const std::string& address);

private:
    void ReportUnknownFields(const LoadContext& ctx);

    std::vector<std::filesystem::path> roots;
    std::map<std::string, std::unique_ptr<Json>> json;
    std::map<std::string, std::shared_ptr<Object>> objects;
    std::map<const TypeInfo*, std::shared_ptr<Object>> settings;
    std::map<const TypeInfo*, bool> settingsTried;
    std::map<std::string, Loader> loaders;
    std::map<std::string, Instantiator> instantiators;
    std::vector<std::string> loading;  // the JSON assets being built, outermost first
};

// Reports a failed load the one way every loader does: "<file>: field '<field>': <message>".
void ReportLoadError(const std::string& file, const LoadError& error);

}  // namespace eng
