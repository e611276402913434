#pragma once
// One hint: a canvas with its own looping animation (a hand that taps, swipes or traces), hidden
// by switching the canvas off. Whether it has been shown in a phase is stored under
// "<phase object name>/<hint object name>": the first time in a phase it appears at once, every
// later time after a pause and with a fade, so a returning player is not nagged straight away.
// Keys are per phase: a hint seen in one phase still appears at once the first time in another.

#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace kurlos {

class AnimationSequence;
class LevelPhase;

class Tutorial : public eng::Component {
    KURLOS_COMPONENT(Tutorial, eng::Component)

public:
    eng::VoidEvent OnShow;
    eng::VoidEvent OnHide;

    // Stops a pending appearance, switches canvas and animation off, alpha back to 1.
    void HideTutorial();
    // Marks the hint seen for this phase; at once the first time, else after `delay`, fading in
    // over `fade`. A show while an earlier one waits replaces it.
    void ShowTutorial(const LevelPhase& levelPhase, float delay, float fade);

    bool IsShown() const;
    // The stored key of this hint in that phase.
    std::string SeenKey(const LevelPhase& levelPhase) const;

protected:
    void Awake() override;

private:
    void FindParts();
    void ShowNow();
    // Ends the animation where it stands and puts what it moves back to its rest pose, so every
    // showing starts from the same place.
    void StopAnimation();
    eng::Sequence FadeIn(float delay, float fade);

    eng::Ref<eng::ui::CanvasGroup> canvasGroup;
    eng::Ref<eng::ui::Canvas> canvas;
    eng::Ref<AnimationSequence> animator;
    eng::SequenceHandle animation;
    eng::SequenceHandle tutorialSequence;
    eng::TweenHandle fadeTween;
    struct RestPose {
        eng::Ref<eng::SceneObject> object;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<RestPose> restPoses;  // of the hint's objects, taken on creation
};

}  // namespace kurlos
