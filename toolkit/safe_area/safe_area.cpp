/*
 * Turns a simulated phone's insets, or the rectangle from the device provider, into anchors for a
 * panel. The panel is refitted on Awake and on each Update, but its layout is written only when
 * the screen or the area has changed. The provider is shared by all instances, and a simulated
 * phone takes precedence over it.
 */
#include "toolkit/safe_area/safe_area.h"

#include "engine/ui/ui_frame.h"

namespace kurlos {

KURLOS_REGISTER(SafeArea)

namespace {
SafeArea::DeviceSafeAreaProvider& Provider() {
    static SafeArea::DeviceSafeAreaProvider provider;
    return provider;
}
}  // namespace

void SafeArea::SetDeviceSafeAreaProvider(DeviceSafeAreaProvider provider) {
    Provider() = std::move(provider);
}

glm::vec4 SimulatedInsets(SimDevice device) {
    // Portrait phones lose the notch at the top and the home bar at the bottom; the landscape
    // Pixel loses its notch on the left or the right.
    switch (device) {
        case SimDevice::iPhoneX:
            return {0.0f, 132.0f / 2436.0f, 0.0f, 102.0f / 2436.0f};
        case SimDevice::iPhoneXsMax:
            return {0.0f, 132.0f / 2688.0f, 0.0f, 102.0f / 2688.0f};
        case SimDevice::Pixel3XL_LSL:
            return {171.0f / 2960.0f, 0.0f, 0.0f, 0.0f};
        case SimDevice::Pixel3XL_LSR:
            return {0.0f, 0.0f, 171.0f / 2960.0f, 0.0f};
        case SimDevice::None:
            break;
    }
    return glm::vec4(0.0f);
}

eng::Rect SimulatedSafeArea(SimDevice device, glm::vec2 screen) {
    // Left and right scale with the width, top and bottom with the height. For iPhoneX on a 1125 x
    // 2436 screen the insets are 0, 132, 0, 102, so the area starts at y 132 and is 2202 high.
    const glm::vec4 in = SimulatedInsets(device) * glm::vec4(screen.x, screen.y, screen.x, screen.y);
    return eng::Rect{in.x, in.y, screen.x - in.x - in.z, screen.y - in.y - in.w};
}

eng::Rect SafeArea::CurrentSafeArea(glm::vec2 screen) const {
    if (Sim != SimDevice::None) return SimulatedSafeArea(Sim, screen);
    if (Provider()) return Provider()(screen);
    return eng::Rect{0.0f, 0.0f, screen.x, screen.y};
}

void SafeArea::Awake() {
    if (!Panel) Panel = GetComponent<eng::ui::RectTransform>();
    Refresh();
}

void SafeArea::Refresh() {
    if (!Panel) return;
    const glm::vec2 screen = eng::ui::UiScreenSize();
    const eng::Rect area = CurrentSafeArea(screen);
    // Runs every frame, so an unchanged result stops here. The stored values start at -1, which
    // lets the first real screen through.
    if (screen == lastScreen && area.x == lastSafeArea.x && area.y == lastSafeArea.y &&
        area.width == lastSafeArea.width && area.height == lastSafeArea.height)
        return;
    lastScreen = screen;
    lastSafeArea = area;
    // An empty screen would divide by zero below. It is already remembered, so the next real size
    // counts as a change and is fitted.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    // Anchors are fractions of the parent from its top-left, like the screen's pixels.
    Panel->AnchorMin = glm::vec2(area.x, area.y) / screen;
    Panel->AnchorMax = glm::vec2(area.x + area.width, area.y + area.height) / screen;
    // With no offset and no extra size, the panel's edges lie exactly on its anchors.
    Panel->AnchoredPosition = glm::vec2(0.0f);
    Panel->SizeDelta = glm::vec2(0.0f);
}

}  // namespace kurlos
