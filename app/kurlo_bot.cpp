/*
 * Plays the phases in which curls are chosen and brushed. Act sends the selection phase to Select,
 * which taps a free item and then confirms for each place in turn, and the two brushing phases to
 * Brush with the tool found for them. Brush holds the finger down on the first uncompleted cluster
 * and runs it to and fro along the goal line that GoalOnScreen projects to pixels. Progress is
 * kept between frames, and a change of place or cluster starts it again.
 */
#include "app/kurlo_bot.h"

#include <algorithm>

#include "app/bot_buttons.h"
#include "engine/cameras/camera_brain.h"
#include "engine/core/world.h"
#include "engine/curves/spline.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/find_buttons.h"
#include "framework/cameras/main_camera.h"
#include "framework/interaction_tool/interaction_tool.h"
#include "framework/ui/confirm_cancel_controls.h"
#include "game/phases/kurlos_phase.h"
#include "game/phases/kurlos_selection_phase.h"
#include "game/phases/kurlos_straightening_phase.h"
#include "game/tools/kurlos/kurlos_selection_tool.h"

namespace kurlos {
namespace {

// A player looks at the strip before choosing, and at the head before tracing.
constexpr float LookSeconds = 0.7f;
// Longer than the brush's start delay, so the first move already brushes.
constexpr float HoldSeconds = 0.65f;
// One way along a cluster's line.
constexpr float TraceSeconds = 0.9f;
// Points of the goal line the finger follows.
constexpr int LineSamples = 24;

glm::vec2 Along(const std::vector<glm::vec2>& line, float fraction) {
    const float at = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(line.size() - 1);
    const size_t i = std::min(static_cast<size_t>(at), line.size() - 2);
    return glm::mix(line[i], line[i + 1], at - static_cast<float>(i));
}

}  // namespace

bool KurloBot::Act(BasePhase* phase, BotFinger& finger, float dt) {
    if (auto* selection = dynamic_cast<KurlosSelectionPhase*>(phase)) {
        if (selection->HasEnteredPhase()) Select(finger, dt);
        return true;
    }
    KurlosBrushTool* tool = nullptr;
    if (dynamic_cast<KurlosPhase*>(phase)) tool = world->FindObjectOfType<KurlosTool>();
    if (dynamic_cast<KurlosStraighteningPhase*>(phase))
        tool = world->FindObjectOfType<KurlosStraighteningTool>();
    // Also the way out for phases of other kinds, which leaves the caller free to offer them to
    // its other bots.
    if (!tool) return false;
    if (static_cast<LevelPhase*>(phase)->HasEnteredPhase()) Brush(*tool, finger, dt);
    return true;
}

void KurloBot::Select(BotFinger& finger, float dt) {
    auto* tool = world->FindObjectOfType<KurlosSelectionTool>();
    auto* selector = world->FindObjectOfType<KurlosClusterSelector>();
    auto* controls = world->FindObjectOfType<ConfirmCancelControls>();
    if (!tool || !selector || !controls || finger.IsDown()) return;
    // Each place has its own pick and confirmation, so both the flag and the timer go back.
    if (tool->CurrentPlace() != place) {
        place = tool->CurrentPlace();
        picked = false;
        looked = 0.0f;
    }
    // Wait for the strip to settle in its place.
    if (std::abs(selector->YPosition() - selector->InitialYPosition()) > 0.5f) {
        looked = 0.0f;
        return;
    }
    looked += dt;
    if (looked < LookSeconds) return;
    const std::vector<eng::ui::ButtonOnScreen> buttons = eng::ui::FindButtons(*world);
    if (!picked) {
        std::vector<const eng::ui::ButtonOnScreen*> choices;
        for (const DisplayableSelectorData& data : selector->AvailableData()) {
            KurlosSelectorButton* button = selector->ButtonFor(data);
            if (!button || !button->IsUnlocked) continue;
            if (const eng::ui::ButtonOnScreen* b = ReachableUnder(buttons, button->Owner()))
                choices.push_back(b);
        }
        // Set even when there is nothing to tap, so the next look leads to confirming instead of
        // searching for ever.
        picked = true;
        looked = 0.0f;
        if (!choices.empty()) finger.Tap(choices[NextRandom(random) % choices.size()]->center);
        return;
    }
    if (!controls->ConfirmButton()) return;
    if (const eng::ui::ButtonOnScreen* confirm =
            ReachableUnder(buttons, controls->ConfirmButton()->Owner())) {
        finger.Tap(confirm->center);
        // A new place, or the strip leaving its spot, sets the timer back to 0. Until then it has
        // to climb from -100 to 0.7, which keeps the button from being tapped again every frame.
        looked = -100.0f;  // until the next place starts
    }
}

void KurloBot::Brush(KurlosBrushTool& tool, BotFinger& finger, float dt) {
    KurlosCluster* cluster = tool.IsActiveAndEnabled() ? tool.FirstUncompletedCluster() : nullptr;
    auto* brain = world->FindObjectOfType<eng::CameraBrain>();
    const bool settled = !brain || !brain->IsBlending();
    // The stroke ends when its cluster is no longer the first uncompleted one or the camera starts
    // to move. Returning here leaves the new press to a later frame, so the release is not merged
    // with it.
    if (finger.IsStroking() && (cluster != tracing.Get() || !settled)) {
        finger.Release();
        return;
    }
    // A finger that is down without stroking is busy with a tap, which must end before a stroke
    // can start.
    if (!cluster || !settled || (finger.IsDown() && !finger.IsStroking())) return;
    // Projected anew each frame, so the points match the camera as it is now.
    const std::vector<glm::vec2> line = GoalOnScreen(*cluster);
    if (line.size() < 2) return;
    if (!finger.IsStroking()) {
        tracing = cluster;
        held = 0.0f;
        along = 0.0f;
        finger.Press(line.front());
        return;
    }
    held += dt;
    if (held < HoldSeconds) return;
    // Runs from 0 to 2 and wraps: up to 1 is the way out, beyond it the way back. At 1.25 the
    // finger is at 0.75 of the line, returning; a round trip takes 1.8 seconds.
    along = std::fmod(along + dt / TraceSeconds, 2.0f);
    finger.MoveTo(Along(line, along <= 1.0f ? along : 2.0f - along));
}

// Comes back empty when the goal, the camera or the input is missing, which Brush treats like a
// line too short to trace.
std::vector<glm::vec2> KurloBot::GoalOnScreen(KurlosCluster& cluster) const {
    std::vector<glm::vec2> line;
    KurlosAnimation* animation = cluster.GetAnimation();
    const eng::Spline* goal = animation ? animation->GetLastSpline() : nullptr;
    eng::Camera* camera = FindMainCamera(*world);
    eng::Input* input = eng::Input::Current();
    if (!goal || !camera || !input) return line;
    // The brush reaches the head where the finger is, shifted by the tool's finger offset.
    glm::vec2 offset{0.0f};
    auto* interaction = world->FindObjectOfType<InteractionTool>();
    if (const InteractionToolPositionSettings* look = interaction ? interaction->Settings() : nullptr)
        offset = look->fingerOffset * glm::vec2(input->ScreenSize());
    std::vector<eng::CurveSample> samples;
    goal->SampleEvenly(LineSamples, samples);
    const glm::vec2 size(input->ScreenSize());
    for (const eng::CurveSample& sample : samples) {
        const glm::vec3 screen = camera->WorldToScreenPoint(goal->Owner().TransformPoint(sample.location));
        // The offset is taken away because the brush adds it: with an offset of 100 pixels, the
        // finger must be at 300 for the brush to work at 400.
        const glm::vec2 point = glm::vec2(screen) - offset;
        // Only what a finger can reach: on the screen, in front of the camera, not through a
        // flash or a button.
        const bool onScreen =
            screen.z > 0.0f && point.x >= 0.0f && point.y >= 0.0f && point.x < size.x && point.y < size.y;
        // Dropped points leave no mark in the line, so the finger crosses such a gap straight from
        // one kept point to the next.
        if (onScreen && !eng::ui::IsPointerOverUI(*world, point)) line.push_back(point);
    }
    return line;
}

}  // namespace kurlos
