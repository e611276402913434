/*
 * Holds the customer's timings and animation lists as plain data with read accessors. The fields
 * are filled through Describe, whose keys live in the source file, and nothing here checks or
 * reorders what was authored.
 */
#pragma once
// The customer's timings and animation lists (content/settings/CharacterSettings.json).

#include <utility>
#include <vector>

#include "game/character_mixer/mixer_animation_ref.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

// A first animation and the one that follows it; authored as {"first": ref, "second": ref}.
struct MixerAnimationPair {
    MixerAnimationRef first;
    MixerAnimationRef second;

    static void Describe(eng::Fields<MixerAnimationPair>& f) {
        f("first", &MixerAnimationPair::first);
        f("second", &MixerAnimationPair::second);
    }
};
// Pairs in authored order, each first animation at most once.
using MixerAnimationMap = std::vector<MixerAnimationPair>;

class CharacterSettings : public SettingsAsset<CharacterSettings> {
    KURLOS_OBJECT(CharacterSettings, eng::Asset)

public:
    // By default the two idle waits span 2 to 4. Neither is clamped or sorted against the other,
    // so whoever edits them must keep the minimum at or below the maximum; the same goes for the
    // cool-down pair.
    float idleLoopMinWaitTime = 2.0f;
    float idleLoopMaxWaitTime = 4.0f;
    float animationCoolDownMaxTime = 2.0f;
    float animationCoolDownMinTime = 1.0f;
    std::vector<MixerAnimationRef> inGameAnimations;
    std::vector<MixerAnimationRef> inGameRevengeAnimations;
    MixerAnimationMap narrativeAntagonistRevengeAnimations;
    MixerAnimationMap narrativeProtagonistFemaleRevengeAnimations;
    MixerAnimationMap narrativeProtagonistMaleAnimations;

    float IdleLoopMinWaitTime() const { return idleLoopMinWaitTime; }
    float IdleLoopMaxWaitTime() const { return idleLoopMaxWaitTime; }
    float AnimationCoolDownMaxTime() const { return animationCoolDownMaxTime; }
    float AnimationCoolDownMinTime() const { return animationCoolDownMinTime; }
    const std::vector<MixerAnimationRef>& InGameAnimations() const { return inGameAnimations; }
    const std::vector<MixerAnimationRef>& InGameRevengeAnimations() const { return inGameRevengeAnimations; }
    // The three pair lists are returned by value, so each call copies the whole vector; keep the
    // result when looping over it. The two in-game lists come back as references into this asset.
    MixerAnimationMap NarrativeAntagonistRevengeAnimations() const {
        return narrativeAntagonistRevengeAnimations;
    }
    MixerAnimationMap NarrativeProtagonistFemaleRevengeAnimations() const {
        return narrativeProtagonistFemaleRevengeAnimations;
    }
    MixerAnimationMap NarrativeProtagonistMaleAnimations() const {
        return narrativeProtagonistMaleAnimations;
    }

    static void Describe(eng::Fields<CharacterSettings>& f);
};

}  // namespace kurlos
