#pragma once
// The kurlo sandbox, a debug view: one customer in the styling chair with her kurlo clusters,
// head and shoulders through its own head cameras, combed and curled by finger or mouse through
// the interaction tool and the kurlo comb. It stands apart from the level: its customer is its
// own (the level's is hidden meanwhile), its cameras outrank the salon's, and while it is open the
// game's screens are switched off, so no touch reaches them. Closing it puts all of them back.

#include <string>
#include <vector>

#include "engine/cameras/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "framework/interaction_tool/interaction_tool.h"
#include "game/character/character.h"
#include "game/sandbox/kurlo_brush.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

enum class SandboxCamera { Front, Left, Right };

class KurloSandbox : public SingletonComponent<KurloSandbox> {
    KURLOS_COMPONENT(KurloSandbox, eng::Component)

public:
    // The open sandbox, or a new one.
    static KurloSandbox& Open(eng::World& world);

    void Close();
    void ShowCamera(SandboxCamera camera);
    SandboxCamera Showing() const { return showing; }
    // Every cluster back to the combed line, swirling again.
    void ResetSwirl();
    // Between combing tangles straight and curling: each switch starts the clusters afresh.
    void ToggleStraightening();
    bool IsStraightening() const { return straightening; }

    // Once the customer sits and her clusters lie on her head.
    bool IsReady() const { return ready; }
    Character* Customer() const { return customer.Get(); }
    InteractionTool* Tool() const { return tool.Get(); }
    KurloBrush* Brush() const { return brush.Get(); }
    std::vector<KurlosAnimation*> Clusters() const;
    // Mean progress of the clusters (0 with none).
    float Progress() const;

protected:
    void AwakeInstance() override;
    void OnInstanceDestroy() override;
    void Update() override;

private:
    eng::Sequence Build();
    void HideScreens();
    void PlaceCustomer();
    eng::SceneObject* ChairHolder() const;
    void SeatOnChair();
    void PutOnClusters();
    void MakeCameras();
    void MakeTool();
    void ShowStatus();

    eng::Ref<Character> customer;
    eng::Ref<InteractionTool> tool;
    eng::Ref<KurloBrush> brush;
    eng::Ref<eng::SceneObject> aim;
    eng::Ref<eng::VirtualCamera> cameras[3];
    eng::Ref<eng::ui::UIText> status;
    std::vector<eng::Ref<eng::ui::Canvas>> hiddenScreens;
    std::vector<eng::Ref<eng::SceneObject>> hiddenCustomers;
    SandboxCamera showing = SandboxCamera::Front;
    bool straightening = false;
    bool ready = false;
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::SandboxCamera, {"Front", kurlos::SandboxCamera::Front},
                  {"Left", kurlos::SandboxCamera::Left}, {"Right", kurlos::SandboxCamera::Right})
