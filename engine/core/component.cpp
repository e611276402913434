/*
 * Runs a component's lifecycle callbacks and looks after the sequences it started. The flags
 * `awoken`, `enableCalled` and `destroyed` let a repeated Run call return early and keep OnEnable
 * and OnDisable paired. SetEnabled goes through the same methods, but on an inactive object it
 * just records the value.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner || !owner->ActiveInHierarchy()) return;
    if (enabled) {
        // RunEnable does nothing before Awake, so a component that was disabled until now has to
        // be awoken first.
        RunAwake();
        RunEnable();
    } else {
        RunDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!owner || !owner->ActiveInHierarchy() || !IsAlive()) {
        Log::Warning("Cannot start a sequence on '" + Name() + "': its object is inactive", this);
        return SequenceHandle();
    }
    // Drop finished ones so the list stays short.
    sequences.erase(std::remove_if(sequences.begin(), sequences.end(),
                                   [](const auto& t) { return t->done || t->stopped; }),
                    sequences.end());
    SequenceHandle handle = GetWorld().Sequences().Start(std::move(sequence), this);
    if (handle.IsRunning()) {
        // The handle shares the task; keep it for stopping on deactivation.
        sequences.push_back(handle.Task());
    }
    return handle;
}

void Component::StopAllSequences() {
    // Taking the list away first keeps the loop valid if stopping a task leads to changes in
    // `sequences`.
    auto running = std::move(sequences);
    sequences.clear();
    for (auto& task : running) SequenceHandle(task).Stop();
}

void Component::Destroy() {
    if (owner) GetWorld().Destroy(*this);
}

void Component::RunAwake() {
    if (awoken) return;
    awoken = true;
    Awake();
}

void Component::RunEnable() {
    if (enableCalled || !awoken) return;
    enableCalled = true;
    OnEnable();
}

void Component::RunDisable() {
    if (!enableCalled) return;
    enableCalled = false;
    OnDisable();
}

void Component::RunDestroy() {
    if (destroyed) return;
    // Set before the callbacks, so a nested call returns at once. MarkDead comes last, after
    // OnDisable and OnDestroy have run.
    destroyed = true;
    StopAllSequences();
    RunDisable();
    if (awoken) OnDestroy();
    MarkDead();
}

}  // namespace eng
