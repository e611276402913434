// Phase components: registration by phase type, and what the flow switches around a phase change.

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "engine/core/log.h"
#include "framework/levels/phase_component_registry.h"
#include "tests/framework/levels/level_test_support.h"

// The scene files below name PhaseA, RecordingInstant and RecordingSwitch as text, so these types
// have to be known by name.
KURLOS_REGISTER(levels_test::PhaseA)
KURLOS_REGISTER(levels_test::RecordingInstant)
KURLOS_REGISTER(levels_test::RecordingSwitch)

namespace {

// A phase component whose memory, once freed, is kept and filled with a pattern until the test
// ends: code that still reads it trips over the pattern instead of reading leftovers that look fine.
class QuarantinedComponent : public kurlos::PhaseComponent {
    KURLOS_COMPONENT(QuarantinedComponent, kurlos::PhaseComponent)
public:
    // Out of line, so that the compiler pairs this delete with this new rather than with the
    // global one it would see through.
    [[gnu::noinline]] static void* operator new(std::size_t size) { return ::operator new(size); }
    // The memory is overwritten but not given back, so its address cannot be handed out again and
    // hide a late read behind a new object.
    [[gnu::noinline]] static void operator delete(void* memory, std::size_t size) {
        std::memset(memory, 0xA5, size);
        Kept().push_back(memory);
    }
    // To be called once nothing can reach the freed components any more; after this the pattern is
    // gone and the addresses may be used again.
    static void ReleaseKept() {
        for (void* memory : Kept()) ::operator delete(memory);
        Kept().clear();
    }

private:
    // A function-local static, shared by all components of this type and created on first use.
    static std::vector<void*>& Kept() {
        static std::vector<void*> kept;
        return kept;
    }
};

}  // namespace

KURLOS_REGISTER(QuarantinedComponent)

namespace {

using levels_test::LevelWorld;
using levels_test::PhaseA;
using levels_test::PhaseB;
using levels_test::PhaseC;
using Calls = std::vector<std::string>;

// Returns the exception text, or "no exception", so a refusal and a success can both be checked
// with one string comparison.
std::string RegistrationError(const eng::TypeInfo& type, kurlos::PhaseComponent& component) {
    try {
        kurlos::PhaseComponentRegistry::Instance().RegisterPhaseComponent(type, component);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no exception";
}

TEST(PhaseComponentRegistry, RefusesTypesThatAreNotLevelPhases) {
    LevelWorld w;
    // Starts with no phase types, so the registrations tried below are its first.
    auto& component = w.AddPhaseComponent("Screen", {});
    EXPECT_EQ(
        RegistrationError(levels_test::RecordingInstant::StaticType(), component),
        "You are trying to register a Type(RecordingInstant) that does not inherit from LevelPhase. This is "
        "not allowed.");
    // Being a component is not enough: the controller base is refused in the same way as an
    // instant phase.
    EXPECT_EQ(
        RegistrationError(kurlos::LevelControllerBase::StaticType(), component),
        "You are trying to register a Type(LevelControllerBase) that does not inherit from LevelPhase. This "
        "is not allowed.");
    EXPECT_EQ(RegistrationError(PhaseA::StaticType(), component), "no exception");
}

TEST(PhaseComponentRegistry, RepeatIsIgnoredWithAWarning) {
    LevelWorld w;
    auto& component = w.AddPhaseComponent("Screen", {&PhaseA::StaticType()});
    auto& registry = kurlos::PhaseComponentRegistry::Instance();
    eng::LogCapture log;
    registry.RegisterPhaseComponent(PhaseA::StaticType(), component);
    EXPECT_TRUE(log.Contains(
        eng::LogLevel::Warning,
        "You are trying to add the Screen Phase Component to the PhaseA Level Phase more than once."));
    // Still a single entry, so one phase change would not switch the component twice.
    EXPECT_EQ(registry.GetComponentsForType(PhaseA::StaticType()),
              (std::vector<kurlos::PhaseComponent*>{&component}));
    // Lookups are by exact phase type.
    EXPECT_TRUE(registry.GetComponentsForType(levels_test::RecordingPhase::StaticType()).empty());
}

TEST(PhaseComponentRegistry, DestroyedComponentsLeaveTheRegistry) {
    LevelWorld w;
    auto& component = w.AddPhaseComponent("Screen", {&PhaseB::StaticType()});
    auto& registry = kurlos::PhaseComponentRegistry::Instance();
    ASSERT_EQ(registry.GetComponentsForType(PhaseB::StaticType()).size(), 1u);
    component.Owner().Destroy();
    // Destruction is given a frame to take effect before the registry is checked. The registry
    // hands out raw pointers, so an entry that stayed would dangle.
    w.Frames(1);
    EXPECT_TRUE(registry.GetComponentsForType(PhaseB::StaticType()).empty());
}

TEST(PhaseComponent, WithoutAControllerItSaysSo) {
    LevelWorld w;
    eng::LogCapture log;
    // Added by hand on purpose: AddPhaseComponent would supply a switch and the error would not
    // appear.
    w.world.CreateObject("Bare").AddComponent<kurlos::PhaseComponent>();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "You are using a PhaseComponent that doesn't control anything. "
                             "Probably missing a controller."));
}

// One wrong type in levelPhases fails the whole scene, although PhaseA beside it is valid. The
// good scene differs in having no such entry, and shows that the names of the on and off moments
// are read as well.
TEST(PhaseComponent, SceneFileNamingANonPhaseTypeFailsToLoad) {
    LevelWorld w;
    w.content.Write("scenes/bad.json", R"({"objects": [{"name": "Screen", "components": [
        {"type": "RecordingSwitch"}, {"type": "PhaseComponent", "levelPhases": ["PhaseA", "RecordingInstant"]}]}]})");
    w.content.Write("scenes/good.json", R"({"objects": [{"name": "Screen", "components": [
        {"type": "RecordingSwitch"},
        {"type": "PhaseComponent", "enableOn": "BeforeEnter", "disableOn": "AfterExit", "levelPhases": ["PhaseA"]}]}]})");
    eng::LogCapture log;
    eng::Scene& bad = w.world.CreateScene("bad");
    EXPECT_FALSE(w.db->LoadScene("scenes/bad.json", bad));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "scenes/bad.json: field 'objects[0].components[1].levelPhases': type "
                             "\"RecordingInstant\" is not a kind of LevelPhase"))
        << (log.Entries().empty() ? "" : log.Entries().back().message);

    eng::Scene& good = w.world.CreateScene("good");
    ASSERT_TRUE(w.db->LoadScene("scenes/good.json", good));
    auto* component = good.Find("Screen")->GetComponent<kurlos::PhaseComponent>();
    ASSERT_TRUE(component);
    EXPECT_EQ(component->enableOn, kurlos::EnableOn::BeforeEnter);
    EXPECT_EQ(component->disableOn, kurlos::DisableOn::AfterExit);
    EXPECT_TRUE(kurlos::PhaseComponentRegistry::Instance().IsRegisteredFor(*component, PhaseA::StaticType()));
}

TEST(PhaseComponentFlow, SharedComponentStaysOnAcrossTheChange) {
    LevelWorld w;
    // Analytics lines would land in the same journal and break the exact comparisons below.
    w.flow->sendAnalyticsEvents = false;
    auto& a = w.AddPhase<PhaseA>("A");
    w.AddPhase<PhaseB>("B");
    w.AddPhase<PhaseC>("C");
    w.AddPhaseComponent("Both", {&PhaseA::StaticType(), &PhaseB::StaticType()});
    w.AddPhaseComponent("OnlyA", {&PhaseA::StaticType()});
    w.AddPhaseComponent("Late", {&PhaseA::StaticType()}, kurlos::EnableOn::AfterEnter,
                        kurlos::DisableOn::AfterExit);
    w.AddPhaseComponent("Early", {&PhaseB::StaticType()}, kurlos::EnableOn::BeforeEnter);
    w.Activate();
    w.Frames(1);
    // Level setup switches every component of every level phase off, before that phase is reset.
    Calls setup(w.journal.calls.begin(), w.journal.calls.begin() + 12);
    EXPECT_EQ(setup,
              (Calls{"setup L0", "Both.off", "OnlyA.off", "Late.off", "A.phaseReset", "A.levelReset",
                     "A.disable", "Both.off", "Early.off", "B.phaseReset", "B.levelReset", "B.disable"}));
    // All three of A's components use AfterEnter, so none comes on before A has finished entering.
    // They follow in the order they were added.
    EXPECT_EQ(w.journal.After("A.entered"), (Calls{"Both.on", "OnlyA.on", "Late.on"}));

    w.journal.Clear();
    a.Complete();
    // OnlyA goes off before A's exit, while Late, set to AfterExit, waits until the transition has
    // ended. Early comes on before B enters. Both serves A and B, so it is not switched off on the
    // way, and its "on" is simply written again after B has entered.
    EXPECT_EQ(w.journal.calls, (Calls{"OnlyA.off", "A.exit", "A.phaseReset", "B.enable",
                                      "beforeTransition A>B", "afterTransition", "Late.off", "A.disable",
                                      "Early.on", "B.enter", "B.entered", "Both.on"}));
    EXPECT_FALSE(w.journal.Has("Both.off"));
}

// A component of the phase being left is destroyed during the next one's transition, or one of the
// phase being entered during its enter: the change goes on without touching it.
TEST(PhaseComponentFlow, ComponentsDestroyedDuringAChangeAreLeftAlone) {
    struct Case {
        const char* name;
        bool leaving;  // of the phase being left; else of the phase being entered
    };
    for (const Case& c : {Case{"leaving", true}, Case{"entering", false}}) {
        SCOPED_TRACE(c.name);
        {
            LevelWorld w;
            w.flow->sendAnalyticsEvents = false;
            auto& a = w.AddPhase<PhaseA>("A");
            auto& b = w.AddPhase<PhaseB>("B");
            // Together with the three-frame transition below, this leaves a window in each stage
            // in which the component can be destroyed.
            b.enterFrames = 3;
            // Keeps C in its enter, so the flow ends there after B completes.
            w.AddPhase<PhaseC>("C").enterForever = true;
            auto transition = std::make_unique<levels_test::RecordingTransition>();
            transition->frames = 3;
            b.TransitionDriver.Transitions.push_back(std::move(transition));
            // The earliest on and the latest off moment give the widest span. When leaving, the
            // component is still due to be switched off after the transition; when entering, it
            // has already been switched on and B is still waiting in its enter.
            auto& doomed = w.AddPhaseComponent<QuarantinedComponent>(
                "Doomed", {c.leaving ? &PhaseA::StaticType() : &PhaseB::StaticType()},
                kurlos::EnableOn::BeforeEnter, kurlos::DisableOn::AfterExit);
            w.AddPhaseComponent("Kept", {&PhaseB::StaticType()});
            w.Activate();
            w.Frames(1);
            a.Complete();
            if (!c.leaving) w.Frames(4);  // through the transition, into B's enter
            // In the leaving case this comes straight after Complete, while the three-frame
            // transition is still running.
            doomed.Owner().Destroy();
            eng::LogCapture log;
            // More than the frames left in the transition and in B's enter, so the change has
            // finished before the checks.
            w.Frames(8);
            EXPECT_TRUE(w.journal.Has("B.entered"));
            // Kept shares phase B with the destroyed component in the entering case, so its "on"
            // shows that the rest of the list is still served.
            EXPECT_TRUE(w.journal.Has("Kept.on"));
            EXPECT_FALSE(w.controller->IsTriggeringLevelPhase());
            b.Complete();
            // Checked without stepping a frame: B has no exit wait and C no transition, so the
            // change to C gets this far inside Complete.
            EXPECT_TRUE(w.journal.Has("C.enter"));
            EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
        }
        // Placed after the inner block, so the world and its flow are gone before the kept memory
        // is released.
        QuarantinedComponent::ReleaseKept();
    }
}

}  // namespace
