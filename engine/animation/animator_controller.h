#pragma once
// The state machine an Animator runs, as authored data (content/animators/*.json):
//
//   { "type": "AnimatorController",
//     "Parameters": [ {"Name": "Wave", "Type": "Trigger"}, {"Name": "Seated", "Type": "Bool", "Default":
//     false} ], "Layers": [ { "Name": "Base", "DefaultState": "Idle",
//                   "States": [ {"Name": "Idle", "Clip": "Idle", "Loop": true},
//                               {"Name": "Wave", "Clip": "Wave", "Speed": 1.2} ],
//                   "Transitions": [
//                     {"From": "Any State", "To": "Wave", "Duration": 0.2, "Conditions": [{"Parameter":
//                     "Wave"}]},
//                     {"From": "Wave", "To": "Idle", "HasExitTime": true, "ExitTime": 0.9, "Duration": 0.25}
//                     ] },
//                 { "Name": "Eyes", "Weight": 1, "Mask": ["Lid"], "States": [ ... ] } ] }
//
// Every layer after the first overrides, by its weight, only the bone channels its own clips animate.
// Names are resolved to indices once, when the file loads; a name that matches nothing, or a condition
// that cannot apply to its parameter, fails the load with the file and the field.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/fields.h"

namespace eng {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

// Trigger: If only. Bool: If (true) / IfNot (false). Float: Greater / Less. Int: all but If / IfNot.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    float Default = 0.0f;  // a bool's default is written true / false and kept as 1 / 0

    static void Describe(Fields<AnimatorParameter>& f);
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;

    int parameterIndex = -1;  // resolved on load

    static void Describe(Fields<AnimatorCondition>& f);
};

struct AnimatorTransition {
    std::string From;  // a state of the same layer, or "Any State"
    std::string To;
    std::vector<AnimatorCondition> Conditions;  // all must hold
    bool HasExitTime = false;
    // The source state's normalized time at which the transition may fire. Below 1 on a looping state it
    // is a point in every loop; otherwise the transition may fire at any time from there on.
    float ExitTime = 1.0f;
    float Duration = 0.25f;  // cross-fade, seconds
    float Offset = 0.0f;     // normalized time at which the destination starts
    // Any State transitions only: whether one may restart the state that is already playing.
    bool CanTransitionToSelf = true;

    int fromIndex = -1;  // resolved on load; -1 for Any State
    int toIndex = -1;

    static void Describe(Fields<AnimatorTransition>& f);
};

struct AnimatorState {
    std::string Name;
    std::string Clip;  // an AnimationClip's name; empty for a state that holds the layer's rest pose
    float Speed = 1.0f;
    bool Loop = false;
    std::string SpeedParameter;  // a Float parameter that multiplies Speed; empty for none

    int speedParameterIndex = -1;  // resolved on load

    static void Describe(Fields<AnimatorState>& f);
};

struct AnimatorLayer {
    std::string Name;
    float Weight = 1.0f;       // ignored on the first layer, which always counts fully
    std::string DefaultState;  // empty: the first state
    // The bones (node names) this layer may drive; empty: every bone its clips animate. Lets a layer play
    // the eyelids of a full-body clip over whatever the layers below do.
    std::vector<std::string> Mask;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;

    // Resolved on load: the default state, and transition indices in authored order.
    int defaultIndex = 0;
    std::vector<int> anyStateTransitions;
    std::vector<std::vector<int>> transitionsFrom;  // per state

    int FindState(std::string_view name) const;  // -1 when absent

    static void Describe(Fields<AnimatorLayer>& f);
};

class AnimatorController : public Asset {
    KURLOS_OBJECT(AnimatorController, Asset)

public:
    static constexpr std::string_view AnyState = "Any State";

    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> Layers;

    static void Describe(Fields<AnimatorController>& f);

    // Checks the names and resolves them to indices; throws LoadError naming the field on the first
    // fault. Loading from a file runs it; a controller built in code is resolved by the Animator that
    // first uses it (or by calling this once it is complete).
    void Resolve();
    bool IsResolved() const { return resolved; }

    int FindParameter(std::string_view name) const;  // -1 when absent
    // Whether any layer has a state of that name.
    bool HasState(std::string_view name) const;
    // The first layer with a transition whose conditions test the parameter, -1 when none does:
    // where a trigger starts what it starts.
    int FindLayerUsing(std::string_view parameter) const;

private:
    bool resolved = false;
    bool resolveQueued = false;
};

const char* ParameterTypeName(AnimatorParameterType type);

}  // namespace eng

KURLOS_ENUM_NAMES(eng::AnimatorParameterType, {"Trigger", eng::AnimatorParameterType::Trigger},
                  {"Bool", eng::AnimatorParameterType::Bool}, {"Float", eng::AnimatorParameterType::Float},
                  {"Int", eng::AnimatorParameterType::Int})
KURLOS_ENUM_NAMES(eng::AnimatorConditionMode, {"If", eng::AnimatorConditionMode::If},
                  {"IfNot", eng::AnimatorConditionMode::IfNot},
                  {"Greater", eng::AnimatorConditionMode::Greater},
                  {"Less", eng::AnimatorConditionMode::Less}, {"Equals", eng::AnimatorConditionMode::Equals},
                  {"NotEqual", eng::AnimatorConditionMode::NotEqual})
