#pragma once
// What a simulated phone hides of the screen, drawn over everything in the phone's black: its
// rounded corners and its notch. With the safe area of the same phone it lets a desktop screenshot
// show what a layout would lose. Sizes follow the screen, so a resized window keeps the shape.

#include "engine/core/component.h"
#include "toolkit/safe_area/safe_area.h"

namespace kurlos {

// A phone's outline as fractions of its screen width: the corner radius, and the notch's size
// along the edge it sits on (the top in portrait; the left or right for the landscape Pixels).
struct PhoneOutline {
    float cornerRadius = 0.0f;
    float notchLength = 0.0f;
    float notchDepth = 0.0f;
};
PhoneOutline SimulatedOutline(SimDevice device);

class SimulatedPhoneFrame : public eng::Component {
    KURLOS_COMPONENT(SimulatedPhoneFrame, eng::Component)

public:
    SimDevice Phone = SimDevice::None;

    static void Describe(eng::Fields<SimulatedPhoneFrame>& f) { f("Phone", &SimulatedPhoneFrame::Phone); }

protected:
    void Awake() override;
    void LateUpdate() override { Fit(); }

private:
    void Fit();
    glm::vec2 fittedScreen{-1.0f};
    SimDevice fittedPhone = SimDevice::None;
};

}  // namespace kurlos
