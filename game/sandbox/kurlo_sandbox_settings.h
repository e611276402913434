#pragma once
// What the kurlo sandbox puts on stage: whose customer, which clusters, the comb and how the
// finger moves it, and where the three head cameras stand.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "toolkit/core/settings_asset.h"

namespace kurlos {

class KurloSandboxSettings : public SettingsAsset<KurloSandboxSettings> {
    KURLOS_OBJECT(KurloSandboxSettings, eng::Asset)

public:
    std::string Customer = "sandbox/kurlo_sandbox_customer.json";
    std::vector<std::string> Clusters;  // cluster templates put on the head bone beside her own
    std::string Comb = "templates/tools/kurlo_comb.json";
    std::string ToolBehaviour = "tools/kurlo_sandbox_behaviour.json";
    std::string Interface = "templates/sandbox/kurlo_sandbox_ui.json";
    std::string Pose = "ANI_Female_Sit_Idle";
    float Facing = 180.0f;
    bool HideHair = true;  // the kurlos lie on the skull, under where her hairstyle would be  // degrees
                           // about up from the chair holder: the chair faces its mirror
    float BrushRadius = 0.03f;
    // The point the cameras look at, from the head bone (world axes), and where each camera stands
    // from that point, in the customer's own axes (+z her front, +x her left).
    glm::vec3 AimOffset{0.0f, 0.08f, 0.0f};
    glm::vec3 FrontCamera{0.0f, 0.03f, 0.8f};
    glm::vec3 LeftCamera{0.66f, 0.05f, 0.3f};
    glm::vec3 RightCamera{-0.66f, 0.05f, 0.3f};
    float FieldOfView = 38.0f;

    static void Describe(eng::Fields<KurloSandboxSettings>& f);
};

}  // namespace kurlos
