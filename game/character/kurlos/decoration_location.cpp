/*
 * Runs one decoration spot through its cycle. Start drops the spot onto the surface, Interact
 * fills an empty spot and starts the pop, and Restart clears it and shows the marker again. The
 * decoration reference is the only record of whether the spot is taken.
 */
#include "game/character/kurlos/decoration_location.h"

#include <glm/glm.hpp>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(Decoration)
KURLOS_REGISTER(DecorationLocationSettings)
KURLOS_REGISTER(DecorationLocation)

void DecorationLocation::Start() {
    eng::SceneObject& spot = Owner();
    // The ray starts one unit above the spot and runs down its own up axis, so a spot slightly
    // under the surface still finds it. Without a hit the spot stays where it was authored.
    const glm::vec3 up = spot.Up();
    if (auto hit = eng::Physics::Raycast(spot.Position() + up, -up)) spot.SetPosition(hit->point);
    ShowTarget(false);
}

void DecorationLocation::ShowTarget(bool show) {
    if (Target) Target->SetActive(show);
}

bool DecorationLocation::IsInRange(const glm::vec3& point, float radius) const {
    return glm::distance(Owner().Position(), point) < radius;
}

void DecorationLocation::Interact(const glm::vec3& point, float radius,
                                  const std::string& decorationTemplate) {
    if (!IsEmpty() || !IsInRange(point, radius)) return;
    eng::SceneObject* holder = DecorationHolder ? DecorationHolder.Get() : &Owner();
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    eng::SceneObject* placed =
        db ? db->Instantiate(decorationTemplate, *holder->GetScene(), holder) : nullptr;
    if (!placed) return;
    placed->SetPosition(holder->Position());
    placed->SetRotation(holder->Rotation());
    decoration = placed->GetComponent<Decoration>();
    // Destroying the copy at once leaves the reference null, so the spot still counts as empty and
    // its marker is untouched.
    if (!decoration) {
        eng::Log::Error("The decoration template " + decorationTemplate + " has no Decoration on its root.",
                        this);
        GetWorld().DestroyImmediate(*placed);
        return;
    }
    decorationAnimation = StartSequence(PopAnimation());
    ShowTarget(false);
}

void DecorationLocation::Restart() {
    if (!decoration) return;
    // The pop is stopped before its decoration goes. The holder may be left at a partial scale,
    // which the next pop overwrites.
    decorationAnimation.Stop();
    decoration->Owner().Destroy();
    decoration = nullptr;
    ShowTarget(true);
}

eng::Sequence DecorationLocation::PopAnimation() {
    const DecorationLocationSettings& settings =
        SettingsOrDefault(DecorationLocationSettings::GlobalInstance());
    // All settings are read before the first tween, so the reference is not used once the sequence
    // has suspended.
    const float popScale = settings.PopScale(), popInTime = settings.PopInTime(),
                popOutTime = settings.PopOutTime();
    eng::SceneObject* holder = DecorationHolder ? DecorationHolder.Get() : &Owner();
    holder->SetLocalScale(glm::vec3(settings.StartScale()));
    co_await eng::Tweens::Scale(*holder, glm::vec3(popScale), popInTime);
    // The holder ends at scale 1 whatever scale it was authored with.
    co_await eng::Tweens::Scale(*holder, glm::vec3(1.0f), popOutTime);
}

}  // namespace kurlos
