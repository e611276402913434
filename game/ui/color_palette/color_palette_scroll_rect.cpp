/*
 * Turns finger drags into row positions and then into a glide. The pointer handlers place the
 * content as the finger moves; Step, run late in the frame, estimates the velocity from the
 * distance since previousContentPosition and, once the finger lets go, spends it. Step records the
 * position only after OnValueChanged, so listeners can still read MoveDirection and shift the row
 * through AdjustOffset.
 */
#include "game/ui/color_palette/color_palette_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/ui/color_palette/color_palette_settings.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(ColorPaletteScrollRect)

namespace {
constexpr float kSmallestMove = 0.00001f;
}

void ColorPaletteScrollRect::Awake() {
    rectTransform = GetComponent<eng::ui::RectTransform>();
}

glm::vec2 ColorPaletteScrollRect::LocalPoint(glm::vec2 point) const {
    if (!rectTransform) return point;
    const eng::Rect own = rectTransform->CanvasRect();
    return point - glm::vec2(own.x, own.y);
}

float ColorPaletteScrollRect::MoveDirection() const {
    return ContentX() - previousContentPosition.x;
}

void ColorPaletteScrollRect::AdjustOffset(float offset) {
    if (!Content) return;
    if (isDragging) {
        // OnDrag recomputes the position from this start, so it has to shift too. With a start of
        // 40 and the finger 30 along, a wrap by -80 makes the next result -10; an unshifted start
        // would throw the row back to 70.
        contentStartPosition.x += offset;
        previousContentPosition = Content->AnchoredPosition;
    }
    Content->AnchoredPosition.x += offset;
}

void ColorPaletteScrollRect::OnLayoutRebuilt() {
    if (Content) previousContentPosition = Content->AnchoredPosition;
}

void ColorPaletteScrollRect::OnPointerDown(eng::ui::PointerEventData&) {
    velocity = 0.0f;
}

void ColorPaletteScrollRect::OnBeginDrag(eng::ui::PointerEventData& e) {
    // Raised before the start is taken, so a row moved by a listener does not jump on the first
    // OnDrag.
    OnStartDrag.Invoke();
    pointerStartPosition = LocalPoint(e.pressPosition / e.canvasScale);
    if (Content) contentStartPosition = Content->AnchoredPosition;
    isDragging = true;
}

void ColorPaletteScrollRect::OnDrag(eng::ui::PointerEventData& e) {
    if (!isDragging || !Content) return;
    const float x = contentStartPosition.x + (LocalPoint(e.CanvasPosition()) - pointerStartPosition).x;
    if (std::abs(x - Content->AnchoredPosition.x) < kSmallestMove) return;
    Content->AnchoredPosition.x = x;
}

void ColorPaletteScrollRect::OnEndDrag(eng::ui::PointerEventData&) {
    isDragging = false;
    // Let go without any speed there is no glide to end: settle at once, or the strip would stay
    // between two swatches with its controls away.
    if (velocity == 0.0f) OnInertiaStop.Invoke();
}

void ColorPaletteScrollRect::OnDisable() {
    isDragging = false;
    velocity = 0.0f;
}

void ColorPaletteScrollRect::LateUpdate() {
    Step(GetWorld().Time().unscaledDeltaTime);
}

void ColorPaletteScrollRect::Step(float dt) {
    if (!Content) return;
    const ColorPaletteSettings& settings = SettingsOrDefault(ColorPaletteSettings::GlobalInstance());
    if (!isDragging && velocity != 0.0f) {
        velocity *= std::pow(settings.decelerationRate, std::max(dt, 0.0f));
        // The frame that falls below the stop speed leaves the row in place. At a rate of 0.1, a
        // velocity of 1200 is 120 after one second and reaches 60 after about 1.3.
        if (std::abs(velocity) < settings.stopInertiaAtVelocity) {
            velocity = 0.0f;
            OnInertiaStop.Invoke();
        } else {
            Content->AnchoredPosition.x += velocity * dt;
        }
        if (velocity != 0.0f) OnValueChanged.Invoke();
        previousContentPosition = Content->AnchoredPosition;
    } else if (isDragging) {
        // A frame that took no time says nothing about the finger's speed.
        if (dt > 0.0f) {
            const float speed = (Content->AnchoredPosition.x - previousContentPosition.x) / dt;
            // Blending keeps one uneven frame from deciding the fling: at 0.02 s the share is 0.2,
            // so a speed of 500 lifts a velocity of 0 to 100. From 0.1 s the clamp takes the
            // measured speed outright.
            velocity += std::clamp(10.0f * dt, 0.0f, 1.0f) * (speed - velocity);
        }
        if (velocity != 0.0f || MoveDirection() != 0.0f) OnValueChanged.Invoke();
        previousContentPosition = Content->AnchoredPosition;
    }
}

}  // namespace kurlos
