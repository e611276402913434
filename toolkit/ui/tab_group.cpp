/*
 * Switches between tab panels by index. Start gathers buttons and panels, ties each button's click
 * to its index and selects the first tab; later clicks and re-enabling also end in SelectTab.
 * Buttons, panels and click tokens share that index, so their order must not change.
 */
#include "toolkit/ui/tab_group.h"

#include "engine/core/log.h"
#include "engine/ui/ui_image.h"

namespace kurlos {

KURLOS_REGISTER(TabButton)
KURLOS_REGISTER(TabPanel)
KURLOS_REGISTER(TabGroup)

void TabGroup::Start() {
    for (auto* b : Owner().GetComponentsInChildren<TabButton>()) tabButtons.emplace_back(b);
    for (auto* p : Owner().GetComponentsInChildren<TabPanel>()) tabPanels.emplace_back(p);
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        eng::ui::Button* button = tabButtons[i]->GetButton();
        // A missing button still pushes a token, 0, so clickTokens stays aligned with tabButtons
        // for OnDestroy.
        clickTokens.push_back(
            button ? button->OnClick.Subscribe([this, i] { SelectTab(static_cast<int>(i)); }) : 0);
    }
    if (tabButtons.size() != tabPanels.size())
        eng::Log::Error("The number of tab buttons and panels does not match. TabButtons(" +
                            std::to_string(tabButtons.size()) + ") - TabPanel(" +
                            std::to_string(tabPanels.size()) + ")",
                        this);
    PreselectFirstTab();
}

void TabGroup::OnDestroy() {
    for (size_t i = 0; i < tabButtons.size() && i < clickTokens.size(); ++i)
        if (tabButtons[i] && tabButtons[i]->GetButton())
            tabButtons[i]->GetButton()->OnClick.Unsubscribe(clickTokens[i]);
}

void TabGroup::PreselectFirstTab() {
    // Does nothing while the list is empty, as before Start; OnEnable also calls this, so
    // re-enabling the group returns to the first tab.
    if (!tabButtons.empty()) SelectTab(0);
}

TabPanel* TabGroup::Panel(size_t index) const {
    return index < tabPanels.size() ? tabPanels[index].Get() : nullptr;
}

// The index must be within tabButtons; SelectTab checks it first.
void TabGroup::SetBackground(size_t index, const std::string& sprite) const {
    if (!tabButtons[index]) return;
    if (auto* image = tabButtons[index]->GetComponent<eng::ui::UIImage>()) image->Sprite = sprite;
}

void TabGroup::SelectTab(int index) {
    if (index < 0 || index >= TabCount()) return;
    selectedTab = index;
    SetBackground(size_t(index), SelectedTabBackground);
    // The panel is active before its OnShow fires. With three tabs and panels, SelectTab(1) fires
    // OnShow on panel 1, then OnHide on 0 and 2, even if tab 1 was already selected.
    if (TabPanel* panel = Panel(size_t(index))) {
        panel->Owner().SetActive(true);
        panel->OnShow.Invoke();
    }
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (int(i) == index) continue;
        SetBackground(i, DeselectedTabBackground);
        if (TabPanel* panel = Panel(i)) {
            panel->Owner().SetActive(false);
            panel->OnHide.Invoke();
        }
    }
}

}  // namespace kurlos
