#pragma once
// The customer holder: the one scene component that stands for the customer of the current
// level, reached by every phase through the blackboard. It dresses her from the level's
// configuration, finds her head and upper spine, gives the head a collider for the touch tools,
// puts her kurlo clusters on, carries the revenge extras and owns every named animation of hers:
// walks, poses, idle and blink loops, narrative idles and short reactions.
//
// Loops share the rule "a Start does nothing while its loop runs; a Stop stops it". The ordinary
// and the revenge blink loop share one handle, so only one of them runs at a time.
//
// The mixer's contract errors pass through unchanged. Where a step has nothing to act on (no
// customer, a bone the rig lacks, an empty animation list) it logs and leaves the customer as
// she was.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/sequence.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "framework/inventory/inventory_item.h"
#include "game/character/character_configuration.h"
#include "game/character/character_settings.h"
#include "game/character/kurlos/kurlos_cluster.h"
#include "game/character/kurlos/kurlos_object.h"
#include "game/character_mixer/mixer_character.h"
#include "toolkit/blackboard/stored.h"

namespace kurlos {

class Character : public StoredBehaviour {
    KURLOS_COMPONENT(Character, StoredBehaviour)

public:
    static constexpr const char* HeadBonePath = "jt_spine_01/jt_spine_02/jt_spine_03/jt_neck_01/jt_head";
    static constexpr const char* Spine02Path = "jt_spine_01/jt_spine_02/jt_spine_03";
    static constexpr const char* HeadEndBone = "jt_head_end";
    // Where a dressed customer waits, beside the stage, until a sequence brings her on.
    static constexpr glm::vec3 OffStagePosition{99.0f, 0.0f, 0.0f};

    eng::Ref<eng::SceneObject> CharacterHolder;

    static void Describe(eng::Fields<Character>& f) { f("CharacterHolder", &Character::CharacterHolder); }

    // Camera-position item -> what is filed under it, in the order the positions first appeared.
    template <class T>
    using ByCameraPosition =
        std::vector<std::pair<std::shared_ptr<IDisplayableInventoryItem>, std::vector<T>>>;

    // ---- set-up and placement ----
    // Dresses the next customer beside the stage; one still walking out is taken off.
    void SetCharacter(const CharacterConfiguration* configuration, bool revenge, bool straightening);
    void SetNarrativeProtagonistCharacter(const CharacterConfiguration* configuration,
                                          eng::SceneObject* holder);
    void SetNarrativeMaleCharacter(const CharacterConfiguration* configuration, eng::SceneObject* holder);
    // Moves this holder to the anchor's world position; its rotation stays.
    void SetOnScene(eng::SceneObject* anchor);
    void ResetPosition();
    // Seats her in the styling chair at once, already sitting: the caller hides the move (a flash
    // covers the screen). The seated clip is authored on the chair's holder.
    void SitInChair(eng::SceneObject* chair);
    bool IsSeated() const { return seated; }
    // She gets up from the chair and ends standing on `spot`, the spot in front of the chair that
    // the stand-up clip is authored on.
    eng::Sequence StandUp(eng::SceneObject* spot);
    MixerCharacter* GetMixerCharacter() const { return character.Get(); }
    MixerCharacter* GetNarrativeProtagonistCharacter() const { return narrativeProtagonistCharacter.Get(); }
    MixerCharacter* GetNarrativeMaleCharacter() const { return narrativeMaleCharacter.Get(); }
    eng::SceneObject* GetHeadBone() const { return headBone.Get(); }
    eng::SceneObject* GetSpine02() const { return spine02.Get(); }
    eng::MeshCollider* GetHeadCollider() const { return headCollider.Get(); }
    const std::shared_ptr<eng::Material>& GetKurlosMaterial() const { return kurlosMaterial; }
    bool IsRevenge() const { return revenge; }
    bool IsStraightening() const { return straightening; }

    // ---- appearance ----
    // Swaps the hair piece, keeping the hair colour (its materials).
    void SetHairstyle(const MixerPartTemplate* hairstyle);
    // The hair piece's materials, then every cluster's hair material (the first entry).
    void SetHairMaterial(std::vector<std::shared_ptr<eng::Material>> materials);
    std::shared_ptr<eng::Material> GetHeadSkinMaterial();
    std::shared_ptr<eng::Texture> GetHeadSkinTexture();
    void SetHeadSkinTexture(std::shared_ptr<eng::Texture> texture);
    // The head collider takes the head's current pose (scale included).
    void BakeHeadCollider();
    void AddAccessories(const IInventoryItem* item);
    void RemoveAccessories(const IInventoryItem* item);

    // ---- kurlos ----
    void SetUpKurlos(const std::vector<std::shared_ptr<IInventoryItem>>& items);
    void SetUpKurlosPositions(const std::vector<std::shared_ptr<IInventoryItem>>& items);
    KurlosCluster* InstantiateCluster(const IInventoryItem* item);
    KurlosCluster* AddCluster(const IInventoryItem* item);
    void RemoveCluster(KurlosCluster* cluster);
    std::vector<KurlosCluster*> GetClusters() const;
    // The stored list of that camera position; null when it has none.
    const std::vector<eng::Ref<KurlosCluster>>* GetClustersForCamera(
        const IInventoryItem* cameraPosition) const;
    const std::vector<std::shared_ptr<KurlosPositionObject>>* GetPositionsForCamera(
        const IInventoryItem* cameraPosition) const;

    // ---- revenge extras ----
    void AddRevengeHairAccessories(const std::vector<std::shared_ptr<MixerPartTemplate>>& templates);
    void RemoveRevengeHairAccessories();
    // Scene-object templates by address, hung from the head bone.
    void AddRevengeHairAccessoriesObjects(const std::vector<std::string>& templates);
    void RemoveRevengeHairAccessoriesObjects();
    // Scene-object templates by address, hung from the upper spine. Those added for a kind of piece
    // are remembered with it, so that taking one kind of jewellery off leaves the others' extras.
    void AddRevengeJewelleryObjects(const std::vector<std::string>& templates);
    void AddRevengeJewelleryObjects(const std::vector<std::string>& templates, MixerPartType kind);
    void RemoveRevengeJewelleryObjects();
    void RemoveRevengeJewelleryObjects(MixerPartType kind);
    void AddRevengeAngryCustomerParticles(const std::string& particlesTemplate);
    void RemoveRevengeAngryCustomerParticles();
    const std::vector<eng::Ref<eng::SceneObject>>& RevengeHairObjects() const { return revengeHairObjects; }
    const std::vector<eng::Ref<eng::SceneObject>>& RevengeJewelleryObjects() const {
        return revengeJewelleryObjects;
    }
    eng::SceneObject* AngryCustomerParticles() const { return angryCustomerParticlesObject.Get(); }

    // ---- animation sequences ----
    eng::Sequence WalkIn();
    eng::Sequence WalkInRevenge();
    eng::Sequence WalkOut();
    eng::Sequence WalkOutRevenge();
    eng::Sequence VIPIntro();
    eng::Sequence MakeupPoseIn();
    eng::Sequence MakeupPoseOut();
    eng::Sequence AnimateAndWait(std::string trigger);
    eng::Sequence AnimateAndWait(MixerAnimationRef animation);
    eng::Sequence AnimateAndWaitWithCoolDown(MixerAnimationRef animation);

    // ---- loops ----
    void StartIdleBlink();
    void StopIdleBlink();
    void StartRevengeIdleBlink();
    void StopRevengeIdleBlink();
    void StartIdleCustomer();
    void StopIdleCustomer();
    void StartRevengeIdleCustomer();
    void StopRevengeIdleCustomer();
    void StartIdleVIPCustomer();
    void StopIdleVipCustomer();
    void StartIdleNarrativeCustomer();
    void StopIdleNarrativeCustomer();
    // A short reaction; none while she sits in the chair (the reactions are standing clips).
    void StartRandomIdleAnimation();
    void StopRandomIdleAnimation();

    bool IsIdleBlinkRunning() const { return idleBlinkLoop.IsRunning(); }
    bool IsIdleCustomerRunning() const { return idleCustomerLoop.IsRunning(); }
    bool IsRandomIdleAnimationRunning() const { return idleRandomAnimation.IsRunning(); }

private:
    MixerCharacter* InstantiateFigure(const CharacterConfiguration* configuration, eng::SceneObject* holder,
                                      bool worldPositionStays);
    void SetNarrativeFigure(eng::Ref<MixerCharacter>& field, const CharacterConfiguration* configuration,
                            eng::SceneObject* holder);
    std::vector<eng::Ref<eng::SceneObject>> InstantiateOn(eng::SceneObject* bone, const char* boneName,
                                                          const std::vector<std::string>& templates);
    void StartLoop(eng::SequenceHandle& handle, eng::Sequence loop, bool resetPosition = true);
    static void StopLoop(eng::SequenceHandle& handle);
    eng::Sequence WalkSequence(std::string trigger);

    eng::Sequence IdleBlinkLoop();
    eng::Sequence IdleRevengeBlinkLoop();
    eng::Sequence IdleCustomerLoop(std::string reaction, std::string idle);
    eng::Sequence IdleNarrativeLoop();
    eng::Sequence IdleRandomAnimation();

    eng::Ref<MixerCharacter> character;
    eng::Ref<MixerCharacter> narrativeProtagonistCharacter;
    eng::Ref<MixerCharacter> narrativeMaleCharacter;
    // Figures still playing their walk-out. Dressing the next customer takes them off: the walk-out
    // phase lasts as long as the walk, so they are through the door, and two dressed customers in
    // one frame would be over the frame's triangle budget.
    std::vector<eng::Ref<MixerCharacter>> leavingFigures;
    eng::Ref<eng::SceneObject> headBone;
    eng::Ref<eng::SceneObject> spine02;
    eng::Ref<eng::MeshCollider> headCollider;
    ByCameraPosition<eng::Ref<KurlosCluster>> kurlosClusters;
    ByCameraPosition<std::shared_ptr<KurlosPositionObject>> kurlosPositions;
    eng::SequenceHandle idleVIPCustomerLoop;
    eng::SequenceHandle idleCustomerLoop;
    eng::SequenceHandle idleRevengeCustomerLoop;
    eng::SequenceHandle idleBlinkLoop;
    eng::SequenceHandle idleRandomAnimation;
    eng::SequenceHandle idleNarrativeCustomerLoop;
    std::shared_ptr<eng::Material> kurlosMaterial;
    bool revenge = false;
    bool straightening = false;
    bool seated = false;
    std::vector<eng::Ref<eng::SceneObject>> revengeHairObjects;
    std::vector<eng::Ref<eng::SceneObject>> revengeJewelleryObjects;
    // The kind each of revengeJewelleryObjects was added for, entry by entry; none when untold.
    std::vector<std::optional<MixerPartType>> revengeJewelleryKinds;
    std::vector<std::shared_ptr<MixerPartTemplate>> revengeHairAccessories;
    eng::Ref<eng::SceneObject> angryCustomerParticlesObject;
};

}  // namespace kurlos
