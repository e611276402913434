/*
 * Builds the customer from a configuration and dresses her: hair, skin, accessories, kurlos and
 * the revenge extras. SetCharacter comes first, since it creates the figure and finds the bones,
 * head collider and kurlos material that the other methods lean on; without a figure they log an
 * error or do nothing. Kurlos clusters and kurlo places are grouped by camera position, so that
 * those of one view can be fetched together. What the revenge methods add is remembered in lists,
 * from which the matching remove methods take it off again.
 */
#include "game/character/character.h"

#include <algorithm>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/character/hairstyle_object.h"
#include "game/character/head_accessories_object.h"
#include "game/character/item_data.h"

namespace kurlos {

KURLOS_REGISTER(Character)
KURLOS_REGISTER(CharacterConfiguration)
KURLOS_REGISTER(HeadAccessoriesObject)
KURLOS_REGISTER(HairstyleObject)

namespace {

// The transform at `path` below the rig piece, found from whichever of its descendants the path
// starts at (the rig piece wraps its model, whose root holds the skeleton).
eng::SceneObject* FindRigPath(MixerPart* rig, const std::string& path) {
    if (!rig) return nullptr;
    // A depth-first search with an explicit stack: the path is tried from each node in turn and
    // the first match wins.
    std::vector<eng::SceneObject*> stack{&rig->Owner()};
    while (!stack.empty()) {
        eng::SceneObject* node = stack.back();
        stack.pop_back();
        if (eng::SceneObject* found = node->Find(path)) return found;
        const auto& children = node->Children();
        // Children are pushed last to first so that they are popped in their own order: for A and
        // B, B is pushed, then A, and A is searched next.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

// Finds the group of a camera position by pointer identity, adding an empty one when there is
// none. Use the returned reference before another group is added, as that may move the groups. A
// null key gets a group like any other.
template <class T>
std::vector<T>& ListFor(Character::ByCameraPosition<T>& map,
                        const std::shared_ptr<IDisplayableInventoryItem>& key) {
    for (auto& [position, list] : map)
        if (position == key) return list;
    map.emplace_back(key, std::vector<T>{});
    return map.back().second;
}

// The read-only counterpart of ListFor: an unknown camera position gives null and adds no group.
template <class T>
const std::vector<T>* FindList(const Character::ByCameraPosition<T>& map, const IInventoryItem* key) {
    for (auto& [position, list] : map)
        if (position.get() == key) return &list;
    return nullptr;
}

// Takes the field itself, so that it is null afterwards and does not go on naming a destroyed
// figure.
void DestroyFigure(eng::Ref<MixerCharacter>& figure) {
    if (figure) figure->Owner().Destroy();
    figure = nullptr;
}

}  // namespace

// ---- set-up and placement ----

MixerCharacter* Character::InstantiateFigure(const CharacterConfiguration* configuration,
                                             eng::SceneObject* holder, bool worldPositionStays) {
    if (!configuration || !configuration->MixerCharacter.IsAssigned()) {
        eng::Log::Error("The character configuration names no character to dress.", this);
        return nullptr;
    }
    eng::SceneObject* root =
        Resourceables::Instantiate(configuration->MixerCharacter.Address(), holder, worldPositionStays);
    if (!root) return nullptr;
    auto* figure = root->GetComponent<MixerCharacter>();
    if (!figure) {
        eng::Log::Error("The character template " + root->Name() + " has no MixerCharacter on its root.",
                        this);
        // A root without the component is of no use to the caller, who gets null and could not
        // destroy it, so it is removed here.
        GetWorld().DestroyImmediate(*root);
    }
    return figure;
}

// Replaces the customer. The order matters: the old figure goes first, then the flags, bones and
// hair material are settled, and the kurlos are made last because InstantiateCluster reads all of
// these.
void Character::SetCharacter(const CharacterConfiguration* configuration, bool isRevenge,
                             bool isStraightening) {
    DestroyFigure(character);
    // Figures still on their way out are destroyed too, so none of them outlives the change of
    // customer.
    for (auto& figure : leavingFigures) DestroyFigure(figure);
    leavingFigures.clear();
    seated = false;
    revenge = isRevenge;
    straightening = isStraightening;
    headBone = nullptr;
    spine02 = nullptr;
    headCollider = nullptr;
    kurlosMaterial = nullptr;

    eng::SceneObject* holder = CharacterHolder ? CharacterHolder.Get() : &Owner();
    character = InstantiateFigure(configuration, holder, true);
    if (!character) {
        // With no new figure the groups are emptied as well, so that no cluster or place of the
        // former customer is still handed out.
        kurlosClusters.clear();
        kurlosPositions.clear();
        return;
    }
    eng::SceneObject& customer = character->Owner();
    // She starts off stage, at an offset from her holder; ResetPosition later brings her to the
    // holder's origin.
    customer.SetLocalPosition(OffStagePosition);
    customer.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // A missing bone is logged but does not stop the set-up. Its absence shows later: without the
    // head bone no kurlos can be attached, without the upper spine no jewellery.
    MixerPart* rig = character->Rig();
    spine02 = FindRigPath(rig, Spine02Path);
    headBone = FindRigPath(rig, HeadBonePath);
    if (!spine02)
        eng::Log::Error(std::string("The customer's rig has no bone at ") + Spine02Path + ".", this);
    if (!headBone)
        eng::Log::Error(std::string("The customer's rig has no bone at ") + HeadBonePath + ".", this);

    MixerPart* head = character->Head();
    if (eng::SkinnedMeshRenderer* headMesh = head ? head->Renderer() : nullptr) {
        headCollider = &headMesh->Owner().AddComponent<eng::MeshCollider>();
        BakeHeadCollider();
    } else {
        eng::Log::Error("The customer has no head mesh to give a collider.", this);
    }

    MixerPart* hair = character->Hair();
    auto hairMaterials = hair ? hair->Materials() : std::vector<std::shared_ptr<eng::Material>>{};
    if (!hairMaterials.empty() && hairMaterials.front()) {
        // The kurlos get a copy of the hair material, so that setting _DetailMix to 0 does not
        // alter the hair itself. The clusters made during set-up share this one copy.
        kurlosMaterial = hairMaterials.front()->Clone();
        kurlosMaterial->SetFloat("_DetailMix", 0.0f);
    } else {
        eng::Log::Error("The customer has no hair material for her kurlos.", this);
    }

    SetUpKurlos(configuration->Kurlos);
    SetUpKurlosPositions(configuration->KurlosPositions);
}

void Character::SetNarrativeFigure(eng::Ref<MixerCharacter>& field,
                                   const CharacterConfiguration* configuration, eng::SceneObject* holder) {
    // The old figure goes before the holder is checked, so a call with no holder leaves the field
    // empty.
    DestroyFigure(field);
    if (!holder) {
        eng::Log::Error("A narrative figure needs a holder to stand at.", this);
        return;
    }
    field = InstantiateFigure(configuration, holder, true);
    if (!field) return;
    field->Owner().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    field->Owner().SetPosition(holder->Position());
}

void Character::SetNarrativeProtagonistCharacter(const CharacterConfiguration* configuration,
                                                 eng::SceneObject* holder) {
    SetNarrativeFigure(narrativeProtagonistCharacter, configuration, holder);
}

void Character::SetNarrativeMaleCharacter(const CharacterConfiguration* configuration,
                                          eng::SceneObject* holder) {
    SetNarrativeFigure(narrativeMaleCharacter, configuration, holder);
}

void Character::SetOnScene(eng::SceneObject* anchor) {
    if (!anchor) {
        eng::Log::Error("Trying to put the customer on the scene at a missing anchor.", this);
        return;
    }
    // Moves this component's own object, not the figure, whose local position is handled by
    // SetCharacter and ResetPosition.
    Owner().SetPosition(anchor->Position());
}

void Character::ResetPosition() {
    if (character) character->Owner().SetLocalPosition(glm::vec3(0.0f));
}

// ---- appearance ----

void Character::SetHairstyle(const MixerPartTemplate* hairstyle) {
    if (!character) {
        eng::Log::Error("Trying to change the hairstyle with no customer.", this);
        return;
    }
    character->SetHair(hairstyle);
}

void Character::SetHairMaterial(std::vector<std::shared_ptr<eng::Material>> materials) {
    MixerPart* hair = character ? character->Hair() : nullptr;
    if (!hair) {
        eng::Log::Error("Trying to colour the hair of a customer who has none.", this);
        return;
    }
    // The first material is kept before the list is moved away, because the clusters need it
    // afterwards. They take this very material, not a copy. With an empty list the clusters keep
    // the material they have.
    std::shared_ptr<eng::Material> first = materials.empty() ? nullptr : materials.front();
    hair->SetMaterials(std::move(materials));
    if (!first) return;
    for (KurlosCluster* cluster : GetClusters())
        if (KurlosAnimation* animation = cluster->GetAnimation()) animation->SetHairMaterial(first);
}

std::shared_ptr<eng::Material> Character::GetHeadSkinMaterial() {
    MixerPart* head = character ? character->Head() : nullptr;
    auto materials = head ? head->Materials() : std::vector<std::shared_ptr<eng::Material>>{};
    if (materials.empty()) {
        eng::Log::Error("The customer has no head material.", this);
        return nullptr;
    }
    // This is the head's own material, not a copy, so SetHeadSkinTexture changes the head through
    // it directly.
    return materials.front();
}

std::shared_ptr<eng::Texture> Character::GetHeadSkinTexture() {
    auto material = GetHeadSkinMaterial();
    return material ? material->GetTexture("_MainTex") : nullptr;
}

void Character::SetHeadSkinTexture(std::shared_ptr<eng::Texture> texture) {
    if (auto material = GetHeadSkinMaterial()) material->SetTexture("_MainTex", std::move(texture));
}

// Fits the collider to the head mesh in its present pose. The result is a snapshot, so it has to
// be baked again once the pose has changed and the collider should match. Without a collider,
// renderer or mesh it quietly does nothing.
void Character::BakeHeadCollider() {
    MixerPart* head = character ? character->Head() : nullptr;
    eng::SkinnedMeshRenderer* renderer = head ? head->Renderer() : nullptr;
    if (!headCollider || !renderer || !renderer->GetMesh()) return;
    const eng::Mesh& mesh = *renderer->GetMesh();
    std::vector<glm::mat4> skin;
    renderer->ComputeSkin(skin);
    auto source = eng::SkinnedMeshSource::FromVertices<eng::Vertex>(mesh.Vertices(), mesh.Indices());
    headCollider->BakeSkinned(source, skin);
}

void Character::AddAccessories(const IInventoryItem* item) {
    auto accessory = LoadItemData<HeadAccessoriesObject>(item);
    if (!accessory) return;
    if (!character) {
        eng::Log::Error("Trying to add an accessory with no customer.", this);
        return;
    }
    // Whatever already occupies this accessory's part type is taken off first, so the new piece
    // replaces it instead of being added on top.
    RemoveAccessories(item);
    character->AddPart(accessory->Model.get());
}

void Character::RemoveAccessories(const IInventoryItem* item) {
    auto accessory = LoadItemData<HeadAccessoriesObject>(item);
    if (!accessory || !character) return;
    if (!accessory->Model) {
        eng::Log::Error("The accessory " + accessory->Name() + " has no model.", this);
        return;
    }
    // Removal goes by part type, not by model, so a different accessory of the same type comes off
    // as well.
    character->RemoveParts(accessory->Model->PartType);
}

// ---- kurlos ----

void Character::SetUpKurlos(const std::vector<std::shared_ptr<IInventoryItem>>& items) {
    // Only the references are dropped. The clusters hang from the head bone, so those of a former
    // customer went with her figure in SetCharacter.
    kurlosClusters.clear();
    for (const auto& item : items) AddCluster(item.get());
}

void Character::SetUpKurlosPositions(const std::vector<std::shared_ptr<IInventoryItem>>& items) {
    kurlosPositions.clear();
    for (const auto& item : items) {
        auto position = LoadItemData<KurlosPositionObject>(item.get());
        if (!position) continue;
        // A place with no camera position could not be looked up by view, so it is logged and left
        // out while the rest are still added.
        if (!position->CameraPosition) {
            eng::Log::Error("The kurlo place " + position->Name() + " has no camera position.", this);
            continue;
        }
        ListFor(kurlosPositions, position->CameraPosition).push_back(position);
    }
}

// Makes a cluster on the head bone without listing it; AddCluster does the listing. Returns null
// when the item does not load, the bone is missing or the template is unusable.
KurlosCluster* Character::InstantiateCluster(const IInventoryItem* item) {
    auto object = LoadItemData<KurlosObject>(item);
    if (!object) return nullptr;
    if (!headBone) {
        eng::Log::Error("The customer has no head bone to put the kurlos " + object->Name() + " on.", this);
        return nullptr;
    }
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    eng::SceneObject* root =
        db ? db->Instantiate(object->KurlosCluster, *headBone->GetScene(), headBone.Get()) : nullptr;
    if (!root) return nullptr;
    // The root is set to the bone's world position and rotation, so any placement stored on the
    // template's root is overridden.
    root->SetPosition(headBone->Position());
    root->SetRotation(headBone->Rotation());
    auto* cluster = root->GetComponent<KurlosCluster>();
    if (!cluster) {
        eng::Log::Error("The kurlos template " + object->KurlosCluster + " has no KurlosCluster on its root.",
                        this);
        GetWorld().DestroyImmediate(*root);
        return nullptr;
    }
    if (KurlosAnimation* animation = cluster->GetAnimation()) {
        // The flags and the material come from the last SetCharacter, which is why it stores them
        // before it makes any kurlos.
        animation->MessyRandom = revenge;
        animation->StartTangled = straightening;
        animation->SetHairMaterial(kurlosMaterial);
    }
    if (object->Flipped) {
        // Mirrors the cluster by turning the sign of its z scale, keeping the size: (1, 1, 1)
        // becomes (1, 1, -1).
        glm::vec3 scale = root->LocalScale();
        scale.z = -scale.z;
        root->SetLocalScale(scale);
    }
    return cluster;
}

KurlosCluster* Character::AddCluster(const IInventoryItem* item) {
    KurlosCluster* cluster = InstantiateCluster(item);
    if (!cluster) return nullptr;
    // The item is loaded again for its camera position, which InstantiateCluster does not hand
    // back. Unlike a kurlo place, a cluster with no camera position is kept, under the null key.
    auto object = LoadItemData<KurlosObject>(item);
    ListFor(kurlosClusters, object->CameraPosition).emplace_back(cluster);
    return cluster;
}

void Character::RemoveCluster(KurlosCluster* cluster) {
    if (!cluster) return;
    // The cluster leaves its group before it is destroyed, so no list still names it. The group
    // stays even when emptied, so GetClustersForCamera then gives an empty list and not null.
    for (auto& [position, list] : kurlosClusters)
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.Get() == cluster; }),
            list.end());
    cluster->Owner().Destroy();
}

// Gathers the clusters of all camera positions, skipping references whose cluster is gone. The
// pointers are not owned and should not be kept past a removal or a change of customer.
std::vector<KurlosCluster*> Character::GetClusters() const {
    std::vector<KurlosCluster*> all;
    for (const auto& [position, list] : kurlosClusters)
        for (const auto& cluster : list)
            if (cluster) all.push_back(cluster.Get());
    return all;
}

// Null means that no cluster was ever grouped under this camera position for this customer. The
// references in the list may be empty, so test each one before use.
const std::vector<eng::Ref<KurlosCluster>>* Character::GetClustersForCamera(
    const IInventoryItem* cameraPosition) const {
    return FindList(kurlosClusters, cameraPosition);
}

const std::vector<std::shared_ptr<KurlosPositionObject>>* Character::GetPositionsForCamera(
    const IInventoryItem* cameraPosition) const {
    return FindList(kurlosPositions, cameraPosition);
}

// ---- revenge extras ----

void Character::AddRevengeHairAccessories(const std::vector<std::shared_ptr<MixerPartTemplate>>& templates) {
    if (templates.empty()) return;
    if (!character) {
        eng::Log::Error("Trying to add hair accessories with no customer.", this);
        return;
    }
    for (const auto& part : templates) {
        character->AddPart(part.get());
        // The template is remembered because its part type is what RemoveRevengeHairAccessories
        // needs to take the part off again.
        revengeHairAccessories.push_back(part);
    }
}

void Character::RemoveRevengeHairAccessories() {
    if (revengeHairAccessories.empty()) return;
    // Parts are removed by type, so another part of the same type goes too. The list is cleared
    // even with no customer, as there is then nothing left to take off.
    if (character)
        for (const auto& part : revengeHairAccessories)
            if (part) character->RemoveParts(part->PartType);
    revengeHairAccessories.clear();
}

// Hangs one object per template on the bone, at the bone's own position and rotation. Templates
// that fail are skipped, so the result can be shorter than the input: three addresses with one
// failing give two objects.
std::vector<eng::Ref<eng::SceneObject>> Character::InstantiateOn(eng::SceneObject* bone, const char* boneName,
                                                                 const std::vector<std::string>& templates) {
    std::vector<eng::Ref<eng::SceneObject>> made;
    if (templates.empty()) return made;
    if (!bone) {
        eng::Log::Error(std::string("The customer has no ") + boneName + " to hang revenge objects on.",
                        this);
        return made;
    }
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!db) return made;
    for (const auto& address : templates) {
        eng::SceneObject* object = db->Instantiate(address, *bone->GetScene(), bone);
        if (!object) continue;
        object->SetPosition(bone->Position());
        object->SetRotation(bone->Rotation());
        made.emplace_back(object);
    }
    return made;
}

void Character::AddRevengeHairAccessoriesObjects(const std::vector<std::string>& templates) {
    for (auto& object : InstantiateOn(headBone.Get(), "head bone", templates))
        revengeHairObjects.push_back(object);
}

void Character::RemoveRevengeHairAccessoriesObjects() {
    for (auto& object : revengeHairObjects)
        if (object) object->Destroy();
    revengeHairObjects.clear();
}

void Character::AddRevengeJewelleryObjects(const std::vector<std::string>& templates) {
    for (auto& object : InstantiateOn(spine02.Get(), "upper spine", templates)) {
        revengeJewelleryObjects.push_back(object);
        // Objects and kinds are parallel lists and must grow and shrink together. Jewellery added
        // without a kind gets an empty entry to keep the indexes in step.
        revengeJewelleryKinds.emplace_back(std::nullopt);
    }
}

void Character::AddRevengeJewelleryObjects(const std::vector<std::string>& templates, MixerPartType kind) {
    for (auto& object : InstantiateOn(spine02.Get(), "upper spine", templates)) {
        revengeJewelleryObjects.push_back(object);
        revengeJewelleryKinds.emplace_back(kind);
    }
}

void Character::RemoveRevengeJewelleryObjects() {
    for (auto& object : revengeJewelleryObjects)
        if (object) object->Destroy();
    revengeJewelleryObjects.clear();
    revengeJewelleryKinds.clear();
}

void Character::RemoveRevengeJewelleryObjects(MixerPartType kind) {
    // Both lists are rebuilt side by side so that the indexes still match. An empty kind equals no
    // kind: from necklace-like kinds A, none, B, removing A leaves none, B. Such objects go only
    // with the overload that removes everything.
    std::vector<eng::Ref<eng::SceneObject>> kept;
    std::vector<std::optional<MixerPartType>> keptKinds;
    for (size_t i = 0; i < revengeJewelleryObjects.size(); ++i) {
        if (revengeJewelleryKinds[i] == kind) {
            if (revengeJewelleryObjects[i]) revengeJewelleryObjects[i]->Destroy();
            continue;
        }
        kept.push_back(revengeJewelleryObjects[i]);
        keptKinds.push_back(revengeJewelleryKinds[i]);
    }
    revengeJewelleryObjects = std::move(kept);
    revengeJewelleryKinds = std::move(keptKinds);
}

void Character::AddRevengeAngryCustomerParticles(const std::string& particlesTemplate) {
    // The former particles go first, so there is at most one such object, and none if the new
    // template fails.
    RemoveRevengeAngryCustomerParticles();
    // The end bone is looked up below the head bone. If either is missing, InstantiateOn receives
    // null and logs the error.
    eng::SceneObject* headEnd = headBone ? headBone->Find(HeadEndBone) : nullptr;
    auto made = InstantiateOn(headEnd, HeadEndBone, {particlesTemplate});
    if (!made.empty()) angryCustomerParticlesObject = made.front();
}

void Character::RemoveRevengeAngryCustomerParticles() {
    if (angryCustomerParticlesObject) angryCustomerParticlesObject->Destroy();
    angryCustomerParticlesObject = nullptr;
}

}  // namespace kurlos
