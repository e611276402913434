#pragma once
// How the customer takes the result: a burst of happy or sad emojis and a positive or negative
// animation, chosen by whether her request was met in this level. Scene events call these.

#include <string>
#include <vector>

#include "engine/core/sequence.h"
#include "game/character_mixer/mixer_animation_ref.h"
#include "toolkit/blackboard/stored.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class Character;

class CustomerReactionsSettings : public SettingsAsset<CustomerReactionsSettings> {
    KURLOS_OBJECT(CustomerReactionsSettings, eng::Asset)
public:
    std::vector<std::string> sadEmojis;  // texture addresses
    std::vector<std::string> happyEmojis;
    std::vector<MixerAnimationRef> negativeCharacterAnimations;
    std::vector<MixerAnimationRef> positiveCharacterAnimations;

    static void Describe(eng::Fields<CustomerReactionsSettings>& f);
};

class CustomerReactions : public StoredBehaviour {
    KURLOS_COMPONENT(CustomerReactions, StoredBehaviour)
public:
    // The group whose particle systems (in hierarchy order) each get one emoji.
    eng::Ref<eng::SceneObject> EmojiParticles;

    void PlayEmojiParticles();
    eng::Sequence PlayCustomerReaction(Character* character);

    static void Describe(eng::Fields<CustomerReactions>& f) {
        f("EmojiParticles", &CustomerReactions::EmojiParticles);
    }

protected:
    void Awake() override;

private:
    const CustomerReactionsSettings& Values() const;

    eng::Ref<CustomerReactionsSettings> customerReactionsSettings;
    bool reportedNoHappyEmojis = false;
    bool reportedNoSadEmojis = false;
    bool reportedNoPositiveAnimations = false;
    bool reportedNoNegativeAnimations = false;
};

}  // namespace kurlos
