#pragma once
// A component that acts on the clicks of the button on its own object, for as long as it is
// enabled; the small "this button does that" pieces of the screens derive from it.

#include "engine/ui/button.h"

namespace kurlos {

class ButtonListener : public eng::Component {
    KURLOS_COMPONENT(ButtonListener, eng::Component)

protected:
    virtual void OnButtonClick() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Ref<eng::ui::Button> button;
    int clickToken = 0;
};

}  // namespace kurlos
