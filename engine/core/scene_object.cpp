/*
 * Keeps a tree of owned nodes consistent in ownership, activity and world placement. Activity is
 * pushed down at once, running component callbacks along the way, so the code must expect a
 * callback to change the tree under it. World matrices are instead marked dirty on a change and
 * computed when read. SetParent touches all three: it moves ownership first, then updates the
 * transform, and runs callbacks last.
 */
#include "engine/core/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace eng {

KURLOS_REGISTER(SceneObject)

namespace {
// One counter serves all objects, so two objects never share an issued version; the first is 2,
// distinct from the initial 1.
uint64_t NextTransformVersion() {
    static uint64_t counter = 1;
    return ++counter;
}

// Column lengths give the scale but lose signs, so a mirrored matrix (negative determinant) gets
// its flip on X. For diag(-2, 3, 1) the lengths are 2, 3, 1 and the determinant is -6, so the
// scale becomes (-2, 3, 1) and the rotation identity. A flip on Y comes back as a flip on X plus a
// rotation; shear is lost.
void Decompose(const glm::mat4& m, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) {
    position = glm::vec3(m[3]);
    glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    scale = glm::vec3(glm::length(c0), glm::length(c1), glm::length(c2));
    if (glm::dot(glm::cross(c0, c1), c2) < 0.0f) scale.x = -scale.x;
    glm::mat3 r(scale.x != 0 ? c0 / scale.x : c0, scale.y != 0 ? c1 / scale.y : c1,
                scale.z != 0 ? c2 / scale.z : c2);
    rotation = glm::normalize(glm::quat_cast(r));
}
}  // namespace

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still intact.
    children.clear();
    components.clear();
}

// Copies the parent's active state without running an update, which is enough because the new
// child has no components to notify. The returned reference survives growth of the list, since the
// list holds pointers.
SceneObject& SceneObject::CreateChild(std::string childName) {
    auto child = std::make_unique<SceneObject>();
    child->SetName(std::move(childName));
    child->world = world;
    child->scene = scene;
    child->parent = this;
    child->activeInHierarchy = activeInHierarchy;
    SceneObject& ref = *child;
    children.push_back(std::move(child));
    return ref;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

// Returning when nothing changes also skips the subtree, whose states follow from this one. The
// new state is stored before any callback runs, so a nested call sees it and can flip it back.
void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf && !destroyQueued;
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components.size(); ++i) {
        if (activeInHierarchy != now) return;  // a callback flipped us back
        Component* c = components[i].get();
        if (!c->IsAlive()) continue;
        if (now) {
            c->RunAwake();
            if (c->enabled && activeInHierarchy) c->RunEnable();
        } else {
            c->StopAllSequences();
            c->RunDisable();
        }
    }
    for (size_t i = 0; i < children.size();) {
        if (activeInHierarchy != now) return;
        SceneObject* child = children[i].get();
        child->UpdateActiveInHierarchy(activeInHierarchy);
        // A callback may have taken children out (destroyed or moved them), shifting the rest
        // down: start over rather than skip one. Children already switched return at once.
        const bool shifted = i >= children.size() || children[i].get() != child;
        // If B in [A, B, C] moves itself away, slot 1 now holds C; going on to slot 2 would miss
        // it.
        i = shifted ? 0 : i + 1;
    }
}

// On an active object the component wakes before this returns, so whatever Awake needs must be set
// beforehand. The state is tested again after RunAwake because that callback may disable or
// destroy the component or deactivate the object.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    c->SetName(Name());
    components.push_back(std::move(component));
    if (activeInHierarchy) {
        c->RunAwake();
        if (c->enabled && activeInHierarchy && c->IsAlive()) c->RunEnable();
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

Component& SceneObject::AddComponentOfType(const TypeInfo& type) {
    auto object = type.factory();
    auto* component = static_cast<Component*>(object.release());
    return AddComponent(std::unique_ptr<Component>(component));
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components)
        if (c->IsAlive() && c->IsKindOf(type)) return c.get();
    return nullptr;
}

// Hands ownership to the caller, who must store the result or the object dies with it. Null means
// it was not found where it should be.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (parent) {
        auto& siblings = parent->children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                auto self = std::move(*it);
                siblings.erase(it);
                parent = nullptr;
                return self;
            }
        }
        return nullptr;
    }
    return scene ? scene->ReleaseRoot(*this) : nullptr;
}

void SceneObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& child : children) child->SetSceneRecursive(newScene);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Cannot parent '" + Name() + "' under its own descendant '" + newParent->Name() + "'",
                   this);
        return;
    }
    // Taken before the parent changes, since it depends on the old chain.
    glm::mat4 world = LocalToWorld();
    auto self = DetachFromParent();
    if (!self) return;
    if (newParent) {
        parent = newParent;
        if (scene != newParent->scene) SetSceneRecursive(newParent->scene);
        newParent->children.push_back(std::move(self));
    } else {
        scene->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        // Takes the new parent's placement back out: world x 12 under an unrotated, unscaled
        // parent at x 10 gives local x 2.
        glm::mat4 local = newParent ? glm::inverse(newParent->LocalToWorld()) * world : world;
        Decompose(local, localPosition, localRotation, localScale);
    }
    InvalidateTransform();
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy : true);
}

size_t SceneObject::SiblingIndex() const {
    const auto& list = parent ? parent->children : scene->Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// Takes the first living match at each level and never backtracks: with two children "a", "a/b"
// fails if only the second has a "b". Empty parts are skipped, so "/a//b/" equals "a/b", and a
// path with no names in it gives null rather than this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (part.empty()) {
            if (end == std::string_view::npos) break;
            start = end + 1;
            continue;
        }
        const SceneObject* next = nullptr;
        for (auto& child : node->children) {
            if (child->IsAlive() && child->Name() == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return node == this ? nullptr : const_cast<SceneObject*>(node);
}

SceneObject* SceneObject::FindDeep(std::string_view childName) const {
    for (auto& child : children) {
        if (child->IsAlive() && child->Name() == childName) return child.get();
        if (SceneObject* found = child->FindDeep(childName)) return found;
    }
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent; p; p = p->parent)
        if (p == &ancestor) return true;
    return false;
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + Name() : Name();
}

// ---- transform ----

void SceneObject::SetLocalPosition(const glm::vec3& p) {
    localPosition = p;
    InvalidateTransform();
}
void SceneObject::SetLocalRotation(const glm::quat& r) {
    localRotation = r;
    InvalidateTransform();
}
void SceneObject::SetLocalScale(const glm::vec3& s) {
    localScale = s;
    InvalidateTransform();
}

glm::mat4 SceneObject::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

// Reading cleans the ancestors too, so a clean object never sits under a dirty one.
// InvalidateTransform depends on that to stop at children already dirty.
const glm::mat4& SceneObject::LocalToWorld() const {
    if (worldDirty) {
        worldMatrix = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        worldDirty = false;
    }
    return worldMatrix;
}

glm::quat SceneObject::Rotation() const {
    return parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
}

// Lengths are never negative, so a mirrored scale of -2 reads as 2.
glm::vec3 SceneObject::LossyScale() const {
    const glm::mat4& m = LocalToWorld();
    return glm::vec3(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                     glm::length(glm::vec3(m[2])));
}

void SceneObject::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void SceneObject::SetRotation(const glm::quat& r) {
    SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->Rotation()) * r) : r);
}

void SceneObject::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    if (glm::length(dir) < 1e-6f) return;
    // Objects face +Z; quatLookAt looks down -Z, so look away from the target.
    SetRotation(glm::quatLookAt(-glm::normalize(dir), up));
}

// A child already dirty is passed over with its subtree and keeps its version. That is why
// TransformVersion computes the matrix first: a caller who has seen a version then gets a new one
// after the next change.
void SceneObject::InvalidateTransform() {
    worldDirty = true;
    transformVersion = NextTransformVersion();
    for (auto& child : children)
        if (!child->worldDirty) child->InvalidateTransform();
}

uint64_t SceneObject::TransformVersion() const {
    LocalToWorld();  // a clean matrix, so the next change bumps the version again
    return transformVersion;
}

void SceneObject::Destroy() {
    if (world) world->Destroy(*this);
}

}  // namespace eng
