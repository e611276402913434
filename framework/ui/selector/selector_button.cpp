/*
 * Holds the lock and selection state of one strip button and decides where its press goes.
 * SetupLock must come before BindClick, which reads the lock type to choose between a direct click
 * and a rewarded video. A watched video unlocks the item, rewires the press and runs the click
 * handler, which leads back into the selector.
 */
#include "framework/ui/selector/selector_button.h"

#include "engine/core/log.h"

namespace kurlos {

KURLOS_REGISTER(SelectorButtonBase)

namespace {

void Show(const eng::Ref<eng::ui::UIImage>& image, bool on) {
    // Switches the whole object carrying the image, children included; an unset image is skipped.
    if (eng::ui::UIImage* shown = image.Get()) shown->Owner().SetActive(on);
}

}  // namespace

void SelectorButtonBase::Describe(eng::Fields<SelectorButtonBase>& f) {
    f("Dugme", &SelectorButtonBase::Dugme);
    f("BaseRvButton", &SelectorButtonBase::BaseRvButton);
    f("RvImage", &SelectorButtonBase::RvImage);
    f("SelectorImage", &SelectorButtonBase::SelectorImage);
    f("IsUnlocked", &SelectorButtonBase::IsUnlocked);
    f("LockType", &SelectorButtonBase::LockType);
}

bool SelectorButtonBase::NullCheckBaseRVButton(const eng::Ref<eng::ui::UIImage>& image,
                                               const std::string& what) const {
    if (!ShouldUseRV() || image) return true;
    eng::Log::Error("A selector button with a rewarded-video button needs its " + what + " set.", this);
    return false;
}

void SelectorButtonBase::SetupLock(SelectorLockType lockType, const std::string& name) {
    const bool rv = lockType == SelectorLockType::RV;
    if (kurlos::BaseRvButton* video = BaseRvButton.Get()) {
        video->SetEnabled(rv);
        video->RvLocation = "Selector " + name;
    }
    Show(RvImage, rv);
    // Only None counts as unlocked; any other lock type makes the selector raise its locked event
    // on a press.
    IsUnlocked = lockType == SelectorLockType::None;
    LockType = lockType;
}

void SelectorButtonBase::BindClick(std::function<void()> onClick) {
    // Both are dropped because a new binding may take the other route, and a leftover handler
    // would then still fire.
    clickSubscription.Reset();
    rvShownSubscription.Reset();
    eng::ui::Button* button = Dugme ? Dugme->GetButton() : nullptr;
    kurlos::BaseRvButton* video = BaseRvButton.Get();
    // Items under another kind of lock, or without a video button, also report presses directly,
    // which is how the selector learns of a locked pick.
    if (LockType != SelectorLockType::RV || !video) {
        if (button) clickSubscription = {button->OnClick, std::move(onClick)};
        return;
    }
    // The press goes to the video button until the video is watched; then the item is free and
    // selected at once.
    rvShownSubscription = {video->OnRvShown, [this, onClick = std::move(onClick)](bool success) {
                               // An unwatched video changes nothing: the item stays locked and can
                               // be tried again.
                               if (!success) return;
                               // Has to precede onClick, because SelectData reads IsUnlocked and
                               // would otherwise treat the item as locked.
                               Unlock();
                               if (eng::ui::Button* b = Dugme ? Dugme->GetButton() : nullptr)
                                   clickSubscription = {b->OnClick, onClick};
                               onClick();
                           }};
}

void SelectorButtonBase::Select() {
    // The flag and the marker are updated before the hook, so OnSelect sees the finished state.
    selected = true;
    Show(SelectorImage, true);
    OnSelect();
}

void SelectorButtonBase::Deselect() {
    selected = false;
    Show(SelectorImage, false);
    OnDeselect();
}

void SelectorButtonBase::Unlock() {
    // LockType keeps its old value, so IsUnlocked is the field that tells whether the item is
    // free.
    IsUnlocked = true;
    if (kurlos::BaseRvButton* video = BaseRvButton.Get()) video->SetEnabled(false);
    Show(RvImage, false);
    OnUnlock();
}

}  // namespace kurlos
