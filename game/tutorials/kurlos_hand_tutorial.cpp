/*
 * Runs a looping hand animation along a cluster's spline while a hint is up. The hint's show and
 * hide events and SetCluster decide when a trace runs, and it needs both a shown hint and a
 * cluster, in either order. StartTrace flattens the spline into canvas points with running
 * lengths, and the looping sequence reads them back through PointAlong.
 */
#include "game/tutorials/kurlos_hand_tutorial.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/curves/spline.h"
#include "engine/render/camera.h"
#include "framework/cameras/main_camera.h"
#include "game/tutorials/hand_placement.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(KurlosHandTutorialSettings)
KURLOS_REGISTER(KurlosHandTutorial)

void KurlosHandTutorialSettings::Describe(eng::Fields<KurlosHandTutorialSettings>& f) {
    f("fadeInTime", &KurlosHandTutorialSettings::fadeInTime);
    f("fadeOutTime", &KurlosHandTutorialSettings::fadeOutTime);
    f("moveTime", &KurlosHandTutorialSettings::moveTime);
    f("moveEase", &KurlosHandTutorialSettings::moveEase);
}

void KurlosHandTutorial::Describe(eng::Fields<KurlosHandTutorial>& f) {
    f("Tutorial", &KurlosHandTutorial::Tutorial);
    f("HandHolder", &KurlosHandTutorial::HandHolder);
    f("Hand", &KurlosHandTutorial::Hand);
    f("Camera", &KurlosHandTutorial::Camera);
}

void KurlosHandTutorial::Awake() {
    mainCamera = Camera ? Camera.Get() : FindMainCamera(GetWorld());
    // Without a hint nothing ever sets isShowing, so SetCluster only stores the cluster.
    if (!Tutorial) return;
    onShow = eng::Subscription(Tutorial->OnShow, [this] { Shown(); });
    onHide = eng::Subscription(Tutorial->OnHide, [this] { Hidden(); });
}

void KurlosHandTutorial::Shown() {
    // A repeated show must not start a second sequence over the running one.
    if (isShowing) return;
    isShowing = true;
    if (currentCluster) StartTrace();
}

void KurlosHandTutorial::Hidden() {
    if (!isShowing) return;
    isShowing = false;
    StopTrace();
}

void KurlosHandTutorial::SetCluster(KurlosCluster* cluster) {
    currentCluster = cluster;
    if (!isShowing) return;
    // The old trace goes first: StartTrace may return early, and the hand would otherwise keep
    // following the previous cluster.
    StopTrace();
    if (currentCluster) StartTrace();
}

void KurlosHandTutorial::StopTrace() {
    animationTween.Kill();
    animationTween = {};
}

// Needs at least one trace point, which StartTrace ensures before it builds the sequence. Lengths
// 0, 10, 40 with t = 0.5 give at = 20, next = 2 and k = 10/30, a third of the way along the second
// segment.
glm::vec2 KurlosHandTutorial::PointAlong(float t) const {
    if (tracePoints.size() < 2 || traceDistances.back() <= 0.0f) return tracePoints.front();
    const float at = std::clamp(t, 0.0f, 1.0f) * traceDistances.back();
    // The first length strictly greater than `at`. The first length is 0 and `at` is never below
    // it, so next is at least 1 and next - 1 is valid; at t = 1 there is none greater and the last
    // point is returned.
    const size_t next = static_cast<size_t>(
        std::upper_bound(traceDistances.begin(), traceDistances.end(), at) - traceDistances.begin());
    if (next >= tracePoints.size()) return tracePoints.back();
    const float span = traceDistances[next] - traceDistances[next - 1];
    const float k = span > 0.0f ? (at - traceDistances[next - 1]) / span : 0.0f;
    return tracePoints[next - 1] + (tracePoints[next] - tracePoints[next - 1]) * k;
}

void KurlosHandTutorial::StartTrace() {
    // Looks again in case Awake found no camera.
    if (!mainCamera) mainCamera = Camera ? Camera.Get() : FindMainCamera(GetWorld());
    KurlosAnimation* animation = currentCluster ? currentCluster->GetAnimation() : nullptr;
    eng::Spline* spline = animation ? animation->GetLastSpline() : nullptr;
    if (!spline || spline->Nodes().empty() || !mainCamera || !HandHolder) return;
    std::vector<eng::CurveSample> samples;
    spline->SampleEvenly(kTracePoints, samples);
    if (samples.empty()) return;
    tracePoints.clear();
    traceDistances.clear();
    for (const eng::CurveSample& sample : samples) {
        // Samples are in the space of the spline's owner, so they go to world space before
        // projection.
        const glm::vec3 world = spline->Owner().TransformPoint(sample.location);
        const glm::vec2 point = HandPointFor(*HandHolder, *mainCamera, world);
        // The length is pushed before the point, while tracePoints.back() is still the previous
        // one. Points (0,0), (3,4), (3,10) give 0, 5, 11.
        traceDistances.push_back(
            tracePoints.empty() ? 0.0f : traceDistances.back() + glm::distance(tracePoints.back(), point));
        tracePoints.push_back(point);
    }

    const KurlosHandTutorialSettings& values =
        SettingsOrDefault(KurlosHandTutorialSettings::GlobalInstance());
    // Placed and made transparent before the first step, so the hand does not show at its old
    // place.
    PlaceHand(*HandHolder, tracePoints.front());
    // The callbacks hold their own references and test them on each call, as the hand or holder
    // may go away while the loop runs.
    eng::Ref<eng::ui::UIImage> hand = Hand;
    eng::Ref<eng::SceneObject> holder = HandHolder;
    if (hand) hand->Color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    auto alpha = [hand](const float& a) {
        if (hand) hand->Color.a = a;
    };
    auto sequence = eng::Tweens::NewSequence(&animationTween, this);
    sequence->ease = eng::Ease::Linear;
    // Every round fades in on the first point (a looping sequence does not rewind the move).
    auto fadeIn = [this, holder, alpha](const float& a) {
        if (holder) PlaceHand(*holder, tracePoints.front());
        alpha(a);
    };
    sequence->Append(
        eng::Tweens::FloatFromTo(0.0f, 1.0f, values.fadeInTime, fadeIn).SetEase(eng::Ease::Linear));
    sequence->Append(eng::Tweens::FloatFromTo(0.0f, 1.0f, values.moveTime, [this, holder](const float& t) {
                         if (holder) PlaceHand(*holder, PointAlong(t));
                     }).SetEase(values.moveEase));
    sequence->Append(
        eng::Tweens::FloatFromTo(1.0f, 0.0f, values.fadeOutTime, alpha).SetEase(eng::Ease::Linear));
    // Repeats until StopTrace kills it; with the default times one round lasts 0.3 + 1.6 + 0.3 =
    // 2.2 seconds.
    animationTween.SetLoops(-1, eng::LoopType::Restart);
}

}  // namespace kurlos
