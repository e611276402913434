/*
 * Pins down when component callbacks run, when destroyed objects disappear, and how hierarchy
 * changes affect activity and placement. A recording component appends each callback to one shared
 * list, which tests compare with the exact expected sequence. Activation and immediate destruction
 * are checked without a tick, while Start, updates and deferred destruction need the world to
 * tick. The last test destroys objects from inside callbacks to check that activation still
 * reaches the remaining children.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Shared by every Recorder, so the order between different objects shows up as well as the order
// within one.
std::vector<std::string> calls;

class Recorder : public eng::Component {
    KURLOS_COMPONENT(Recorder, eng::Component)
public:
    // Read at the moment of each callback, so a test that needs distinct names must set it before
    // the callbacks it compares.
    std::string tag = "r";

protected:
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives each fixture, so entries left by an earlier test must go before the next
    // one records.
    void SetUp() override { calls.clear(); }
    eng::World world;
};

TEST_F(LifecycleTest, FullOrderFromAddToDestroy) {
    auto& obj = world.CreateObject("A");
    obj.AddComponent<Recorder>();
    world.Tick(0.016f);
    obj.SetActive(false);
    // The object is already inactive, so OnDisable comes once, from SetActive, and the second tick
    // adds only OnDestroy, with no further updates.
    obj.Destroy();
    world.Tick(0.016f);
    std::vector<std::string> expected{"r.Awake",      "r.OnEnable",  "r.Start",    "r.Update",
                                      "r.LateUpdate", "r.OnDisable", "r.OnDestroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndRecursesSynchronously) {
    auto& parent = world.CreateObject("P");
    // Switched off before the recorders are added, which holds back Awake and leaves time to set
    // their tags.
    parent.SetActive(false);
    auto& child = parent.CreateChild("C");
    auto& rp = parent.AddComponent<Recorder>();
    rp.tag = "p";
    auto& rc = child.AddComponent<Recorder>();
    rc.tag = "c";
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    // The parent gets both Awake and OnEnable before the child gets either. Start is absent
    // because no frame has run.
    std::vector<std::string> expected{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    parent.SetActive(false);
    expected = {"p.OnDisable", "c.OnDisable"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
    auto& obj = world.CreateObject("A");
    obj.SetActive(false);
    auto& r = obj.AddComponent<Recorder>();
    r.SetEnabled(false);
    obj.SetActive(true);
    world.Tick(0.016f);
    // Awake follows the object's activation, whereas OnEnable, Start and the updates also need the
    // component itself to be enabled.
    EXPECT_EQ(calls, std::vector<std::string>{"r.Awake"});
    calls.clear();
    r.SetEnabled(true);
    world.Tick(0.016f);
    // Awake does not repeat, and Start, held back until now, runs in the first tick after
    // enabling.
    std::vector<std::string> expected{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, WeakHandleReadsNullOnlyAfterDeferredDestroy) {
    auto& obj = world.CreateObject("A");
    auto& r = obj.AddComponent<Recorder>();
    eng::Ref<eng::SceneObject> objRef(obj);
    eng::Ref<Recorder> compRef(r);
    obj.Destroy();
    EXPECT_TRUE(objRef);  // destroy waits for the end of the frame
    world.Tick(0.016f);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
    EXPECT_TRUE(world.ActiveScene().Roots().empty());
}

TEST_F(LifecycleTest, DestroyImmediateKillsHandlesAtOnce) {
    auto& obj = world.CreateObject("A");
    auto& child = obj.CreateChild("B");
    eng::Ref<eng::SceneObject> childRef(child);
    // No tick follows, so the child's handle must already read null when this call on its parent
    // returns.
    world.DestroyImmediate(obj);
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, SearchesIncludeInactiveInDepthFirstOrder) {
    auto& root = world.CreateObject("Root");
    auto& a = root.CreateChild("A");
    auto& a1 = a.CreateChild("A1");
    auto& b = root.CreateChild("B");
    a.SetActive(false);
    for (auto* o : {&root, &a, &a1, &b}) o->AddComponent<Recorder>().tag = o->Name();
    auto all = world.ActiveScene().FindObjectsOfTypeAll<Recorder>();
    std::vector<std::string> order;
    for (auto* r : all) order.push_back(r->tag);
    EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "A1", "B"}));
    auto activeOnly = root.GetComponentsInChildren<Recorder>(false);
    // Passing false leaves out inactive objects: switching A off also excludes A1 below it, so
    // only Root and B remain.
    EXPECT_EQ(activeOnly.size(), 2u);
}

TEST_F(LifecycleTest, ReparentKeepsWorldOrLocalPlacement) {
    auto& p = world.CreateObject("P");
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalScale({2, 2, 2});
    auto& a = world.CreateObject("A");
    a.SetLocalPosition({1, 2, 3});
    a.SetParent(&p, true);
    EXPECT_NEAR(a.Position().x, 1.0f, 1e-5f);
    // Keeping world x = 1 under a parent at 10 with scale 2 gives local x = (1 - 10) / 2 = -4.5.
    EXPECT_NEAR(a.LocalPosition().x, -4.5f, 1e-5f);
    auto& b = world.CreateObject("B");
    b.SetLocalPosition({1, 2, 3});
    b.SetParent(&p, false);
    EXPECT_NEAR(b.LocalPosition().x, 1.0f, 1e-5f);
    // Here the local x of 1 is kept instead, so the world x becomes 10 + 2 * 1 = 12.
    EXPECT_NEAR(b.Position().x, 12.0f, 1e-5f);
    // Moving the parent moves the child.
    p.SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(b.Position().x, 2.0f, 1e-5f);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneUnload) {
    auto& kept = world.CreateObject("Kept");
    world.DontDestroyOnLoad(kept);
    auto& gone = world.CreateObject("Gone");
    eng::Ref<eng::SceneObject> keptRef(kept), goneRef(gone);
    // The handles are read straight after this call, so unloading must destroy the scene's objects
    // without waiting for a tick.
    world.UnloadScene(world.ActiveScene());
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
}

// Destroys its chosen victim at once when its object is switched on or off, as a pop-up that
// throws itself away when hidden does.
class DestroysOnSwitch : public eng::Component {
    KURLOS_COMPONENT(DestroysOnSwitch, eng::Component)
public:
    eng::SceneObject* victim = nullptr;

protected:
    void OnEnable() override { DestroyVictim(); }
    void OnDisable() override { DestroyVictim(); }

private:
    void DestroyVictim() {
        // The victim is cleared before it is destroyed, because destroying the host itself can
        // call OnDisable again from inside this call. The second call then finds null and does
        // nothing.
        if (auto* v = std::exchange(victim, nullptr)) GetWorld().DestroyImmediate(*v);
    }
};

// A child destroyed by a callback while its parent switches must not make the walk over the
// children skip the next one, which would be left active under an inactive parent (or the
// other way round).
TEST_F(LifecycleTest, DestroyingAChildWhileItsParentSwitchesSkipsNoSibling) {
    struct Case {
        const char* name;
        bool activate;  // else deactivate
        int host;       // the child whose callback destroys
        int victim;     // the child it destroys
    };
    // Take "off, destroys itself": A leaves the front of A, B, C, so B moves from index 0 + 1 to
    // 0. A walk by index that then stepped on to 1 would reach C and leave B active.
    const Case cases[] = {
        {"off, destroys itself", false, 0, 0},           {"off, destroys an earlier sibling", false, 1, 0},
        {"off, destroys a later sibling", false, 0, 1},  {"on, destroys itself", true, 0, 0},
        {"on, destroys an earlier sibling", true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = world.CreateObject("Parent");
        if (c.activate) parent.SetActive(false);
        std::vector<eng::Ref<eng::SceneObject>> children;
        for (const char* name : {"A", "B", "C"}) children.emplace_back(parent.CreateChild(name));
        // The victim is assigned only after AddComponent returns, so an OnEnable during the add
        // would find null and destroy nothing before the switch under test.
        children[c.host]->AddComponent<DestroysOnSwitch>().victim = children[c.victim].Get();

        parent.SetActive(c.activate);
        EXPECT_FALSE(children[c.victim]);
        for (auto& child : children) {
            // The victim's handle is null by now, so only the surviving siblings are checked
            // against the parent's new state.
            if (!child) continue;
            EXPECT_EQ(child->ActiveInHierarchy(), c.activate) << child->Name();
        }
        // All cases share one world, so each removes its own parent and remaining children before
        // the next begins.
        world.DestroyImmediate(parent);
    }
}

}  // namespace
