#pragma once
// The stack of shown pop-ups, in show order. A pop-up shown while already listed moves to the top
// instead of being listed twice; each shown pop-up sorts one above the highest still shown, so
// hiding pop-ups out of order never lets a later one open under an earlier one.

#include <vector>

#include "toolkit/core/singleton.h"
#include "toolkit/ui/popup.h"

namespace kurlos {

class PopupManager : public Singleton<PopupManager> {
public:
    void Show(Popup& popup);
    void Hide(Popup& popup);
    // Shown pop-ups, first shown first (destroyed ones left out).
    std::vector<Popup*> ActivePopups() const;

private:
    void Forget(const Popup* popup);
    std::vector<eng::Ref<Popup>> activePopups;
};

}  // namespace kurlos
