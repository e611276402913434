/*
 * Gives a button its press feedback, idle wobbles and grayscale or shiny look. Punch, looping
 * wobble and single wobble are tweens that all write the object's scale, so they share one rest
 * scale, recorded in Awake, and a press stops the others before it punches. The two looks exclude
 * each other: turning one on removes the other and clears its flag. Enabling subscribes to the
 * click, adds effects that are flagged but absent and starts flagged wobbles.
 */
#include "toolkit/ui/dugme.h"

#include <cmath>

#include "engine/core/log.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(Dugme)

namespace {
constexpr float kPi = 3.14159265358979f;

void WarnReplaced(const eng::TypeInfo& older, const eng::Object* button) {
    const std::string& name = older.shortName;
    eng::Log::Warning("New effect component can't coexist with " + name +
                          " component which is already set on this button. Removing the " + name + ".",
                      button);
}

// The punch's offset at progress t: `vibrato` swings that die away towards the end, the swings
// back past the rest scale shortened by `elasticity` (0: never below rest).
float PunchCurve(float t, int vibrato, float elasticity) {
    // With vibrato 1 and elasticity 1 the curve is 0.75 at t 0.25 and -0.25 at t 0.75; a strength
    // of 0.15 on a rest scale of 1 gives 1.1125, then 0.9625. A vibrato below 1 counts as 1, and
    // the fading factor brings the end to exactly 0.
    float s = std::sin(t * kPi * 2.0f * float(std::max(vibrato, 1)));
    if (s < 0.0f) s *= elasticity;
    return s * (1.0f - t);
}
}  // namespace

void Dugme::Describe(eng::Fields<Dugme>& f) {
    DescribeSettings(f);
    f("isGrayscale", &Dugme::isGrayscale);
    f("isShiny", &Dugme::isShiny);
    f("isWobble", &Dugme::isWobble);
    f("isWobbleOnce", &Dugme::isWobbleOnce);
    f("grayscaleSettings", &Dugme::grayscaleSettings);
    f("shinySettings", &Dugme::shinySettings);
}

const ButtonSettings& Dugme::Values() const {
    return SettingsOrDefault(Settings());
}

eng::ui::Button* Dugme::GetButton() {
    if (!button) {
        button = GetComponent<eng::ui::Button>();
        // Done once, when the button is first found, because the reference is kept afterwards.
        if (button) button->Transition = false;
    }
    return button.Get();
}

void Dugme::Awake() {
    // Must come before any wobble starts, since every tween here returns to this scale and would
    // otherwise settle on a wrong one.
    startingLocalScale = Owner().LocalScale();
    if (isWobble) StartWobble();
    if (isWobbleOnce) StartWobbleOnce();
}

void Dugme::OnEnable() {
    if (eng::ui::Button* b = GetButton()) clickToken = b->OnClick.Subscribe([this] { OnPress(); });
    grayscaleEffect = GetComponent<UIGrayscaleEffect>();
    shinyEffect = GetComponent<UIShinyEffect>();
    // An effect already on the object is adopted as it is, without applying the settings again. If
    // both flags are set and neither effect exists, the shiny call comes second and replaces the
    // grayscale one.
    if (isGrayscale && !grayscaleEffect) SetGrayscale(true);
    if (isShiny && !shinyEffect) SetShiny(true);
    RestoreScale();
    if (isWobble) StartWobble();
    if (isWobbleOnce) StartWobbleOnce();
}

void Dugme::OnDisable() {
    if (button && clickToken) button->OnClick.Unsubscribe(clickToken);
    // Zero marks "not subscribed", so a second disable does not unsubscribe again.
    clickToken = 0;
    StopWobble();
    StopPunch();
}

void Dugme::RestoreScale() {
    // Does nothing once the component is dead or has no object, so stopping a tween late stays
    // harmless.
    if (IsAlive() && OwnerPtr()) Owner().SetLocalScale(startingLocalScale);
}

void Dugme::OnPress() {
    const ButtonSettings& s = Values();
    // The punch owns the scale while it plays; a wobble would fight it.
    StopWobble();
    StopWobbleOnce();
    // Ends a punch still playing from an earlier press and puts the scale back, so quick presses
    // do not add up.
    StopPunch();
    eng::SceneObject* self = &Owner();
    // The tween gets copies of the rest scale and settings, so its updates depend on neither this
    // component nor the settings object.
    const glm::vec3 rest = startingLocalScale;
    const glm::vec3 strength = s.punchStrength;
    const int vibrato = s.punchVibrato;
    const float elasticity = s.punchElasticity;
    punchTween = eng::Tweens::FloatFromTo(
                     0.0f, 1.0f, s.punchDuration,
                     [self, rest, strength, vibrato, elasticity](const float& t) {
                         self->SetLocalScale(rest + strength * PunchCurve(t, vibrato, elasticity));
                     },
                     self)
                     .SetEase(eng::Ease::Linear)
                     .OnComplete([button = eng::Ref<Dugme>(this)] {
                         // The button may have gone while its object (the tween's target) stayed.
                         if (!button) return;
                         // Lands exactly on the rest scale before a wobble may take over.
                         button->RestoreScale();
                         // Only the looping wobble resumes, and only if it is still wanted and the
                         // button is active; a single wobble cut short by the press is not
                         // replayed.
                         if (button->isWobble && button->IsActiveAndEnabled()) button->StartWobble();
                     });
    UiFeedback::PlayHaptic(s.pressHaptic);
    UiFeedback::PlaySound(s.pressSFX);
}

void Dugme::StopPunch() {
    // Without a running tween the scale is left alone, so stopping an idle punch cannot disturb
    // another animation.
    if (!punchTween.IsActive()) return;
    punchTween.Kill();
    RestoreScale();
}

void Dugme::StartWobble() {
    // Ends an earlier loop first, so repeated starts never leave two tweens writing the scale.
    StopWobble();
    if (!OwnerPtr()) return;
    const ButtonSettings& s = Values();
    RestoreScale();
    eng::SceneObject* self = &Owner();
    const glm::vec3 rest = startingLocalScale;
    const glm::vec3 up(s.wobbleScaleUp);
    // One pass goes up and comes back, each half eased like a single tween.
    wobbleTween =
        eng::Tweens::FloatFromTo(
            0.0f, 1.0f, s.wobbleDuration,
            [self, rest, up](const float& t) {
                // Each half is stretched to its own 0 to 1 range. With rest 1 and the default
                // 1.08, t 0.25 gives an eased 0.75 and a scale of 1.06; t 0.75 gives 1.02 on the
                // way back.
                if (t < 0.5f)
                    self->SetLocalScale(glm::mix(rest, up, eng::Evaluate(eng::Ease::OutQuad, t * 2.0f)));
                else
                    self->SetLocalScale(
                        glm::mix(up, rest, eng::Evaluate(eng::Ease::OutQuad, t * 2.0f - 1.0f)));
            },
            self)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1);
}

void Dugme::StopWobble() {
    if (!wobbleTween.IsActive()) return;
    wobbleTween.Kill();
    RestoreScale();
}

void Dugme::StartWobbleOnce() {
    StopWobbleOnce();
    if (!OwnerPtr()) return;
    const ButtonSettings& s = Values();
    eng::SceneObject* self = &Owner();
    const glm::vec3 rest = startingLocalScale;
    const glm::vec3 down(s.wobbleOnceScaleDown), up(s.wobbleOnceScaleUp);
    // Set at once so the button is already small before the tween's first update.
    self->SetLocalScale(down);
    // Up over 0.6 of the duration, back to rest over 0.3: two thirds and one third of the pass.
    wobbleOnceTween =
        eng::Tweens::FloatFromTo(
            0.0f, 1.0f, s.wobbleOnceDuration * 0.9f,
            [self, rest, down, up](const float& t) {
                // With the default duration of 0.5 the pass lasts 0.45 seconds: 0.3 going up and
                // 0.15 coming back.
                constexpr float split = 2.0f / 3.0f;
                if (t < split)
                    self->SetLocalScale(glm::mix(down, up, eng::Evaluate(eng::Ease::OutQuad, t / split)));
                else
                    self->SetLocalScale(
                        glm::mix(up, rest, eng::Evaluate(eng::Ease::OutQuad, (t - split) / (1.0f - split))));
            },
            self)
            .SetEase(eng::Ease::Linear);
}

void Dugme::StopWobbleOnce() {
    if (!wobbleOnceTween.IsActive()) return;
    wobbleOnceTween.Kill();
    RestoreScale();
}

void Dugme::SetWobble(bool on) {
    isWobble = on;
    if (on) {
        // The two wobbles exclude each other, so the other flag is cleared and its tween stopped
        // before this one starts.
        isWobbleOnce = false;
        StopWobbleOnce();
        StartWobble();
    } else {
        StopWobble();
        wobbleTween = {};
    }
}

void Dugme::SetWobbleOnce(bool on) {
    isWobbleOnce = on;
    if (on) {
        isWobble = false;
        // Stopping the loop restores the rest scale; the single wobble then sets its own starting
        // scale.
        StopWobble();
        StartWobbleOnce();
    } else {
        wobbleOnceTween = {};
    }
}

template <class E>
void Dugme::RemoveEffect(eng::Ref<E>& effect) {
    if (!effect) return;
    // Off at once, so the look changes this frame; the component itself goes at the end of it.
    effect->SetEnabled(false);
    effect->Destroy();
    // Cleared now although the component lives until the end of the frame, so turning the effect
    // on again in the same frame adds a fresh one.
    effect = nullptr;
}

void Dugme::SetGrayscale(bool on) {
    isGrayscale = on;
    if (!on) {
        RemoveEffect(grayscaleEffect);
        return;
    }
    if (shinyEffect) {
        WarnReplaced(UIShinyEffect::StaticType(), this);
        // The flag goes with the effect; left set, it would bring the shiny look back the next
        // time the button is enabled.
        isShiny = false;
        RemoveEffect(shinyEffect);
    }
    if (!grayscaleEffect) grayscaleEffect = &Owner().AddComponent<UIGrayscaleEffect>();
    // Applied on every call, so calling again with true passes changed settings to the existing
    // effect.
    grayscaleEffect->Apply(grayscaleSettings);
}

void Dugme::SetShiny(bool on) {
    isShiny = on;
    if (!on) {
        RemoveEffect(shinyEffect);
        return;
    }
    // Mirrors SetGrayscale: the other look is removed before this one is added, so both are never
    // held at once.
    if (grayscaleEffect) {
        WarnReplaced(UIGrayscaleEffect::StaticType(), this);
        isGrayscale = false;
        RemoveEffect(grayscaleEffect);
    }
    if (!shinyEffect) shinyEffect = &Owner().AddComponent<UIShinyEffect>();
    shinyEffect->Apply(shinySettings);
}

}  // namespace kurlos
