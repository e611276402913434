/*
 * Keeps one typed slot per controller parameter and tests transition conditions against those
 * slots. Reset sizes the slots and fills them from the authored defaults, so it has to run before
 * anything indexes them. AllHold asks Holds about each condition in turn, and Consume lowers the
 * triggers of a transition once it is taken. Testing changes nothing, so a transition can be
 * tested and passed over without using up its trigger.
 */
#include "engine/animation/animator_parameters.h"

#include <cmath>

namespace eng {

void AnimatorParameters::Reset(const AnimatorController& controller) {
    values.assign(controller.Parameters.size(), Value{});
    for (size_t i = 0; i < values.size(); ++i) {
        const AnimatorParameter& p = controller.Parameters[i];
        Value& v = values[i];
        v.type = p.Type;
        v.flag = p.Type == AnimatorParameterType::Bool && p.Default != 0.0f;
        v.number = p.Default;
        // lround rounds halves away from zero: a Default of 2.5 gives integer 3 while number stays
        // 2.5.
        v.integer = static_cast<int>(std::lround(p.Default));
    }
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
    // An index still at -1, or one past the slots, makes the condition fail instead of reading out
    // of bounds.
    if (condition.parameterIndex < 0 || static_cast<size_t>(condition.parameterIndex) >= values.size())
        return false;
    const Value& v = values[static_cast<size_t>(condition.parameterIndex)];
    const int threshold = static_cast<int>(std::lround(condition.Threshold));
    switch (v.type) {
        case AnimatorParameterType::Trigger:
            return v.flag;
        case AnimatorParameterType::Bool:
            return condition.Mode == AnimatorConditionMode::IfNot ? !v.flag : v.flag;
        case AnimatorParameterType::Float:
            // Both comparisons are strict, so a value equal to the threshold fails either way.
            return condition.Mode == AnimatorConditionMode::Less ? v.number < condition.Threshold
                                                                 : v.number > condition.Threshold;
        case AnimatorParameterType::Int:
            switch (condition.Mode) {
                case AnimatorConditionMode::Greater:
                    return v.integer > threshold;
                case AnimatorConditionMode::Less:
                    return v.integer < threshold;
                case AnimatorConditionMode::Equals:
                    return v.integer == threshold;
                case AnimatorConditionMode::NotEqual:
                    return v.integer != threshold;
                default:
                    return false;
            }
    }
    return false;
}

bool AnimatorParameters::AllHold(const AnimatorTransition& transition) const {
    // An empty condition list passes, which lets a transition fire on its exit time alone.
    for (const AnimatorCondition& c : transition.Conditions)
        if (!Holds(c)) return false;
    return true;
}

void AnimatorParameters::Consume(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.Conditions) {
        if (c.parameterIndex < 0 || static_cast<size_t>(c.parameterIndex) >= values.size()) continue;
        Value& v = values[static_cast<size_t>(c.parameterIndex)];
        if (v.type == AnimatorParameterType::Trigger) v.flag = false;
    }
}

}  // namespace eng
