#pragma once
// One button of a selector strip: it shows one data point, carries the data point's lock, and
// shows a frame while selected. A button locked behind a rewarded video with a video button
// attached plays the video when pressed; once watched it unlocks and selects its item at once.
// Without a video button such a button selects as a locked item.
//
// SelectorButtonBase holds what does not depend on the data type; BaseSelectorButton<TData> adds
// the set-up from a data point, whose look each game button supplies in SetupView.

#include <functional>
#include <string>

#include "engine/ui/ui_image.h"
#include "framework/ui/rv_button.h"
#include "framework/ui/selector/selector_lock_type.h"
#include "toolkit/ui/dugme.h"

namespace kurlos {

class SelectorButtonBase : public eng::Component {
    KURLOS_COMPONENT(SelectorButtonBase, eng::Component)

public:
    eng::Ref<kurlos::Dugme> Dugme;
    eng::Ref<kurlos::BaseRvButton> BaseRvButton;  // optional
    eng::Ref<eng::ui::UIImage> RvImage;           // optional: the video badge of RV-locked buttons
    eng::Ref<eng::ui::UIImage> SelectorImage;     // optional: the frame of the selected button
    bool IsUnlocked = true;
    SelectorLockType LockType = SelectorLockType::None;

    void Select();
    void Deselect();
    void Unlock();
    bool IsSelected() const { return selected; }
    // A rewarded-video button is attached.
    bool ShouldUseRV() const { return static_cast<bool>(BaseRvButton); }
    // Authoring check: with a video button attached, `image` must be set. Logs and returns false
    // when it is not.
    bool NullCheckBaseRVButton(const eng::Ref<eng::ui::UIImage>& image, const std::string& what) const;

    static void Describe(eng::Fields<SelectorButtonBase>& f);

protected:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnUnlock() {}

    // The lock steps of a set-up: the video button and badge for RV, the lock fields. `name` is
    // the data point's name, which names the video's placement.
    void SetupLock(SelectorLockType lockType, const std::string& name);
    // Binds the press: through the video first when the button is RV-locked with a video button.
    void BindClick(std::function<void()> onClick);

private:
    bool selected = false;
    eng::Subscription clickSubscription;
    eng::Subscription rvShownSubscription;
};

template <class TData>
class BaseSelectorButton : public SelectorButtonBase {
public:
    // `onClick` selects this button's data point in its selector.
    void Setup(const TData& data, std::function<void()> onClick) {
        SetupLock(data.LockType, data.Name());
        SetupView(data);
        Deselect();
        BindClick(std::move(onClick));
    }

protected:
    // The game button's look for this data point; runs after the lock fields are set.
    virtual void SetupView(const TData& data) = 0;
};

}  // namespace kurlos
