#pragma once
// A scene object: a named node with a transform, components and children. It owns its
// components and children; everything else reaches it through Ref<SceneObject>.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {

class Component;
class Scene;
class World;

class SceneObject final : public Object {
    KURLOS_OBJECT(SceneObject, Object)

public:
    SceneObject();
    ~SceneObject() override;

    World& GetWorld() const { return *world; }
    Scene* GetScene() const { return scene; }

    // ---- activation ----
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Synchronous and recursive: components are created/enabled/disabled before this returns.
    void SetActive(bool active);

    // ---- hierarchy ----
    SceneObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    SceneObject* Child(size_t index) const { return children[index].get(); }
    SceneObject& CreateChild(std::string childName);
    // Moves this object under `newParent` (null: a root of its scene). With worldPositionStays the
    // world placement is kept, else the local one.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    size_t SiblingIndex() const;
    // "a/b/c" below this object; null when absent. Inactive objects are found too.
    SceneObject* Find(std::string_view path) const;
    // First descendant (depth-first) with this name.
    SceneObject* FindDeep(std::string_view childName) const;
    bool IsChildOf(const SceneObject& ancestor) const;
    std::string Path() const;  // "Root/Child/Leaf"

    // ---- components ----
    template <class T>
    T& AddComponent() {
        auto component = std::make_unique<T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    Component& AddComponentOfType(const TypeInfo& type);

    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth-first from this object, inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // ---- transform ----
    glm::vec3 LocalPosition() const { return localPosition; }
    glm::quat LocalRotation() const { return localRotation; }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

    glm::vec3 Position() const { return glm::vec3(LocalToWorld()[3]); }
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::mat4 LocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const { return glm::vec3(WorldToLocal() * glm::vec4(p, 1)); }
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    // Bumped whenever this object's world matrix may have changed; renderers and colliders
    // compare it to skip work.
    uint64_t TransformVersion() const;

    // Marks this object (and so its subtree) for destruction at the end of the frame.
    void Destroy();

private:
    friend class World;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void InvalidateTransform();
    std::unique_ptr<SceneObject> DetachFromParent();
    void SetSceneRecursive(Scene* newScene);

    World* world = nullptr;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyQueued = false;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable glm::mat4 worldMatrix{1.0f};
    mutable bool worldDirty = true;
    uint64_t transformVersion = 1;
};

// The transform of a scene object is the object itself.
using Transform = SceneObject;

}  // namespace eng

// Template members that need Component live in scene_object_inl.h, included by component.h.
