/*
 * Plays the customer's emojis and animation from the shared settings, choosing the happy or sad
 * lists by RequestFulfilled. The two calls read that flag separately, so they agree only while it
 * stays the same between them. The settings reference is taken on waking and read through
 * SettingsOrDefault. When PickOne yields nothing, the reaction is skipped.
 */
#include "game/flow/customer_reactions.h"

#include "engine/particles/particle_system.h"
#include "game/character/character.h"
#include "game/flow/emoji_particles.h"
#include "game/flow/pick_one.h"
#include "game/flow/request_fulfilled.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(CustomerReactionsSettings)
KURLOS_REGISTER(CustomerReactions)

void CustomerReactionsSettings::Describe(eng::Fields<CustomerReactionsSettings>& f) {
    f("sadEmojis", &CustomerReactionsSettings::sadEmojis);
    f("happyEmojis", &CustomerReactionsSettings::happyEmojis);
    f("negativeCharacterAnimations", &CustomerReactionsSettings::negativeCharacterAnimations);
    f("positiveCharacterAnimations", &CustomerReactionsSettings::positiveCharacterAnimations);
}

void CustomerReactions::Awake() {
    customerReactionsSettings = CustomerReactionsSettings::GlobalInstance();
}

const CustomerReactionsSettings& CustomerReactions::Values() const {
    return SettingsOrDefault(customerReactionsSettings.Get());
}

void CustomerReactions::PlayEmojiParticles() {
    if (!EmojiParticles) return;
    const bool happy = RequestFulfilled::Get();
    const CustomerReactionsSettings& s = Values();
    // The pick is made once per system, so the systems of one burst may show different emojis.
    for (eng::ParticleSystem* system : EmojiParticles->GetComponentsInChildren<eng::ParticleSystem>()) {
        const std::string* sprite =
            happy ? PickOne(s.happyEmojis, reportedNoHappyEmojis,
                            "CustomerReactionsSettings has no happy emojis; the reaction shows none.", this)
                  : PickOne(s.sadEmojis, reportedNoSadEmojis,
                            "CustomerReactionsSettings has no sad emojis; the reaction shows none.", this);
        // Leaves the whole loop and not just this system, because the remaining systems would draw
        // from the same list.
        if (!sprite) return;
        system->Texture = LoadSpriteTexture(*sprite);
        system->Play();
    }
}

eng::Sequence CustomerReactions::PlayCustomerReaction(Character* character) {
    const bool happy = RequestFulfilled::Get();
    const CustomerReactionsSettings& s = Values();
    const MixerAnimationRef* animation =
        happy ? PickOne(s.positiveCharacterAnimations, reportedNoPositiveAnimations,
                        "CustomerReactionsSettings has no positive animations; the customer does not react.",
                        this)
              : PickOne(s.negativeCharacterAnimations, reportedNoNegativeAnimations,
                        "CustomerReactionsSettings has no negative animations; the customer does not react.",
                        this);
    // Ends the sequence at once, so a caller waiting on it carries on without a reaction.
    if (!animation || !character) co_return;
    eng::Ref<Character> customer(character);
    // Copied into the coroutine's own frame, so that the wait does not depend on the entry the
    // pointer refers to staying in place.
    MixerAnimationRef chosen = *animation;
    co_await customer->AnimateAndWait(chosen);
}

}  // namespace kurlos
