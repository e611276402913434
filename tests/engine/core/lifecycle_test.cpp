#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

std::vector<std::string> calls;

class Recorder : public eng::Component {
    KURLOS_COMPONENT(Recorder, eng::Component)
public:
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
    void SetUp() override { calls.clear(); }
    eng::World world;
};

TEST_F(LifecycleTest, FullOrderFromAddToDestroy) {
    auto& obj = world.CreateObject("A");
    obj.AddComponent<Recorder>();
    world.Tick(0.016f);
    obj.SetActive(false);
    obj.Destroy();
    world.Tick(0.016f);
    std::vector<std::string> expected{"r.Awake",      "r.OnEnable",  "r.Start",    "r.Update",
                                      "r.LateUpdate", "r.OnDisable", "r.OnDestroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndRecursesSynchronously) {
    auto& parent = world.CreateObject("P");
    parent.SetActive(false);
    auto& child = parent.CreateChild("C");
    auto& rp = parent.AddComponent<Recorder>();
    rp.tag = "p";
    auto& rc = child.AddComponent<Recorder>();
    rc.tag = "c";
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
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
    EXPECT_EQ(calls, std::vector<std::string>{"r.Awake"});
    calls.clear();
    r.SetEnabled(true);
    world.Tick(0.016f);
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
    EXPECT_NEAR(a.LocalPosition().x, -4.5f, 1e-5f);
    auto& b = world.CreateObject("B");
    b.SetLocalPosition({1, 2, 3});
    b.SetParent(&p, false);
    EXPECT_NEAR(b.LocalPosition().x, 1.0f, 1e-5f);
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
    world.UnloadScene(world.ActiveScene());
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
}

}  // namespace
