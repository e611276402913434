/*
 * Counts the money label between two sums, with a haptic started before and stopped after the
 * wait.
 */
#include "game/ui/common_screen.h"

#include <cmath>

#include "engine/core/tween.h"
#include "toolkit/core/settings_or_default.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

KURLOS_REGISTER(CommonScreenSettings)
KURLOS_REGISTER(CommonScreen)

eng::Sequence CommonScreen::CountMoney(int from, int to) {
    const CommonScreenSettings& s = SettingsOrDefault(CommonScreenSettings::GlobalInstance());
    // Copied so that the stop call gets the same record as the start call.
    const eng::Json haptic = s.moneyCounterHaptic;
    UiFeedback::StartHaptic(haptic);
    if (eng::ui::UIText* label = MoneyCounter.Get()) {
        label->Text = std::to_string(from);
        eng::TweenHandle count =
            eng::Tweens::FloatFromTo(
                float(from), float(to), s.countDuration,
                [label](const float& v) { label->Text = std::to_string(int(std::lround(v))); }, label)
                .SetEase(eng::Ease::Linear);
        co_await count;
        // The label may have gone during the wait, and floats cannot hold every integer above
        // 16,777,216, so the exact sum is written last.
        if (MoneyCounter) MoneyCounter->Text = std::to_string(to);
    }
    UiFeedback::StopHaptic(haptic);
}

}  // namespace kurlos
