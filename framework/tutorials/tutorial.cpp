/*
 * Shows and hides one hint, choosing between an immediate first showing and a delayed, faded one
 * by a mark in the key-value store. Both routes end in ShowNow(), which starts the animation and
 * switches the canvas on. HideTutorial() undoes either route at any stage, including a wait that
 * has not shown anything yet. The rest poses taken in Awake() are what each stop returns the
 * objects to.
 */
#include "framework/tutorials/tutorial.h"

#include "engine/core/trace.h"
#include "engine/core/tween.h"
#include "engine/platform/key_value_store.h"
#include "framework/levels/level_phase.h"
#include "toolkit/animations/animation_sequence.h"

namespace kurlos {

KURLOS_REGISTER(Tutorial)

void Tutorial::Awake() {
    FindParts();
    HideTutorial();
}

void Tutorial::FindParts() {
    if (!canvasGroup) canvasGroup = Owner().GetComponent<eng::ui::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &Owner().AddComponent<eng::ui::CanvasGroup>();
    if (!canvas) canvas = Owner().GetComponent<eng::ui::Canvas>();
    // The animation usually moves a child (the hand), so it may sit below the hint.
    if (!animator) animator = Owner().GetComponentInChildren<AnimationSequence>(true);
    // Poses are taken once only: ShowNow() calls this again, and a second reading could record
    // objects the animation has already moved.
    if (!restPoses.empty()) return;
    std::vector<eng::SceneObject*> stack{&Owner()};
    while (!stack.empty()) {
        eng::SceneObject* object = stack.back();
        stack.pop_back();
        restPoses.push_back({object, object->LocalPosition(), object->LocalRotation()});
        for (const auto& child : object->Children()) stack.push_back(child.get());
    }
}

bool Tutorial::IsShown() const {
    return canvas && canvas->Enabled();
}

// Phase object "Wash" and hint object "Tap" give "Wash/Tap". Renaming either object makes the hint
// count as unseen again.
std::string Tutorial::SeenKey(const LevelPhase& levelPhase) const {
    return levelPhase.Owner().Name() + "/" + Owner().Name();
}

void Tutorial::StopAnimation() {
    animation.Stop();
    animation = {};
    if (animator) animator->SetEnabled(false);
    eng::TweenManager* tweens = eng::TweenManager::Current();
    for (const RestPose& pose : restPoses) {
        if (!pose.object) continue;
        // Tweens are killed before the pose is restored, or one still running could move the
        // object away again.
        if (tweens) tweens->KillTarget(*pose.object);
        pose.object->SetLocalPosition(pose.position);
        pose.object->SetLocalRotation(pose.rotation);
    }
}

void Tutorial::HideTutorial() {
    tutorialSequence.Stop();
    tutorialSequence = {};
    fadeTween.Kill();
    // Must come before the canvas is switched off, since IsShown() reads the canvas; a hint that
    // was not visible emits no trace.
    if (IsShown()) eng::Trace::Emit("tutorial", {{"name", Owner().Name()}, {"shown", false}});
    if (canvas) canvas->SetEnabled(false);
    StopAnimation();
    // A fade killed halfway leaves a partial alpha, and ShowNow() does not set it, so a later
    // immediate showing relies on this reset.
    if (canvasGroup) canvasGroup->Alpha = 1.0f;
    // Fires even if the hint was not visible, including the call from Awake().
    OnHide.Invoke();
}

void Tutorial::ShowNow() {
    FindParts();
    if (animator) {
        animator->SetEnabled(true);
        // One walk of the animation at a time, from its start.
        animation.Stop();
        animation = animator->StartAnimation();
    }
    if (!IsShown()) eng::Trace::Emit("tutorial", {{"name", Owner().Name()}, {"shown", true}});
    if (canvas) canvas->SetEnabled(true);
    OnShow.Invoke();
}

void Tutorial::ShowTutorial(const LevelPhase& levelPhase, float delay, float fade) {
    bool seen = false;
    // Without a store, seen stays false and the hint appears at once every time.
    if (eng::KeyValueStore* store = eng::KeyValueStore::Current()) {
        const std::string key = SeenKey(levelPhase);
        seen = store->GetInt(key, 0) != 0;
        if (!seen) store->SetInt(key, 1);
    }
    tutorialSequence.Stop();
    tutorialSequence = {};
    fadeTween.Kill();
    if (!seen) {
        ShowNow();
        return;
    }
    tutorialSequence = StartSequence(FadeIn(delay, fade));
}

eng::Sequence Tutorial::FadeIn(float delay, float fade) {
    co_await eng::Wait::Seconds(delay);
    // Set before ShowNow() enables the canvas, so the hint does not appear at full strength ahead
    // of its fade.
    if (canvasGroup) canvasGroup->Alpha = 0.0f;
    ShowNow();
    if (!canvasGroup) co_return;
    eng::Ref<eng::ui::CanvasGroup> group = canvasGroup;
    fadeTween = eng::Tweens::FloatFromTo(
        0.0f, 1.0f, fade,
        [group](const float& a) {
            if (group) group->Alpha = a;
        },
        group.Get());
    eng::TweenHandle appear = fadeTween;
    co_await appear;
}

}  // namespace kurlos
