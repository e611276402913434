/*
 * Ties the tool's working state to whether it is enabled: enabling shows the targets, subscribes
 * the three handlers and switches on the finger tool and its controller, and disabling undoes this
 * and empties the cluster list. SetKurlos may come before or after enabling; after a disable the
 * clusters must be handed over again.
 */
#include "game/tools/character_tool.h"

namespace kurlos {

KURLOS_REGISTER(CharacterTool)

void CharacterTool::Describe(eng::Fields<CharacterTool>& f) {
    f("InteractionTool", &CharacterTool::InteractionTool);
    f("InteractionToolController", &CharacterTool::InteractionToolController);
}

void CharacterTool::OnEnable() {
    ShowTarget(true);
    if (InteractionTool) {
        InteractionTool->SetEnabled(true);
        startInteraction =
            eng::Subscription(InteractionTool->OnStartInteraction, [this] { OnStartInteraction(); });
        stopInteraction = eng::Subscription(InteractionTool->OnStopInteraction, [this] { OnStopInteract(); });
        interact = eng::Subscription(InteractionTool->OnInteract, [this] { OnInteract(); });
    }
    if (InteractionToolController) InteractionToolController->Owner().SetActive(true);
}

void CharacterTool::OnDisable() {
    ShowTarget(false);
    if (InteractionToolController) InteractionToolController->Owner().SetActive(false);
    if (InteractionTool) InteractionTool->SetEnabled(false);
    startInteraction.Reset();
    stopInteraction.Reset();
    interact.Reset();
    kurlosClusters = {};
}

void CharacterTool::SetKurlos(KurlosClusterList clusters) {
    // Has to run on the old list: once that is replaced, ShowTarget no longer reaches those
    // clusters and their targets would stay shown.
    ShowTarget(false);
    kurlosClusters = std::move(clusters);
    ShowTarget(Enabled());
}

}  // namespace kurlos
