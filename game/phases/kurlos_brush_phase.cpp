/*
 * Lets the player brush the customer's clusters while CharacterInteraction takes the camera round
 * her. OnEnter seats her, lets the subclass prepare the clusters, subscribes to the tool and the
 * walk, and then hands the customer and the tool to the interaction. From there events drive the
 * phase: a finished cluster updates the bar, the emoji and the hand hint, and the end of the walk
 * finishes the phase. Exit and reset both drop the listeners, but only OnPhaseReset disables the
 * tool and the interaction.
 */
#include "game/phases/kurlos_brush_phase.h"

#include "engine/core/trace.h"

namespace kurlos {

namespace {

// Where a cluster's strands grow from: the start of its goal, in the world.
std::optional<glm::vec3> ClusterRoot(KurlosCluster* cluster) {
    KurlosAnimation* animation = cluster ? cluster->GetAnimation() : nullptr;
    const eng::Spline* goal = animation ? animation->GetLastSpline() : nullptr;
    // A cluster without an animation or a goal has no root, and OnClusterComplete then shows no
    // emoji. Otherwise the sample at distance 0 is in the spline's own space, so its owner's
    // transform is needed to place it in the world.
    if (!goal) return std::nullopt;
    return goal->Owner().TransformPoint(goal->GetSampleAtDistance(0.0f).location);
}

}  // namespace

void KurlosBrushPhase::InjectFromBB() {
    KurlosStylingPhase::InjectFromBB();
    characterInteraction = BB().Get<CharacterInteraction>();
    screen = BB().Get<KurlosScreen>();
    emojiParticles = BB().Get<EmojiParticles>();
}

eng::Sequence KurlosBrushPhase::OnEnter() {
    KurlosBrushTool* tool = Tool();
    SeatCustomer();
    PrepareClusters();
    // Old subscriptions go first, so entering again cannot make one finished cluster run its
    // handler twice.
    listeners.clear();
    if (tool) {
        tool->SetEnabled(true);
        listeners.emplace_back(tool->OnClusterComplete, [this] { OnClusterComplete(); });
        // The hint gives way while the player works on the hair and returns when the interaction
        // stops.
        listeners.emplace_back(tool->OnInteractionWithHairStart, [this] { HidePhaseTutorial(); });
        listeners.emplace_back(tool->OnInteractionWithHairStop, [this] { ShowPhaseTutorial(); });
        if (IsRevengeStyling() && character) tool->AddRevengeInteractionParticles(character->GetHeadBone());
    }
    if (characterInteraction && tool && character) {
        characterInteraction->SetEnabled(true);
        listeners.emplace_back(characterInteraction->OnComplete, [this] { OnWalkComplete(); });
        listeners.emplace_back(characterInteraction->OnCameraPositionStarted,
                               [this] { SetTutorialCluster(); });
        // Comes after the subscriptions, so a camera position or a completion reported during this
        // call is not missed.
        characterInteraction->SetKurlosCharacter(character.Get(), tool, ReversedWalk());
    } else {
        // Nothing to walk: the phase has nothing to wait for.
        OnWalkComplete();
    }
    ShowPhaseTutorial();
    if (tool) PointHandAt(tool->FirstUncompletedCluster());
    co_return;
}

void KurlosBrushPhase::OnClusterComplete() {
    KurlosBrushTool* tool = Tool();
    if (!tool) return;
    if (screen) screen->SetProgress(CustomerProgress());
    KurlosCluster* done = tool->LastCompletedCluster();
    // The emoji needs a root, but the bar above and the hint below are updated without one.
    if (const auto root = ClusterRoot(done); root && emojiParticles) {
        if (IsRevengeStyling())
            emojiParticles->ShowRevengeEmojiAtPoint(*root);
        else
            emojiParticles->ShowEmojiAtPoint(*root);
    }
    eng::Trace::Emit("cluster_complete", {{"cluster", done ? done->Owner().Name() : std::string()},
                                          {"camera_position", WalkedCameraPosition()}});
    SetTutorialCluster();
}

void KurlosBrushPhase::SetTutorialCluster() {
    KurlosBrushTool* tool = Tool();
    KurlosCluster* next = tool ? tool->FirstUncompletedCluster() : nullptr;
    // With nothing left to finish there is no cluster to point at, so the hint goes.
    if (!next) {
        HidePhaseTutorial();
        return;
    }
    PointHandAt(next);
    // During a stroke only the hand's target changes; the hint itself returns through
    // OnInteractionWithHairStop.
    if (!tool->IsBrushing()) ShowPhaseTutorial();
}

void KurlosBrushPhase::OnWalkComplete() {
    // Takes off the particles that OnEnter added for revenge styling.
    if (KurlosBrushTool* tool = Tool(); tool && IsRevengeStyling()) tool->RemoveRevengeInteractionParticles();
    FinishPhase();
}

void KurlosBrushPhase::ShowPhaseTutorial() {
    if (tutorials) tutorials->ShowKurlosPhaseTutorial(*this);
}

void KurlosBrushPhase::PointHandAt(KurlosCluster* cluster) {
    if (tutorials && tutorials->KurlosHandTutorial) tutorials->KurlosHandTutorial->SetCluster(cluster);
}

void KurlosBrushPhase::HidePhaseTutorial() {
    if (tutorials) tutorials->HideKurlosPhaseTutorial();
}

std::string KurlosBrushPhase::WalkedCameraPosition() const {
    if (!characterInteraction) return {};
    const auto& walked = characterInteraction->WalkedPositions();
    const int at = characterInteraction->CurrentCameraPosition();
    // The index has to lie inside the walked list: with 3 positions 0 to 2 are valid, while -1 or
    // 3 gives an empty id.
    if (at < 0 || at >= static_cast<int>(walked.size())) return {};
    const auto& item = walked[static_cast<size_t>(at)].CameraPosition;
    return item ? item->GetUniqueId() : std::string();
}

float KurlosBrushPhase::CustomerProgress() const {
    if (!character) return 0.0f;
    int all = 0;
    int done = 0;
    for (KurlosCluster* cluster : character->GetClusters()) {
        KurlosAnimation* animation = cluster->GetAnimation();
        // A cluster without an animation can never be finished, so it is left out of both counts.
        // With 5 clusters, one of them without an animation and 2 completed, the result is 2 / 4 =
        // 0.5.
        if (!animation) continue;
        ++all;
        if (animation->IsCompleted()) ++done;
    }
    // A customer with nothing to brush counts as finished, which also avoids dividing by zero.
    return all == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(all);
}

eng::Sequence KurlosBrushPhase::OnExit() {
    // Dropped before the wait, so no cluster or walk event reaches the phase while the advert
    // runs.
    listeners.clear();
    co_await ShowInterstitial(Owner().Name());
}

void KurlosBrushPhase::OnPhaseReset() {
    if (KurlosBrushTool* tool = Tool()) tool->SetEnabled(false);
    // The listeners go before the walk is stopped, so nothing reported while stopping can finish
    // the phase.
    listeners.clear();
    if (characterInteraction) {
        characterInteraction->StopInteraction();
        characterInteraction->SetEnabled(false);
    }
    if (screen) screen->ResetProgress();
    HidePhaseTutorial();
}

}  // namespace kurlos
