/*
 * Runs the choice screen as a chain of tweens and timed waits. Show plays the banner part, whose
 * callback starts the wait for the choice buttons while the groups already float; StartButtonPart
 * then brings the buttons in, and its completion unlocks them and starts the wait for the skip
 * button. Each stage keeps its handle in a member, so KillTweens can stop the chain wherever it
 * stands. Restart builds on that to return to the hidden state, and runs on Awake, at the start of
 * Show and on Hide.
 */
#include "game/phases/rv_choice_screen.h"

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(RVChoiceScreenSettings)
KURLOS_REGISTER(RVChoiceScreen)

void RVChoiceScreenSettings::Describe(eng::Fields<RVChoiceScreenSettings>& f) {
    f("buttonsAnimationDuration", &RVChoiceScreenSettings::buttonsAnimationDuration);
    f("skipButtonDelay", &RVChoiceScreenSettings::skipButtonDelay);
    f("choiceButtonsDelay", &RVChoiceScreenSettings::choiceButtonsDelay);
    f("showChoiceButtonsHaptic", &RVChoiceScreenSettings::showChoiceButtonsHaptic);
    f("choiceSelectionHaptic", &RVChoiceScreenSettings::choiceSelectionHaptic);
    f("topTextAppearSound", &RVChoiceScreenSettings::topTextAppearSound);
    f("makeupButtonAppearSound", &RVChoiceScreenSettings::makeupButtonAppearSound);
    f("jewelleryButtonAppearSound", &RVChoiceScreenSettings::jewelleryButtonAppearSound);
    f("makeupButtonSelectionSound", &RVChoiceScreenSettings::makeupButtonSelectionSound);
    f("jewelleryButtonSelectionSound", &RVChoiceScreenSettings::jewelleryButtonSelectionSound);
    f("flashEffectSettings", &RVChoiceScreenSettings::flashEffectSettings);
}

void RVChoiceScreen::Describe(eng::Fields<RVChoiceScreen>& f) {
    f("MakeupButton", &RVChoiceScreen::MakeupButton);
    f("JewelleryButton", &RVChoiceScreen::JewelleryButton);
    f("SkipButton", &RVChoiceScreen::SkipButton);
    f("MakeupCanvasGroup", &RVChoiceScreen::MakeupCanvasGroup);
    f("MakeupParticles", &RVChoiceScreen::MakeupParticles);
    f("MakeupFrameParticles", &RVChoiceScreen::MakeupFrameParticles);
    f("JewelleryParticles", &RVChoiceScreen::JewelleryParticles);
    f("JewelleryFrameParticles", &RVChoiceScreen::JewelleryFrameParticles);
    f("JewelleryCanvasGroup", &RVChoiceScreen::JewelleryCanvasGroup);
    f("SkipCanvasGroup", &RVChoiceScreen::SkipCanvasGroup);
    f("BackgroundCanvasGroup", &RVChoiceScreen::BackgroundCanvasGroup);
    f("Banner", &RVChoiceScreen::Banner);
    f("Rays", &RVChoiceScreen::Rays);
    f("ParticleSparclesBurst", &RVChoiceScreen::ParticleSparclesBurst);
    f("ParticleSparcles", &RVChoiceScreen::ParticleSparcles);
}

namespace {

// Tweens from the alpha the group has when the tween runs. The lambdas hold a raw pointer, so the
// group must outlive the tween.
eng::TweenHandle Fade(eng::ui::CanvasGroup& group, float to, float duration) {
    eng::ui::CanvasGroup* g = &group;
    return eng::Tweens::Float([g] { return g->Alpha; }, [g](const float& a) { g->Alpha = a; }, to, duration,
                              g);
}

void Play(eng::ParticleSystem* particles) {
    if (particles) particles->Play();
}

}  // namespace

const RVChoiceScreenSettings& RVChoiceScreen::Values() {
    return SettingsOrDefault(RVChoiceScreenSettings::GlobalInstance());
}

void RVChoiceScreen::Awake() {
    // The authored positions are read before Restart, which writes them back; in the other order
    // both groups would jump to the zero default.
    if (MakeupCanvasGroup) makeupRest = MakeupCanvasGroup->Owner().LocalPosition();
    if (JewelleryCanvasGroup) jewelleryRest = JewelleryCanvasGroup->Owner().LocalPosition();
    PhaseScreen::Awake();
    Restart();
}

void RVChoiceScreen::OnDestroy() {
    // The tweens and waits call back into this object, so none may outlast it.
    KillTweens();
}

void RVChoiceScreen::KillTweens() {
    // Clearing each handle after the kill leaves no member pointing at a dead tween. Stopping the
    // delays matters just as much: a pending wait would otherwise start the button part or unlock
    // skip on a screen that has been reset.
    for (eng::TweenHandle* tween : {&showTween, &floatTween, &buttonsTween, &skipTween}) {
        tween->Kill();
        *tween = {};
    }
    delays.Stop();
}

void RVChoiceScreen::SetInteractable(bool makeup, bool jewellery, bool skip) {
    if (MakeupButton) MakeupButton->Interactable = makeup;
    if (JewelleryButton) JewelleryButton->Interactable = jewellery;
    if (SkipButton) SkipButton->Interactable = skip;
}

void RVChoiceScreen::Restart() {
    // Comes first, since a tween still running would overwrite the values set below.
    KillTweens();
    if (ParticleSparcles) ParticleSparcles->Stop();
    for (eng::ui::CanvasGroup* group : {Banner.Get(), BackgroundCanvasGroup.Get(), MakeupCanvasGroup.Get(),
                                        JewelleryCanvasGroup.Get(), SkipCanvasGroup.Get()})
        if (group) group->Alpha = 0.0f;
    for (eng::ui::CanvasGroup* group : {MakeupCanvasGroup.Get(), JewelleryCanvasGroup.Get(), Banner.Get()})
        if (group) group->Owner().SetLocalScale(glm::vec3(0.5f));
    // The endless sway can be stopped at any point of its path, so the groups are put back at
    // rest; floating offsets are computed from there.
    if (MakeupCanvasGroup) MakeupCanvasGroup->Owner().SetLocalPosition(makeupRest);
    if (JewelleryCanvasGroup) JewelleryCanvasGroup->Owner().SetLocalPosition(jewelleryRest);
    SetInteractable(false, false, false);
}

void RVChoiceScreen::Test() {
    SetActive(true);
}

// With every group present this takes about 0.8 s: 0.4 for background and rays together, 0.3 for
// the banner to overshoot to 1.2, and 0.1 to settle at 1.0.
void RVChoiceScreen::AppendTopText(eng::TweenSequence& seq) {
    if (BackgroundCanvasGroup)
        seq.Append(Fade(*BackgroundCanvasGroup, 1.0f, 0.3f));
    else
        seq.AppendInterval(0.0f);
    if (Rays) {
        seq.Join(eng::Tweens::Scale(Rays->Owner(), glm::vec3(3.0f), 0.4f));
        seq.Join(Fade(*Rays, 1.0f, 0.3f));
    }
    seq.AppendCallback([this] { Play(ParticleSparclesBurst.Get()); });
    if (Banner) {
        seq.Append(eng::Tweens::Scale(Banner->Owner(), glm::vec3(1.2f), 0.3f));
        seq.Join(Fade(*Banner, 1.0f, 0.3f));
    }
    seq.AppendCallback([this] { Play(ParticleSparcles.Get()); });
    if (Banner) seq.Append(eng::Tweens::Scale(Banner->Owner(), glm::vec3(1.0f), 0.1f));
    seq.AppendCallback([] { UiFeedback::PlaySound(Values().topTextAppearSound); });
}

// Canvas y grows downwards: up is negative.
void RVChoiceScreen::AppendFloating(eng::TweenSequence& seq) {
    // Opens a new step for both moves to join; without it they would run alongside the banner's
    // last scaling. The groups go opposite ways: with both resting at y 200, jewellery moves to
    // 190 and makeup to 210.
    seq.AppendInterval(0.0f);
    if (JewelleryCanvasGroup)
        seq.Join(eng::Tweens::LocalMove(JewelleryCanvasGroup->Owner(),
                                        jewelleryRest - glm::vec3(0.0f, kFloatDistance, 0.0f), kFloatDuration)
                     .SetEase(eng::Ease::InOutSine));
    if (MakeupCanvasGroup)
        seq.Join(eng::Tweens::LocalMove(MakeupCanvasGroup->Owner(),
                                        makeupRest + glm::vec3(0.0f, kFloatDistance, 0.0f), kFloatDuration)
                     .SetEase(eng::Ease::InOutSine));
}

eng::Sequence RVChoiceScreen::Show() {
    co_await PhaseScreen::Show();
    // Also covers a second Show without a Hide between: old tweens are gone before new ones are
    // built.
    Restart();
    auto seq = eng::Tweens::NewSequence(&showTween, this);
    AppendTopText(*seq);
    // Starts the wait without holding up the sequence, so floating begins at once while the
    // buttons are still transparent.
    seq->AppendCallback([this] { delays = StartSequence(ChoiceButtonsDelaySequence()); });
    AppendFloating(*seq);
    // Awaits a copy because KillTweens may clear the member while this coroutine is suspended.
    eng::TweenHandle shown = showTween;
    co_await shown;
    // From here on the groups sway between where they floated to and where they rest.
    auto sway = eng::Tweens::NewSequence(&floatTween, this);
    sway->AppendInterval(0.0f);
    if (JewelleryCanvasGroup)
        sway->Join(eng::Tweens::LocalMove(JewelleryCanvasGroup->Owner(), jewelleryRest, kFloatDuration)
                       .SetEase(eng::Ease::InOutSine));
    if (MakeupCanvasGroup)
        sway->Join(eng::Tweens::LocalMove(MakeupCanvasGroup->Owner(), makeupRest, kFloatDuration)
                       .SetEase(eng::Ease::InOutSine));
    // Each pass takes one second, to rest and then back to the floated position, and repeats until
    // KillTweens ends it.
    floatTween.SetLoops(-1, eng::LoopType::Yoyo);
}

eng::Sequence RVChoiceScreen::ChoiceButtonsDelaySequence() {
    co_await eng::Wait::Seconds(Values().choiceButtonsDelay);
    StartButtonPart();
}

void RVChoiceScreen::StartButtonPart() {
    const RVChoiceScreenSettings& s = Values();
    const float d = s.buttonsAnimationDuration;
    auto seq = eng::Tweens::NewSequence(&buttonsTween, this);
    if (MakeupCanvasGroup) {
        // Makeup swells to 1.2 by 0.75d, where the callback fires, and settles to 1.0 at d. The
        // fade is shorter, so the button is opaque before its peak.
        seq->Insert(0.0f, eng::Tweens::Scale(MakeupCanvasGroup->Owner(), glm::vec3(1.2f), 0.75f * d));
        seq->Insert(0.0f, Fade(*MakeupCanvasGroup, 1.0f, 0.5f * d));
        seq->AppendCallback([this] {
            Play(MakeupFrameParticles.Get());
            UiFeedback::PlayHaptic(Values().showChoiceButtonsHaptic);
            UiFeedback::PlaySound(Values().makeupButtonAppearSound);
        });
        seq->Append(eng::Tweens::Scale(MakeupCanvasGroup->Owner(), glm::vec3(1.0f), 0.25f * d));
        seq->AppendCallback([this] { Play(MakeupParticles.Get()); });
    }
    if (JewelleryCanvasGroup) {
        // Counted from the start of this sequence, whether or not there is a makeup group. With a
        // delay of 0.1 and d = 1, jewellery starts at 0.9, while makeup is still settling, peaks
        // at 1.65 and lands at 1.9.
        const float at = s.choiceButtonsDelay + 0.8f * d;
        seq->Insert(at, eng::Tweens::Scale(JewelleryCanvasGroup->Owner(), glm::vec3(1.2f), 0.75f * d));
        seq->Insert(at, Fade(*JewelleryCanvasGroup, 1.0f, 0.5f * d));
        seq->Insert(at + 0.75f * d,
                    eng::Tweens::Scale(JewelleryCanvasGroup->Owner(), glm::vec3(1.0f), 0.25f * d));
        // A zero-length delay places the callback at the peak; an appended one would come after
        // the settling scale inserted above.
        seq->Insert(at + 0.75f * d, eng::Tweens::Delay(0.0f, [this] {
                        Play(JewelleryFrameParticles.Get());
                        UiFeedback::PlayHaptic(Values().showChoiceButtonsHaptic);
                        UiFeedback::PlaySound(Values().jewelleryButtonAppearSound);
                    }));
        seq->Insert(at + d, eng::Tweens::Delay(0.0f, [this] { Play(JewelleryParticles.Get()); }));
    }
    buttonsTween.OnComplete([this] {
        SetInteractable(true, true, false);
        // The handle can be reused: the wait it held ended when it called StartButtonPart.
        delays = StartSequence(SkipDelaySequence());
    });
}

eng::Sequence RVChoiceScreen::SkipDelaySequence() {
    const RVChoiceScreenSettings& s = Values();
    co_await eng::Wait::Seconds(s.skipButtonDelay);
    if (SkipCanvasGroup) {
        skipTween = Fade(*SkipCanvasGroup, 1.0f, 0.5f * s.buttonsAnimationDuration);
        eng::TweenHandle fade = skipTween;
        co_await fade;
    }
    // Unlocked only after the fade, so with a delay of 2 and a duration of 0.6 skip becomes
    // pressable 2.3 s after the choice buttons. Without a canvas group the fade is left out and it
    // unlocks right after the delay.
    if (SkipButton) SkipButton->Interactable = true;
}

eng::Sequence RVChoiceScreen::Hide() {
    // Hides at once, with no fade, and ends the sway that would otherwise loop on.
    Restart();
    co_return;
}

}  // namespace kurlos
