#pragma once
// The developer menu's level list: one button for every level of the series, in play order, and
// one more after each level that has a special variant ("<name>_<SpecialType>"). A press plays that
// level (the second button as its special variant) and closes the menu. The game's subclass says
// how a level is loaded.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/levels/level.h"

namespace kurlos {

class DebugLevelSelector : public eng::Component {
    KURLOS_COMPONENT(DebugLevelSelector, eng::Component)

public:
    std::string ButtonTemplate;  // template address: a Button with a UIText label below it
    eng::Ref<eng::SceneObject> Holder;
    eng::Ref<eng::SceneObject> DevMenu;

    static void Describe(eng::Fields<DebugLevelSelector>& f) {
        f("ButtonTemplate", &DebugLevelSelector::ButtonTemplate);
        f("Holder", &DebugLevelSelector::Holder);
        f("DevMenu", &DebugLevelSelector::DevMenu);
    }

protected:
    void Start() override;
    virtual void LoadLevel(const Level* level, bool isSpecial) = 0;

private:
    void AddButton(const std::string& label, std::shared_ptr<Level> level, bool isSpecial);
    void Pick(const Level* level, bool isSpecial);
};

}  // namespace kurlos
