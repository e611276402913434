// The animator's messages for names it does not know, and its state-entered event.

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "tests/engine/animation/animation_fixtures.h"

namespace {

using namespace animation_test;
using eng::AnimatorParameterType;

class AnimatorMessagesTest : public AnimatorFixture {
protected:
    // Ghost names a clip that is not in the list on purpose, for the test of missing clips. The
    // fade into Wave lasts half a second, so the state changes well before the fade ends.
    eng::Animator& Build() {
        return AddAnimator(
            Controller(
                {Param("Wave", AnimatorParameterType::Trigger), Param("Seated", AnimatorParameterType::Bool)},
                {Layer({State("Idle", "Idle", true), State("Wave", "Wave"), State("Ghost", "Ghost")},
                       {Transition("Idle", "Wave", {When("Wave")}, 0.5f)})}),
            {Ramp("Idle", 1.0f), Ramp("Wave", 1.0f)});
    }
};

// Each wrong call is made twice and must log a single warning, then leave state, fade and
// parameters as they were. A wrong type counts as a mistake just like an unknown name: SetBool on
// a trigger must not set it.
TEST_F(AnimatorMessagesTest, UnknownNamesWarnOnceAndChangeNothing) {
    struct Case {
        const char* message;
        std::function<void(eng::Animator&)> call;
    };
    const Case cases[] = {
        {"Animator: no parameter named \"Nope\"", [](eng::Animator& a) { a.SetTrigger("Nope"); }},
        {"Animator: no parameter named \"Nope\"", [](eng::Animator& a) { a.ResetTrigger("Nope"); }},
        {"Animator: parameter \"Wave\" is a Trigger, not a Bool",
         [](eng::Animator& a) { a.SetBool("Wave", true); }},
        {"Animator: parameter \"Seated\" is a Bool, not a Float",
         [](eng::Animator& a) { a.SetFloat("Seated", 1); }},
        {"Animator: no state named \"Nowhere\"", [](eng::Animator& a) { a.Play("Nowhere"); }},
        {"Animator: no state named \"Nowhere\"", [](eng::Animator& a) { a.CrossFade("Nowhere", 0.2f); }},
        {"Animator has no layer 4", [](eng::Animator& a) { a.Play("Idle", 0.0f, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The animator remembers what it has warned about, so each case has its own world and
        // animator; with a shared one, the second "Nope" case would find its warning already
        // spent.
        eng::World local;
        auto& root = local.CreateObject("Character");
        root.CreateChild("Head");
        auto& animator = root.AddComponent<eng::Animator>();
        animator.SetClips({Ramp("Idle", 1.0f)});
        // Wave has an empty clip name, so no warning about a missing clip can disturb the count
        // below.
        animator.SetController(Controller(
            {Param("Wave", AnimatorParameterType::Trigger), Param("Seated", AnimatorParameterType::Bool)},
            {Layer({State("Idle", "Idle", true), State("Wave", "")},
                   {Transition("Idle", "Wave", {When("Wave")})})}));
        // This frame runs before the capture opens, so anything logged during setup is not
        // counted.
        local.Tick(0.1f);
        eng::LogCapture log;
        c.call(animator);
        c.call(animator);
        // A trigger set by mistake would take effect in this frame, moving Idle to Wave and
        // failing the checks below.
        local.Tick(0.1f);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.message));
        EXPECT_TRUE(animator.IsInState("Idle"));
        EXPECT_FALSE(animator.IsInTransition());
        EXPECT_FALSE(animator.GetBool("Seated"));
    }
}

TEST_F(AnimatorMessagesTest, StateWhoseClipIsMissingPlaysAsRestForOneSecondWithAWarning) {
    // Opened before Build, so the warning is caught whether it is raised on setting the controller
    // or on playing.
    eng::LogCapture log;
    auto& animator = Build();
    animator.Play("Ghost");
    Tick(4);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "Animator: state \"Ghost\" plays clip \"Ghost\", which is not among its clips"));
    // Four frames are 0.5 s; a normalized time of 0.5 therefore means the state counts as one
    // second long.
    EXPECT_EQ(animator.GetNormalizedTime(), 0.5f);
    EXPECT_EQ(head->LocalPosition(), glm::vec3(0.0f, 0.5f, 0.0f));  // the head's rest position
}

// The two calls and the frame after them share one warning. The getters then answer with an empty
// name and zero instead of failing.
TEST_F(AnimatorMessagesTest, WithoutAControllerCallsWarnOnce) {
    auto& animator = character->AddComponent<eng::Animator>();
    eng::LogCapture log;
    animator.SetTrigger("Wave");
    animator.Play("Idle");
    Tick();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Animator has no controller"));
    EXPECT_EQ(animator.GetCurrentStateName(), "");
    EXPECT_EQ(animator.GetNormalizedTime(), 0.0f);
}

// Names are checked when the controller is set, so the error is logged inside AddAnimator and the
// capture must already be open. The animator is left with no controller at all, not with a partly
// working one.
TEST_F(AnimatorMessagesTest, ControllerBuiltInCodeWithABadNameIsRefusedWithTheField) {
    eng::LogCapture log;
    auto& animator =
        AddAnimator(Controller({}, {Layer({State("Idle", "Idle")}, {AtExit("Idle", "Nowhere", 1.0f)})}),
                    {Ramp("Idle", 1.0f)});
    EXPECT_TRUE(log.Contains(
        eng::LogLevel::Error,
        "Animator controller \"test\": field 'Layers[0].Transitions[0].To': no state named \"Nowhere\""));
    EXPECT_EQ(animator.Controller(), nullptr);
    EXPECT_EQ(animator.GetCurrentStateName(), "");
}

// SetTrigger only marks the parameter; the transition and its event come with the next frame. Play
// and CrossFade raise the event during the call, and CrossFade does so as the fade starts. The
// initial Idle is absent from the list because the subscription follows Build.
TEST_F(AnimatorMessagesTest, StateEnteredIsRaisedForPlayFadesAndTransitions) {
    auto& animator = Build();
    std::vector<std::string> entered;
    animator.OnStateEntered.Subscribe([&](const std::string& s) { entered.push_back(s); });
    animator.SetTrigger("Wave");
    EXPECT_TRUE(entered.empty());
    Tick();
    EXPECT_EQ(entered, std::vector<std::string>{"Wave"});
    animator.Play("Idle");
    animator.CrossFade("Ghost", 0.25f);
    EXPECT_EQ(entered, (std::vector<std::string>{"Wave", "Idle", "Ghost"}));
}

TEST_F(AnimatorMessagesTest, SetControllerStartsAgainFromTheDefaults) {
    auto& animator = Build();
    animator.SetBool("Seated", true);
    animator.SetTrigger("Wave");
    // The first frame enters Wave, and the other two move it on, so the zero time checked below
    // comes from the restart.
    Tick(3);
    ASSERT_TRUE(animator.IsInState("Wave"));
    std::vector<std::string> entered;
    animator.OnStateEntered.Subscribe([&](const std::string& s) { entered.push_back(s); });
    // Setting the same controller again still counts as a restart: the default state is entered,
    // its event is raised within the call, and the parameters go back to their defaults.
    animator.SetController(animator.Controller());
    EXPECT_EQ(entered, std::vector<std::string>{"Idle"});
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.GetNormalizedTime(), 0.0f);
    EXPECT_FALSE(animator.GetBool("Seated"));
}

}  // namespace
