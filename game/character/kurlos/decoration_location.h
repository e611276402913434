#pragma once
// One decoration spot on a kurlo cluster: the decoration phase sticks a copy of the chosen
// decoration here with a small pop. The spot settles onto the surface below it when it starts, so
// authored spots only need to be near the head.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

// Member-less marker at the root of every decoration template.
class Decoration : public eng::Component {
    KURLOS_COMPONENT(Decoration, eng::Component)
};

class DecorationLocationSettings : public SettingsAsset<DecorationLocationSettings> {
    KURLOS_OBJECT(DecorationLocationSettings, eng::Asset)

public:
    float startScale = 0.0f;
    float popScale = 1.0f;
    float popInTime = 0.0f;
    float popOutTime = 0.0f;

    float StartScale() const { return startScale; }
    float PopScale() const { return popScale; }
    float PopInTime() const { return popInTime; }
    float PopOutTime() const { return popOutTime; }

    static void Describe(eng::Fields<DecorationLocationSettings>& f) {
        f("startScale", &DecorationLocationSettings::startScale);
        f("popScale", &DecorationLocationSettings::popScale);
        f("popInTime", &DecorationLocationSettings::popInTime);
        f("popOutTime", &DecorationLocationSettings::popOutTime);
    }
};

class DecorationLocation : public eng::Component {
    KURLOS_COMPONENT(DecorationLocation, eng::Component)

public:
    eng::Ref<eng::SceneObject> Target;            // marker shown while the spot can take a decoration
    eng::Ref<eng::SceneObject> DecorationHolder;  // where a placed decoration sits; its scale pops

    static void Describe(eng::Fields<DecorationLocation>& f) {
        f("Target", &DecorationLocation::Target);
        f("DecorationHolder", &DecorationLocation::DecorationHolder);
    }

    void ShowTarget(bool show);
    // Strictly closer than `radius`.
    bool IsInRange(const glm::vec3& point, float radius) const;
    bool IsEmpty() const { return !decoration; }
    // An empty spot in range takes a copy of the decoration template (an address) with a pop.
    void Interact(const glm::vec3& point, float radius, const std::string& decorationTemplate);
    // Takes the placed decoration off again.
    void Restart();

    Decoration* GetDecoration() const { return decoration.Get(); }

protected:
    // Settling waits for Start: the cluster is placed and mirrored only after its template is built.
    void Start() override;

private:
    eng::Sequence PopAnimation();

    eng::Ref<Decoration> decoration;
    eng::SequenceHandle decorationAnimation;
};

}  // namespace kurlos
