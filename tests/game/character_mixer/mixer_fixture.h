#pragma once
// A world, an asset database over a temporary folder and a tiny customer rig built in code:
//
//   jt_root ── jt_spine_01 ── jt_spine_02 ── jt_spine_03 ── jt_neck_01 ── jt_head ── jt_head_end
//
// Models are "<name>.piece" addresses built by an instantiator from a PieceSpec, laid out like the
// generated pieces: a root named after the model, one node under it, and below that the skinned
// mesh plus the piece's own copy of the bones it is skinned to. Each mesh holds one small
// triangle per bone, weighted fully to that bone, with texture coordinates.
//
// The customer's state machine has one state per trigger, each playing for a quarter second
// (no clips: the states hold the rest pose) and then returning to a looping "Idle".

#include <gtest/gtest.h>
#include "game/character/character_triggers.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/character_mixer/character_mixer_settings.h"
#include "game/character_mixer/mixer_character.h"
#include "tests/support/temp_dir.h"

namespace mixer_test {

inline const std::vector<std::string>& RigBones() {
    static const std::vector<std::string> bones = {"jt_root",    "jt_spine_01", "jt_spine_02", "jt_spine_03",
                                                   "jt_neck_01", "jt_head",     "jt_head_end"};
    return bones;
}

// Where a bone sits at rest: up the y axis from 1 m, 10 cm apart; unknown bones at the top.
inline glm::vec3 RestPosition(const std::string& bone) {
    const auto& bones = RigBones();
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i] == bone) return {0.0f, 1.0f + 0.1f * static_cast<float>(i), 0.0f};
    return {0.0f, 2.0f, 0.0f};
}

struct PieceSpec {
    bool rig = false;
    std::vector<std::string> bones = {"jt_root",     "jt_spine_01", "jt_spine_02",
                                      "jt_spine_03", "jt_neck_01",  "jt_head"};
    int materials = 1;
    bool skinned = true;
    int skinnedMeshes = 1;
};

inline std::vector<std::string> TriggerNames() {
    std::vector<std::string> names(std::begin(kurlos::CharacterTriggers::All),
                                   std::end(kurlos::CharacterTriggers::All));
    for (const char* reaction : {"ANI_Female_Happy", "ANI_Female_Sad", "ANI_Female_Angry"})
        names.push_back(reaction);
    return names;
}

// Every trigger plays a quarter-second state and goes back to its layer's resting state. As in the
// game's controller, the blink plays on a face layer of its own, over the body's idle.
inline std::shared_ptr<eng::AnimatorController> QuarterSecondController() {
    auto controller = std::make_shared<eng::AnimatorController>();
    auto layerOf = [](const char* name, const char* rest, bool loop) {
        eng::AnimatorLayer layer;
        layer.Name = name;
        layer.DefaultState = rest;
        eng::AnimatorState resting;
        resting.Name = rest;
        resting.Loop = loop;
        layer.States.push_back(resting);
        return layer;
    };
    eng::AnimatorLayer base = layerOf("Base", "Idle", true);
    eng::AnimatorLayer face = layerOf("Face", "Open", false);
    for (const auto& trigger : TriggerNames()) {
        eng::AnimatorLayer& layer = trigger == kurlos::CharacterTriggers::BlinkInGame ? face : base;
        controller->Parameters.push_back({trigger, eng::AnimatorParameterType::Trigger, 0.0f});
        eng::AnimatorState state;
        state.Name = trigger;
        state.Speed = 4.0f;
        layer.States.push_back(state);
        eng::AnimatorTransition in;
        in.From = std::string(eng::AnimatorController::AnyState);
        in.To = trigger;
        in.Duration = 0.0f;
        eng::AnimatorCondition condition;
        condition.Parameter = trigger;
        in.Conditions.push_back(condition);
        layer.Transitions.push_back(in);
        eng::AnimatorTransition out;
        out.From = trigger;
        out.To = layer.DefaultState;
        out.HasExitTime = true;
        out.ExitTime = 1.0f;
        out.Duration = 0.0f;
        layer.Transitions.push_back(out);
    }
    controller->Layers.push_back(base);
    controller->Layers.push_back(face);
    controller->Resolve();
    return controller;
}

class MixerWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        world.Time().fixedStep = kStep;
        db.RegisterInstantiator(
            ".piece", [this](const std::string& address, eng::Scene& scene, eng::SceneObject* parent) {
                return Build(address, scene, parent);
            });
        models["rig.piece"] = PieceSpec{true, RigBones()};
        rigTemplate = Template("Rig", kurlos::MixerPartType::Rig, "rig.piece");
        controller = QuarterSecondController();
        settings = std::make_shared<kurlos::CharacterMixerSettings>();
        kurlos::MixerRigSettings rig;
        rig.rig = rigTemplate;
        rig.runtimeAnimatorController = controller;
        settings->rigTypes.push_back(rig);
        db.SetSettingsInstance(kurlos::CharacterMixerSettings::StaticType(), settings);
    }

    // A template of a model; the model's description defaults to a piece skinned to the rig's bones.
    std::shared_ptr<kurlos::MixerPartTemplate> Template(const std::string& name, kurlos::MixerPartType type,
                                                        const std::string& model) {
        auto t = std::make_shared<kurlos::MixerPartTemplate>();
        t->SetName(name);
        t->PartType = type;
        t->Model = model;
        if (!models.count(model)) models[model] = PieceSpec{};
        return t;
    }
    // A template known to the rig settings, so adding it verifies quietly.
    std::shared_ptr<kurlos::MixerPartTemplate> RigPart(const std::string& name, kurlos::MixerPartType type,
                                                       int materials = 1) {
        auto t = Template(name, type, name + ".piece");
        models[t->Model].materials = materials;
        settings->rigTypes[0].partsForRig.push_back(t);
        return t;
    }

    // An assembled character at the scene's root.
    kurlos::MixerCharacter& Assemble(std::vector<std::shared_ptr<kurlos::MixerPartTemplate>> pieces,
                                     const std::string& name = "Customer") {
        eng::SceneObject& root = world.CreateObject(name);
        root.SetActive(false);
        auto& character = root.AddComponent<kurlos::MixerCharacter>();
        character.Pieces = std::move(pieces);
        root.SetActive(true);
        return character;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kStep);
    }

    // Objects in the scene, all depths; what a failed piece must not leave behind.
    size_t ObjectCount() const {
        size_t count = 0;
        std::vector<const eng::SceneObject*> stack;
        for (auto& root : world.LoadedScenes().front()->Roots()) stack.push_back(root.get());
        while (!stack.empty()) {
            const eng::SceneObject* node = stack.back();
            stack.pop_back();
            if (node->IsAlive()) ++count;
            for (auto& child : node->Children()) stack.push_back(child.get());
        }
        return count;
    }

    eng::SceneObject* Build(const std::string& address, eng::Scene& scene, eng::SceneObject* parent) {
        auto it = models.find(address);
        if (it == models.end()) return nullptr;
        const PieceSpec& piece = it->second;
        const std::string stem = address.substr(0, address.find('.'));
        eng::SceneObject& root = parent ? parent->CreateChild(stem) : scene.CreateRoot(stem);
        eng::SceneObject& node = root.CreateChild(stem + "_node");
        // The piece's own copy of its bones, a chain in the order given.
        std::vector<eng::SceneObject*> bones;
        eng::SceneObject* under = &node;
        glm::vec3 above(0.0f);
        for (const auto& name : piece.bones) {
            eng::SceneObject& bone = under->CreateChild(name);
            bone.SetLocalPosition(RestPosition(name) - above);
            above = RestPosition(name);
            bones.push_back(&bone);
            under = &bone;
        }
        if (piece.rig || !piece.skinned) return &root;
        for (int m = 0; m < piece.skinnedMeshes; ++m) {
            eng::SceneObject& meshObject = node.CreateChild(stem + "_Mesh" + (m ? std::to_string(m) : ""));
            auto& renderer = meshObject.AddComponent<eng::SkinnedMeshRenderer>();
            auto mesh = std::make_shared<eng::Mesh>(stem);
            std::vector<eng::Vertex> vertices;
            std::vector<std::uint32_t> indices;
            std::vector<glm::mat4> bindPoses;
            std::vector<eng::Ref<eng::SceneObject>> boneRefs;
            for (size_t b = 0; b < bones.size(); ++b) {
                const glm::vec3 p = RestPosition(piece.bones[b]);
                // A triangle facing +z, 5 cm in front of the bone.
                const glm::vec3 corners[3] = {p + glm::vec3(-0.04f, -0.03f, 0.05f),
                                              p + glm::vec3(0.04f, -0.03f, 0.05f),
                                              p + glm::vec3(0.0f, 0.04f, 0.05f)};
                const glm::vec2 uvs[3] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}};
                for (int c = 0; c < 3; ++c) {
                    eng::Vertex v;
                    v.position = corners[c];
                    v.normal = {0, 0, 1};
                    v.uv = uvs[c];
                    v.joints = glm::u8vec4(static_cast<std::uint8_t>(b), 0, 0, 0);
                    v.weights = {1, 0, 0, 0};
                    indices.push_back(static_cast<std::uint32_t>(vertices.size()));
                    vertices.push_back(v);
                }
                bindPoses.push_back(glm::translate(glm::mat4(1.0f), -p));
                boneRefs.emplace_back(bones[b]);
            }
            mesh->SetData(vertices, indices);
            renderer.SetMesh(mesh);
            renderer.SetBones(std::move(boneRefs));
            renderer.SetBindPoses(std::move(bindPoses));
            renderer.SetRootBone(bones.empty() ? nullptr : bones.front());
            std::vector<std::shared_ptr<eng::Material>> materials;
            for (int i = 0; i < piece.materials; ++i) {
                auto material = eng::Material::Create("Kurlos/Toon", stem + "_" + std::to_string(i));
                materials.push_back(material);
            }
            renderer.SetSharedMaterials(std::move(materials));
        }
        return &root;
    }

    testing_support::TempDir dir;
    eng::World world;
    eng::AssetDatabase db{{dir.Path()}};
    std::map<std::string, PieceSpec> models;
    std::shared_ptr<kurlos::MixerPartTemplate> rigTemplate;
    std::shared_ptr<eng::AnimatorController> controller;
    std::shared_ptr<kurlos::CharacterMixerSettings> settings;
};

}  // namespace mixer_test
