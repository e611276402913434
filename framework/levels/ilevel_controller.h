#pragma once
// What phases may ask of the level controller. Phases hold the controller only through this.

#include <string>

#include "engine/core/scene_object.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

class BasePhase;
class Level;

class ILevelController {
public:
    virtual ~ILevelController() = default;

    // A new subject under the phase subject holder, published in the blackboard under the type of
    // its root's first component (a subject without components: as a scene object).
    // From a template file's content address, or from a template reference resolved through the
    // resource locator.
    virtual eng::SceneObject* InstantiateSubject(const std::string& templateAddress) = 0;
    virtual eng::SceneObject* InstantiateSubject(const ResourceAddress& templateReference) = 0;

    virtual int GetCurrentGlobalLevelIndex() const = 0;
    virtual int GetDisplayableCurrentDay() const = 0;
    virtual int GetDisplayableCurrentLevel() const = 0;
    virtual int GetCurrentLevelInDayIndex() const = 0;
    virtual int GetCurrentDayIndex() const = 0;
    // Only meaningful while a level runs; null otherwise.
    virtual BasePhase* GetCurrentPhase() const = 0;
    virtual std::string GetCurrentLevelId() const = 0;

    virtual void LoadLevel(const Level* level, bool isSpecial) = 0;
    virtual void RestartLevel() = 0;
    virtual void CompletePhase() = 0;
    virtual void CompleteLevel(bool checkSpecial) = 0;
};

}  // namespace kurlos
