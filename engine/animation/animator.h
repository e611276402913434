#pragma once
// The animator: runs an AnimatorController on the bones below its scene object.
//
// Each frame (Update, or Step for a given time) it advances every layer's state, takes the transition
// whose conditions hold (consuming the triggers it tests), cross-fades from the state being left into the
// one being entered, and writes the local translation / rotation / scale of the driven bones. Parameters
// set meanwhile — by a sequence, say — are taken at its next Update. With the world's fixed step two runs
// fed the same calls produce the same poses.
//
// Clips come from a loaded model (SetModel, or the "Model" field of a data file) or from a list
// (SetClips). A clip's channels find their bones by node name among the descendants of the bone root (the
// animator's own object unless set), the first in depth-first order winning; a name that matches nothing
// is skipped, with one warning. After pieces of the skeleton change, Rebind looks the bones up again.
//
// The state a layer reports is the one it plays or is fading into: as soon as a transition starts, the
// current state is its destination, at normalized time 0 (or the transition's offset), and the state being
// left only fades out. A name the controller does not know is warned about once and otherwise ignored.
//
// Data fields: "Controller" (address of an AnimatorController), "Model" (address of a model whose clips
// to play), "BoneRoot" (scene reference), "Speed", "UnscaledTime".

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_parameters.h"
#include "engine/animation/layer_playback.h"
#include "engine/animation/pose.h"
#include "engine/animation/pose_rig.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/render/animation_clip.h"
#include "engine/render/model_asset.h"

namespace eng {

class Animator : public Component {
    KURLOS_COMPONENT(Animator, Component)

public:
    // Multiplies the pace of every state and every cross-fade; 0 holds the pose.
    float Speed = 1.0f;
    // Follows unscaled time, so it keeps moving while the game's time scale is 0.
    bool UnscaledTime = false;
    // A state's name as it starts on any layer: entry of the default state, Play, and the start of a
    // transition or cross-fade into it. Raised at the end of the step that started it.
    StringEvent OnStateEntered;

    static void Describe(Fields<Animator>& f);

    // ---- what it runs ----
    // Resets every layer to its default state at time 0 and every parameter to its default.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& Controller() const { return controller; }
    // Plays the clips of a loaded model, keeping the model alive.
    void SetModel(std::shared_ptr<const ModelAsset> model);
    void SetClips(std::shared_ptr<const std::vector<AnimationClip>> clips);
    void SetClips(std::vector<AnimationClip> clips);
    // Where bones are looked for; null: the animator's own object.
    void SetBoneRoot(SceneObject* root);
    // Looks every bone up again by name (pieces of the skeleton were swapped). Bones found again keep the
    // rest pose they had when first bound.
    void Rebind();

    // ---- parameters ----
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // ---- states; a layer of -1 means the first layer that has the state ----
    // Jumps to the state at once, dropping any cross-fade.
    void Play(std::string_view state, float normalizedTime = 0.0f, int layer = -1);
    // Fades into the state over `seconds`, as a transition would.
    void CrossFade(std::string_view state, float seconds, float normalizedTime = 0.0f, int layer = -1);
    // Empty while there is no controller.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // 0 at the start of the current state, 1 after one full play; keeps growing past 1 (see above).
    float GetNormalizedTime(int layer = 0) const;

    int LayerCount() const { return static_cast<int>(layers.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]; the first layer always counts fully

    // Advances by `seconds` (times Speed) and poses the bones; Update calls it with the frame's delta.
    void Step(float seconds);

    // The pose written by the latest step, one entry per driven bone.
    const Pose& CurrentPose() const { return pose; }
    const PoseRig& Rig() const { return rig; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct StateClip {
        int clip = -1;        // index into the rig's clips; -1 holds the ground pose
        double length = 1.0;  // seconds of one play
    };

    bool EnsurePlayback();
    void EnsureRig();
    void BuildRig();
    void BindBones();
    void StartFade(size_t layer, int state, float normalizedTime, float seconds);
    void EvaluateLayer(size_t layer, Pose& below);
    void SampleState(size_t layer, int state, double normalizedTime, Pose& onto) const;
    double Rate(size_t layer, int state) const;
    bool FindState(std::string_view name, int layer, size_t& outLayer, int& outState);
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    const LayerPlayback* Playback(int layer) const;
    void Announce(const std::string& state);
    void WarnOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<ModelAsset> model;  // from data; turned into `clips` when first needed
    std::shared_ptr<const std::vector<AnimationClip>> clips;
    Ref<SceneObject> boneRoot;

    std::shared_ptr<AnimatorController> playing;  // the controller the playback below belongs to
    AnimatorParameters parameters;
    std::vector<LayerPlayback> layers;
    std::vector<float> layerWeights;
    std::vector<std::vector<StateClip>> stateClips;  // per layer, per state
    std::vector<std::vector<bool>> layerMasks;       // per layer, per rig slot; empty: no mask

    PoseRig rig;
    bool rigDirty = true;
    bool bindDirty = true;
    Pose pose;
    std::vector<Pose> layerPoses;  // each layer's latest result, kept to freeze an interrupted fade
    std::vector<Pose> frozen;      // per layer: the source of a fade that interrupted another
    Pose scratch;

    bool stepping = false;
    std::vector<const std::string*> entered;  // state names, announced at the end of the step
    mutable std::set<std::string> warned;
};

}  // namespace eng
