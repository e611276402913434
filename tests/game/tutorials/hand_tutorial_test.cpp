// The hands that follow the customer's head: the kurlo hand traces its cluster's path while its
// hint shows, restarts on a new cluster without the hint going away, and gives no trace for a
// cluster without a path; the decoration hand points at a spot, or stays put without one.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/character/kurlos/kurlos_cluster.h"
#include "game/tutorials/decoration_hand_tutorial.h"
#include "game/tutorials/kurlos_hand_tutorial.h"
#include "tests/game/character/kurlos_fixture.h"
#include "tests/game/tutorials/hinted_phase.h"

namespace kurlos {
namespace {

using tutorials_test::HintedPhase;

// Checks two hands on a canvas against a camera: one loops along a cluster's path, the other is
// placed on a decoration spot. The fixture puts the Tutorial and the tracing hand on one hint
// object, with the holder and its image below. Clusters reach a hand through SetCluster. For the
// tracing hand a cluster set while hidden waits for the showing, and one set while shown restarts
// the trace. Results are read from the holder's position, the image's alpha and the trace points.
const KurlosHandTutorialSettings kTrace{};  // no settings file in these tests: the defaults

class HandTutorialTest : public kurlos_test::KurlosWorld {
protected:
    void SetUp() override {
        KurlosWorld::SetUp();
        eng::SceneObject& eye = world.CreateObject("Camera");
        eye.SetLocalPosition({0.0f, 1.5f, -1.0f});
        // Aimed at z 0.3, the middle of the path from 0 to 0.6 that the tests use, so the trace
        // falls around the centre of the view.
        eye.LookAt({0.0f, 0.0f, 0.3f});
        camera = &eye.AddComponent<eng::Camera>();
        camera->TargetTexture = eng::RenderTexture::Create(540, 960);  // a screen's size without a screen

        eng::SceneObject& hint = world.CreateObject("TraceHint");
        hint.SetActive(false);  // the hand finds its camera and hint on creation
        hint.AddComponent<eng::ui::Canvas>();
        hint.AddComponent<eng::ui::RectTransform>().Stretch();
        tutorial = &hint.AddComponent<Tutorial>();
        tutorial->OnHide.Subscribe([this] { ++hides; });
        holder = &hint.CreateChild("HandHolder");
        holder->AddComponent<eng::ui::RectTransform>();
        eng::SceneObject& handObject = holder->CreateChild("Hand");
        handObject.AddComponent<eng::ui::RectTransform>();
        hand = &handObject.AddComponent<eng::ui::UIImage>();
        handHint = &hint.AddComponent<KurlosHandTutorial>();
        handHint->Tutorial = tutorial;
        handHint->HandHolder = holder;
        handHint->Hand = hand;
        handHint->Camera = camera;
        // Activated last, once the tutorial, holder, image and camera are all assigned.
        hint.SetActive(true);
        phase = &world.CreateObject("KurlosPhase").AddComponent<HintedPhase>();
        // The counter is subscribed before activation, so a hide raised while the hint wakes up is
        // wiped here and tests count only their own.
        hides = 0;
    }

    // A cluster whose last path runs straight along +z from z0 to z1.
    KurlosCluster& Cluster(float z0, float z1) {
        KurlosAnimation& animation = MakeCluster(1, {kurlos_test::Straight(z0, z1)});
        animation.SetForSwirl();
        auto& cluster = animation.Owner().AddComponent<KurlosCluster>();
        cluster.Animation = &animation;
        return cluster;
    }
    glm::vec2 HolderAt() const { return holder->GetComponent<eng::ui::RectTransform>()->AnchoredPosition; }
    // The tests expect tracing straight after this call. That works because the first showing for
    // a phase skips the 1.7 second pause and the fade.
    void Show() { tutorial->ShowTutorial(*phase, 1.7f, 0.75f); }

    eng::Camera* camera = nullptr;
    Tutorial* tutorial = nullptr;
    eng::SceneObject* holder = nullptr;
    eng::ui::UIImage* hand = nullptr;
    KurlosHandTutorial* handHint = nullptr;
    LevelPhase* phase = nullptr;
    int hides = 0;
};

TEST_F(HandTutorialTest, TheHandTracesTheClusterPathWhileTheHintShows) {
    KurlosCluster& cluster = Cluster(0.0f, 0.6f);
    handHint->SetCluster(&cluster);
    EXPECT_FALSE(handHint->IsTracing()) << "hidden: the cluster is only remembered";

    Show();
    ASSERT_TRUE(handHint->IsTracing());
    const auto& points = handHint->TracePoints();
    ASSERT_EQ(points.size(), static_cast<size_t>(KurlosHandTutorial::kTracePoints));
    // Rules out a path that collapses to nearly one point, for which the start and end checks
    // below would mean nothing.
    EXPECT_GT(glm::distance(points.front(), points.back()), 50.0f) << "the path crosses the screen";
    EXPECT_EQ(HolderAt(), points.front());
    EXPECT_EQ(hand->Color, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)) << "white, and transparent at first";

    // Stops one frame short of the end of the move, so the hand is within 2 units of the last
    // point and has not begun to fade out.
    Frames(static_cast<int>((kTrace.fadeInTime + kTrace.moveTime) * 60.0f) - 1);
    EXPECT_NEAR(glm::distance(HolderAt(), points.back()), 0.0f, 2.0f) << "at the end of the path";
    EXPECT_FLOAT_EQ(hand->Color.a, 1.0f);
    // The two extra frames make up the one held back above and go one frame into the next round,
    // where the hand is fading in and still at the first point.
    Frames(static_cast<int>(kTrace.fadeOutTime * 60.0f) + 2);
    EXPECT_LT(glm::distance(HolderAt(), points.front()), 1e-3f) << "and round again from the start";

    tutorial->HideTutorial();
    // No frame runs in between: hiding stops the trace within the call.
    EXPECT_FALSE(handHint->IsTracing());
}

TEST_F(HandTutorialTest, ANewClusterWhileShowingRestartsOnlyTheTrace) {
    handHint->SetCluster(&Cluster(0.0f, 0.6f));
    Show();
    // Half a second gets the trace under way, so that a restart can be told from a trace that
    // simply carried on.
    Frames(30);
    // Starts at z -0.4 where the first path starts at 0, so the two traces must have different
    // first points.
    KurlosCluster& next = Cluster(-0.4f, 0.0f);
    // Copied by value, because a reference could follow the new trace and compare it with itself.
    const std::vector<glm::vec2> before = handHint->TracePoints();
    handHint->SetCluster(&next);
    EXPECT_TRUE(tutorial->IsShown());
    // Together with IsShown this also rules out a quick hide and show again, which would end in
    // the same state.
    EXPECT_EQ(hides, 0) << "the hint itself stays up";
    ASSERT_TRUE(handHint->IsTracing());
    EXPECT_NE(handHint->TracePoints().front(), before.front());
    // No frame has run since SetCluster, so the call itself moves the holder to the new start.
    EXPECT_EQ(HolderAt(), handHint->TracePoints().front());
    EXPECT_EQ(hand->Color.a, 0.0f) << "from the start of the trace";
}

TEST_F(HandTutorialTest, AClusterWithoutAPathGivesNoTrace) {
    handHint->SetCluster(&Cluster(0.0f, 0.6f));
    Show();
    const glm::vec2 at = HolderAt();

    KurlosAnimation& bare = MakeCluster(1, {{}});  // one step with an empty path
    bare.SetForSwirl();
    auto& empty = bare.Owner().AddComponent<KurlosCluster>();
    empty.Animation = &bare;
    // The other way to lack a path: this cluster has no animation assigned at all.
    auto& none = world.CreateObject("NoStrands").AddComponent<KurlosCluster>();
    for (KurlosCluster* cluster : {&empty, &none}) {
        // Each of these stops the trace but leaves the holder where the last one put it, and the
        // hint stays up.
        handHint->SetCluster(cluster);
        EXPECT_FALSE(handHint->IsTracing());
        EXPECT_EQ(HolderAt(), at);
    }
    EXPECT_TRUE(tutorial->IsShown());
}

TEST_F(HandTutorialTest, TheDecorationHandPointsAtASpotOrStaysPut) {
    auto& pointer = world.CreateObject("DecorationHand").AddComponent<DecorationHandTutorial>();
    pointer.HandHolder = holder;
    pointer.Camera = camera;
    eng::SceneObject& root = world.CreateObject("Decorated");
    // Inactive until the spot, the decorations and the cluster refer to each other, so none of
    // them wakes half wired.
    root.SetActive(false);
    eng::SceneObject& spots = root.CreateChild("Spots");
    eng::SceneObject& spot = spots.CreateChild("Spot");
    // Set 0.1 to the side of the point the camera looks at, so a hand left in the centre would not
    // match.
    spot.SetLocalPosition({0.1f, 0.0f, 0.3f});
    auto& location = spot.AddComponent<DecorationLocation>();
    location.DecorationHolder = &spot.CreateChild("Holder");
    auto& decorations = root.AddComponent<KurlosDecorations>();
    decorations.DecorationLocationsHolder = &spots;
    auto& cluster = root.AddComponent<KurlosCluster>();
    cluster.Decorations = &decorations;
    root.SetActive(true);
    Frames(1);

    // This hand has no Tutorial here and waits for no showing: setting the cluster places it at
    // once.
    pointer.SetCluster(&cluster);
    const glm::vec3 screen = camera->WorldToScreenPoint(location.DecorationHolder->Position());
    // The expected place goes from world to screen pixels to the holder's canvas units, with the
    // depth dropped on the way.
    EXPECT_EQ(HolderAt(), eng::ui::ScreenToCanvas(*holder, glm::vec2(screen)));
    EXPECT_EQ(pointer.CurrentCluster(), &cluster);

    const glm::vec2 at = HolderAt();
    auto& bare = world.CreateObject("Bare").AddComponent<KurlosCluster>();
    // Decorations with no holder for locations offer no spot. The cluster still becomes the
    // current one, although the hand does not move.
    bare.Decorations = &world.CreateObject("NoSpots").AddComponent<KurlosDecorations>();
    pointer.SetCluster(&bare);
    EXPECT_EQ(HolderAt(), at);
    EXPECT_EQ(pointer.CurrentCluster(), &bare);
}

}  // namespace
}  // namespace kurlos
