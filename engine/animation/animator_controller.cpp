/*
 * Describes an animation state machine as data and checks it before it is played. The Describe
 * functions read the lists from a file, where states, transitions and conditions refer to each
 * other by name. Resolve then validates everything and turns those names into indices, so playback
 * does not search for names at each step. It throws at the first problem, naming the field at
 * fault, and must run again after the lists change.
 */
#include "engine/animation/animator_controller.h"

#include <set>

namespace eng {

KURLOS_REGISTER(AnimatorController)

namespace {

// The field path travels with the error, so whoever catches it can report where in the data the
// problem lies.
[[noreturn]] void Fail(const std::string& field, const std::string& message) {
    throw LoadError(field, message);
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Tells whether a condition's test makes sense for its parameter's type. A trigger can only be
// tested for being set, and a Float has no equality test.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            // Int is defined by exclusion: it takes every mode but the two flag tests, so a mode
            // added to the enum is accepted here without further change.
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    // Reached only when the type holds a value outside the enum.
    return false;
}

const char* ModeName(AnimatorConditionMode mode) {
    for (auto& [name, value] : EnumNames<AnimatorConditionMode>::Table())
        if (value == mode) return name;
    return "?";
}

}  // namespace

const char* ParameterTypeName(AnimatorParameterType type) {
    for (auto& [name, value] : EnumNames<AnimatorParameterType>::Table())
        if (value == type) return name;
    return "?";
}

void AnimatorParameter::Describe(Fields<AnimatorParameter>& f) {
    f("Name", &AnimatorParameter::Name);
    f("Type", &AnimatorParameter::Type);
    // One float stores the default for every type: true becomes 1, false 0, and a number is kept
    // as read. Any other kind of value is rejected.
    f.Custom("Default", [](AnimatorParameter& p, const Json& v, LoadContext&) {
        if (v.is_boolean()) {
            p.Default = v.get<bool>() ? 1.0f : 0.0f;
        } else if (v.is_number()) {
            p.Default = v.get<float>();
        } else {
            ThrowFieldError("expected a bool or a number, found " + JsonKind(v));
        }
    });
}

void AnimatorCondition::Describe(Fields<AnimatorCondition>& f) {
    f("Parameter", &AnimatorCondition::Parameter);
    f("Mode", &AnimatorCondition::Mode);
    f("Threshold", &AnimatorCondition::Threshold);
}

void AnimatorTransition::Describe(Fields<AnimatorTransition>& f) {
    f("From", &AnimatorTransition::From);
    f("To", &AnimatorTransition::To);
    f("Conditions", &AnimatorTransition::Conditions);
    f("HasExitTime", &AnimatorTransition::HasExitTime);
    f("ExitTime", &AnimatorTransition::ExitTime);
    f("Duration", &AnimatorTransition::Duration);
    f("Offset", &AnimatorTransition::Offset);
    f("CanTransitionToSelf", &AnimatorTransition::CanTransitionToSelf);
}

void AnimatorState::Describe(Fields<AnimatorState>& f) {
    f("Name", &AnimatorState::Name);
    f("Clip", &AnimatorState::Clip);
    f("Speed", &AnimatorState::Speed);
    f("Loop", &AnimatorState::Loop);
    f("SpeedParameter", &AnimatorState::SpeedParameter);
}

void AnimatorLayer::Describe(Fields<AnimatorLayer>& f) {
    f("Name", &AnimatorLayer::Name);
    f("Weight", &AnimatorLayer::Weight);
    f("DefaultState", &AnimatorLayer::DefaultState);
    f("Mask", &AnimatorLayer::Mask);
    f("States", &AnimatorLayer::States);
    f("Transitions", &AnimatorLayer::Transitions);
}

// Returns the first match or -1. Resolve rejects duplicate names within a layer, so in a resolved
// controller the match is the only one.
int AnimatorLayer::FindState(std::string_view name) const {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Describe(Fields<AnimatorController>& f) {
    // Names refer across the two lists, so they are resolved once the whole file has been read.
    auto queueResolve = [](AnimatorController& c, LoadContext& ctx) {
        // The indices no longer fit the lists once one of them is read again, so the controller
        // counts as unresolved until the deferred check succeeds.
        c.resolved = false;
        // A file with both lists queues a single Resolve, whichever list is read first.
        if (c.resolveQueued) return;
        c.resolveQueued = true;
        AnimatorController* self = &c;
        // The deferred call holds a plain pointer, so the controller must stay alive at the same
        // address until the load context runs it.
        ctx.Defer([self] {
            // Cleared before Resolve, which may throw. Otherwise a failed load would keep later
            // reads from queuing another check.
            self->resolveQueued = false;
            self->Resolve();
        });
    };
    f.Custom("Parameters", [queueResolve](AnimatorController& c, const Json& v, LoadContext& ctx) {
        ReadField(v, c.Parameters, ctx);
        queueResolve(c, ctx);
    });
    f.Custom("Layers", [queueResolve](AnimatorController& c, const Json& v, LoadContext& ctx) {
        ReadField(v, c.Layers, ctx);
        queueResolve(c, ctx);
    });
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < Parameters.size(); ++i)
        if (Parameters[i].Name == name) return static_cast<int>(i);
    return -1;
}

// Looks at transition conditions only, so a parameter used just as a state's speed parameter gives
// -1. When several layers test it, the lowest index is returned.
int AnimatorController::FindLayerUsing(std::string_view parameter) const {
    for (size_t l = 0; l < Layers.size(); ++l)
        for (const AnimatorTransition& transition : Layers[l].Transitions)
            for (const AnimatorCondition& condition : transition.Conditions)
                if (condition.Parameter == parameter) return static_cast<int>(l);
    return -1;
}

bool AnimatorController::HasState(std::string_view name) const {
    for (const auto& layer : Layers)
        if (layer.FindState(name) >= 0) return true;
    return false;
}

// Works from the parameters to the layers, and within a layer from the states to the transitions,
// because each part looks up names checked before it.
void AnimatorController::Resolve() {
    // Stays false if a check below throws, when some indices may already be new and others still
    // old.
    resolved = false;
    std::set<std::string> seen;
    for (size_t p = 0; p < Parameters.size(); ++p) {
        const std::string field = "Parameters[" + std::to_string(p) + "].Name";
        if (Parameters[p].Name.empty()) Fail(field, "a parameter needs a name");
        if (!seen.insert(Parameters[p].Name).second)
            Fail(field, "parameter " + Quoted(Parameters[p].Name) + " is listed twice");
    }
    if (Layers.empty()) Fail("Layers", "a controller needs at least one layer");

    for (size_t l = 0; l < Layers.size(); ++l) {
        AnimatorLayer& layer = Layers[l];
        const std::string at = "Layers[" + std::to_string(l) + "]";
        if (layer.States.empty()) Fail(at + ".States", "a layer needs at least one state");
        if (layer.Weight < 0.0f || layer.Weight > 1.0f)
            Fail(at + ".Weight", "a layer weight lies between 0 and 1");

        // State names need to be unique only within their layer, so two layers may both have an
        // "Idle".
        seen.clear();
        for (size_t s = 0; s < layer.States.size(); ++s) {
            AnimatorState& state = layer.States[s];
            const std::string sat = at + ".States[" + std::to_string(s) + "]";
            if (state.Name.empty()) Fail(sat + ".Name", "a state needs a name");
            // The name is reserved because a transition's From uses it to mean every state of the
            // layer.
            if (state.Name == AnyState) Fail(sat + ".Name", "\"Any State\" is not a name a state can take");
            if (!seen.insert(state.Name).second)
                Fail(sat + ".Name", "state " + Quoted(state.Name) + " is listed twice");
            // Reset first, so a state whose speed parameter was removed does not keep the index
            // from an earlier Resolve.
            state.speedParameterIndex = -1;
            if (!state.SpeedParameter.empty()) {
                state.speedParameterIndex = FindParameter(state.SpeedParameter);
                if (state.speedParameterIndex < 0)
                    Fail(sat + ".SpeedParameter", "no parameter named " + Quoted(state.SpeedParameter));
                // The animator multiplies the state's speed by this parameter's number, so other
                // types are refused.
                if (Parameters[static_cast<size_t>(state.speedParameterIndex)].Type !=
                    AnimatorParameterType::Float)
                    Fail(sat + ".SpeedParameter",
                         "parameter " + Quoted(state.SpeedParameter) + " is not a Float");
            }
        }

        // Without a named default the layer starts in its first state, which exists because empty
        // layers were rejected above.
        layer.defaultIndex = 0;
        if (!layer.DefaultState.empty()) {
            layer.defaultIndex = layer.FindState(layer.DefaultState);
            if (layer.defaultIndex < 0)
                Fail(at + ".DefaultState", "no state named " + Quoted(layer.DefaultState));
        }

        // Rebuilt from nothing, since a second Resolve would otherwise list each Any State
        // transition twice.
        layer.anyStateTransitions.clear();
        layer.transitionsFrom.assign(layer.States.size(), {});
        for (size_t t = 0; t < layer.Transitions.size(); ++t) {
            AnimatorTransition& tr = layer.Transitions[t];
            const std::string tat = at + ".Transitions[" + std::to_string(t) + "]";
            if (tr.From == AnyState) {
                tr.fromIndex = -1;
                // An exit time is measured against the state being left, and here that could be
                // any of them.
                if (tr.HasExitTime)
                    Fail(tat + ".HasExitTime", "an Any State transition has no exit time to wait for");
            } else {
                tr.fromIndex = layer.FindState(tr.From);
                if (tr.fromIndex < 0) Fail(tat + ".From", "no state named " + Quoted(tr.From));
            }
            tr.toIndex = layer.FindState(tr.To);
            if (tr.toIndex < 0) Fail(tat + ".To", "no state named " + Quoted(tr.To));
            if (tr.Duration < 0.0f) Fail(tat + ".Duration", "a cross-fade cannot last less than nothing");
            // With neither a condition nor an exit time, nothing would say when the transition
            // should start.
            if (tr.Conditions.empty() && !tr.HasExitTime)
                Fail(tat, "a transition without conditions needs an exit time");
            for (size_t c = 0; c < tr.Conditions.size(); ++c) {
                AnimatorCondition& cond = tr.Conditions[c];
                const std::string cat = tat + ".Conditions[" + std::to_string(c) + "]";
                cond.parameterIndex = FindParameter(cond.Parameter);
                if (cond.parameterIndex < 0)
                    Fail(cat + ".Parameter", "no parameter named " + Quoted(cond.Parameter));
                const AnimatorParameterType type = Parameters[static_cast<size_t>(cond.parameterIndex)].Type;
                // Checked after the lookup because the allowed modes depend on the parameter's
                // type.
                if (!ModeFits(type, cond.Mode))
                    Fail(cat + ".Mode", std::string("a ") + ParameterTypeName(type) +
                                            " parameter cannot be tested with " + ModeName(cond.Mode));
            }
            // Sorts transitions by source while keeping their listed order. With states Idle, Walk
            // and Hit and transitions Idle to Walk, Any State to Hit and Walk to Idle,
            // anyStateTransitions holds 1, and transitionsFrom holds 0 for Idle, 2 for Walk and
            // nothing for Hit.
            if (tr.fromIndex < 0) {
                layer.anyStateTransitions.push_back(static_cast<int>(t));
            } else {
                layer.transitionsFrom[static_cast<size_t>(tr.fromIndex)].push_back(static_cast<int>(t));
            }
        }
    }
    // Set last, so a controller reports itself resolved only when every check has passed and every
    // index is filled in.
    resolved = true;
}

}  // namespace eng
