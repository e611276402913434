// The customer's named animations: walks and poses, the idle loops and the short reactions.

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/character/character.h"
#include "game/character/character_triggers.h"

namespace kurlos {

namespace {

// These are aliases only: the trigger text lives in CharacterTriggers, so a renamed trigger is
// changed there and followed here.
constexpr const char* kWalkIn = CharacterTriggers::WalkIn;
constexpr const char* kWalkInRevenge = CharacterTriggers::WalkInRevenge;
constexpr const char* kWalkOut = CharacterTriggers::WalkOut;
constexpr const char* kWalkOutRevenge = CharacterTriggers::WalkOutRevenge;
constexpr const char* kVipIntro = CharacterTriggers::VipIntro;
constexpr const char* kMakeupPoseIn = CharacterTriggers::MakeupPoseIn;
constexpr const char* kMakeupPoseOut = CharacterTriggers::MakeupPoseOut;
constexpr const char* kIdleInGame = CharacterTriggers::IdleInGame;
constexpr const char* kBlinkInGame = CharacterTriggers::BlinkInGame;
constexpr const char* kRevengeIdle = CharacterTriggers::RevengeIdle;
constexpr const char* kWaveCustomer = CharacterTriggers::WaveCustomer;
constexpr const char* kIdleCustomer = CharacterTriggers::IdleCustomer;
constexpr const char* kRevengeIdleReaction = CharacterTriggers::RevengeIdleReaction;
constexpr const char* kRevengeCustomerIdle = CharacterTriggers::RevengeCustomerIdle;
constexpr const char* kVipWave = CharacterTriggers::VipWave;
constexpr const char* kVipIdle = CharacterTriggers::VipIdle;
// This one and kStandUp go to CutTo, which hands them to the animator as state names instead of
// firing them through AnimateAndWait, so each must match a state the animator can play directly.
constexpr const char* kSitIdle = CharacterTriggers::SitIdle;
constexpr const char* kStandUp = CharacterTriggers::StandUp;

// Runs a figure's animation to its end; a figure that is gone plays nothing, for one frame, so
// that loops over it never spin within a frame.
eng::Sequence PlayOn(eng::Ref<MixerCharacter> figure, std::string trigger) {
    // Figure and trigger are taken by value because the coroutine outlives the call; a reference
    // to a caller's temporary could dangle after the first wait.
    if (!figure) {
        co_await eng::Wait::NextFrame();
        co_return;
    }
    co_await figure->AnimateAndWait(std::move(trigger));
}

// A uniformly chosen pair of the map, or null (logged) when the map is empty.
const MixerAnimationPair* PickPair(const MixerAnimationMap& map, const char* name,
                                   const eng::Object* context) {
    // An empty map is turned away before the draw, whose upper bound would otherwise be 0 - 1 =
    // -1. The returned pointer leads into the map itself, so it holds only while the settings stay
    // as they are; callers that wait must copy the pair first.
    if (map.empty()) {
        eng::Log::Error(std::string("CharacterSettings has no ") + name + " to pick from.", context);
        return nullptr;
    }
    return &map[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(map.size()) - 1))];
}

// With no global settings loaded, callers get one shared default-constructed instance, so they
// never have to test for null.
CharacterSettings& Settings() {
    static CharacterSettings fallback;
    CharacterSettings* settings = CharacterSettings::GlobalInstance();
    return settings ? *settings : fallback;
}

// Poses the figure in `state` from its first frame now, so a move of the holder in the same frame
// never shows the old pose at the new place.
void CutTo(MixerCharacter& figure, const char* state) {
    // Play selects the state and the zero-length step applies its pose without moving time on, so
    // code that follows in the same frame, such as a collider bake, already sees the new pose. A
    // figure without an animator is left as it is.
    eng::Animator* animator = figure.GetAnimator();
    if (!animator) return;
    animator->Play(state);
    animator->Step(0.0f);
}

}  // namespace

// The figure is the one held by the field when this body runs. PlayOn keeps its own reference, so
// the animation stays with that figure even if a walk-out empties the field meanwhile.
eng::Sequence Character::AnimateAndWait(std::string trigger) {
    co_await PlayOn(character, std::move(trigger));
}

eng::Sequence Character::AnimateAndWait(MixerAnimationRef animation) {
    co_await PlayOn(character, animation.Animation());
}

eng::Sequence Character::AnimateAndWaitWithCoolDown(MixerAnimationRef animation) {
    co_await AnimateAndWait(animation);
    // The settings are fetched after the animation has ended, so no reference to them is held
    // across that wait and a reload in between takes effect.
    const CharacterSettings& settings = Settings();
    co_await eng::Wait::Seconds(
        eng::Random::Range(settings.AnimationCoolDownMinTime(), settings.AnimationCoolDownMaxTime()));
}

// ---- walks and poses ----

eng::Sequence Character::WalkSequence(std::string trigger) {
    // The blink loop plays clips on the same figure and would cut into the walk. Because both
    // blink loops share a handle, this one call also covers the revenge walks.
    StopIdleBlink();
    ResetPosition();
    co_await AnimateAndWait(std::move(trigger));
}

eng::Sequence Character::WalkIn() {
    return WalkSequence(kWalkIn);
}
eng::Sequence Character::WalkInRevenge() {
    return WalkSequence(kWalkInRevenge);
}
eng::Sequence Character::VIPIntro() {
    return WalkSequence(kVipIntro);
}
eng::Sequence Character::MakeupPoseOut() {
    return WalkSequence(kMakeupPoseOut);
}

eng::Sequence Character::MakeupPoseIn() {
    // The bake has to wait for the end of the clip; done earlier, it would give the collider a
    // pose the head is only passing through.
    co_await WalkSequence(kMakeupPoseIn);
    BakeHeadCollider();  // the head's pose changed
}

eng::Sequence Character::WalkOut() {
    StopIdleBlink();
    ResetPosition();
    // She leaves the holder at once, so the next customer can be dressed while she walks out.
    eng::Ref<MixerCharacter> leaving = character;
    // From here on anything played through the field finds no customer, which is why the walk
    // below is played on the local reference and not through AnimateAndWait.
    character = nullptr;
    leavingFigures.push_back(leaving);
    co_await PlayOn(leaving, kWalkOut);
    // The figure may have been taken off during the walk, when the next customer was dressed, so
    // the reference is tested again after the wait.
    if (leaving) leaving->Owner().Destroy();
}

// Clears the whole narrative group, but only the customer has a walk-out clip played here; the
// other two stay until hers ends and are then destroyed with her. With a customer and a male
// figure but no protagonist, the middle reference is empty and the final loop skips it.
eng::Sequence Character::WalkOutRevenge() {
    StopIdleBlink();
    ResetPosition();
    eng::Ref<MixerCharacter> leaving = character;
    eng::Ref<MixerCharacter> protagonist = narrativeProtagonistCharacter;
    eng::Ref<MixerCharacter> male = narrativeMaleCharacter;
    character = nullptr;
    narrativeProtagonistCharacter = nullptr;
    narrativeMaleCharacter = nullptr;
    leavingFigures.insert(leavingFigures.end(), {leaving, protagonist, male});
    co_await PlayOn(leaving, kWalkOutRevenge);
    for (auto* figure : {&leaving, &protagonist, &male})
        if (*figure) (*figure)->Owner().Destroy();
}

void Character::SitInChair(eng::SceneObject* chair) {
    if (!character || !chair) {
        eng::Log::Error("Trying to seat the customer with no customer or no chair.", this);
        return;
    }
    // A blink loop left running would soon replace the sitting pose with its own idle clip.
    StopIdleBlink();
    SetOnScene(chair);
    ResetPosition();
    CutTo(*character, kSitIdle);
    // Set only once she really sits; a refused call returns earlier and leaves the flag as it was.
    // While it is true, StartRandomIdleAnimation does nothing.
    seated = true;
    BakeHeadCollider();  // the head is lower and further back in the chair
}

eng::Sequence Character::StandUp(eng::SceneObject* spot) {
    // Cleared before the checks, so even a call that fails for want of a customer or spot lets the
    // standing reactions play again.
    seated = false;
    if (!character || !spot) {
        eng::Log::Error("Trying to stand the customer up with no customer or no spot.", this);
        co_return;
    }
    eng::Ref<MixerCharacter> figure = character;
    SetOnScene(spot);
    ResetPosition();
    // The pose is cut in the same frame as the move to the spot; only the rest of the clip is
    // waited for.
    CutTo(*figure, kStandUp);
    co_await figure->WaitForAnimatorCompletion();
}

// ---- loops ----

void Character::StartLoop(eng::SequenceHandle& handle, eng::Sequence loop, bool resetPosition) {
    // Both guards come before any change, so a refused start neither moves her nor touches the
    // handle.
    if (handle.IsRunning()) return;
    if (!Owner().ActiveInHierarchy()) {
        eng::Log::Warning("The customer holder is inactive; its animation loops cannot run.", this);
        return;
    }
    if (resetPosition) ResetPosition();
    handle = StartSequence(std::move(loop));
}

void Character::StopLoop(eng::SequenceHandle& handle) {
    // Walks and seating stop the blink loop without asking whether it runs, so this has to accept
    // an empty handle.
    handle.Stop();
    handle = eng::SequenceHandle();
}

void Character::StartIdleBlink() {
    // Testing here as well as in StartLoop avoids creating a loop coroutine that would only be
    // thrown away. To change between the ordinary and the revenge blink, stop the running one
    // first, or the start is ignored.
    if (!idleBlinkLoop.IsRunning()) StartLoop(idleBlinkLoop, IdleBlinkLoop());
}
void Character::StopIdleBlink() {
    StopLoop(idleBlinkLoop);
}
void Character::StartRevengeIdleBlink() {
    if (!idleBlinkLoop.IsRunning()) StartLoop(idleBlinkLoop, IdleRevengeBlinkLoop());
}
void Character::StopRevengeIdleBlink() {
    StopLoop(idleBlinkLoop);
}

void Character::StartIdleCustomer() {
    // Unlike the blink loops, the ordinary, revenge and VIP customer loops have a handle each.
    // Starting one does not hold back or stop another, so the caller stops the earlier one.
    if (!idleCustomerLoop.IsRunning())
        StartLoop(idleCustomerLoop, IdleCustomerLoop(kWaveCustomer, kIdleCustomer));
}
void Character::StopIdleCustomer() {
    StopLoop(idleCustomerLoop);
}
void Character::StartRevengeIdleCustomer() {
    if (!idleRevengeCustomerLoop.IsRunning())
        StartLoop(idleRevengeCustomerLoop, IdleCustomerLoop(kRevengeIdleReaction, kRevengeCustomerIdle));
}
void Character::StopRevengeIdleCustomer() {
    StopLoop(idleRevengeCustomerLoop);
}
void Character::StartIdleVIPCustomer() {
    if (!idleVIPCustomerLoop.IsRunning())
        StartLoop(idleVIPCustomerLoop, IdleCustomerLoop(kVipWave, kVipIdle));
}
void Character::StopIdleVipCustomer() {
    StopLoop(idleVIPCustomerLoop);
}
void Character::StartIdleNarrativeCustomer() {
    if (!idleNarrativeCustomerLoop.IsRunning()) StartLoop(idleNarrativeCustomerLoop, IdleNarrativeLoop());
}
void Character::StopIdleNarrativeCustomer() {
    StopLoop(idleNarrativeCustomerLoop);
}
void Character::StartRandomIdleAnimation() {
    // Every reaction is a standing clip: one seated in the chair keeps her sitting pose.
    if (seated) return;
    if (!idleRandomAnimation.IsRunning()) StartLoop(idleRandomAnimation, IdleRandomAnimation(), false);
}
void Character::StopRandomIdleAnimation() {
    StopLoop(idleRandomAnimation);
}

eng::Sequence Character::IdleBlinkLoop() {
    bool firstPass = true;
    // The idle clip runs as a sequence of its own, so the loop can bake the collider one frame
    // into the clip and only then wait for its end.
    eng::SequenceHandle idle = StartSequence(AnimateAndWait(kIdleInGame));
    for (;;) {
        co_await eng::Wait::NextFrame();  // the pose of this frame is in place from here on
        if (firstPass) {
            BakeHeadCollider();
            firstPass = false;
        }
        co_await idle;
        // Read afresh on each pass, so no reference is kept over the waits and reloaded times
        // apply from the next pause.
        const CharacterSettings& settings = Settings();
        co_await eng::Wait::Seconds(
            eng::Random::Range(settings.IdleLoopMinWaitTime(), settings.IdleLoopMaxWaitTime()));
        co_await AnimateAndWait(kBlinkInGame);
        idle = StartSequence(AnimateAndWait(kIdleInGame));
    }
}

eng::Sequence Character::IdleRevengeBlinkLoop() {
    bool firstPass = true;
    eng::SequenceHandle idle = StartSequence(AnimateAndWait(kRevengeIdle));
    for (;;) {
        // This wait also guarantees that each pass takes at least a frame. There is no pause or
        // separate blink clip here: the revenge idle restarts as soon as it ends.
        co_await eng::Wait::NextFrame();
        if (firstPass) {
            BakeHeadCollider();
            firstPass = false;
        }
        co_await idle;
        idle = StartSequence(AnimateAndWait(kRevengeIdle));
    }
}

eng::Sequence Character::IdleCustomerLoop(std::string reaction, std::string idle) {
    // Whatever is playing (the walk-in) finishes first.
    if (character) {
        co_await character->WaitForAnimatorCompletion();
    } else {
        co_await eng::Wait::NextFrame();
    }
    for (;;) {
        // Both names are passed as copies, not moved, since every pass needs them again. With no
        // customer, PlayOn's one-frame wait keeps this endless loop yielding.
        co_await AnimateAndWait(reaction);
        co_await AnimateAndWait(idle);
    }
}

eng::Sequence Character::IdleNarrativeLoop() {
    const CharacterSettings& settings = Settings();
    // The pairs are drawn once per start, so the same animations repeat until the loop is stopped
    // and started again.
    const MixerAnimationPair* antagonist =
        PickPair(settings.narrativeAntagonistRevengeAnimations, "narrativeAntagonistRevengeAnimations", this);
    const MixerAnimationPair* protagonist = PickPair(settings.narrativeProtagonistFemaleRevengeAnimations,
                                                     "narrativeProtagonistFemaleRevengeAnimations", this);
    const MixerAnimationPair* male =
        PickPair(settings.narrativeProtagonistMaleAnimations, "narrativeProtagonistMaleAnimations", this);
    // Copies: the settings may be reloaded while the loop runs.
    const MixerAnimationPair none;
    // After these copies the three pointers serve only as a sign that a pick was made; following
    // them after a wait could read a map that has since been reloaded.
    const MixerAnimationPair antagonistPair = antagonist ? *antagonist : none;
    const MixerAnimationPair protagonistPair = protagonist ? *protagonist : none;
    const MixerAnimationPair malePair = male ? *male : none;

    if (character) {
        co_await character->WaitForAnimatorCompletion();
    } else {
        co_await eng::Wait::NextFrame();
    }
    // The first animations start together; the state machine decides when each follow-up plays.
    if (antagonist && character) character->Animate(antagonistPair.first);
    if (protagonist && narrativeProtagonistCharacter)
        narrativeProtagonistCharacter->Animate(protagonistPair.first);
    if (male && narrativeMaleCharacter) narrativeMaleCharacter->Animate(malePair.first);
    // The first animation of a pair has played once by now; each pass plays the second ones, one
    // figure after another, each waiting for the one before.
    for (;;) {
        bool played = false;
        // No test for the customer is needed, because PlayOn waits a frame when she is gone. The
        // other two figures are optional and are skipped when absent.
        if (antagonist) {
            co_await PlayOn(character, antagonistPair.second.Animation());
            played = true;
        }
        if (protagonist && narrativeProtagonistCharacter) {
            co_await PlayOn(narrativeProtagonistCharacter, protagonistPair.second.Animation());
            played = true;
        }
        if (male && narrativeMaleCharacter) {
            co_await PlayOn(narrativeMaleCharacter, malePair.second.Animation());
            played = true;
        }
        // Example: no antagonist pick, a protagonist pick whose figure is gone and no male pick.
        // Nothing above has waited, and without this line the loop would spin forever within one
        // frame.
        if (!played) co_await eng::Wait::NextFrame();
    }
}

eng::Sequence Character::IdleRandomAnimation() {
    const CharacterSettings& settings = Settings();
    if (revenge) {
        if (settings.inGameRevengeAnimations.empty()) {
            eng::Log::Error("CharacterSettings has no inGameRevengeAnimations to react with.", this);
        } else {
            // In revenge nothing is drawn at random: the first entry of the list is the reaction.
            co_await AnimateAndWaitWithCoolDown(settings.inGameRevengeAnimations.front());
        }
    } else if (settings.inGameAnimations.empty()) {
        // The blink loop runs on untouched.
        eng::Log::Error("CharacterSettings has no inGameAnimations to react with.", this);
    } else {
        const auto& list = settings.inGameAnimations;
        MixerAnimationRef pick =
            list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size()) - 1))];
        // Stopped only once a reaction is certain, so that its idle clip does not cut in; it
        // starts again after the cool-down, not straight after the clip.
        StopIdleBlink();
        co_await AnimateAndWaitWithCoolDown(pick);
        StartIdleBlink();
    }
    // Reached on every path that runs to its end, including those that only logged, so the next
    // start finds the handle free.
    idleRandomAnimation = eng::SequenceHandle();
}

}  // namespace kurlos
