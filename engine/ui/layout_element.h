#pragma once
// Per-child layout options: a child with IgnoreLayout keeps its own placement inside a layout group
// and takes no room in it (a background behind a row of buttons).

#include "engine/core/component.h"

namespace eng::ui {

class LayoutElement final : public Component {
    KURLOS_COMPONENT(LayoutElement, Component)

public:
    bool IgnoreLayout = false;

    static void Describe(Fields<LayoutElement>& f) { f("IgnoreLayout", &LayoutElement::IgnoreLayout); }
};

}  // namespace eng::ui
