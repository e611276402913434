#pragma once
// What reading a data file needs beyond the JSON itself: where it came from (for messages),
// how to reach assets by address, and the references to resolve once the whole file is built.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class Object;
class SceneObject;
class Scene;
struct TypeInfo;

// Thrown while reading a field; the loader catches it and names the file and field.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string field, const std::string& message)
        : std::runtime_error(message), fieldPath(std::move(field)) {}
    std::string fieldPath;  // "Levels[3].CharacterConfiguration"
};

class LoadContext {
public:
    std::string file;  // content-relative address, for messages

    // Loads a shared asset of (a kind of) the given type; null when missing.
    std::function<std::shared_ptr<Object>(const std::string& address, const TypeInfo& type)> loadAsset;

    // Reads another data file (a template named inside a scene); null when missing or invalid.
    std::function<const nlohmann::json*(const std::string& address)> loadJson;
    // Builds a template that is not JSON (a model file) under `parent`; null when it cannot.
    std::function<SceneObject*(const std::string& address, Scene& scene, SceneObject* parent)> instantiate;

    // Scene object references are resolved after the whole file is built.
    SceneObject* root = nullptr;  // a template's root: paths are looked up from here
    Scene* scene = nullptr;       // a scene file: paths start at its roots
    std::vector<std::function<void()>> deferred;
    void Defer(std::function<void()> fn) { deferred.push_back(std::move(fn)); }
    void RunDeferred();

    // Unknown field names found while reading (warned about by the loader).
    std::vector<std::string> unknownFields;
    std::string fieldPrefix;  // the field path being read, for nested records
};

}  // namespace eng
