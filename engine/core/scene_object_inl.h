/*
 * Searches the hierarchy for components by type and reads scene references from data. The searches
 * pass over components that are no longer alive, and those going downward can leave out inactive
 * objects. ReadField only parses a reference; the lookup is queued on the LoadContext and fills
 * the Ref when the deferred work is run.
 */
#pragma once
// Template members of SceneObject that need the Component type.

#include "engine/core/scene_object.h"

namespace eng {

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components)
        if (c->IsAlive() && c->IsKindOf(T::StaticType())) found.push_back(static_cast<T*>(c.get()));
    return found;
}

// Giving up on an inactive object drops its subtree as well, because nothing below it can be
// active.
template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (auto& child : children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    std::vector<const SceneObject*> stack{this};
    // Depth-first in hierarchy order: a node's own components, then each child's subtree.
    while (!stack.empty()) {
        const SceneObject* node = stack.back();
        stack.pop_back();
        if (!includeInactive && !node->activeInHierarchy) continue;
        for (auto& c : node->components)
            if (c->IsAlive() && c->IsKindOf(T::StaticType())) found.push_back(static_cast<T*>(c.get()));
        // Pushed in reverse so that the first child is popped first: children [A, B] go on as B,
        // A, and A's whole subtree is done before B.
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.push_back(it->get());
    }
    return found;
}

// Starts at this object itself and finds components on inactive objects too.
template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* node = this; node; node = node->parent)
        if (T* found = node->GetComponent<T>()) return found;
    return nullptr;
}

// Scene references in data files: "Path/To/Object" or {"object": "...", "component": "Type"}.
// Paths are looked up from the file's root object; a leading "/" searches the whole scene.
SceneObject* ResolveObjectPath(SceneObject* root, Scene* scene, const std::string& path);

template <class T>
void ReadField(const Json& value, Ref<T>& out, LoadContext& ctx) {
    out = nullptr;
    if (value.is_null()) return;
    std::string path;
    std::string componentType;
    if (value.is_string()) {
        path = value.get<std::string>();
    } else if (value.is_object() && value.contains("object") && value["object"].is_string()) {
        path = value["object"].get<std::string>();
        if (value.contains("component")) {
            if (!value["component"].is_string()) ThrowFieldError("\"component\" must be a type name");
            componentType = value["component"].get<std::string>();
        }
    } else {
        ThrowFieldError("expected a scene reference, found " + JsonKind(value));
    }
    // The context moves on to other fields and files before the deferred call runs, so what it
    // needs is copied now. `out` is kept by address and must stay where it is until then.
    std::string field = ctx.fieldPrefix;
    Ref<T>* target = &out;
    SceneObject* root = ctx.root;
    Scene* scene = ctx.scene;
    ctx.Defer([target, path, componentType, field, root, scene] {
        SceneObject* object = ResolveObjectPath(root, scene, path);
        if (!object) throw LoadError(field, "no scene object at \"" + path + "\"");
        if constexpr (std::is_same_v<T, SceneObject>) {
            *target = object;
        } else {
            const TypeInfo* type = &T::StaticType();
            if (!componentType.empty()) {
                type = TypeRegistry::Instance().Find(componentType);
                if (!type) throw LoadError(field, "unknown type \"" + componentType + "\"");
            }
            Component* component = object->GetComponent(*type);
            // The type named in the data may not be a kind of T, so this test is what makes the
            // cast below valid.
            if (!component || !component->IsKindOf(T::StaticType()))
                throw LoadError(field, "\"" + path + "\" has no " + type->shortName + " component");
            *target = static_cast<T*>(component);
        }
    });
}

}  // namespace eng
