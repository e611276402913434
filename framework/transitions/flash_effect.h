#pragma once
// One full-screen flash over everything, shared by whoever needs it: it fades in to a colour,
// stays, and fades out. At most one flash runs at a time.
//
// FlashIn is for callers that want to do something while the screen is covered (a cut, a change
// of set): it resumes when the colour is full, and the flash fades out on its own. A flash that is
// still fading in is joined, so two callers resume together; one past its fade-in is stopped and
// a new one starts from transparent, so a caller never resumes on a screen that is clearing.
//
// Without a canvas of its own set in data, the effect builds one: a screen overlay sorted above
// every other canvas, holding one image over the whole screen; hidden while no flash runs.

#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "framework/transitions/flash_effect_settings.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class FlashEffect : public SingletonComponent<FlashEffect> {
    KURLOS_COMPONENT(FlashEffect, eng::Component)
public:
    static constexpr int kSortOrder = 32767;

    // Starts a flash and returns it; while one runs, returns that one unchanged.
    eng::TweenHandle Flash(float flashInDuration, float flashStayDuration, float flashOutDuration,
                           glm::vec4 color);
    eng::TweenHandle Flash(float flashInDuration, float flashStayDuration, float flashOutDuration);
    eng::TweenHandle Flash(const FlashEffectSettings& settings);
    eng::TweenHandle Flash();

    // Ends when the screen is fully covered (see above).
    eng::Sequence FlashIn(float flashInDuration, float flashStayDuration, float flashOutDuration,
                          glm::vec4 color);
    eng::Sequence FlashIn(float flashInDuration, float flashStayDuration, float flashOutDuration);
    eng::Sequence FlashIn(const FlashEffectSettings& settings);
    eng::Sequence FlashIn();

    // The flash running now; empty when none.
    eng::TweenHandle CurrentFlash() const { return isFlashing ? sequence : eng::TweenHandle(); }
    bool IsFlashing() const { return isFlashing; }
    bool IsFlashingIn() const { return isFlashingIn; }
    eng::ui::Canvas* Canvas() const { return canvas.Get(); }
    eng::ui::UIImage* Image() const { return flashEffectImage.Get(); }
    // The global settings when there are any, else the constructor defaults.
    const FlashEffectSettings& Settings() const { return settings ? *settings : defaults; }

    static void Describe(eng::Fields<FlashEffect>& f) {
        f("canvas", &FlashEffect::canvas);
        f("flashEffectImage", &FlashEffect::flashEffectImage);
    }

protected:
    void AwakeInstance() override;
    void Start() override;

private:
    void BuildOverlay();
    // What ends a flash, whether it completed or was stopped.
    void Finish();
    void Kill();

    eng::Ref<eng::ui::Canvas> canvas;
    eng::Ref<eng::ui::UIImage> flashEffectImage;
    const FlashEffectSettings* settings = nullptr;
    FlashEffectSettings defaults;
    eng::TweenHandle sequence;
    bool isFlashing = false;
    bool isFlashingIn = false;
};

}  // namespace kurlos
