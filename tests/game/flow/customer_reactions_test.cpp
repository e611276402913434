// The customer's emoji bursts and reactions over authored lists: an empty list is reported once
// and skipped rather than indexed.

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "game/flow/customer_reactions.h"
#include "game/flow/emoji_particles.h"

namespace {

// A scene with both emoji components wired up, built fresh for each case. The two settings objects
// are installed before either component is added, so the lists the components find are the empty
// ones and not content from disk.
struct ReactionWorld {
    ReactionWorld() {
        // Settings authored with every list left empty.
        db.SetSettingsInstance(kurlos::EmojiParticlesSettings::StaticType(),
                               std::make_shared<kurlos::EmojiParticlesSettings>());
        db.SetSettingsInstance(kurlos::CustomerReactionsSettings::StaticType(),
                               std::make_shared<kurlos::CustomerReactionsSettings>());
        eng::SceneObject& emoji = world.CreateObject("Emoji");
        emoji.SetActive(false);  // so the systems' PlayOnAwake is off before they are enabled
        burst = &emoji.AddComponent<eng::ParticleSystem>();
        burst->PlayOnAwake = false;
        emojiParticles = &emoji.AddComponent<kurlos::EmojiParticles>();
        emojiParticles->Particles = burst;

        eng::SceneObject& reactionsObject = world.CreateObject("Reactions");
        // The object stays inactive until the particle systems have PlayOnAwake off and the
        // component has its group. Activating it earlier could start the systems by themselves,
        // and AnyPlaying would then report emission that no reaction caused.
        reactionsObject.SetActive(false);
        eng::SceneObject& group = reactionsObject.CreateChild("Emojis");
        for (const char* name : {"Left", "Right"}) {
            auto& system = group.CreateChild(name).AddComponent<eng::ParticleSystem>();
            system.PlayOnAwake = false;
            groupSystems.push_back(&system);
        }
        reactions = &reactionsObject.AddComponent<kurlos::CustomerReactions>();
        reactions->EmojiParticles = &group;
        emoji.SetActive(true);
        reactionsObject.SetActive(true);
    }
    // Covers the single burst and both systems of the group, so a case fails even if it starts a
    // system that belongs to the other component.
    bool AnyPlaying() const {
        bool any = burst->IsEmitting();
        for (auto* s : groupSystems) any |= s->IsEmitting();
        return any;
    }

    // No content folders: everything the cases need is put in by the constructor. The database is
    // declared before the world and so is destroyed after it, and the raw pointers below refer to
    // components that live in the world's objects.
    eng::AssetDatabase db{std::vector<std::filesystem::path>{}};
    eng::World world;
    eng::ParticleSystem* burst = nullptr;
    std::vector<eng::ParticleSystem*> groupSystems;
    kurlos::EmojiParticles* emojiParticles = nullptr;
    kurlos::CustomerReactions* reactions = nullptr;
};

// Each row names a way to play, run twice in its own world, and the one warning it must leave. The
// first two rows expect the same text, so the test passes only if the record of having warned does
// not outlive a world; a process-wide flag would leave the second row with 0 warnings.
TEST(CustomerReactions, EmptyListsAreReportedOnceAndSkipped) {
    struct Case {
        const char* what;
        std::function<void(ReactionWorld&)> play;
        const char* warning;
    };
    const Case cases[] = {
        {"emoji", [](ReactionWorld& w) { w.emojiParticles->ShowEmoji(); },
         "EmojiParticlesSettings has no emoji sprites; no emoji is shown."},
        {"emoji at a point",
         [](ReactionWorld& w) {
             w.emojiParticles->ShowEmojiAtPoint({0, 1, 0});
         },
         "EmojiParticlesSettings has no emoji sprites; no emoji is shown."},
        {"revenge emoji", [](ReactionWorld& w) { w.emojiParticles->ShowRevengeEmoji(); },
         "EmojiParticlesSettings has no revenge emoji sprites; no emoji is shown."},
        {"sad emojis", [](ReactionWorld& w) { w.reactions->PlayEmojiParticles(); },
         "CustomerReactionsSettings has no sad emojis; the reaction shows none."},
        {"negative animation",
         [](ReactionWorld& w) {
             // The reaction is a sequence, so it is started on its component and then given one
             // frame to run in. The warning has to be logged by the end of that frame to be
             // counted.
             w.reactions->StartSequence(w.reactions->PlayCustomerReaction(nullptr));
             w.world.Tick(1.0f / 60.0f);
         },
         "CustomerReactionsSettings has no negative animations; the customer does not react."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReactionWorld w;
        // Capturing starts after the world is built, so the count covers just the two plays and
        // not the setup.
        eng::LogCapture log;
        c.play(w);
        c.play(w);  // a second burst in the same level
        // Exactly one: 0 would mean the empty list went unreported, 2 that it is reported on each
        // play.
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.warning));
        EXPECT_FALSE(w.AnyPlaying());
    }
}

}  // namespace
