#pragma once
// The live values of a controller's parameters, and the test of a transition's conditions against them.
// A trigger stays set until a transition that tests it fires (which clears it) or it is reset.

#include <vector>

#include "engine/animation/animator_controller.h"

namespace eng {

class AnimatorParameters {
public:
    // Every parameter back to its authored default; triggers cleared.
    void Reset(const AnimatorController& controller);

    size_t Count() const { return values.size(); }
    AnimatorParameterType Type(int index) const { return values[static_cast<size_t>(index)].type; }

    void SetFlag(int index, bool value) { values[static_cast<size_t>(index)].flag = value; }
    bool Flag(int index) const { return values[static_cast<size_t>(index)].flag; }
    void SetNumber(int index, float value) { values[static_cast<size_t>(index)].number = value; }
    float Number(int index) const { return values[static_cast<size_t>(index)].number; }
    void SetInteger(int index, int value) { values[static_cast<size_t>(index)].integer = value; }
    int Integer(int index) const { return values[static_cast<size_t>(index)].integer; }

    bool Holds(const AnimatorCondition& condition) const;
    bool AllHold(const AnimatorTransition& transition) const;
    // Clears the triggers the transition tests: it has used them.
    void Consume(const AnimatorTransition& transition);

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        bool flag = false;  // triggers and bools
        float number = 0.0f;
        int integer = 0;
    };
    std::vector<Value> values;
};

}  // namespace eng
