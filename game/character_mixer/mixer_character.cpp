/*
 * Builds a character from its listed templates, or takes over the pieces already below it, then
 * changes its pieces and plays its animations. Awake creates the rig first, since the other pieces
 * are bound to its transforms by name. Two tables carry the state from then on: bonesWithNames,
 * which BuildBoundPiece reads, and parts, which lists the pieces by kind and has to follow
 * additions, swaps and removals. The waiting methods follow the animator through a reference of
 * their own, so they do not need the character once the wait has begun.
 */
#include "game/character_mixer/mixer_character.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/model_instance.h"
#include "game/character_mixer/character_mixer_settings.h"
#include "game/character_mixer/mixer_error.h"

namespace kurlos {

KURLOS_REGISTER(MixerCharacter)

const std::vector<MixerPartType> MixerCharacter::SinglePartTypes = {MixerPartType::Body, MixerPartType::Head,
                                                                    MixerPartType::Hair};

namespace {

// The rig is not among these kinds; InstantiateNewPart refuses it separately, for adding and
// swapping alike.
bool IsSinglePartType(MixerPartType type) {
    const auto& single = MixerCharacter::SinglePartTypes;
    return std::find(single.begin(), single.end(), type) != single.end();
}

// Waits until the animator's current state on `layer` has played once, or the animator is gone.
// The animator reports a transition's destination as its current state from the moment the
// transition starts, so a state that is left (at its exit time, say) has played as well. Reads
// nothing but its arguments, so it may outlive the character that started it.
eng::Sequence WaitUntilPlayedOnce(eng::Ref<eng::Animator> target, int layer) {
    // Gives the animator a frame to act on a trigger that was just set; otherwise the state read
    // below could still be the one before it.
    co_await eng::Wait::NextFrame();
    if (!target) co_return;
    const std::string state = target->GetCurrentStateName(layer);
    // A named awaiter: g++ 12 destroys a lambda temporary in a co_await expression twice.
    auto played = eng::Wait::Until([target, state, layer] {
        // The null test has to come first, as the animator can go away during the wait. A
        // normalized time of 0.4 keeps waiting, and 1.0 or more ends it.
        return !target || target->GetCurrentStateName(layer) != state ||
               target->GetNormalizedTime(layer) >= 1.0f;
    });
    co_await played;
}

// The layer a trigger plays on (the blink plays on the face, over the body's idle); the first
// layer when no transition of the controller tests it.
int LayerOfTrigger(const eng::Animator& animator, std::string_view trigger) {
    const auto& controller = animator.Controller();
    // Without a controller the answer is also -1, which the next line turns into layer 0.
    const int layer = controller ? controller->FindLayerUsing(trigger) : -1;
    return layer < 0 ? 0 : layer;
}

}  // namespace

// The order matters: Assemble creates the pieces and perhaps the animator that the later steps
// look for. InitializeRig already fills parts by asking for the rig, so InitializeParts then has
// work left only if that scan found nothing.
void MixerCharacter::Awake() {
    Assemble();
    InitializeRig();
    InitializeParts();
    InitializeAnimator();
}

// ---- creation ----

void MixerCharacter::Assemble() {
    // A character that already has pieces below it is left as it is, so its stored list is not
    // built a second time on top of them.
    if (Pieces.empty() || Owner().GetComponentInChildren<MixerPart>(true)) return;
    auto rigTemplate = std::find_if(Pieces.begin(), Pieces.end(),
                                    [](const auto& p) { return p && p->PartType == MixerPartType::Rig; });
    if (rigTemplate == Pieces.end()) {
        eng::Log::Error("Character " + Owner().Name() + " lists no rig among its pieces.", this);
        return;
    }
    eng::SceneObject* rig = (*rigTemplate)->Instantiate(*Owner().GetScene());
    if (!rig) return;
    rig->SetParent(&Owner(), false);
    // A rig brings the state machine of its settings, and its model's clips, unless it has its own.
    if (!rig->GetComponentInChildren<eng::Animator>(true)) {
        auto& rigAnimator = rig->AddComponent<eng::Animator>();
        CharacterMixerSettings* settings = CharacterMixerSettings::GlobalInstance();
        const MixerRigSettings* rigSettings =
            settings ? settings->GetMixerRigSettingsForRig(rig->GetComponent<MixerPart>()) : nullptr;
        if (rigSettings) rigAnimator.SetController(rigSettings->RuntimeAnimatorController());
        if (auto* model = rig->GetComponentInChildren<eng::ModelInstance>(true))
            rigAnimator.SetModel(model->Model);
    }
    rig->SetActive(true);

    // BuildBoundPiece looks bones up in this table, so it has to be filled before the first piece
    // is built. InitializeRig fills it again later, which also covers characters that were not
    // assembled here.
    CollectBones(*rig);
    for (const auto& piece : Pieces) {
        // Empty entries are passed over, and the rig template is recognised by its address because
        // it has been instantiated above.
        if (!piece || piece.get() == rigTemplate->get()) continue;
        BuildBoundPiece(*piece);
    }
}

// Clearing first leaves the table empty when there is no rig, and FindBone then returns null for
// every name.
void MixerCharacter::InitializeRig() {
    bonesWithNames.clear();
    if (MixerPart* rig = GetSinglePart(MixerPartType::Rig)) CollectBones(rig->Owner());
}

void MixerCharacter::CollectBones(eng::SceneObject& rig) {
    bonesWithNames.clear();
    // Depth-first in hierarchy order, so that of two transforms with one name the later one wins.
    std::vector<eng::SceneObject*> stack{&rig};
    while (!stack.empty()) {
        eng::SceneObject* node = stack.back();
        stack.pop_back();
        bonesWithNames[node->Name()] = node;
        const auto& children = node->Children();
        // Pushed in reverse because the stack hands out the last entry first: children A and B go
        // in as B, A, so A and all below it are visited before B. If both branches hold a "Hand",
        // the table keeps the one under B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
}

void MixerCharacter::InitializeParts() {
    // Scans only while the table is empty, so GetParts and RemoveParts can call this freely, even
    // before Awake. After the first scan the table is kept up to date by hand, and a piece
    // parented from elsewhere is not noticed.
    if (!parts.empty()) return;
    for (MixerPart* part : Owner().GetComponentsInChildren<MixerPart>(false))
        parts[part->PartType].emplace_back(part);
}

void MixerCharacter::InitializeAnimator() {
    if (animator) return;
    auto animators = Owner().GetComponentsInChildren<eng::Animator>(true);
    // With none or with two, animator stays null, and Animate and the waiting methods log an error
    // and do nothing else.
    if (animators.size() == 1) {
        animator = animators.front();
        return;
    }
    eng::Log::Error("Character not mixed properly or altered after mixing. It has " +
                        std::to_string(animators.size()) + " animators where it should have 1.",
                    this);
}

// ---- pieces ----

std::vector<MixerPart*> MixerCharacter::GetParts(MixerPartType type) {
    InitializeParts();
    std::vector<MixerPart*> list;
    // A lookup with find leaves no empty entry behind. An entry made by operator[] would make the
    // table look filled and keep InitializeParts from scanning.
    auto it = parts.find(type);
    if (it == parts.end()) return list;
    // Pieces destroyed from outside stay in the stored list as dead references and are filtered
    // out here, so callers get living ones only.
    for (auto& part : it->second)
        if (part) list.push_back(part.Get());
    return list;
}

MixerPart* MixerCharacter::GetSinglePart(MixerPartType type) {
    auto list = GetParts(type);
    if (list.empty()) return nullptr;
    if (list.size() > 1) {
        eng::Log::Error("Trying to get a single part for type " + ToString(type) + " but there are " +
                            std::to_string(list.size()) +
                            ". This character seems to be mixed improperly or tampered with afterwards.",
                        this);
    }
    return list.front();
}

// Only warns and never stops the caller: a part the rig's settings do not list is still built, and
// the bone lookup in BuildBoundPiece decides whether it can be worn.
void MixerCharacter::VerifyAgainstRig(const MixerPartTemplate& part) {
    MixerPart* rig = GetSinglePart(MixerPartType::Rig);
    CharacterMixerSettings* settings = CharacterMixerSettings::GlobalInstance();
    const MixerRigSettings* rigSettings = settings ? settings->GetMixerRigSettingsForRig(rig) : nullptr;
    if (!rigSettings) {
        eng::Log::Warning("Can't find the rig settings for rig with name " +
                              (rig ? rig->Owner().Name() : "") +
                              ". At run time rig settings can only be found by name, so part templates whose "
                              "names changed after the character was mixed defeat the lookup.",
                          this);
        return;
    }
    // The same template object matches at once; a different object passes when its name is equal.
    for (const auto& known : rigSettings->PartsForRig())
        if (known && (known.get() == &part || known->Name() == part.Name())) return;
    eng::Log::Warning(
        "Can't verify that the new part will work with the rig. At run time this can only be "
        "verified by comparing part names, so a part template whose name changed after the "
        "character was mixed defeats the verification.",
        this);
}

// Does not enter the piece in parts. InstantiateNewPart does that itself, while the pieces built
// by Assemble are picked up by the scan in InitializeParts.
MixerPart* MixerCharacter::BuildBoundPiece(const MixerPartTemplate& part) {
    eng::Scene& scene = *Owner().GetScene();
    eng::SceneObject* object = part.Instantiate(scene);
    if (!object) return nullptr;
    MixerPart* piece = object->GetComponent<MixerPart>();
    eng::SkinnedMeshRenderer* renderer = piece->Renderer();
    // Whatever cannot be bound goes again at once, so no unregistered piece is left behind.
    auto drop = [&](const std::string& message) -> MixerPart* {
        eng::Log::Error(message, this);
        scene.GetWorld().DestroyImmediate(*object);
        return nullptr;
    };
    if (!renderer) return drop("The part " + part.Name() + " has no skinned mesh to bind to the rig.");

    eng::SceneObject* ownRoot = renderer->GetRootBone();
    if (!ownRoot) return drop("The part " + part.Name() + " has no root bone to bind to the rig.");
    auto root = bonesWithNames.find(ownRoot->Name());
    if (root == bonesWithNames.end() || !root->second)
        return drop("Unable to map root bone " + ownRoot->Name() + " to target skeleton (rig).");

    const auto& ownBones = renderer->GetBones();
    // The new bones are gathered in a separate list, so the renderer is not touched until every
    // name has been found. Each one must keep its index, because the vertices of a skinned mesh
    // refer to their bones by index.
    std::vector<eng::Ref<eng::SceneObject>> bones(ownBones.size());
    for (size_t i = 0; i < ownBones.size(); ++i) {
        const std::string name = ownBones[i] ? ownBones[i]->Name() : std::string();
        auto found = bonesWithNames.find(name);
        if (found == bonesWithNames.end() || !found->second)
            return drop("Unable to map bone " + name + " to target skeleton (rig).");
        bones[i] = found->second;
    }
    // From here on the mesh is deformed by the rig's transforms instead of its own, and so moves
    // with the character's animator.
    renderer->SetRootBone(root->second.Get());
    renderer->SetBones(std::move(bones));

    object->SetParent(&Owner(), true);
    object->SetActive(true);
    return piece;
}

MixerPart* MixerCharacter::InstantiateNewPart(const MixerPartTemplate* part) {
    if (!part) throw MixerError("The new part is null.");
    if (part->PartType == MixerPartType::Rig)
        throw MixerError("Trying to instantiate a new part " + part->Name() +
                         " of type Rig. This is not allowed.");
    // Looking up the rig in here also fills parts. That has to happen before the new piece is
    // entered below, since a table holding only that piece would stop InitializeParts from
    // collecting the others.
    VerifyAgainstRig(*part);
    MixerPart* piece = BuildBoundPiece(*part);
    if (piece) parts[piece->PartType].emplace_back(piece);
    return piece;
}

MixerPart* MixerCharacter::AddPart(const MixerPartTemplate* part) {
    if (!part) throw MixerError("The part you are trying to add is null.");
    // Checked before anything is built, so a refused part leaves no object behind. GetParts counts
    // living pieces only, so a head that was destroyed does not block a new one.
    if (IsSinglePartType(part->PartType) && !GetParts(part->PartType).empty()) {
        throw MixerError(
            "You are trying to add part of type " + ToString(part->PartType) +
            " which already exists but is marked as a single part type possible on one character.");
    }
    return InstantiateNewPart(part);
}

MixerPart* MixerCharacter::SwapPart(const MixerPartTemplate* part, MixerPart* oldPart, bool copyMaterials) {
    if (!part) throw MixerError("The part you are trying to swap is null.");
    if (oldPart && oldPart->PartType != part->PartType) {
        throw MixerError("Part type missmatch. Trying to swap a part of type " + ToString(part->PartType) +
                         " in place of an old part of type " + ToString(oldPart->PartType) + ".");
    }
    // The new piece is built and registered before the old one is touched, which is what lets a
    // failed binding leave oldPart in place. For that short time both are in the list.
    MixerPart* piece = InstantiateNewPart(part);
    if (!piece || !oldPart) return piece;

    if (copyMaterials) {
        auto materials = oldPart->Materials();
        eng::SkinnedMeshRenderer* renderer = piece->Renderer();
        const int count = renderer ? renderer->MaterialCount() : 0;
        if (count != static_cast<int>(materials.size())) {
            eng::Log::Error("The part you are swapping in " + piece->Owner().Name() + " has " +
                                std::to_string(count) + " materials but the old part " +
                                oldPart->Owner().Name() + " has " + std::to_string(materials.size()) +
                                " materials. You are doing something wrong.",
                            this);
        }
        // Even when the counts differ: this is how a hair colour survives a change of hairstyle.
        if (renderer) renderer->SetMaterials(std::move(materials));
    }

    auto& list = parts[oldPart->PartType];
    // Done before the Destroy below, while the reference still resolves to oldPart. The new piece
    // was appended at the end, so swapping A for C in the list A, B leaves B, C, and the place of
    // A is not kept.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.Get() == oldPart; }),
               list.end());
    oldPart->Owner().Destroy();
    return piece;
}

MixerPart* MixerCharacter::SwapSinglePart(const MixerPartTemplate* part, bool copyMaterials) {
    if (!part) throw MixerError("The part you are trying to swap is null.");
    auto existing = GetParts(part->PartType);
    // No piece makes this a plain addition and one is replaced, but two or more throw before
    // anything is built. GetSinglePart is milder: it logs and takes the first.
    if (existing.size() >= 2) {
        throw MixerError(
            "Trying to swap a single part, but there are more than 1 part instantiated of type " +
            ToString(part->PartType) + ".");
    }
    return SwapPart(part, existing.empty() ? nullptr : existing.front(), copyMaterials);
}

void MixerCharacter::RemoveParts(MixerPartType type) {
    // The other pieces are bound to the rig's transforms, so the rig cannot be taken away from
    // under them.
    if (type == MixerPartType::Rig)
        throw MixerError("Trying to remove all parts of type Rig. This is not allowed.");
    InitializeParts();
    auto it = parts.find(type);
    if (it == parts.end()) return;
    for (auto& part : it->second)
        if (part) part->Owner().Destroy();
    // Forgetting the list at once keeps GetParts from handing out these pieces, whenever their
    // objects actually go.
    parts.erase(it);
}

eng::SceneObject* MixerCharacter::FindBone(const std::string& name) const {
    // An unknown name gives null without adding an entry, so BoneCount is not changed by asking.
    auto it = bonesWithNames.find(name);
    return it == bonesWithNames.end() ? nullptr : it->second.Get();
}

// ---- animation ----

void MixerCharacter::LogMissingAnimator() const {
    eng::Log::Error(
        "Character not mixed properly or altered after mixing. It has no animator where it should have 1.",
        this);
}

void MixerCharacter::Animate(std::string_view trigger) {
    if (!animator) {
        LogMissingAnimator();
        return;
    }
    animator->SetTrigger(trigger);
}

// The trigger is taken by value so that the coroutine owns its text, and a temporary passed by the
// caller cannot dangle if the sequence runs later.
eng::Sequence MixerCharacter::AnimateAndWait(std::string trigger) {
    eng::Ref<eng::Animator> target = animator;
    if (!target) {
        LogMissingAnimator();
        co_return;
    }
    target->SetTrigger(trigger);
    // The layer is looked up per trigger because a fixed layer 0 would time the body's idle while
    // a blink plays on the face.
    co_await WaitUntilPlayedOnce(target, LayerOfTrigger(*target, trigger));
}

eng::Sequence MixerCharacter::AnimateAndWait(MixerAnimationRef animation) {
    co_await AnimateAndWait(animation.Animation());
}

eng::Sequence MixerCharacter::WaitForAnimatorCompletion() {
    eng::Ref<eng::Animator> target = animator;
    if (!target) {
        LogMissingAnimator();
        co_return;
    }
    // Watches the first layer only, so an animation running on another layer is not waited for.
    co_await WaitUntilPlayedOnce(target, 0);
}

}  // namespace kurlos
