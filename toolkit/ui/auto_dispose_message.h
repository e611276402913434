#pragma once
// A short floating message ("Unlock at day 3", "AD not ready"): shown at its authored place, it
// drifts up while it fades out. Its canvas stays on once faded, so it never lets pointers hit it:
// a message is never in the way of the buttons under it.

#include <glm/vec2.hpp>

#include "engine/core/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "toolkit/core/settings_asset.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class AutoDisposeMessageSettings : public SettingsAsset<AutoDisposeMessageSettings> {
    KURLOS_OBJECT(AutoDisposeMessageSettings, eng::Asset)

public:
    float moveDuration = 2.0f;
    float fadeDuration = 2.0f;
    float posYShift = 100.0f;  // canvas units, upwards
    int sortingOrder = 1000;

    static void Describe(eng::Fields<AutoDisposeMessageSettings>& f);
};

class AutoDisposeMessage : public SingletonComponent<AutoDisposeMessage> {
    KURLOS_COMPONENT(AutoDisposeMessage, eng::Component)

public:
    eng::Ref<eng::ui::UIText> messageText;
    eng::Ref<eng::ui::Canvas> canvas;                      // the canvas on this object when unset
    eng::Ref<eng::ui::CanvasGroup> canvasGroup;            // made when unset
    std::shared_ptr<AutoDisposeMessageSettings> settings;  // the global settings when unset

    void Show(const std::string& message);

    static void Describe(eng::Fields<AutoDisposeMessage>& f);

protected:
    void AwakeInstance() override;
    void Start() override;

private:
    const AutoDisposeMessageSettings& Values() const;

    eng::Ref<eng::ui::RectTransform> rectTransform;
    glm::vec2 initialPosition{0.0f};
    eng::TweenHandle moveTween;
    eng::TweenHandle fadeTween;
};

}  // namespace kurlos
