#pragma once
// What a phase component switches: a scene object (PhaseSceneObject) or a phase screen.

#include "engine/core/component.h"

namespace kurlos {

class IPhaseComponentController {
public:
    virtual ~IPhaseComponentController() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

// Shown with its phases by activating its own scene object.
class PhaseSceneObject : public eng::Component, public IPhaseComponentController {
    KURLOS_COMPONENT(PhaseSceneObject, eng::Component)
public:
    void Enable() override { Owner().SetActive(true); }
    void Disable() override { Owner().SetActive(false); }
};

}  // namespace kurlos
