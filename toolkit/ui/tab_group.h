#pragma once
// Tabs: the TabButtons and TabPanels found under the group on its first frame pair up in hierarchy
// order; selecting a tab shows its panel and gives its button the selected background, every other
// tab gets the deselected one and its panel hidden. Unmatched counts are an authoring error, logged
// once: extra buttons select nothing visible, extra panels are never shown.

#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/ui/button.h"

namespace kurlos {

class TabButton : public eng::Component {
    KURLOS_COMPONENT(TabButton, eng::Component)

public:
    eng::ui::Button* GetButton() const { return button.Get(); }

protected:
    void Awake() override { button = GetComponent<eng::ui::Button>(); }

private:
    eng::Ref<eng::ui::Button> button;
};

class TabPanel : public eng::Component {
    KURLOS_COMPONENT(TabPanel, eng::Component)

public:
    eng::VoidEvent OnShow;
    eng::VoidEvent OnHide;
};

class TabGroup : public eng::Component {
    KURLOS_COMPONENT(TabGroup, eng::Component)

public:
    std::string SelectedTabBackground;  // sprite addresses
    std::string DeselectedTabBackground;

    void PreselectFirstTab();
    void SelectTab(int index);
    int SelectedTab() const { return selectedTab; }
    int TabCount() const { return static_cast<int>(tabButtons.size()); }

    static void Describe(eng::Fields<TabGroup>& f) {
        f("SelectedTabBackground", &TabGroup::SelectedTabBackground);
        f("DeselectedTabBackground", &TabGroup::DeselectedTabBackground);
    }

protected:
    void Start() override;
    void OnEnable() override { PreselectFirstTab(); }
    void OnDestroy() override;

private:
    TabPanel* Panel(size_t index) const;
    void SetBackground(size_t index, const std::string& sprite) const;

    std::vector<eng::Ref<TabButton>> tabButtons;
    std::vector<eng::Ref<TabPanel>> tabPanels;
    std::vector<int> clickTokens;
    int selectedTab = -1;
};

}  // namespace kurlos
