/*
 * Plays one phase frame by frame as a small state machine: Act notices a new phase and resets the
 * progress, then hands the frame to Choose or Paint. Paint takes each layer through OpenTab,
 * PickItem and Stroke, and NextLayer leads on to the next layer or to Confirm. All stages share
 * one clock, looked, which is set back whenever a new wait must begin. PathOverLayer supplies the
 * stroke: it walks the item's texture, carries each opaque spot onto the head mesh and projects it
 * to the screen.
 */
#include "app/makeup_bot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/bot_buttons.h"
#include "engine/cameras/camera_brain.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/find_buttons.h"
#include "framework/cameras/main_camera.h"
#include "game/character/character.h"
#include "game/makeup/makeup_coverage.h"
#include "game/makeup/makeup_tool.h"
#include "game/phases/makeup_phase.h"
#include "game/phases/makeup_screen.h"
#include "game/phases/rv_choice_phase.h"
#include "game/phases/rv_choice_screen.h"

namespace kurlos {
namespace {

// A player looks at the choice, the strip and her face before touching.
constexpr float LookSeconds = 0.6f;
// The customer lifts her chin on entering; the first layer waits for her.
constexpr float FirstLayerSeconds = 1.6f;
// Past the finger tool's start delay, so the first point is already painted.
constexpr float HoldSeconds = 0.3f;
// Path points passed per second: two frames a point, so one frame's dot meets the next.
constexpr float PointsPerSecond = 30.0f;
// Rows and columns of the path lie this many brush radii apart.
constexpr float Spacing = 0.75f;
// Where the item is at least this opaque, the bot paints.
constexpr int StencilCore = 110;
constexpr int StencilSize = 256;

// The layer counter indexes this array, so it fixes the order of the tabs; one past its end means
// only confirming is left.
constexpr MakeupLayerType kOrder[] = {MakeupLayerType::EYESHADOW, MakeupLayerType::LIPSTICK,
                                      MakeupLayerType::STICKER};

const char* TabName(MakeupLayerType type) {
    switch (type) {
        case MakeupLayerType::EYESHADOW:
            return "Tabs/Buttons/Eyeshadow";
        case MakeupLayerType::LIPSTICK:
            return "Tabs/Buttons/Lipstick";
        case MakeupLayerType::STICKER:
            break;
    }
    return "Tabs/Buttons/Stickers";
}

// The point of the mesh (in its object's space) whose texture coordinate is uv, if any.
std::optional<glm::vec3> PointAtTextureCoord(const eng::TriangleMesh& mesh, glm::vec2 uv) {
    // Solves uv = a + s * (b - a) + r * (c - a) for each triangle and applies the same weights to
    // the corner positions. With a = (0, 0), b = (1, 0), c = (0, 1) and uv = (0.25, 0.5), s is
    // 0.25, r is 0.5 and corner a keeps 0.25. Where triangles overlap in texture space, the first
    // in index order wins.
    const auto positions = mesh.Positions();
    const auto uvs = mesh.Uvs();
    const auto indices = mesh.Indices();
    if (uvs.size() != positions.size()) return std::nullopt;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec2 a = uvs[indices[t]], b = uvs[indices[t + 1]], c = uvs[indices[t + 2]];
        const glm::vec2 v0 = b - a, v1 = c - a, v2 = uv - a;
        const float d = v0.x * v1.y - v1.x * v0.y;
        // A triangle with no area in texture space would make the divisions below blow up.
        if (std::abs(d) < 1e-12f) continue;
        const float s = (v2.x * v1.y - v1.x * v2.y) / d;
        const float r = (v0.x * v2.y - v2.x * v0.y) / d;
        if (s < 0.0f || r < 0.0f || s + r > 1.0f) continue;
        return positions[indices[t]] * (1.0f - s - r) + positions[indices[t + 1]] * s +
               positions[indices[t + 2]] * r;
    }
    return std::nullopt;
}

}  // namespace

// The random state is left alone, so a later makeup phase continues the sequence rather than
// repeating the same picks.
void MakeupBot::Restart() {
    looked = 0.0f;
    layer = 0;
    stage = Stage::OpenTab;
    path.clear();
    along = 0.0f;
    held = 0.0f;
}

// Leaving the last layer makes the counter 3, which must never index kOrder; the Confirm stage set
// here makes Paint return before that lookup.
void MakeupBot::NextLayer() {
    ++layer;
    stage = layer < static_cast<int>(std::size(kOrder)) ? Stage::OpenTab : Stage::Confirm;
    looked = 0.0f;
    path.clear();
}

bool MakeupBot::Act(BasePhase* phase, BotFinger& finger, float dt) {
    auto* choice = dynamic_cast<RvChoicePhase*>(phase);
    auto* makeup = dynamic_cast<MakeupPhase*>(phase);
    if (!choice && !makeup) return false;
    if (phase != playing.Get()) {
        playing = phase;
        Restart();
    }
    // Still true while the phase is entering: the frame is claimed, though no look time is counted
    // yet.
    if (!static_cast<LevelPhase*>(phase)->HasEnteredPhase()) return true;
    if (choice) Choose(*choice, finger, dt);
    if (makeup) Paint(*makeup, finger, dt);
    return true;
}

void MakeupBot::Choose(RvChoicePhase&, BotFinger& finger, float dt) {
    auto* screen = world->FindObjectOfType<RVChoiceScreen>();
    if (!screen || !screen->MakeupButton || finger.IsDown()) return;
    // Restarting the clock here makes the look time run from the moment the button can be pressed.
    if (!screen->MakeupButton->IsInteractable()) {
        looked = 0.0f;
        return;
    }
    looked += dt;
    if (looked < LookSeconds) return;
    const std::vector<eng::ui::ButtonOnScreen> buttons = eng::ui::FindButtons(*world);
    if (const eng::ui::ButtonOnScreen* b = ReachableUnder(buttons, screen->MakeupButton->Owner())) {
        finger.Tap(b->center);
        // With the clock this low, more than 100 seconds must pass before another tap.
        looked = -100.0f;  // once
    }
}

void MakeupBot::Paint(MakeupPhase&, BotFinger& finger, float dt) {
    auto* tool = world->FindObjectOfType<MakeupTool>();
    auto* screen = world->FindObjectOfType<MakeupScreen>();
    if (!tool || !screen) return;
    auto* brain = world->FindObjectOfType<eng::CameraBrain>();
    const bool settled = !brain || !brain->IsBlending();
    looked += dt;

    if (stage == Stage::Confirm) {
        if (finger.IsDown() || looked < LookSeconds || !screen->Controls ||
            !screen->Controls->ConfirmButton())
            return;
        const auto buttons = eng::ui::FindButtons(*world);
        if (const auto* b = ReachableUnder(buttons, screen->Controls->ConfirmButton()->Owner())) {
            finger.Tap(b->center);
            looked = -100.0f;
        }
        return;
    }
    const MakeupLayerType type = kOrder[layer];

    if (stage == Stage::OpenTab) {
        // The tool's own layer decides when the tab is open, not the tap. A tab already open needs
        // no tap, and a tap that had no effect is repeated after another look.
        if (tool->CurrentLayer() == type) {
            stage = Stage::PickItem;
            looked = 0.0f;
            return;
        }
        if (finger.IsDown() || looked < LookSeconds) return;
        const std::string ending = TabName(type);
        for (const eng::ui::ButtonOnScreen& b : eng::ui::FindButtons(*world)) {
            // The length test must come first: without it the subtraction would wrap around for a
            // path shorter than the ending.
            const bool matches = b.path.size() >= ending.size() &&
                                 b.path.compare(b.path.size() - ending.size(), ending.size(), ending) == 0;
            if (matches && b.reachable) {
                finger.Tap(b.center);
                looked = 0.0f;
                return;
            }
        }
        return;
    }

    KurlosSelector* strip = screen->GetActiveSelector();
    if (stage == Stage::PickItem) {
        if (!strip || finger.IsDown() || !settled) return;
        // A strip away from its resting height is still sliding, so the look time starts over
        // until it arrives.
        if (std::abs(strip->YPosition() - strip->InitialYPosition()) > 0.5f) {
            looked = 0.0f;
            return;
        }
        if (looked < LookSeconds) return;
        const auto buttons = eng::ui::FindButtons(*world);
        std::vector<const eng::ui::ButtonOnScreen*> choices;
        for (const DisplayableSelectorData& data : strip->AvailableData()) {
            KurlosSelectorButton* button = strip->ButtonFor(data);
            if (!button || !button->IsUnlocked) continue;
            if (const auto* b = ReachableUnder(buttons, button->Owner())) choices.push_back(b);
        }
        // The stage moves on even with nothing to tap; if the layer then has no paint, the empty
        // path skips it.
        if (!choices.empty()) finger.Tap(choices[NextRandom(random) % choices.size()]->center);
        stage = Stage::Stroke;
        looked = 0.0f;
        return;
    }

    // Stroke.
    if (!finger.IsStroking()) {
        const float wait = layer == 0 ? FirstLayerSeconds : LookSeconds;
        if (finger.IsDown() || !settled || looked < wait) return;
        path = PathOverLayer(type);
        // An item missing from view, or wholly covered, must not stall the run.
        if (path.empty()) {
            NextLayer();
            return;
        }
        finger.Press(path.front());
        along = 0.0f;
        held = 0.0f;
        return;
    }
    held += dt;
    if (held < HoldSeconds) return;
    along += dt * PointsPerSecond;
    const size_t last = path.size() - 1;
    // Stopping at the last point keeps path[i + 1] below in range; a path of one point ends here
    // as soon as the hold is over.
    if (along >= static_cast<float>(last)) {
        finger.MoveTo(path.back());
        finger.Release();
        NextLayer();
        return;
    }
    // At along = 2.25 the finger is a quarter of the way from point 2 to point 3.
    const size_t i = static_cast<size_t>(along);
    finger.MoveTo(glm::mix(path[i], path[i + 1], along - static_cast<float>(i)));
}

std::vector<glm::vec2> MakeupBot::PathOverLayer(MakeupLayerType type) const {
    std::vector<glm::vec2> points;
    auto* tool = world->FindObjectOfType<MakeupTool>();
    auto* customer = world->FindObjectOfType<Character>();
    MakeupLayer* paint = tool ? tool->Layer(type) : nullptr;
    eng::MeshCollider* face = customer ? customer->GetHeadCollider() : nullptr;
    eng::Camera* camera = FindMainCamera(*world);
    eng::Input* input = eng::Input::Current();
    if (!paint || !paint->CurrentPaint() || !face || !face->SharedMesh() || !camera || !input) return points;
    const std::optional<eng::Image> stencil =
        ReadTexturePixels(paint->CurrentPaint()->Texture, StencilSize, StencilSize);
    if (!stencil) return points;
    const float radius = paint->Settings ? paint->Settings->radius : 0.02f;
    // A radius of 0.02 gives steps of 0.015, with the first sample at 0.0075. The floor of one
    // texel keeps both loops advancing even for a zero radius.
    const float step = std::max(radius * Spacing, 1.0f / StencilSize);
    const glm::vec2 size(input->ScreenSize());
    const glm::vec3 eye = camera->Owner().Position();
    int row = 0;
    for (float v = step * 0.5f; v < 1.0f; v += step, ++row) {
        std::vector<glm::vec2> line;
        for (float u = step * 0.5f; u < 1.0f; u += step) {
            const int x = static_cast<int>(u * StencilSize);
            // Image rows count from the opposite end to v: v = 0.0075 reads row 254, v = 0.5 row
            // 127.
            const int y = StencilSize - 1 - static_cast<int>(v * StencilSize);
            if (stencil->At(x, y).a < StencilCore) continue;
            const std::optional<glm::vec3> local = PointAtTextureCoord(*face->SharedMesh(), {u, v});
            if (!local) continue;
            const glm::vec3 world = face->Owner().TransformPoint(*local);
            // Only what the camera sees of her face: the first thing the sight line meets.
            const glm::vec3 toPoint = world - eye;
            // The ray runs slightly past the point so that rounding can't make it stop short of
            // the surface.
            const auto hit =
                eng::Physics::Raycast(eye, glm::normalize(toPoint), glm::length(toPoint) + 0.01f);
            // Hitting the right collider isn't enough, as a nearer part of the same head may hide
            // the point; the hit must also lie within 0.004 of it.
            if (!hit || hit->collider.Get() != face || glm::distance(hit->point, world) > 0.004f) continue;
            const glm::vec3 screen = camera->WorldToScreenPoint(world);
            const glm::vec2 point(screen);
            const bool onScreen =
                screen.z > 0.0f && point.x >= 0.0f && point.y >= 0.0f && point.x < size.x && point.y < size.y;
            // A point under the interface is dropped, since a press there would land on the
            // interface instead of her face.
            if (onScreen && !eng::ui::IsPointerOverUI(*this->world, point)) line.push_back(point);
        }
        // Turning every second row round lets each row start near where the previous one ended, so
        // the unbroken stroke doesn't cut back across the face.
        if (row % 2) std::reverse(line.begin(), line.end());
        points.insert(points.end(), line.begin(), line.end());
    }
    return points;
}

}  // namespace kurlos
