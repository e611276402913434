/*
 * Shows and hides the request bubble and animates it when the player picks or confirms the right
 * item. All animation runs through the one pulse handle, which is killed before a new sequence
 * starts or the look is reset, so two sequences never fight over the same scale. CorrectChoice
 * also records the level's outcome in RequestFulfilled.
 */
#include "game/flow/request_bubble_holder.h"

#include "game/flow/request_fulfilled.h"

namespace kurlos {

KURLOS_REGISTER(RequestBubbleHolder)

void RequestBubbleHolder::Describe(eng::Fields<RequestBubbleHolder>& f) {
    f("RequestIcon", &RequestBubbleHolder::RequestIcon);
    f("RequestBubble", &RequestBubbleHolder::RequestBubble);
    f("Particles", &RequestBubbleHolder::Particles);
    f("Checkmark", &RequestBubbleHolder::Checkmark);
}

void RequestBubbleHolder::Awake() {
    Owner().SetActive(false);
    Reset();
}

void RequestBubbleHolder::Reset() {
    // The running pulse has to stop first, or it would go on changing the scale and alpha set
    // below.
    pulse.Kill(false);
    if (RequestBubble) RequestBubble->SetLocalScale(glm::vec3(1.0f));
    if (Checkmark) {
        Checkmark->Alpha = 0.0f;
        Checkmark->Owner().SetLocalScale(glm::vec3(0.5f));
    }
}

void RequestBubbleHolder::SetRequestImage(const std::string& iconAddress) {
    if (RequestIcon) RequestIcon->Sprite = iconAddress;
}

void RequestBubbleHolder::Show() {
    Owner().SetActive(true);
}

void RequestBubbleHolder::Hide() {
    Owner().SetActive(false);
    Reset();
}

void RequestBubbleHolder::CorrectSelection() {
    if (!RequestBubble) return;
    pulse.Kill(false);
    auto seq = eng::Tweens::NewSequence(&pulse, this);
    seq->Append(eng::Tweens::Scale(*RequestBubble, glm::vec3(1.2f), 0.3f));
    seq->Append(eng::Tweens::Scale(*RequestBubble, glm::vec3(1.0f), 0.2f));
}

void RequestBubbleHolder::CorrectChoice() {
    // Recorded before the bubble is checked, so the outcome counts even when no bubble is
    // assigned.
    RequestFulfilled::Set(true);
    if (!RequestBubble) return;
    pulse.Kill(false);
    auto seq = eng::Tweens::NewSequence(&pulse, this);
    seq->Append(eng::Tweens::Scale(*RequestBubble, glm::vec3(1.2f), 0.3f));
    // The callback has its own reference and tests it when it fires, as the particle system may be
    // gone by then.
    eng::Ref<eng::ParticleSystem> particles = Particles;
    seq->AppendCallback([particles] {
        if (particles) particles->Play();
    });
    seq->Append(eng::Tweens::Scale(*RequestBubble, glm::vec3(1.0f), 0.2f));
    // The check mark starts once the bubble is back to size: 0.3 + 0.2 = 0.5 s in. Fade and growth
    // share the next 0.3 s through Join, and the last step ends at 1.0 s.
    if (eng::ui::CanvasGroup* check = Checkmark.Get()) {
        seq->Append(eng::Tweens::Float([check] { return check->Alpha; },
                                       [check](const float& a) { check->Alpha = a; }, 1.0f, 0.3f, check));
        seq->Join(eng::Tweens::Scale(check->Owner(), glm::vec3(1.2f), 0.3f));
        seq->Append(eng::Tweens::Scale(check->Owner(), glm::vec3(1.0f), 0.2f));
    }
}

}  // namespace kurlos
