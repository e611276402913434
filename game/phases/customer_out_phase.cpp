/*
 * Sends the character off in two strands: Leave runs on the character and takes her from seat to
 * reaction to door, while OnEnter only waits a fixed time. Leave may therefore still be running
 * when the phase is over, which is why it takes all it needs by value and touches no member of the
 * phase. OnExit and OnPhaseReset undo the particles and the turning.
 */
#include "game/phases/customer_out_phase.h"

#include "game/phases/customer_visit_rules.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(CustomerOutPhaseSettings)
KURLOS_REGISTER(CustomerOutPhase)

namespace {

// Out of the styling chair onto her spot, a reaction to her new look, then out of the door. The
// walk is left out when she was dressed anew meanwhile: it would take the next customer away.
eng::Sequence Leave(eng::Ref<Character> customer, eng::Ref<CustomerReactions> reactions,
                    eng::Ref<eng::SceneObject> spot, VirtualCameraRef doorCamera, bool revenge) {
    // Kept for comparison after each wait: a different figure means she was replaced in the
    // meantime.
    const eng::Ref<MixerCharacter> figure = customer->GetMixerCharacter();
    if (customer->IsSeated()) {
        co_await customer->StandUp(spot.Get());
    } else {
        customer->SetOnScene(spot.Get());
    }
    if (reactions && customer && customer->GetMixerCharacter() == figure.Get()) {
        reactions->PlayEmojiParticles();
        co_await reactions->PlayCustomerReaction(customer.Get());
    }
    // Asked again because the reaction took time too, and the customer herself may be gone by now.
    // The camera comes after this test, so it stays off when nobody walks out.
    if (!customer || customer->GetMixerCharacter() != figure.Get()) co_return;
    if (doorCamera.CameraAddress) doorCamera.TurnOn();
    if (revenge) {
        co_await customer->WalkOutRevenge();
    } else {
        co_await customer->WalkOut();
    }
}

}  // namespace

void CustomerOutPhase::InjectFromBB() {
    character = BB().Get<Character>();
    scene = BB().Get<CustomerScene>();
    screen = BB().Get<CustomerScreen>();
    lvlCData = BB().Get<LvlCData>();
    level = BB().Get<KurlosLevel>();
    rotationTool = BB().Get<RotationTool>();
    reactions = BB().Get<CustomerReactions>();
}

bool CustomerOutPhase::ShouldSkipPhase() {
    return SkipsCustomerDeparture(level.Get(), lvlCData.Get());
}

eng::Sequence CustomerOutPhase::OnEnter() {
    if (rotationTool && character) {
        MixerCharacter* customer = character->GetMixerCharacter();
        rotationTool->SetEnabled(true);
        // Without a figure the target is null, so the tool does not keep an earlier one.
        rotationTool->SetRotationTarget(customer ? &customer->Owner() : nullptr, true);
        rotationTool->ResetRotationInstant();
    }
    if (character && scene) {
        const bool revenge = level && level->RevengeLevel;
        character->StartSequence(Leave(character, reactions, scene->CharacterHolder, WalkOutCamera, revenge));
        if (revenge && screen && !screen->AngryParticlesRevenge.empty())
            character->AddRevengeAngryCustomerParticles(screen->AngryParticlesRevenge);
        // These three run in every level, without a test for revenge.
        character->RemoveRevengeHairAccessories();
        character->RemoveRevengeHairAccessoriesObjects();
        character->RemoveRevengeJewelleryObjects();
    }
    co_await eng::Wait::Seconds(SettingsOrDefault(CustomerOutPhaseSettings::GlobalInstance()).waitTime);
}

void CustomerOutPhase::OnPhaseReset() {
    if (!rotationTool) return;
    // The target is dropped before the tool is switched off, so no reference to this customer's
    // figure is left for the next use.
    rotationTool->SetRotationTarget(nullptr, true);
    rotationTool->SetEnabled(false);
}

eng::Sequence CustomerOutPhase::OnExit() {
    // Comes when the wait is over, even if she is still on her way out.
    if (character) character->RemoveRevengeAngryCustomerParticles();
    co_return;
}

}  // namespace kurlos
