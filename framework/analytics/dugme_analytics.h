#pragma once
// Reports a button's clicks to analytics under an authored name. Placed next to the button; the
// button forwards its clicks to OnButtonClicked.

#include <string>

#include "engine/core/component.h"

namespace kurlos {

class DugmeAnalytics : public eng::Component {
    KURLOS_COMPONENT(DugmeAnalytics, eng::Component)

public:
    std::string ParameterName;

    void OnButtonClicked();

    static void Describe(eng::Fields<DugmeAnalytics>& f) {
        f("ParameterName", &DugmeAnalytics::ParameterName);
    }
};

}  // namespace kurlos
