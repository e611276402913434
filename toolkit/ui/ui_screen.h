#pragma once
// A screen: a whole canvas switched on and off around its show and hide step sequences. Screens are
// never destroyed or deactivated to hide; the canvas (with the screen's particles and masks) is
// switched off, so their state and subscriptions survive. Screens start hidden.
//
// SetActive(true): canvas on -> Show() to its end -> OnShow. SetActive(false): Hide() to its end ->
// canvas off -> OnHide. Subclasses override Show/Hide for entrance and exit animations.

#include <vector>

#include "engine/core/events.h"
#include "engine/ui/canvas.h"
#include "toolkit/blackboard/stored.h"

namespace eng {
class ParticleSystem;
}
namespace eng::ui {
class Mask;
}

namespace kurlos {

class UIScreen : public StoredBehaviour {
    KURLOS_COMPONENT(UIScreen, StoredBehaviour)

public:
    eng::Ref<eng::ui::Canvas> Canvas;  // the canvas on the screen's object when unset
    eng::VoidEvent OnShow;
    eng::VoidEvent OnHide;

    // Starts the show or hide sequence and returns at once.
    void SetActive(bool isActive);
    eng::Sequence SetActiveSequence(bool isActive);
    // The canvas is on (a hide still animating counts as shown).
    bool IsShown() const;

    static void Describe(eng::Fields<UIScreen>& f) { f("Canvas", &UIScreen::Canvas); }

protected:
    void Awake() override;
    virtual eng::Sequence Show();
    virtual eng::Sequence Hide();

private:
    void SwitchParts(bool on);
    // SwitchParts, traced when the screen's visibility changes.
    void Switch(bool on);

    std::vector<eng::Ref<eng::ParticleSystem>> particles;
    std::vector<eng::Ref<eng::ui::Mask>> softMasks;
};

}  // namespace kurlos
