#pragma once
// The bubble over the customer that shows what she asked for during the styling phases, with a
// pulse when the player picks the requested item and a check mark when she confirms it. Starts
// hidden and takes its reset look whenever it is hidden.

#include <memory>

#include "engine/core/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "toolkit/blackboard/stored.h"

namespace kurlos {

class RequestBubbleHolder : public StoredBehaviour {
    KURLOS_COMPONENT(RequestBubbleHolder, StoredBehaviour)
public:
    eng::Ref<eng::ui::UIImage> RequestIcon;
    eng::Ref<eng::SceneObject> RequestBubble;
    eng::Ref<eng::ParticleSystem> Particles;
    eng::Ref<eng::ui::CanvasGroup> Checkmark;

    void Reset();
    void SetRequestImage(const std::string& iconAddress);
    void Show();
    void Hide();
    // Neither waits for its animation.
    void CorrectSelection();
    void CorrectChoice();

    static void Describe(eng::Fields<RequestBubbleHolder>& f);

protected:
    void Awake() override;

private:
    eng::TweenHandle pulse;
};

}  // namespace kurlos
