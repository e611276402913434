#pragma once
// Components: behaviour attached to a scene object. The engine calls, in order:
//   Awake (first activation, or at once when added to an active object) -> OnEnable ->
//   Start (once, before the first Update) -> Update / LateUpdate every frame -> OnDisable ->
//   OnDestroy; and OnApplicationFocus when the window gains or loses focus.
// Sequences a component starts belong to it: they end when its scene object is deactivated or
// the component is destroyed.

#include <memory>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"

namespace eng {

class Component : public Object {
    KURLOS_OBJECT(Component, Object)

public:
    Component();
    ~Component() override;

    SceneObject& Owner() const { return *owner; }
    SceneObject* OwnerPtr() const { return owner; }
    World& GetWorld() const { return owner->GetWorld(); }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }
    bool HasAwoken() const { return awoken; }

    template <class T>
    T* GetComponent() const {
        return owner->GetComponent<T>();
    }

    // Runs `sequence` synchronously to its first wait, then from the frame loop; owned by this
    // component (see above). A component on an inactive object cannot start sequences.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle) { handle.Stop(); }
    void StopAllSequences();

    // Destroys this component at the end of the frame.
    void Destroy();

    static void Describe(Fields<Component>& f) { f("enabled", &Component::enabled); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}

private:
    friend class SceneObject;
    friend class World;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // between OnEnable and OnDisable
    bool destroyed = false;
    bool destroyQueued = false;
    std::vector<std::shared_ptr<detail::SequenceTask>> sequences;
};

}  // namespace eng

#include "engine/core/scene_object_inl.h"
