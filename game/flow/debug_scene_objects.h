#pragma once
// The pieces of the debug mode that sit in the scene: the hidden tap target, the objects shown
// only in debug mode, and the money button.

#include "engine/core/component.h"
#include "game/flow/debug_manager.h"

namespace kurlos {

// On the hidden control: each tap goes to DebugManager::Click.
class DebugEnabler : public eng::Component {
    KURLOS_COMPONENT(DebugEnabler, eng::Component)
public:
    void OnTap();
};

// Keeps its scene object active exactly while debug mode is on, from its first frame.
class DebugSceneObject : public eng::Component {
    KURLOS_COMPONENT(DebugSceneObject, eng::Component)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Ref<DebugManager> manager;
    int token = 0;
};

class DebugMoney : public eng::Component {
    KURLOS_COMPONENT(DebugMoney, eng::Component)
public:
    static constexpr int Amount = 10000;
    void GiefMoney();
};

}  // namespace kurlos
