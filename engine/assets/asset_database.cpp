/*
 * Turns content addresses into shared objects, scene contents and template instances. Load and
 * LoadJson look in their caches first, then check the address, find it under the roots in order
 * and build the result, storing it only once it is complete. JSON files share one path: the text
 * is parsed, MakeContext supplies callbacks that lead back into this database for nested
 * references, and the build runs inside Guarded. Other files go to whatever was registered for
 * their extension, so registration has to come before the first load of such a file.
 */
#include "engine/assets/asset_database.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/json_text.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace eng {
namespace {
// Compares whole path components, so "a..b/c.json" passes while "a/../b.json" is refused even
// though it would stay inside the root.
bool IsPlainRelative(const std::string& address) {
    if (address.empty()) return false;
    std::filesystem::path p(address);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// The result keeps the dot and the letter case: "models/salon.glb" gives ".glb", which is the form
// the registration maps are keyed by.
std::string Extension(const std::string& address) {
    return std::filesystem::path(address).extension().string();
}

// Addresses come from content; one that could reach outside the content folders is a mistake
// in the file, told apart from a file that is simply not there.
bool Refused(const std::string& address) {
    if (IsPlainRelative(address)) return false;
    Log::Error(address + ": not a content address (it must be a relative path without \"..\")");
    return true;
}

// The one place a content error stops: whatever reading a file throws becomes its one error
// line, and the caller sees a failed load.
bool Guarded(const std::string& file, const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const LoadError& e) {
        // This handler stands first so that a LoadError keeps its own field path; the one below
        // converts other exceptions with an empty path.
        ReportLoadError(file, e);
    } catch (const std::exception& e) {
        ReportLoadError(file, AsLoadError(e, ""));
    }
    return false;
}
}  // namespace

void ReportLoadError(const std::string& file, const LoadError& error) {
    // An empty field path means the error concerns the file as a whole, so the field part is left
    // out.
    if (error.fieldPath.empty()) {
        Log::Error(file + ": " + error.what());
    } else {
        Log::Error(file + ": field '" + error.fieldPath + "': " + error.what());
    }
}

AssetDatabase::AssetDatabase(std::vector<std::filesystem::path> r)
    : ScopedCurrent("asset database"), roots(std::move(r)) {}

std::optional<std::filesystem::path> AssetDatabase::Resolve(const std::string& address) const {
    if (!IsPlainRelative(address)) return std::nullopt;
    for (const auto& root : roots) {
        std::filesystem::path p = root / address;
        std::error_code ec;
        // The error_code overload reports a file system failure as "not a file" instead of
        // throwing, and the search moves on to the next root.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> AssetDatabase::ReadText(const std::string& address) const {
    auto path = Resolve(address);
    if (!path) return std::nullopt;
    // Binary mode keeps the bytes as they are on disk, so offsets in parse errors match the file.
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The returned pointer stays valid for the life of the database: each value sits in its own
// allocation and nothing here erases from the map, UnloadUnused included.
const Json* AssetDatabase::LoadJson(const std::string& address, bool quiet) {
    if (auto it = json.find(address); it != json.end()) return it->second.get();
    if (Refused(address)) return nullptr;
    auto text = ReadText(address);
    if (!text) {
        if (!quiet) Log::Error(address + ": file not found");
        return nullptr;
    }
    std::string error;
    std::optional<Json> parsed = ParseContentJson(*text, error);
    if (!parsed) {
        Log::Error(address + ": " + error);
        return nullptr;
    }
    // The slot is made only after a successful parse. A missing or broken file leaves no entry, so
    // the next call reads it again.
    auto& slot = json[address];
    slot = std::make_unique<Json>(std::move(*parsed));
    return slot.get();
}

// The callbacks capture this database, so a context must not outlive it.
LoadContext AssetDatabase::MakeContext(const std::string& address) {
    LoadContext ctx;
    ctx.file = address;
    ctx.loadAsset = [this](const std::string& a, const TypeInfo& t) {
        // The asset being built is not in the cache yet, so without this check a circular
        // reference would recurse without end. If a.json needs b.json and b.json needs a.json, the
        // list holds both and the message ends "a.json -> b.json -> a.json".
        if (std::find(loading.begin(), loading.end(), a) != loading.end()) {
            std::string chain;
            for (const std::string& outer : loading) chain += outer + " -> ";
            ThrowFieldError("assets refer to each other: " + chain + a);
        }
        return Load(a, t);
    };
    ctx.loadJson = [this](const std::string& a) { return LoadJson(a); };
    ctx.instantiate = [this](const std::string& a, Scene& scene, SceneObject* parent) {
        return Instantiate(a, scene, parent);
    };
    return ctx;
}

void AssetDatabase::ReportUnknownFields(const LoadContext& ctx) {
    for (const auto& field : ctx.unknownFields) Log::Warning(ctx.file + ": unknown field '" + field + "'");
}

// A cached object is returned only if it fits the requested type; a mismatch is an error and
// leaves the cached object in place. A failed load is not remembered, so asking again repeats the
// work and the error.
std::shared_ptr<Object> AssetDatabase::Load(const std::string& address, const TypeInfo& type, bool quiet) {
    if (auto it = objects.find(address); it != objects.end()) {
        if (!it->second->IsKindOf(type)) {
            Log::Error(address + ": is a " + it->second->GetType().shortName + ", not a " + type.shortName);
            return nullptr;
        }
        return it->second;
    }
    if (Refused(address)) return nullptr;
    std::string ext = Extension(address);
    std::shared_ptr<Object> object;
    if (ext == ".json") {
        const Json* j = LoadJson(address, quiet);
        if (!j) return nullptr;
        LoadContext ctx = MakeContext(address);
        // A file without a "type" may be named after its type (settings/LevelFlowSettings.json).
        const TypeInfo* fileType = &type;
        // The requested type is the fallback. The file's stem replaces it only when it names a
        // registered type of that kind, so asking for a base type can still build the derived one.
        if (!j->is_object() || !j->contains("type")) {
            const TypeInfo* named =
                TypeRegistry::Instance().Find(std::filesystem::path(address).stem().string());
            if (named && named->IsKindOf(type)) fileType = named;
        }
        // The address has to be on the list for the whole build, since nested loads check it.
        // Guarded turns a failure into false, so the pop below runs on that path too.
        loading.push_back(address);
        bool built = Guarded(address, [&] {
            object = BuildObject(*j, *fileType, ctx);
            // Deferred work runs inside the guard and before the object is cached, so an error
            // there fails the load like any other.
            ctx.RunDeferred();
        });
        loading.pop_back();
        if (!built) return nullptr;
        ReportUnknownFields(ctx);
        // An object that did not get a name from its data takes the file's stem: "items/comb.json"
        // becomes "comb".
        if (object->Name().empty()) object->SetName(std::filesystem::path(address).stem().string());
    } else {
        auto loader = loaders.find(ext);
        if (loader == loaders.end()) {
            Log::Error(address + ": no loader for '" + ext + "' files");
            return nullptr;
        }
        auto path = Resolve(address);
        if (!path) {
            if (!quiet) Log::Error(address + ": file not found");
            return nullptr;
        }
        // A loader may also return null without throwing. Nothing is logged here in that case, so
        // the loader has to report its own reason.
        if (!Guarded(address, [&] { object = loader->second(*path, address); }) || !object) return nullptr;
        if (!object->IsKindOf(type)) {
            Log::Error(address + ": is a " + object->GetType().shortName + ", not a " + type.shortName);
            return nullptr;
        }
    }
    // Storing comes last, so a half-built or wrongly typed object never reaches the cache.
    objects[address] = object;
    return object;
}

// The scene itself is not cached but its parsed JSON is, so loading the same address again does
// not reread the file.
bool AssetDatabase::LoadScene(const std::string& address, Scene& scene,
                              const std::function<void()>& beforeActivate) {
    const Json* j = LoadJson(address);
    if (!j) return false;
    LoadContext ctx = MakeContext(address);
    if (!Guarded(address, [&] { SceneLoader::LoadScene(*j, scene, ctx, beforeActivate); })) return false;
    ReportUnknownFields(ctx);
    return true;
}

SceneObject* AssetDatabase::Instantiate(const std::string& address, Scene& scene, SceneObject* parent) {
    if (Refused(address)) return nullptr;
    std::string ext = Extension(address);
    if (ext != ".json") {
        auto it = instantiators.find(ext);
        if (it == instantiators.end()) {
            Log::Error(address + ": cannot be instantiated");
            return nullptr;
        }
        return it->second(address, scene, parent);
    }
    const Json* j = LoadJson(address);
    if (!j) return nullptr;
    return InstantiateJson(*j, address, scene, parent);
}

// The name need not be a file: it is what error messages and unknown-field warnings are labelled
// with.
SceneObject* AssetDatabase::InstantiateJson(const Json& j, const std::string& name, Scene& scene,
                                            SceneObject* parent) {
    LoadContext ctx = MakeContext(name);
    SceneObject* built = nullptr;
    if (!Guarded(name, [&] { built = &SceneLoader::Instantiate(j, parent, scene, ctx); })) return nullptr;
    ReportUnknownFields(ctx);
    return built;
}

// The extension must include the dot and match in case. Registering the same one again replaces
// the earlier loader.
void AssetDatabase::RegisterLoader(const std::string& extension, Loader loader) {
    loaders[extension] = std::move(loader);
}

void AssetDatabase::RegisterInstantiator(const std::string& extension, Instantiator instantiator) {
    instantiators[extension] = std::move(instantiator);
}

int AssetDatabase::UnloadUnused() {
    int released = 0;
    for (auto it = objects.begin(); it != objects.end();) {
        // A count of one means the cache holds the last reference. The walk is a single pass in
        // address order: if "b" holds "a", "a" is kept, "b" is released, and "a" goes only on the
        // next call. Settings instances loaded from files stay, because the settings map holds a
        // second reference.
        if (it->second.use_count() == 1) {
            it = objects.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

std::shared_ptr<Object> AssetDatabase::SettingsInstance(const TypeInfo& type) {
    if (auto it = settings.find(&type); it != settings.end()) return it->second;
    if (settingsTried[&type]) return nullptr;
    // Marked before loading, so a missing or broken settings file is tried once per type, and a
    // request for the same type during its own load gets null instead of recursing.
    settingsTried[&type] = true;
    std::string address = "settings/" + type.shortName + ".json";
    // Settings files are optional: checking first avoids the "file not found" error that Load
    // would log.
    if (!Exists(address)) return nullptr;
    auto object = Load(address, type);
    if (object) settings[&type] = object;
    return object;
}

void AssetDatabase::SetSettingsInstance(const TypeInfo& type, std::shared_ptr<Object> instance) {
    settings[&type] = std::move(instance);
    // Marking the type as tried keeps the two maps in step; the instance given here is found first
    // from now on and the file is not consulted.
    settingsTried[&type] = true;
}

// A linear search by pointer over the cache, so its cost grows with the number of loaded assets.
std::string AssetDatabase::AddressOf(const Object* object) const {
    if (!object) return {};
    for (const auto& [address, cached] : objects)
        if (cached.get() == object) return address;
    return {};
}

}  // namespace eng
