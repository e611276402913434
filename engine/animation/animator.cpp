/*
 * Plays animations by running each layer of a controller as a small state machine and stacking the
 * layers' poses on one skeleton. Setters only record what changed: EnsurePlayback rebuilds the
 * layers and parameters when the controller differs from the one being played, and EnsureRig
 * rebuilds clip tables and bone bindings when their dirty flags are set. Step runs both, then for
 * each layer advances time, picks a transition and merges the result into the shared pose, which
 * is written to the bones once at the end. State names entered during a step are queued until the
 * bones are written, so listeners never run in the middle of the layer loop.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

KURLOS_REGISTER(Animator)

namespace {

// Gives GetCurrentStateName something with static lifetime to return by reference when there is no
// playback.
const std::string& NoState() {
    static const std::string empty;
    return empty;
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

}  // namespace

// These bind straight to the members and bypass the setters. Awake therefore starts playback
// itself, and EnsureRig turns a model read from data into clips.
void Animator::Describe(Fields<Animator>& f) {
    f("Controller", &Animator::controller);
    f("Model", &Animator::model);
    f("BoneRoot", &Animator::boneRoot);
    f("Speed", &Animator::Speed);
    f("UnscaledTime", &Animator::UnscaledTime);
}

// ---- what it runs ----

void Animator::SetController(std::shared_ptr<AnimatorController> value) {
    controller = std::move(value);
    // Forgetting the played controller makes EnsurePlayback start over even when the same
    // controller is set again.
    playing.reset();
    EnsurePlayback();
}

void Animator::SetModel(std::shared_ptr<const ModelAsset> value) {
    // Dropping the data-loaded model matters when the new value is null: EnsureRig would otherwise
    // take its clips again.
    model.reset();
    // An aliasing shared_ptr: it points at the clip list but shares ownership of the whole model,
    // so the clips stay valid as long as they are held here.
    clips = value ? std::shared_ptr<const std::vector<AnimationClip>>(value, &value->clips) : nullptr;
    rigDirty = true;
}

void Animator::SetClips(std::shared_ptr<const std::vector<AnimationClip>> value) {
    model.reset();
    clips = std::move(value);
    rigDirty = true;
}

void Animator::SetClips(std::vector<AnimationClip> value) {
    SetClips(std::make_shared<const std::vector<AnimationClip>>(std::move(value)));
}

void Animator::SetBoneRoot(SceneObject* root) {
    boneRoot = root;
    // Only the bone lookup is redone, at the next EnsureRig. The clip tables do not depend on the
    // root.
    bindDirty = true;
}

void Animator::Rebind() {
    bindDirty = true;
    if (EnsurePlayback()) EnsureRig();
}

// Returns true when the layers, weights and parameters below belong to the current controller,
// building them if they do not. Anything that touches per-layer state calls this first or goes
// through Playback, which checks the same condition without building.
bool Animator::EnsurePlayback() {
    if (!controller) return false;
    if (playing == controller) return true;
    if (!controller->IsResolved()) {
        try {
            controller->Resolve();
        } catch (const LoadError& e) {
            Log::Error("Animator controller " + Quoted(controller->Name()) + ": field '" + e.fieldPath +
                           "': " + e.what(),
                       OwnerPtr());
            // Letting go of a controller that fails to resolve means the error is logged once,
            // since later calls stop at the null check.
            controller.reset();
            return false;
        }
    }
    // Set before the states are announced, so a listener that calls back into the animator gets
    // the early return above and does not start a second rebuild.
    playing = controller;
    parameters.Reset(*controller);
    const size_t count = controller->Layers.size();
    layers.assign(count, LayerPlayback{});
    layerWeights.resize(count);
    layerPoses.assign(count, Pose{});
    frozen.assign(count, Pose{});
    // State clips and masks are indexed by layer and state, so they have to be rebuilt for the new
    // controller.
    rigDirty = true;
    for (size_t l = 0; l < count; ++l) {
        const AnimatorLayer& layer = controller->Layers[l];
        layerWeights[l] = l == 0 ? 1.0f : layer.Weight;
        layers[l].Enter(layer.defaultIndex, 0.0);
        Announce(layer.States[static_cast<size_t>(layer.defaultIndex)].Name);
    }
    return true;
}

// The order matters: clips must exist before the rig is built, and BuildRig marks the binding
// dirty, so a rebuilt rig is bound again in the same call.
void Animator::EnsureRig() {
    if (!clips && model) clips = std::shared_ptr<const std::vector<AnimationClip>>(model, &model->clips);
    if (rigDirty) BuildRig();
    if (bindDirty) BindBones();
}

// Maps every state to a clip index, hands the rig the distinct clips in use, then sizes masks and
// poses to the rig's slots. A state without a usable clip keeps index -1 and shows the pose
// beneath it.
void Animator::BuildRig() {
    rigDirty = false;
    bindDirty = true;
    std::vector<const AnimationClip*> used;
    std::unordered_map<const AnimationClip*, int> indexOf;
    stateClips.assign(controller->Layers.size(), {});
    if (!clips) WarnOnce("clips", "Animator has no clips to play");
    for (size_t l = 0; l < controller->Layers.size(); ++l) {
        const AnimatorLayer& layer = controller->Layers[l];
        stateClips[l].assign(layer.States.size(), StateClip{});
        for (size_t s = 0; s < layer.States.size(); ++s) {
            const AnimatorState& state = layer.States[s];
            if (state.Clip.empty() || !clips) continue;
            const AnimationClip* clip = nullptr;
            for (const AnimationClip& c : *clips) {
                if (c.name == state.Clip) {
                    clip = &c;
                    break;
                }
            }
            if (!clip) {
                WarnOnce("clip:" + state.Clip, "Animator: state " + Quoted(state.Name) + " plays clip " +
                                                   Quoted(state.Clip) + ", which is not among its clips");
                continue;
            }
            // States that share a clip share one index. If three states play clips A, B and A,
            // used holds A and B and the states get 0, 1 and 0.
            auto [it, added] = indexOf.emplace(clip, static_cast<int>(used.size()));
            if (added) used.push_back(clip);
            // A clip without a positive duration counts as one second long, because Rate divides
            // by this length.
            stateClips[l][s] = {it->second, clip->duration > 0.0f ? clip->duration : 1.0};
        }
    }
    rig.Build(used);
    const size_t slots = rig.SlotCount();
    layerMasks.assign(controller->Layers.size(), {});
    for (size_t l = 0; l < controller->Layers.size(); ++l) {
        const auto& names = controller->Layers[l].Mask;
        // An empty mask stays an empty vector, which EvaluateLayer reads as the layer driving
        // every slot.
        if (names.empty()) continue;
        layerMasks[l].assign(slots, false);
        for (size_t i = 0; i < slots; ++i)
            layerMasks[l][i] = std::find(names.begin(), names.end(), rig.SlotName(i)) != names.end();
    }
    // Every pose must have the rig's slot count, since layers are combined slot by slot.
    pose.Resize(slots);
    scratch.Resize(slots);
    for (auto& p : layerPoses) p.Resize(slots);
    for (auto& p : frozen) p.Resize(slots);
}

void Animator::BindBones() {
    bindDirty = false;
    SceneObject* root = boneRoot ? boneRoot.Get() : OwnerPtr();
    if (!root) return;
    for (const std::string& name : rig.Bind(*root))
        WarnOnce("bone:" + name, "Animator: no bone named " + Quoted(name) + " below " +
                                     Quoted(root->Name()) + "; its animation is skipped");
}

// ---- parameters ----

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    // The getters are const and cannot start playback, so before it has started they warn here and
    // return false or 0.
    if (!controller || playing != controller) {
        WarnOnce("controller", "Animator has no controller");
        return -1;
    }
    const int index = controller->FindParameter(name);
    if (index < 0) {
        WarnOnce("parameter:" + std::string(name), "Animator: no parameter named " + Quoted(name));
        return -1;
    }
    if (parameters.Type(index) != type) {
        WarnOnce("type:" + std::string(name), "Animator: parameter " + Quoted(name) + " is a " +
                                                  ParameterTypeName(parameters.Type(index)) + ", not a " +
                                                  ParameterTypeName(type));
        return -1;
    }
    return index;
}

// The flag stays up until a transition that tests it consumes it or ResetTrigger lowers it. Like
// the other setters, this starts playback first: starting it later would reset the parameters and
// lose the value.
void Animator::SetTrigger(std::string_view name) {
    EnsurePlayback();
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) parameters.SetFlag(i, true);
}

void Animator::ResetTrigger(std::string_view name) {
    EnsurePlayback();
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) parameters.SetFlag(i, false);
}

void Animator::SetBool(std::string_view name, bool value) {
    EnsurePlayback();
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) parameters.SetFlag(i, value);
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && parameters.Flag(i);
}

void Animator::SetFloat(std::string_view name, float value) {
    EnsurePlayback();
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) parameters.SetNumber(i, value);
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? parameters.Number(i) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    EnsurePlayback();
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) parameters.SetInteger(i, value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? parameters.Integer(i) : 0;
}

// ---- states ----

bool Animator::FindState(std::string_view name, int layer, size_t& outLayer, int& outState) {
    if (!EnsurePlayback()) {
        WarnOnce("controller", "Animator has no controller");
        return false;
    }
    const auto& all = controller->Layers;
    if (layer >= static_cast<int>(all.size())) {
        WarnOnce("layer:" + std::to_string(layer), "Animator has no layer " + std::to_string(layer));
        return false;
    }
    // Any negative layer searches all layers from the first, while a given layer is searched alone
    // because the loop breaks after one pass. The outputs are written only on success.
    for (size_t l = layer < 0 ? 0 : static_cast<size_t>(layer); l < all.size(); ++l) {
        const int s = all[l].FindState(name);
        if (s >= 0) {
            outLayer = l;
            outState = s;
            return true;
        }
        if (layer >= 0) break;
    }
    WarnOnce("state:" + std::string(name), "Animator: no state named " + Quoted(name));
    return false;
}

void Animator::Play(std::string_view state, float normalizedTime, int layer) {
    size_t l = 0;
    int s = -1;
    if (!FindState(state, layer, l, s)) return;
    layers[l].Enter(s, normalizedTime);
    // Passes the controller's own string and not the caller's view, because Announce may keep its
    // address until the step ends.
    Announce(controller->Layers[l].States[static_cast<size_t>(s)].Name);
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime, int layer) {
    size_t l = 0;
    int s = -1;
    if (!FindState(state, layer, l, s)) return;
    StartFade(l, s, normalizedTime, seconds);
}

// Returns null unless the layer exists and its state belongs to the current controller, so callers
// may index the controller's layers and states with what they get.
const LayerPlayback* Animator::Playback(int layer) const {
    if (!controller || playing != controller || layer < 0 || layer >= static_cast<int>(layers.size()))
        return nullptr;
    return &layers[static_cast<size_t>(layer)];
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    const LayerPlayback* p = Playback(layer);
    if (!p) return NoState();
    return controller->Layers[static_cast<size_t>(layer)].States[static_cast<size_t>(p->state)].Name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    // Playback is tested first because without it the name is empty, and asking for an empty name
    // would wrongly match.
    return Playback(layer) && GetCurrentStateName(layer) == state;
}

bool Animator::IsInTransition(int layer) const {
    const LayerPlayback* p = Playback(layer);
    return p && p->inTransition;
}

float Animator::GetNormalizedTime(int layer) const {
    const LayerPlayback* p = Playback(layer);
    return p ? static_cast<float>(p->time) : 0.0f;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layerWeights.size())) return 0.0f;
    return layerWeights[static_cast<size_t>(layer)];
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsurePlayback();
    // The first layer is left alone because it is the base and EvaluateLayer always applies it in
    // full.
    if (layer <= 0 || layer >= static_cast<int>(layerWeights.size())) return;
    layerWeights[static_cast<size_t>(layer)] = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::StartFade(size_t layer, int state, float normalizedTime, float seconds) {
    // An interrupted fade leaves from the pose it showed last; the two states it mixed are let go.
    if (layers[layer].inTransition && seconds > 0.0f) frozen[layer] = layerPoses[layer];
    // The frozen copy has to be taken before this call, which replaces the fade being interrupted.
    // A fade of zero length needs no source pose, so none is copied.
    layers[layer].BeginFade(state, normalizedTime, seconds);
    Announce(controller->Layers[layer].States[static_cast<size_t>(state)].Name);
}

// ---- frame ----

void Animator::Awake() {
    EnsurePlayback();
}

void Animator::Update() {
    const Time& time = GetWorld().Time();
    Step(UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

// Gives plays per second, the unit of normalized time. A 2-second clip at speed 1.5 yields 0.75,
// and a speed parameter of 2 doubles that to 1.5. A negative state, meaning there is none to fade
// from, yields 0.
double Animator::Rate(size_t layer, int state) const {
    if (state < 0) return 0.0;
    const AnimatorState& s = controller->Layers[layer].States[static_cast<size_t>(state)];
    double speed = s.Speed;
    if (s.speedParameterIndex >= 0) speed *= parameters.Number(s.speedParameterIndex);
    return speed / stateClips[layer][static_cast<size_t>(state)].length;
}

void Animator::SampleState(size_t layer, int state, double normalizedTime, Pose& onto) const {
    const StateClip& sc = stateClips[layer][static_cast<size_t>(state)];
    if (sc.clip < 0) return;
    const bool loops = controller->Layers[layer].States[static_cast<size_t>(state)].Loop;
    double fraction =
        loops ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
    // A looping state that has just completed a play shows its last frame, not its first.
    if (loops && fraction == 0.0 && normalizedTime > 0.0) fraction = 1.0;
    rig.Clip(static_cast<size_t>(sc.clip)).SampleOnto(onto, static_cast<float>(fraction * sc.length));
}

// Computes one layer's pose on top of the layers before it and merges it into below, which then
// serves as the ground for the next layer.
void Animator::EvaluateLayer(size_t layer, Pose& below) {
    const LayerPlayback& p = layers[layer];
    Pose& out = layerPoses[layer];
    out.SetGround(below);
    SampleState(layer, p.state, p.time, out);
    if (p.inTransition) {
        // The pose being left is built in scratch from the same ground, so slots that neither
        // state drives do not move during the fade.
        scratch.SetGround(below);
        // A negative source state means this fade interrupted another, so the frozen pose stands
        // in for it.
        if (p.fromState >= 0) {
            SampleState(layer, p.fromState, p.fromTime, scratch);
        } else if (frozen[layer].Size() == scratch.Size()) {
            OverlayPose(scratch, frozen[layer]);
        }
        BlendPose(scratch, out, p.FadeWeight());
        // The blend lands in scratch. Swapping the buffers moves it into the layer's pose without
        // copying, and StartFade can freeze it from there later.
        std::swap(scratch.bones, out.bones);
        std::swap(scratch.mask, out.mask);
    }
    if (!layerMasks[layer].empty()) {
        for (size_t i = 0; i < out.Size(); ++i) {
            if (layerMasks[layer][i]) continue;
            // Slots outside the mask go back to the pose below and are marked as not driven, so
            // the merge leaves them alone.
            out.bones[i] = below.bones[i];
            out.mask[i] = 0;
        }
    }
    const float weight = layer == 0 ? 1.0f : layerWeights[layer];
    // At weight 0 nothing is merged, yet the layer's own pose has still been computed and its
    // state keeps advancing.
    if (weight >= 1.0f) {
        OverlayPose(below, out);
    } else if (weight > 0.0f) {
        BlendPose(below, out, weight);
    }
}

void Animator::Step(float seconds) {
    if (!EnsurePlayback()) return;
    EnsureRig();
    // From here until the bones are written, Announce queues names and does not call listeners.
    stepping = true;
    const float dt = seconds * Speed;
    pose.SetGround(rig.RestPose());
    for (size_t l = 0; l < layers.size(); ++l) {
        LayerPlayback& p = layers[l];
        const AnimatorLayer& layer = controller->Layers[l];
        // Time advances before a transition is chosen, so exit times are tested against this
        // step's time. A state entered below starts at its offset and first advances in the next
        // step.
        p.Advance(dt, Rate(l, p.state), Rate(l, p.fromState));
        const bool loops = layer.States[static_cast<size_t>(p.state)].Loop;
        const int chosen = ChooseTransition(layer, p, parameters, loops);
        if (chosen >= 0) {
            const AnimatorTransition& t = layer.Transitions[static_cast<size_t>(chosen)];
            // Consumed before the next layer chooses, so a trigger taken by one layer is no longer
            // set for the layers after it.
            parameters.Consume(t);
            StartFade(l, t.toIndex, t.Offset, t.Duration);
        }
        EvaluateLayer(l, pose);
    }
    rig.Write(pose);
    // Cleared before the listeners run, so a Play call from one of them is announced at once and
    // not added to the list being walked.
    stepping = false;

    if (entered.empty()) return;
    // The names live in the controller; a listener that swaps controllers must not free them under us.
    const std::shared_ptr<AnimatorController> keep = playing;
    for (size_t i = 0; i < entered.size(); ++i) OnStateEntered.Invoke(*entered[i]);
    entered.clear();
}

// While stepping, only the address is kept, so the argument must be a name stored in the
// controller and never a temporary.
void Animator::Announce(const std::string& state) {
    if (stepping) {
        entered.push_back(&state);
    } else {
        OnStateEntered.Invoke(state);
    }
}

// Keys carry a kind prefix such as "state:" or "bone:", so a state and a bone of the same name
// each get their warning. The set is never cleared, so a message is not repeated after a
// controller change.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (warned.insert(key).second) Log::Warning(message, OwnerPtr());
}

}  // namespace eng
