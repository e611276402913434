#pragma once
// The kurlo phases' hand: while its hint shows, a hand traces the path of the cluster the player
// should work on next, fading in, gliding along the path on the screen and fading out, over and
// over. The path is taken from the cluster's last strand path, seen by the main camera when the
// trace starts; a camera that moves later does not move it.
//
// Pointing it at another cluster while it shows only restarts the trace: the hint itself stays
// up, so it neither flickers nor waits out a hint's pause again. A cluster without a path gives
// no trace.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/events.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_image.h"
#include "framework/tutorials/tutorial.h"
#include "game/character/kurlos/kurlos_cluster.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class KurlosHandTutorialSettings : public SettingsAsset<KurlosHandTutorialSettings> {
    KURLOS_OBJECT(KurlosHandTutorialSettings, eng::Asset)

public:
    float fadeInTime = 0.3f;
    float fadeOutTime = 0.3f;
    float moveTime = 1.6f;
    eng::Ease moveEase = eng::Ease::InOutSine;

    static void Describe(eng::Fields<KurlosHandTutorialSettings>& f);
};

class KurlosHandTutorial : public eng::Component {
    KURLOS_COMPONENT(KurlosHandTutorial, eng::Component)

public:
    static constexpr int kTracePoints = 51;

    eng::Ref<::kurlos::Tutorial> Tutorial;
    eng::Ref<eng::SceneObject> HandHolder;
    eng::Ref<eng::ui::UIImage> Hand;
    eng::Ref<eng::Camera> Camera;  // the view the path is seen in; the main camera when unset

    void SetCluster(KurlosCluster* cluster);
    KurlosCluster* CurrentCluster() const { return currentCluster.Get(); }
    bool IsShowing() const { return isShowing; }
    bool IsTracing() const { return animationTween.IsActive(); }
    // The trace's points in canvas units, worked out when it started.
    const std::vector<glm::vec2>& TracePoints() const { return tracePoints; }

    static void Describe(eng::Fields<KurlosHandTutorial>& f);

protected:
    void Awake() override;

private:
    void Shown();
    void Hidden();
    void StartTrace();
    void StopTrace();
    // The polyline at `t` (0..1) of its length.
    glm::vec2 PointAlong(float t) const;

    eng::Ref<KurlosCluster> currentCluster;
    bool isShowing = false;
    eng::TweenHandle animationTween;
    eng::Ref<eng::Camera> mainCamera;
    std::vector<glm::vec2> tracePoints;
    std::vector<float> traceDistances;  // running length at each point
    eng::Subscription onShow;
    eng::Subscription onHide;
};

}  // namespace kurlos
