#pragma once
// The item strip every styling phase uses: a row of buttons, one per data point, that slides up
// from the bottom of the screen, scrolls sideways, and tells which item was picked.
//
// Hidden (below the screen, no buttons) -> set up (buttons made from ButtonTemplate under Holder,
// slid in, maybe one preselected) -> selections -> cleared (slid out, buttons destroyed). Picking
// an unlocked item deselects the last one and raises ItemSelected; picking a locked one raises only
// LockedItemSelected and keeps the selection. Either way the strip scrolls the button towards
// its middle.
//
// SelectorBase holds the sliding, scrolling and clearing; BaseSelector<TData, TButton> the data
// points and their buttons. A data point is kept by value and found by its own equality.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "framework/ui/confirm_cancel_controls.h"
#include "framework/ui/selector/selector_button.h"
#include "framework/ui/selector/selector_settings.h"

namespace kurlos {

class SelectorBase : public SettingsAwareComponent<SelectorSettings> {
    KURLOS_COMPONENT(SelectorBase, eng::Component)

public:
    static constexpr float kSelectScrollDuration = 0.4f;

    eng::Ref<eng::ui::RectTransform> Holder;   // the scroll view's content; buttons go under it
    eng::Ref<eng::ui::ScrollView> ScrollRect;  // horizontal
    std::string ButtonTemplate;                // template address of one button
    eng::Ref<ConfirmCancelControls> Controls;  // optional; hidden together with the strip

    // Slides the controls and the strip out, then clears the buttons.
    eng::Sequence ClearDataSequence();
    // Hidden at once, no buttons, controls hidden.
    void ResetSelector();
    // Hidden at once, no buttons.
    void ClearData();
    // Destroys the buttons and scrolls back to the left end.
    void ClearCurrentButtons();

    // The strip's vertical anchored position when shown (taken on creation) and now.
    float InitialYPosition() const { return selectorInitialYPosition; }
    float YPosition() const;
    // Its own height further down (canvas y grows downwards): a strip anchored to the bottom edge
    // sits just below it.
    float HiddenYPosition() const;
    // The horizontal scroll position, 0 at the left end, 1 at the right.
    float ScrollPosition() const;

    // The scroll position that brings a button centred `buttonX` from the content's left edge to
    // the middle of a strip `selectorWidth` wide over content `contentWidth` wide; none when the
    // content fits (nothing to scroll).
    static std::optional<float> ScrollTargetFor(float buttonX, float selectorWidth, float contentWidth);

    static void Describe(eng::Fields<SelectorBase>& f);

protected:
    void Awake() override;

    const SelectorSettings& Values() const;
    void SetYPosition(float y);
    eng::TweenHandle SlideTo(float y, float duration, eng::Ease ease);
    // Tweens the scroll position (0..1).
    eng::TweenHandle ScrollTo(float position, float duration);
    // Scrolls so that `button` moves towards the strip's middle, when the content is wider.
    void ScrollTowards(const eng::SceneObject& button);
    // A new button from the template under Holder; null, with an error, when it has no TButton.
    eng::SceneObject* MakeButtonObject();

    // The data-typed half forgets its buttons.
    virtual void ForgetButtons() = 0;

    eng::Ref<eng::ui::RectTransform> rectTransform;
    float selectorInitialYPosition = 0.0f;

private:
    eng::TweenHandle slideTween;
    eng::TweenHandle scrollTween;
};

template <class TData, class TButton>
class BaseSelector : public SelectorBase {
public:
    eng::Event<const TData&> ItemSelected;        // an unlocked item was selected
    eng::Event<const TData&> LockedItemSelected;  // a locked item was selected

    const std::optional<TData>& SelectedData() const { return selectedData; }
    const std::vector<TData>& AvailableData() const { return availableData; }
    // The button of a data point shown now; null when it has none.
    TButton* ButtonFor(const TData& data) const;

    // Clears, then shows GetAvailableData().
    eng::Sequence SetupDataSequence();
    // Makes the buttons, preselects on the next frame, and slides the strip in.
    eng::Sequence SetDataSequence(std::vector<TData> data);

    void ChangeData(std::vector<TData> data);
    void SetData(std::vector<TData> data);
    // Selects a data point shown now. One with no button is a caller's mistake: it is logged and
    // the selection stays as it was.
    void SelectData(const TData& data);
    void DeselectData();
    void PreselectFirstAvailableData();

protected:
    virtual std::vector<TData> GetAvailableData() = 0;
    virtual bool ShouldPreselectFirstAvailableData() { return false; }
    virtual void OnClear() {}
    virtual void OnDataSelected(const TData& data) {}
    virtual void OnLockedDataSelected(const TData& data) {}

    void ForgetButtons() override { buttonsForAvailableData.clear(); }

    std::vector<TData> availableData;
    std::vector<std::pair<TData, eng::Ref<TButton>>> buttonsForAvailableData;
    std::optional<TData> selectedData;
};

// ---- templates ----

template <class TData, class TButton>
TButton* BaseSelector<TData, TButton>::ButtonFor(const TData& data) const {
    for (const auto& [shown, button] : buttonsForAvailableData)
        if (shown == data) return button.Get();
    return nullptr;
}

template <class TData, class TButton>
eng::Sequence BaseSelector<TData, TButton>::SetupDataSequence() {
    ClearData();
    OnClear();
    co_await SetDataSequence(GetAvailableData());
}

template <class TData, class TButton>
eng::Sequence BaseSelector<TData, TButton>::SetDataSequence(std::vector<TData> data) {
    SetData(std::move(data));
    co_await eng::Wait::NextFrame();
    PreselectFirstAvailableData();
    const SelectorSettings& values = Values();
    eng::TweenHandle slide = SlideTo(selectorInitialYPosition, values.appearDuration, values.appearEase);
    co_await slide;
}

template <class TData, class TButton>
void BaseSelector<TData, TButton>::ChangeData(std::vector<TData> data) {
    ClearCurrentButtons();
    SetData(std::move(data));
}

template <class TData, class TButton>
void BaseSelector<TData, TButton>::SetData(std::vector<TData> data) {
    availableData = std::move(data);
    buttonsForAvailableData.clear();
    eng::Ref<BaseSelector> self(this);
    for (const TData& point : availableData) {
        eng::SceneObject* made = MakeButtonObject();
        TButton* button = made ? made->GetComponentInChildren<TButton>(true) : nullptr;
        if (!button) {
            eng::Log::Error(
                "The selector button template '" + ButtonTemplate + "' has no button of this selector.",
                this);
            if (made) made->Destroy();
            continue;
        }
        button->Setup(point, [self, point] {
            if (BaseSelector* selector = self.Get()) selector->SelectData(point);
        });
        buttonsForAvailableData.emplace_back(point, eng::Ref<TButton>(button));
    }
}

template <class TData, class TButton>
void BaseSelector<TData, TButton>::SelectData(const TData& data) {
    TButton* button = ButtonFor(data);
    if (!button) {
        eng::Log::Error("You are trying to select this data point (" + data.ToString() +
                            ") but there is no button for it in the selector.",
                        this);
        return;
    }
    if (button->IsUnlocked) {
        DeselectData();
        selectedData = data;
        button->Select();
        OnDataSelected(data);
        ItemSelected(data);
    } else {
        OnLockedDataSelected(data);
        LockedItemSelected(data);
    }
    // A listener may have cleared the strip.
    if (TButton* still = ButtonFor(data)) ScrollTowards(still->Owner());
}

template <class TData, class TButton>
void BaseSelector<TData, TButton>::DeselectData() {
    if (!selectedData) return;
    if (TButton* button = ButtonFor(*selectedData)) {
        button->Deselect();
        selectedData.reset();
    }
}

template <class TData, class TButton>
void BaseSelector<TData, TButton>::PreselectFirstAvailableData() {
    if (!availableData.empty() && ShouldPreselectFirstAvailableData()) SelectData(availableData.front());
}

}  // namespace kurlos
