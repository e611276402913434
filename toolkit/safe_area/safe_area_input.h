#pragma once
// Touches as the touch tools want them: the primary finger going down or up this frame inside the
// safe area, and, when asked, not on a user-interface element. Created at start-up; when it has to
// make itself it brings a screen canvas with a full-screen safe-area panel, and an event system if
// the scene has none.

#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class SafeAreaInput : public SingletonComponent<SafeAreaInput> {
    KURLOS_COMPONENT(SafeAreaInput, eng::Component)

public:
    eng::Ref<eng::ui::RectTransform> SafeArea;  // no panel: the whole screen counts

    static SafeAreaInput* CreateIfDoesntExist(bool isPersistent);

    bool MouseDown(bool notOverUI) const;
    bool MouseUp(bool notOverUI) const;
    glm::vec2 MousePosition() const;

    static void Describe(eng::Fields<SafeAreaInput>& f) { f("SafeArea", &SafeAreaInput::SafeArea); }

private:
    bool Accepts(bool began, bool notOverUI) const;
    int fingerId = 0;
};

}  // namespace kurlos
