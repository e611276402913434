/*
 * Moves the item strip in and out, scrolls it and creates or destroys its button objects, leaving
 * the data points to the derived template. Sliding and scrolling each have their own tween handle,
 * so a preselected button can scroll towards the middle while the strip is still sliding in.
 * Clearing hides the strip, has the derived half forget its buttons, then destroys the objects and
 * rewinds the scroll.
 */
#include "framework/ui/selector/base_selector.h"

#include <cmath>

#include "engine/ui/layout_group.h"
#include "engine/ui/ui_frame.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(SelectorSettings)
KURLOS_REGISTER(SelectorBase)

void SelectorBase::Describe(eng::Fields<SelectorBase>& f) {
    DescribeSettings(f);
    f("Holder", &SelectorBase::Holder);
    f("ScrollRect", &SelectorBase::ScrollRect);
    f("ButtonTemplate", &SelectorBase::ButtonTemplate);
    f("Controls", &SelectorBase::Controls);
}

const SelectorSettings& SelectorBase::Values() const {
    return SettingsOrDefault(Settings());
}

void SelectorBase::Awake() {
    rectTransform = GetComponent<eng::ui::RectTransform>();
    // The shown position must be recorded before the strip is moved away, since SetDataSequence
    // later slides back to it. A strip 300 high placed at y 0 records 0 and then waits at 300.
    if (rectTransform) selectorInitialYPosition = rectTransform->AnchoredPosition.y;
    // A strip starts hidden below the screen until a phase sets it up.
    SetYPosition(HiddenYPosition());
}

float SelectorBase::YPosition() const {
    return rectTransform ? rectTransform->AnchoredPosition.y : 0.0f;
}

float SelectorBase::HiddenYPosition() const {
    return rectTransform ? rectTransform->Size().y : 0.0f;
}

void SelectorBase::SetYPosition(float y) {
    // A slide in progress would otherwise move the strip away from the position set here.
    slideTween.Kill();
    if (rectTransform) rectTransform->AnchoredPosition.y = y;
}

eng::TweenHandle SelectorBase::SlideTo(float y, float duration, eng::Ease ease) {
    slideTween.Kill();
    eng::ui::RectTransform* rect = rectTransform.Get();
    if (!rect) return {};
    slideTween =
        eng::Tweens::Float([rect] { return rect->AnchoredPosition.y; },
                           [rect](const float& v) { rect->AnchoredPosition.y = v; }, y, duration, rect)
            .SetEase(ease);
    return slideTween;
}

float SelectorBase::ScrollPosition() const {
    eng::ui::ScrollView* scroll = ScrollRect.Get();
    return scroll ? scroll->HorizontalNormalizedPosition() : 0.0f;
}

eng::TweenHandle SelectorBase::ScrollTo(float position, float duration) {
    scrollTween.Kill();
    eng::ui::ScrollView* scroll = ScrollRect.Get();
    if (!scroll) return {};
    scrollTween = eng::Tweens::Float([scroll] { return scroll->HorizontalNormalizedPosition(); },
                                     [scroll](const float& v) { scroll->SetHorizontalNormalizedPosition(v); },
                                     position, duration, scroll);
    return scrollTween;
}

std::optional<float> SelectorBase::ScrollTargetFor(float buttonX, float selectorWidth, float contentWidth) {
    const float room = contentWidth - selectorWidth;
    // Written as a negated comparison so that a NaN width also ends up as nothing to scroll.
    if (!(room > 0.0f)) return std::nullopt;
    // With a strip 400 wide over content 1000 wide, room is 600: a button centred at 500 gives
    // (500 - 200) / 600 = 0.5. One at 100 gives a negative value clamped to 0, and one at 950
    // gives 1.25 clamped to 1, so buttons near the ends stop short of the middle.
    return std::clamp((buttonX - selectorWidth * 0.5f) / room, 0.0f, 1.0f);
}

void SelectorBase::ScrollTowards(const eng::SceneObject& button) {
    eng::ui::RectTransform* holder = Holder.Get();
    if (!holder || !rectTransform) return;
    // Lay the row out now: buttons made this frame have not been drawn yet.
    if (const eng::SceneObject* parent = holder->Owner().Parent())
        if (auto* layout = holder->Owner().GetComponent<eng::ui::LayoutGroup>();
            layout && layout->Enabled()) {
            layout->Fit(eng::ui::FrameOf(*parent).rect);
            layout->Arrange();
        }
    const eng::Rect content = holder->CanvasRect();
    const eng::Rect placed = eng::ui::FrameOf(button).rect;
    // Both rectangles share one coordinate space, so subtracting the content's left edge cancels
    // the current scroll offset. With content.x at -150 and a button 100 wide at 250, the centre
    // is 250 + 50 + 150 = 450 from the content's edge.
    const float buttonX = placed.x + placed.width * 0.5f - content.x;
    if (std::optional<float> target = ScrollTargetFor(buttonX, rectTransform->Size().x, content.width))
        ScrollTo(*target, kSelectScrollDuration);
}

eng::SceneObject* SelectorBase::MakeButtonObject() {
    eng::ui::RectTransform* holder = Holder.Get();
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    // SetData treats null like a template without the right button: it logs an error and skips
    // that data point.
    if (!holder || !db) return nullptr;
    return db->Instantiate(ButtonTemplate, *holder->Owner().GetScene(), &holder->Owner());
}

void SelectorBase::ClearCurrentButtons() {
    // Done before the objects are destroyed, so ButtonFor can't hand out a button that is on its
    // way out. The template's override empties only its button list; the available and selected
    // data stay.
    ForgetButtons();
    if (eng::ui::RectTransform* holder = Holder.Get()) {
        // The children are copied to a separate list first, so the loop that destroys them doesn't
        // depend on the child list staying unchanged.
        std::vector<eng::SceneObject*> buttons;
        for (const auto& child : holder->Owner().Children()) buttons.push_back(child.get());
        for (eng::SceneObject* button : buttons) {
            // Switched off first, so the row is laid out without them for the rest of this frame.
            button->SetActive(false);
            button->Destroy();
        }
    }
    // A scroll still under way would pull the strip off the left end again after the reset.
    scrollTween.Kill();
    if (eng::ui::ScrollView* scroll = ScrollRect.Get()) scroll->SetHorizontalNormalizedPosition(0.0f);
}

void SelectorBase::ClearData() {
    SetYPosition(HiddenYPosition());
    ClearCurrentButtons();
}

void SelectorBase::ResetSelector() {
    ClearData();
    if (ConfirmCancelControls* controls = Controls.Get()) controls->InstantHide(true, true);
}

eng::Sequence SelectorBase::ClearDataSequence() {
    if (ConfirmCancelControls* controls = Controls.Get()) co_await controls->HideSequence(true, true);
    eng::TweenHandle slide = SlideTo(HiddenYPosition(), Values().disappearDuration, eng::Ease::OutQuad);
    co_await slide;
    // Runs only once the slide is over, so the buttons stay visible while the strip leaves.
    ClearData();
}

}  // namespace kurlos
