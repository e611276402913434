// Animator controllers read from content files, and animators set up from a template.

#include "engine/animation/animator_controller.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/animation/animation_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

// The order of the entries matters, because the load test checks the indices that names resolve
// to. The default state is deliberately second in its list, so an index of 1 cannot be mistaken
// for a fallback to the first state. The three transitions cover an Any State source, an exit time
// without conditions, and a numeric comparison.
constexpr const char* kGood = R"({
  "type": "AnimatorController",
  "Parameters": [
    {"Name": "Wave", "Type": "Trigger"},
    {"Name": "Seated", "Type": "Bool", "Default": true},
    {"Name": "Pace", "Type": "Float", "Default": 1.5},
    {"Name": "Mood", "Type": "Int", "Default": 2}
  ],
  "Layers": [
    {"Name": "Base", "DefaultState": "Idle",
     "States": [{"Name": "Wave", "Clip": "Wave"}, {"Name": "Idle", "Clip": "Idle", "Loop": true, "SpeedParameter": "Pace"}],
     "Transitions": [
       {"From": "Any State", "To": "Wave", "Duration": 0.2, "Conditions": [{"Parameter": "Wave"}]},
       {"From": "Wave", "To": "Idle", "HasExitTime": true, "ExitTime": 0.9},
       {"From": "Idle", "To": "Idle", "Conditions": [{"Parameter": "Mood", "Mode": "Equals", "Threshold": 5}]}
     ]},
    {"Name": "Face", "Weight": 0.5, "Mask": ["Lid"], "States": [{"Name": "Open"}]}
  ]
})";

// Each test gets an empty content folder and a world of its own. A test writes its files first and
// then opens an AssetDatabase on the folder.
struct ControllerFileTest : ::testing::Test {
    testing_support::TempDir content;
    eng::World world;
};

TEST_F(ControllerFileTest, LoadsAndResolvesNames) {
    content.Write("animators/good.json", kGood);
    eng::AssetDatabase db({content.Path()});
    eng::LogCapture log;
    auto c = db.Load<eng::AnimatorController>("animators/good.json");
    ASSERT_TRUE(c);
    // Any entry at all fails the test, not just errors: a well-formed file must load silently.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_TRUE(c->IsResolved());
    ASSERT_EQ(c->Layers.size(), 2u);
    const eng::AnimatorLayer& base = c->Layers[0];
    // "Idle" is the second state, and DefaultState names it.
    EXPECT_EQ(base.defaultIndex, 1);
    EXPECT_EQ(base.anyStateTransitions, std::vector<int>{0});
    // The outer index is the source state and the inner values are transition indices: Wave (state
    // 0) leaves by transition 1, Idle (state 1) by transition 2. Transition 0 comes from Any
    // State, so it is listed in anyStateTransitions and not under any single state.
    EXPECT_EQ(base.transitionsFrom, (std::vector<std::vector<int>>{{1}, {2}}));
    EXPECT_EQ(base.Transitions[1].toIndex, 1);
    // Mood is the fourth parameter, hence 3; the state's speed parameter, Pace, is the third,
    // hence 2.
    EXPECT_EQ(base.Transitions[2].Conditions[0].parameterIndex, 3);
    EXPECT_EQ(base.States[1].speedParameterIndex, 2);
    EXPECT_EQ(c->Layers[1].Weight, 0.5f);
    EXPECT_EQ(c->Layers[1].Mask, std::vector<std::string>{"Lid"});
    // Defaults are held as floats whatever the parameter's type, so the Bool's true is read back
    // as 1.
    EXPECT_EQ(c->Parameters[1].Default, 1.0f);
}

// Each case is a small file with one mistake, and the load must return null and log an error
// holding the file, the path to the field and the reason. The indices in the path count from zero,
// so States[1] is the second state, the one that repeats a name.
TEST_F(ControllerFileTest, BadFilesFailNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first two cases set HasExitTime so that only the unknown state name is wrong; without it
    // they would also break the rule that a transition with no conditions needs an exit time.
    const Case cases[] = {
        {R"({"Layers": [{"States": [{"Name": "A"}], "Transitions": [{"From": "A", "To": "B", "HasExitTime": true}]}]})",
         "animators/bad.json: field 'Layers[0].Transitions[0].To': no state named \"B\""},
        {R"({"Layers": [{"States": [{"Name": "A"}], "Transitions": [{"From": "Z", "To": "A", "HasExitTime": true}]}]})",
         "animators/bad.json: field 'Layers[0].Transitions[0].From': no state named \"Z\""},
        {R"({"Layers": [{"States": [{"Name": "A"}],
             "Transitions": [{"From": "A", "To": "A", "Conditions": [{"Parameter": "Go"}]}]}]})",
         "animators/bad.json: field 'Layers[0].Transitions[0].Conditions[0].Parameter': no parameter named "
         "\"Go\""},
        {R"({"Parameters": [{"Name": "Go", "Type": "Bool"}], "Layers": [{"States": [{"Name": "A"}],
             "Transitions": [{"From": "A", "To": "A", "Conditions": [{"Parameter": "Go", "Mode": "Greater"}]}]}]})",
         "animators/bad.json: field 'Layers[0].Transitions[0].Conditions[0].Mode': a Bool parameter cannot "
         "be tested "
         "with Greater"},
        {R"({"Layers": [{"States": [{"Name": "A"}], "Transitions": [{"From": "A", "To": "A"}]}]})",
         "animators/bad.json: field 'Layers[0].Transitions[0]': a transition without conditions needs an "
         "exit time"},
        {R"({"Layers": [{"States": [{"Name": "A"}],
             "Transitions": [{"From": "Any State", "To": "A", "HasExitTime": true}]}]})",
         "animators/bad.json: field 'Layers[0].Transitions[0].HasExitTime': an Any State transition has no "
         "exit time "
         "to wait for"},
        {R"({"Layers": [{"DefaultState": "B", "States": [{"Name": "A"}]}]})",
         "animators/bad.json: field 'Layers[0].DefaultState': no state named \"B\""},
        {R"({"Layers": [{"States": [{"Name": "A"}, {"Name": "A"}]}]})",
         "animators/bad.json: field 'Layers[0].States[1].Name': state \"A\" is listed twice"},
        {R"({"Layers": [{"States": []}]})",
         "animators/bad.json: field 'Layers[0].States': a layer needs at least one state"},
        {R"({"Layers": []})", "animators/bad.json: field 'Layers': a controller needs at least one layer"},
        {R"({"Parameters": [{"Name": "P", "Default": "yes"}], "Layers": [{"States": [{"Name": "A"}]}]})",
         "animators/bad.json: field 'Parameters[0].Default': expected a bool or a number, found a string"},
        {R"({"Parameters": [{"Name": "P", "Type": "Vector"}], "Layers": [{"States": [{"Name": "A"}]}]})",
         "animators/bad.json: field 'Parameters[0].Type': unknown value \"Vector\""},
        {R"({"Parameters": [{"Name": "P"}, {"Name": "P"}], "Layers": [{"States": [{"Name": "A"}]}]})",
         "animators/bad.json: field 'Parameters[1].Name': parameter \"P\" is listed twice"},
        {R"({"Layers": [{"States": [{"Name": "A", "SpeedParameter": "Pace"}]}]})",
         "animators/bad.json: field 'Layers[0].States[0].SpeedParameter': no parameter named \"Pace\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The path is the same in every case, so a new folder and a new database keep one case's
        // file or load result from reaching the next.
        testing_support::TempDir dir;
        dir.Write("animators/bad.json", c.text);
        eng::AssetDatabase db({dir.Path()});
        // The capture has to be open before the load, which is where the message is logged.
        eng::LogCapture log;
        EXPECT_EQ(db.Load<eng::AnimatorController>("animators/bad.json"), nullptr);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.message))
            << (log.Entries().empty() ? std::string("no log") : log.Entries()[0].message);
    }
}

// Follows a controller from a template's component fields to the bones. The figure has two bones
// named Head, one under Skeleton and one under Prop, and BoneRoot must limit the animator to the
// first.
TEST_F(ControllerFileTest, TemplateAnimatorPlaysItsControllerOnItsOwnBones) {
    // The template refers to the controller by path, so both files are in place before the
    // template is instantiated.
    content.Write("animators/good.json", kGood);
    content.Write("templates/figure.json", R"({"name": "Figure",
        "components": [{"type": "Animator", "Controller": "animators/good.json", "BoneRoot": "Skeleton", "Speed": 2}],
        "children": [{"name": "Skeleton", "children": [{"name": "Head"}]}, {"name": "Prop", "children": [{"name": "Head"}]}]})");
    eng::AssetDatabase db({content.Path()});
    eng::SceneObject* figure = db.Instantiate("templates/figure.json", world.ActiveScene());
    ASSERT_TRUE(figure);
    auto* animator = figure->GetComponent<eng::Animator>();
    ASSERT_TRUE(animator);
    // No step has run yet: instantiating the template is enough to enter the default state and
    // fill the parameters from their defaults.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->GetBool("Seated"));
    EXPECT_EQ(animator->GetFloat("Pace"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Mood"), 2);
    // The template names no clips, so they are supplied here, after the controller, and are
    // matched to the states by name.
    animator->SetClips({animation_test::Ramp("Idle", 1.0f), animation_test::Ramp("Wave", 1.0f)});
    // Steps the animator directly instead of ticking the world, so exactly 0.1 s passes.
    animator->Step(0.1f);
    // Speed 2 times the Pace parameter's 1.5 over a one-second clip.
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.3f);
    // The ramp runs from 0 to 1 over the clip, so the head's x equals the normalized time.
    EXPECT_FLOAT_EQ(figure->Find("Skeleton/Head")->LocalPosition().x, 0.3f);
    EXPECT_EQ(figure->Find("Prop/Head")->LocalPosition().x, 0.0f);  // outside the bone root
}

}  // namespace
