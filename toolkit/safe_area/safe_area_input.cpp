/*
 * Answers whether the tracked finger went down or up in the allowed area, and where it is. The
 * down and up queries share one filter that checks phase, then panel, then user interface.
 * Creation also builds the canvas and panel the filter relies on, but only when no instance exists
 * yet.
 */
#include "toolkit/safe_area/safe_area_input.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "toolkit/core/startup_services.h"
#include "toolkit/safe_area/safe_area.h"

namespace kurlos {

KURLOS_REGISTER(SafeAreaInput)
KURLOS_STARTUP_SERVICE(SafeAreaInput, StartupScope::Scene, 20)

SafeAreaInput* SafeAreaInput::CreateIfDoesntExist(bool isPersistent) {
    // An instance already in the scene is returned as it is, with no canvas or panel added.
    if (SafeAreaInput* existing = Instance()) return existing;
    SafeAreaInput* input = SingletonComponent::CreateIfDoesntExist(isPersistent);
    if (!input || !input->IsAlive()) return input;
    eng::SceneObject& holder = input->Owner();
    holder.AddComponent<eng::ui::Canvas>();
    eng::SceneObject& panel = holder.CreateChild("SafeArea");
    auto& rect = panel.AddComponent<eng::ui::RectTransform>();
    rect.Stretch();
    // Qualified because inside this class plain SafeArea names the panel reference, not the
    // component type.
    panel.AddComponent<kurlos::SafeArea>();
    input->SafeArea = rect;
    if (!eng::ui::EventSystem::Current()) eng::ui::EventSystem::Ensure(holder.GetWorld());
    return input;
}

bool SafeAreaInput::Accepts(bool began, bool notOverUI) const {
    eng::Input* input = eng::Input::Current();
    if (!input) return false;
    const eng::Pointer* p = input->Find(fingerId);
    if (!p) return false;
    // The phase must match exactly, so a finger that is merely held or moving passes neither
    // query.
    if (began ? p->phase != eng::PointerPhase::Began : p->phase != eng::PointerPhase::Ended) return false;
    if (SafeArea && !eng::ui::RectContainsScreenPoint(SafeArea->Owner(), p->position)) return false;
    if (!notOverUI) return true;
    // The event system is asked by finger; without one, the position is tested against the world's
    // user interface instead.
    if (eng::ui::EventSystem* events = eng::ui::EventSystem::Current())
        return !events->IsPointerOverUI(fingerId);
    return !eng::ui::IsPointerOverUI(GetWorld(), p->position);
}

bool SafeAreaInput::MouseDown(bool notOverUI) const {
    return Accepts(true, notOverUI);
}
bool SafeAreaInput::MouseUp(bool notOverUI) const {
    return Accepts(false, notOverUI);
}

glm::vec2 SafeAreaInput::MousePosition() const {
    eng::Input* input = eng::Input::Current();
    if (!input) return glm::vec2(0.0f);
    const eng::Pointer* p = input->Find(fingerId);
    // Zero also stands for "no such pointer", so check a press first where the difference matters.
    return p ? p->position : glm::vec2(0.0f);
}

}  // namespace kurlos
