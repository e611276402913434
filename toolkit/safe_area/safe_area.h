#pragma once
// Keeps a panel fitted to the part of the screen that notches and rounded corners leave free,
// refitting when that part, the screen size or the orientation changes. The device's safe area
// comes from the platform (full screen where it has no notion of one); Sim tries the notch
// layouts of a few phones on any screen.

#include <functional>

#include "engine/render/sprite_batch.h"
#include "engine/ui/rect_transform.h"

namespace kurlos {

enum class SimDevice { None, iPhoneX, iPhoneXsMax, Pixel3XL_LSL, Pixel3XL_LSR };

class SafeArea : public eng::Component {
    KURLOS_COMPONENT(SafeArea, eng::Component)

public:
    // Screen pixels, origin top-left, for a screen of the given size.
    using DeviceSafeAreaProvider = std::function<eng::Rect(glm::vec2 screen)>;
    static void SetDeviceSafeAreaProvider(DeviceSafeAreaProvider provider);

    eng::Ref<eng::ui::RectTransform> Panel;  // the rectangle on this object when unset
    SimDevice Sim = SimDevice::None;

    // The safe area now: the simulated phone's, else the device's.
    eng::Rect CurrentSafeArea(glm::vec2 screen) const;
    // Fits the panel at once.
    void Refresh();

    static void Describe(eng::Fields<SafeArea>& f) {
        f("Panel", &SafeArea::Panel);
        f("Sim", &SafeArea::Sim);
    }

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    eng::Rect lastSafeArea{-1.0f, -1.0f, -1.0f, -1.0f};
    glm::vec2 lastScreen{-1.0f};
};

// The insets (left, top, right, bottom) of a simulated phone, as fractions of its screen.
glm::vec4 SimulatedInsets(SimDevice device);
// The safe area a simulated phone would have on a screen of this size (the whole screen for None).
eng::Rect SimulatedSafeArea(SimDevice device, glm::vec2 screen);

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::SimDevice, {"None", kurlos::SimDevice::None},
                  {"iPhoneX", kurlos::SimDevice::iPhoneX}, {"iPhoneXsMax", kurlos::SimDevice::iPhoneXsMax},
                  {"Pixel3XL_LSL", kurlos::SimDevice::Pixel3XL_LSL},
                  {"Pixel3XL_LSR", kurlos::SimDevice::Pixel3XL_LSR})
