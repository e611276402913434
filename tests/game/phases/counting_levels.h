#pragma once
// A level controller for phase tests: it counts the phases completed through it and reports the
// level and day a test puts in its fields (lock rules and request checks read them).

#include <string>

#include "engine/core/component.h"
#include "framework/levels/ilevel_controller.h"

namespace kurlos::phases_test {

class CountingLevels : public eng::Component, public ILevelController {
    KURLOS_COMPONENT(CountingLevels, eng::Component)
public:
    int completions = 0;
    int globalLevelIndex = 0;
    int displayableDay = 1;
    int displayableLevel = 1;
    int levelInDayIndex = 0;

    eng::SceneObject* InstantiateSubject(const std::string&) override { return nullptr; }
    eng::SceneObject* InstantiateSubject(const ResourceAddress&) override { return nullptr; }
    int GetCurrentGlobalLevelIndex() const override { return globalLevelIndex; }
    int GetDisplayableCurrentDay() const override { return displayableDay; }
    int GetDisplayableCurrentLevel() const override { return displayableLevel; }
    int GetCurrentLevelInDayIndex() const override { return levelInDayIndex; }
    int GetCurrentDayIndex() const override { return 0; }
    BasePhase* GetCurrentPhase() const override { return nullptr; }
    std::string GetCurrentLevelId() const override { return {}; }
    void LoadLevel(const Level*, bool) override {}
    void RestartLevel() override {}
    void CompletePhase() override { ++completions; }
    void CompleteLevel(bool) override {}
};

}  // namespace kurlos::phases_test
