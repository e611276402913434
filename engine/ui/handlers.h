#pragma once
// Finding the components that handle a pointer event.

#include "engine/core/component.h"

namespace eng::ui {

// Active, enabled components of `object` implementing H.
template <class H>
H* HandlerOn(const SceneObject& object) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return nullptr;
    for (const auto& c : object.Components())
        if (c->IsAlive() && c->Enabled())
            if (auto* h = dynamic_cast<H*>(c.get())) return h;
    return nullptr;
}

// The first object from `from` upwards with a handler for H.
template <class H>
SceneObject* HandlerObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent())
        if (HandlerOn<H>(*o)) return o;
    return nullptr;
}

// Calls every H on the object (in component order), each only while it still handles events.
template <class H, class F>
void SendTo(SceneObject* object, F&& call) {
    if (!object || !object->IsAlive()) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
}

}  // namespace eng::ui
