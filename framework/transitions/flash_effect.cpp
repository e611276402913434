/*
 * Runs a full-screen colour flash by tweening the alpha of one image on a canvas that is switched
 * off between flashes. Flash() starts the tween chain and sets both state flags; a callback after
 * the fade-in clears isFlashingIn, and Finish() clears the rest on completion or through Kill().
 * FlashIn() builds on this: it starts or joins a flash, then waits on isFlashingIn rather than on
 * the tween, so it resumes while the colour is still up. The shorter overloads only fill in
 * durations and colour from settings.
 */
#include "framework/transitions/flash_effect.h"

#include "engine/core/trace.h"

#include "engine/ui/rect_transform.h"
#include "toolkit/core/startup_services.h"

namespace kurlos {

KURLOS_REGISTER(FlashEffect)
KURLOS_STARTUP_SERVICE(FlashEffect, StartupScope::Persistent, 70)

namespace {
// A tall phone, matched on height, so the overlay covers any screen shape.
constexpr glm::vec2 kReferenceResolution{1125.0f, 2436.0f};
}  // namespace

void FlashEffect::AwakeInstance() {
    // Loaded before BuildOverlay(), which takes its colour from Settings(); while this pointer is
    // null that call falls back to the constructor defaults.
    settings = FlashEffectSettings::GlobalInstance();
    if (!canvas) BuildOverlay();
    if (canvas) canvas->SetSortOrder(kSortOrder);
}

void FlashEffect::BuildOverlay() {
    eng::SceneObject& canvasObject = Owner().CreateChild("Canvas");
    auto& overlay = canvasObject.AddComponent<eng::ui::Canvas>();
    overlay.ReferenceResolution = kReferenceResolution;
    overlay.MatchWidthOrHeight = 1.0f;
    canvas = overlay;

    eng::SceneObject& imageObject = canvasObject.CreateChild("Flash Effect");
    imageObject.AddComponent<eng::ui::RectTransform>().Stretch();
    auto& image = imageObject.AddComponent<eng::ui::UIImage>();
    // Alpha starts at 0, so the overlay shows nothing until a flash raises it.
    image.Color = glm::vec4(Settings().color.r, Settings().color.g, Settings().color.b, 0.0f);
    flashEffectImage = image;
}

void FlashEffect::Start() {
    // A flash asked for before the first frame keeps its canvas.
    if (canvas && !isFlashing) canvas->SetEnabled(false);
}

eng::TweenHandle FlashEffect::Flash(float flashInDuration, float flashStayDuration, float flashOutDuration,
                                    glm::vec4 color) {
    // The running flash wins: the durations and colour of this call are dropped.
    if (isFlashing) return sequence;
    eng::ui::UIImage* image = flashEffectImage.Get();
    if (!image || !canvas) return {};
    isFlashing = true;
    isFlashingIn = true;
    canvas->SetEnabled(true);
    image->Color = glm::vec4(color.r, color.g, color.b, 0.0f);

    // The tweens run on after this call returns, so the callbacks hold Refs and test them instead
    // of keeping raw pointers.
    eng::Ref<eng::ui::UIImage> target(image);
    eng::Ref<FlashEffect> self(this);
    auto getColor = [target] { return target ? target->Color : glm::vec4(0.0f); };
    auto setColor = [target](const glm::vec4& c) {
        if (target) target->Color = c;
    };
    auto flash = eng::Tweens::NewSequence(&sequence, image);
    // With the default settings, alpha climbs from 0 to 1 in 0.2 s, holds until 0.4 s and is back
    // at 0 by 0.7 s.
    flash->Append(
        eng::Tweens::Color(getColor, setColor, color, flashInDuration, image).SetEase(eng::Ease::Linear));
    // Releases everyone waiting in FlashIn(); isFlashing stays set until the fade-out is over.
    flash->AppendCallback([self] {
        if (self) self->isFlashingIn = false;
    });
    flash->AppendInterval(flashStayDuration);
    // Same red, green and blue with alpha 0, so the colour does not drift towards black as it
    // clears.
    flash->Append(eng::Tweens::Color(getColor, setColor, glm::vec4(color.r, color.g, color.b, 0.0f),
                                     flashOutDuration, image)
                      .SetEase(eng::Ease::Linear));
    sequence.OnComplete([self] {
        if (self) self->Finish();
    });
    return sequence;
}

eng::TweenHandle FlashEffect::Flash(float flashInDuration, float flashStayDuration, float flashOutDuration) {
    return Flash(flashInDuration, flashStayDuration, flashOutDuration, Settings().color);
}

eng::TweenHandle FlashEffect::Flash(const FlashEffectSettings& s) {
    return Flash(s.inDuration, s.stayDuration, s.outDuration, s.color);
}

eng::TweenHandle FlashEffect::Flash() {
    return Flash(Settings());
}

void FlashEffect::Finish() {
    if (canvas) canvas->SetEnabled(false);
    isFlashing = false;
    isFlashingIn = false;
}

void FlashEffect::Kill() {
    sequence.Kill();
    // A stopped tween runs no completion of its own: the flash's end is done here, before anything
    // new starts, so no flag of the old flash is left behind to block or end the next one.
    Finish();
}

eng::Sequence FlashEffect::FlashIn(float flashInDuration, float flashStayDuration, float flashOutDuration,
                                   glm::vec4 color) {
    eng::Trace::Emit("flash",
                     {{"in", flashInDuration}, {"stay", flashStayDuration}, {"out", flashOutDuration}});
    // Kill() clears isFlashing, which lets the next line start a new flash. One still fading in
    // passes both tests and is joined with its own timing and colour.
    if (isFlashing && !isFlashingIn) Kill();
    if (!isFlashing) Flash(flashInDuration, flashStayDuration, flashOutDuration, color);
    eng::Ref<FlashEffect> self(this);
    // The condition is also false when Flash() found no image or canvas, or when this component is
    // gone, so the caller is not left waiting.
    auto covering = eng::Wait::While([self] { return self && self->isFlashingIn; });
    co_await covering;
}

eng::Sequence FlashEffect::FlashIn(float flashInDuration, float flashStayDuration, float flashOutDuration) {
    return FlashIn(flashInDuration, flashStayDuration, flashOutDuration, Settings().color);
}

eng::Sequence FlashEffect::FlashIn(const FlashEffectSettings& s) {
    return FlashIn(s.inDuration, s.stayDuration, s.outDuration, s.color);
}

eng::Sequence FlashEffect::FlashIn() {
    return FlashIn(Settings());
}

}  // namespace kurlos
