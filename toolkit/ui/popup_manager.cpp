/*
 * Keeps the list of shown pop-ups and sets their canvas order. Both Show and Hide go through
 * Forget, so a pop-up is listed at most once.
 */
#include "toolkit/ui/popup_manager.h"

#include <algorithm>

namespace kurlos {

void PopupManager::Forget(const Popup* popup) {
    // Dead references go too, so Show can dereference the rest unchecked.
    activePopups.erase(std::remove_if(activePopups.begin(), activePopups.end(),
                                      [popup](const eng::Ref<Popup>& p) { return !p || p.Get() == popup; }),
                       activePopups.end());
}

void PopupManager::Show(Popup& popup) {
    popup.ShowInternal();
    Forget(&popup);
    int order = popup.Values().startingSortingLayer;
    // Starting at 100 with others at 100 and 101 gives 102; the pop-up's own old entry is already
    // gone, so it cannot push itself up.
    for (auto& other : activePopups)
        if (other->Canvas) order = std::max(order, other->Canvas->SortOrder() + 1);
    if (popup.Canvas) {
        popup.Canvas->SetOverrideSorting(true);
        popup.Canvas->SetSortOrder(order);
    }
    activePopups.emplace_back(popup);
}

void PopupManager::Hide(Popup& popup) {
    popup.HideInternal();
    Forget(&popup);
}

std::vector<Popup*> PopupManager::ActivePopups() const {
    std::vector<Popup*> out;
    for (auto& p : activePopups)
        if (p) out.push_back(p.Get());
    return out;
}

}  // namespace kurlos
