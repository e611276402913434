/*
 * Plays the hair colouring as a small state machine that moves on by at most one step per frame.
 * Act decides whether the phase belongs to this bot and starts the steps afresh for a phase it is
 * not yet playing. Play then runs look, fling, settle and confirm, reading the strip's motion to
 * know when the colour has come to rest. The finger stays down from the end of the look until the
 * fling is over, so those two steps share the fling's direction and frame count.
 */
#include "app/hair_color_bot.h"

#include "app/bot_buttons.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/find_buttons.h"
#include "engine/ui/ui_frame.h"
#include "game/phases/hair_coloring_phase.h"

namespace kurlos {
namespace {

// A player looks at the strip before flicking it, and at her hair before confirming.
constexpr float LookSeconds = 0.6f;
constexpr float AdmireSeconds = 0.8f;
// The finger's travel per frame of the flick, as a share of the screen's width.
constexpr float FlickStep = 0.035f;

// The middle of a UI object on the screen, in pixels.
glm::vec2 ScreenCenter(const eng::SceneObject& object) {
    const glm::vec2 screen = eng::ui::UiScreenSize();
    const auto* canvas = object.GetComponentInParent<eng::ui::Canvas>();
    const float scale = canvas ? canvas->ScaleFor(screen) : 1.0f;
    // The rectangle is in canvas units, so its centre is scaled to pixels: x 100, width 200 and
    // scale 2 give 400.
    const eng::Rect r = eng::ui::FrameOf(object, screen).rect;
    return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f) * scale;
}

}  // namespace

bool HairColorBot::Act(BasePhase* phase, BotFinger& finger, float dt) {
    auto* colouring = dynamic_cast<HairColoringPhase*>(phase);
    if (!colouring) {
        // The steps start over when the same phase object comes back later.
        playing = nullptr;
        return false;
    }
    if (colouring != playing) {
        playing = colouring;
        step = Step::Look;
        waited = 0.0f;
    }
    if (colouring->HasEnteredPhase()) Play(*colouring, finger, dt);
    return true;
}

void HairColorBot::Play(HairColoringPhase& phase, BotFinger& finger, float dt) {
    auto* screen = world->FindObjectOfType<HairColoringScreen>();
    ColorPaletteScroll* palette = screen ? screen->ColorPalette.Get() : nullptr;
    RVConfirmCancelControls* controls = screen ? screen->RVConfirmCancelControls.Get() : nullptr;
    ColorPaletteScrollRect* strip = palette ? palette->ScrollRect.Get() : nullptr;
    if (!palette || !controls || !strip || palette->Items().empty()) return;
    const float width = eng::ui::UiScreenSize().x;
    switch (step) {
        case Step::Look:
            waited += dt;
            if (waited < LookSeconds || finger.IsDown()) return;
            flingDirection = (NextRandom(random) % 2) ? 1.0f : -1.0f;
            // Three to six frames of travel at 0.035 of the width each: the flick covers between
            // 0.105 and 0.21 of the screen.
            flingFrames = 3 + static_cast<int>(NextRandom(random) % 4);
            flingFrame = 0;
            if (finger.Press(ScreenCenter(strip->Owner()) - glm::vec2(flingDirection * width * 0.15f, 0.0f)))
                step = Step::Fling;
            return;
        case Step::Fling:
            if (++flingFrame <= flingFrames) {
                const glm::vec2 from =
                    ScreenCenter(strip->Owner()) - glm::vec2(flingDirection * width * 0.15f, 0.0f);
                // Positions are worked out from the starting point, not added up, so the press and
                // the moves must use the same 0.15 offset.
                finger.MoveTo(from + glm::vec2(flingDirection * width * FlickStep * flingFrame, 0.0f));
                return;
            }
            finger.Release();
            step = Step::Settle;
            waited = 0.0f;
            return;
        case Step::Settle:
            // Gliding, then snapping onto the swatch under the cursor.
            if (strip->IsDragging() || strip->Velocity() != 0.0f || palette->IsSnapping()) {
                // The pause counts from the last movement, so any new motion starts it again.
                waited = 0.0f;
                return;
            }
            waited += dt;
            if (waited >= AdmireSeconds) step = Step::Confirm;
            return;
        case Step::Confirm: {
            if (finger.IsDown() || !controls->ConfirmButton) return;
            const std::string path = controls->ConfirmButton->Owner().Path();
            for (const eng::ui::ButtonOnScreen& b : eng::ui::FindButtons(*world)) {
                // When the button is covered or the tap is refused, the step stays at Confirm and
                // tries again next frame.
                if (b.reachable && b.path == path && finger.Tap(b.center)) {
                    step = Step::Done;
                    return;
                }
            }
            return;
        }
        case Step::Done:
            (void)phase;
            return;
    }
}

}  // namespace kurlos
