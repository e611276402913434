#pragma once
// An assembled character, on its root object: one rig (the skeleton), the pieces bound to it and
// the one animator that moves it. Pieces are child objects of the root and die with it, or when
// they are swapped out or removed.
//
// Contract violations by callers (a null template, a rig where none may go, a second single
// piece, a piece of the wrong kind) throw MixerError. Faults of the content (animator count,
// duplicate single pieces, material counts that differ on a swap, a piece whose bones the rig
// lacks) are logged on the character and the operation goes on with what it has; a piece that
// cannot be bound is dropped again, leaving the character as it was.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/character_mixer/mixer_animation_ref.h"
#include "game/character_mixer/mixer_part.h"
#include "game/character_mixer/mixer_part_template.h"

namespace kurlos {

class MixerCharacter : public eng::Component {
    KURLOS_COMPONENT(MixerCharacter, eng::Component)

public:
    // The kinds of which a character wears at most one piece.
    static const std::vector<MixerPartType> SinglePartTypes;

    // The stored form of an assembled character: its piece templates, rig first. Built on
    // creation when the character holds no pieces yet, and bound to the rig by bone names.
    std::vector<std::shared_ptr<MixerPartTemplate>> Pieces;

    static void Describe(eng::Fields<MixerCharacter>& f) { f("Pieces", &MixerCharacter::Pieces); }

    // ---- pieces ----
    MixerPart* Rig() { return GetSinglePart(MixerPartType::Rig); }
    MixerPart* Body() { return GetSinglePart(MixerPartType::Body); }
    MixerPart* Head() { return GetSinglePart(MixerPartType::Head); }
    MixerPart* Hair() { return GetSinglePart(MixerPartType::Hair); }
    // Swap the one piece of that kind, carrying its materials over.
    MixerPart* SetBody(const MixerPartTemplate* part) { return SwapSinglePart(part, true); }
    MixerPart* SetHead(const MixerPartTemplate* part) { return SwapSinglePart(part, true); }
    MixerPart* SetHair(const MixerPartTemplate* part) { return SwapSinglePart(part, true); }
    std::vector<MixerPart*> ClothesTop() { return GetParts(MixerPartType::ClothesTop); }
    std::vector<MixerPart*> ClothesBottom() { return GetParts(MixerPartType::ClothesBottom); }
    std::vector<MixerPart*> ClothesBoth() { return GetParts(MixerPartType::ClothesBoth); }
    std::vector<MixerPart*> operator[](MixerPartType type) { return GetParts(type); }

    // The pieces of that kind in order; empty when there are none. A copy: changing it changes
    // nothing on the character.
    std::vector<MixerPart*> GetParts(MixerPartType type);
    // The first piece of that kind, or null; more than one is logged.
    MixerPart* GetSinglePart(MixerPartType type);

    // A further piece from a template. Null when the piece could not be bound to the rig.
    MixerPart* AddPart(const MixerPartTemplate* part);
    // Destroys every piece of that kind.
    void RemoveParts(MixerPartType type);
    // A new piece in place of oldPart (which may be null), optionally wearing oldPart's
    // materials. When the new piece cannot be bound, oldPart stays and the result is null.
    MixerPart* SwapPart(const MixerPartTemplate* part, MixerPart* oldPart, bool copyMaterials);
    // SwapPart over the one piece of the template's kind (or none).
    MixerPart* SwapSinglePart(const MixerPartTemplate* part, bool copyMaterials);

    // ---- animation ----
    eng::Animator* GetAnimator() { return animator.Get(); }
    void Animate(std::string_view trigger);
    void Animate(const MixerAnimationRef& animation) { Animate(animation.Animation()); }
    // Sets the trigger, then waits until the state it started has played once (at least a frame).
    eng::Sequence AnimateAndWait(std::string trigger);
    eng::Sequence AnimateAndWait(MixerAnimationRef animation);
    // Waits (at least a frame) until the animator's current state has played once.
    eng::Sequence WaitForAnimatorCompletion();

    // The rig's transforms by name.
    eng::SceneObject* FindBone(const std::string& name) const;
    size_t BoneCount() const { return bonesWithNames.size(); }

protected:
    void Awake() override;

private:
    void Assemble();
    void InitializeRig();
    void CollectBones(eng::SceneObject& rig);
    void InitializeParts();
    void InitializeAnimator();
    // Builds a piece and binds it to the rig; null (logged, nothing left behind) on failure.
    MixerPart* InstantiateNewPart(const MixerPartTemplate* part);
    MixerPart* BuildBoundPiece(const MixerPartTemplate& part);
    void VerifyAgainstRig(const MixerPartTemplate& part);
    void LogMissingAnimator() const;

    std::unordered_map<std::string, eng::Ref<eng::SceneObject>> bonesWithNames;
    std::map<MixerPartType, std::vector<eng::Ref<MixerPart>>> parts;
    eng::Ref<eng::Animator> animator;
};

}  // namespace kurlos
