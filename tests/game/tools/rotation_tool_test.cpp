// Turning the customer by dragging sideways: the limits either side of the front, a drag that
// would cross her back, a press on the interface, a finger lifted outside the safe area, and the
// turn back to the front.

#include <gtest/gtest.h>

#include <vector>

#include "game/tools/rotation_tool.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/case_name.h"
#include "toolkit/safe_area/safe_area_input.h"

namespace kurlos {
namespace {

const RotationToolSettings kSettings{};  // no settings file in these tests: the defaults

class RotationToolTest : public eng::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        touches = SafeAreaInput::CreateIfDoesntExist(false);
        // The safe area stops 120 canvas units above the bottom edge (a phone's home bar).
        eng::ui::Canvas& safeCanvas = MakeCanvas("SafeCanvas");
        touches->SafeArea =
            Box(safeCanvas.Owner(), "Panel", 0, 0, 1080, 1800, false).GetComponent<eng::ui::RectTransform>();
        eng::ui::Canvas& ui = MakeCanvas("Screen", 10);
        Box(ui.Owner(), "Button", 0, 0, 1080, 200);  // a strip of interface along the top
        customer = &world.CreateObject("Customer");
        tool = &world.CreateObject("RotationTool").AddComponent<RotationTool>();
        tool->SetRotationTarget(customer, true);
        Frame();
    }

    void Frame() {
        world.Tick(1.0f / 60.0f);
        input.EndFrame();
    }
    // A drag at mid-height: press, one move per entry (pixels sideways), release.
    void Drag(const std::vector<float>& moves, float y = 1000.0f, float releaseY = 1000.0f) {
        glm::vec2 at = Px(540, y);
        input.PointerDown(0, at);
        Frame();
        for (float dx : moves) {
            at.x += dx;
            input.PointerMove(0, at);
            Frame();
        }
        at.y = Px(0, releaseY).y;
        input.PointerMove(0, at);
        Frame();
        input.PointerUp(0, at);
        Frame();
    }
    float Yaw() const { return RotationTool::SignedYaw(customer->LocalRotation()); }
    // Pixels of drag that turn her by `degrees`.
    static float Pixels(float degrees) { return degrees / kSettings.RotationStrength(); }

    SafeAreaInput* touches = nullptr;
    eng::SceneObject* customer = nullptr;
    RotationTool* tool = nullptr;
};

struct TurnCase {
    const char* what;
    bool limitAngle;
    std::vector<float> degrees;  // the turn each move of the drag asks for
    float expectedYaw;
};

class RotationClamping : public RotationToolTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(RotationClamping, EndsAt) {
    const TurnCase& c = GetParam();
    tool->SetRotationTarget(customer, c.limitAngle);
    std::vector<float> moves;
    for (float d : c.degrees) moves.push_back(Pixels(d));
    Drag(moves);
    EXPECT_NEAR(Yaw(), c.expectedYaw, 0.01f);
}

const float kMax = kSettings.MaxAngle();

INSTANTIATE_TEST_SUITE_P(
    Drags, RotationClamping,
    testing::Values(
        TurnCase{"a short drag right", true, {10.0f}, 10.0f},
        TurnCase{"a long drag right stops at the limit", true, {20.0f, 20.0f, 20.0f, 20.0f}, kMax},
        TurnCase{"a long drag left stops at the other limit", true, {-25.0f, -25.0f, -25.0f}, -kMax},
        TurnCase{"back from the limit turns at once", true, {60.0f, -10.0f}, kMax - 10.0f},
        TurnCase{"a fast drag past her back stops at the near limit", true, {210.0f}, kMax},
        TurnCase{"a fast drag left past her back stops at the near limit", true, {-200.0f}, -kMax},
        TurnCase{"from near the limit over her back", true, {25.0f, 190.0f}, kMax},
        TurnCase{"without the limit she turns freely", false, {60.0f, 60.0f, 50.0f}, 170.0f},
        TurnCase{"without the limit all the way round", false, {90.0f, 90.0f, 90.0f, 30.0f}, -60.0f}),
    [](const testing::TestParamInfo<TurnCase>& info) { return testing_support::CaseName(info.param.what); });

TEST_F(RotationToolTest, APressOnTheInterfaceDoesNotTurnHer) {
    Drag({Pixels(20.0f)}, 100.0f);
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
}

TEST_F(RotationToolTest, AFingerLiftedOutsideTheSafeAreaEndsTheDrag) {
    Drag({Pixels(10.0f)}, 1000.0f, 1880.0f);
    EXPECT_FALSE(tool->IsRotating());
    // The next press lands on the interface, which starts no drag: moving it turns nothing.
    input.PointerDown(0, Px(540, 100));
    Frame();
    input.PointerMove(0, Px(540 + Pixels(15.0f) * 2.0f, 100));
    Frame();
    EXPECT_NEAR(Yaw(), 10.0f, 0.01f);
}

TEST_F(RotationToolTest, DisablingForgetsTheTargetAndTheDrag) {
    input.PointerDown(0, Px(540, 1000));
    Frame();
    ASSERT_TRUE(tool->IsRotating());
    tool->SetEnabled(false);
    EXPECT_EQ(tool->RotationTarget(), nullptr);
    EXPECT_FALSE(tool->IsRotating());
}

TEST_F(RotationToolTest, TurningBackGoesTheShortWayAndEndsFacingFront) {
    tool->SetRotationTarget(customer, false);
    Drag({Pixels(-150.0f)});
    ASSERT_NEAR(Yaw(), -150.0f, 0.01f);
    eng::SequenceHandle back = tool->StartSequence(tool->ResetRotation());
    std::vector<float> seen;
    const int frames = static_cast<int>(kSettings.RotationResetTime() * 60.0f) + 3;
    for (int i = 0; i < frames; ++i) {
        Frame();
        seen.push_back(Yaw());
    }
    EXPECT_FALSE(back.IsRunning());
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
    for (float yaw : seen) EXPECT_TRUE(yaw <= 0.01f && yaw >= -150.01f) << yaw << " is the long way round";

    tool->SetEnabled(false);
    eng::SequenceHandle none = tool->StartSequence(tool->ResetRotation());
    EXPECT_FALSE(none.IsRunning()) << "without a target it ends at once";
}

TEST_F(RotationToolTest, ResetRotationInstantFacesFront) {
    customer->SetLocalEulerAngles({0.0f, 40.0f, 0.0f});
    tool->ResetRotationInstant();
    EXPECT_EQ(customer->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace kurlos
