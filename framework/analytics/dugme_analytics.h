#pragma once
// Reports the clicks of the game's button (a Dugme on a toolkit button) on its object to analytics
// under an authored name.

#include <string>

#include "toolkit/ui/button_listener.h"

namespace kurlos {

class DugmeAnalytics : public ButtonListener {
    KURLOS_COMPONENT(DugmeAnalytics, ButtonListener)

public:
    std::string ParameterName;

    void OnButtonClicked();

    static void Describe(eng::Fields<DugmeAnalytics>& f) {
        f("ParameterName", &DugmeAnalytics::ParameterName);
    }

protected:
    void OnButtonClick() override { OnButtonClicked(); }
};

}  // namespace kurlos
