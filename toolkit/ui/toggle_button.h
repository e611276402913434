#pragma once
// A button that shows one of two pictures (sound on / off and the like).

#include <string>

#include "engine/ui/ui_image.h"

namespace kurlos {

class ToggleButton : public eng::Component {
    KURLOS_COMPONENT(ToggleButton, eng::Component)

public:
    std::string OnImage;  // sprite addresses
    std::string OffImage;

    void SetState(bool on);

    static void Describe(eng::Fields<ToggleButton>& f) {
        f("OnImage", &ToggleButton::OnImage);
        f("OffImage", &ToggleButton::OffImage);
    }

protected:
    void Awake() override { buttonImage = GetComponent<eng::ui::UIImage>(); }

private:
    eng::Ref<eng::ui::UIImage> buttonImage;
};

}  // namespace kurlos
