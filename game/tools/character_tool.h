#pragma once
// The base of the tools that work on the kurlo clusters of the head one camera position at a time
// (drawing, straightening, decorating). While enabled it drives the finger's interaction tool and
// shows its visible controller and its own targets; the camera walk hands it the clusters of each
// position in turn, and it raises OnComplete when it has finished them.

#include <vector>

#include "engine/core/events.h"
#include "framework/interaction_tool/interaction_tool.h"
#include "framework/interaction_tool/interaction_tool_controller.h"
#include "game/character/kurlos/kurlos_cluster.h"
#include "toolkit/blackboard/stored.h"

namespace kurlos {

using KurlosClusterList = std::vector<eng::Ref<KurlosCluster>>;

class CharacterTool : public StoredBehaviour {
    KURLOS_COMPONENT(CharacterTool, StoredBehaviour)

public:
    eng::Ref<::kurlos::InteractionTool> InteractionTool;
    eng::Ref<::kurlos::InteractionToolController> InteractionToolController;
    // The clusters of the current camera position are done.
    eng::VoidEvent OnComplete;

    // Whether these clusters still need this tool (a position already done is passed over).
    virtual bool CanInteractWithKurlos(const KurlosClusterList& clusters) = 0;
    // The clusters of the next camera position; their targets show only while the tool is on.
    void SetKurlos(KurlosClusterList clusters);
    const KurlosClusterList& KurlosClusters() const { return kurlosClusters; }

    static void Describe(eng::Fields<CharacterTool>& f);

protected:
    virtual void OnStartInteraction() = 0;
    virtual void OnInteract() = 0;
    virtual void OnStopInteract() = 0;
    virtual void ShowTarget(bool show) = 0;

    void OnEnable() override;
    void OnDisable() override;

    KurlosClusterList kurlosClusters;

private:
    eng::Subscription startInteraction;
    eng::Subscription interact;
    eng::Subscription stopInteraction;
};

}  // namespace kurlos
