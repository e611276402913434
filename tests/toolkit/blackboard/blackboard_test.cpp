/*
 * Checks a store that keeps one object per type key, then the populator that fills it from
 * settings assets, stored components and a scene object map, and last the singleton and settings
 * bases. The store tests work on a bare Blackboard, while PopulatorTest writes settings and a
 * scene to a temporary folder and loads them into a world. Warnings and errors are matched by
 * their text, so a change of wording breaks these tests.
 */
#include "toolkit/blackboard/blackboard.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"
#include "toolkit/blackboard/assets_blackboard_settings.h"
#include "toolkit/blackboard/blackboard_populator.h"
#include "toolkit/blackboard/stored.h"
#include "toolkit/core/singleton.h"

namespace {

class TestLevel : public eng::Asset {
    KURLOS_OBJECT(TestLevel, eng::Asset)
};
// Derives from TestLevel to show that a lookup by the base type does not find an object added as
// the derived one.
class TestSpecialLevel : public TestLevel {
    KURLOS_OBJECT(TestSpecialLevel, TestLevel)
};
// Published through its StoredBehaviour base: the map entry that names this type points at an
// object without one.
class TestShelf : public kurlos::StoredBehaviour {
    KURLOS_COMPONENT(TestShelf, kurlos::StoredBehaviour)
};
// A plain component; in the populator test it is published through a map entry or a
// StoredComponent beside it.
class TestMirror : public eng::Component {
    KURLOS_COMPONENT(TestMirror, eng::Component)
};
class TestGlowSettings : public kurlos::SettingsAsset<TestGlowSettings> {
    KURLOS_OBJECT(TestGlowSettings, eng::Asset)
};
class TestCounter : public kurlos::SingletonComponent<TestCounter> {
    KURLOS_COMPONENT(TestCounter, eng::Component)
public:
    int awakes = 0;

protected:
    void Awake() override {
        // The base class runs first, then a duplicate leaves before the count, so awakes stays 0
        // in an instance that is about to go.
        SingletonComponent::Awake();
        if (IsDuplicate()) return;
        ++awakes;
    }
};

}  // namespace

KURLOS_REGISTER(TestLevel)
KURLOS_REGISTER(TestSpecialLevel)
KURLOS_REGISTER(TestShelf)
KURLOS_REGISTER(TestMirror)
KURLOS_REGISTER(TestGlowSettings)
KURLOS_REGISTER(TestCounter)

namespace {

using kurlos::Blackboard;

TEST(Blackboard, SecondAddReplacesAndWarnsWithTheTypeName) {
    Blackboard bb;
    // The blackboard hands back the pointers it was given, so the test can compare addresses.
    TestLevel a, b;
    eng::LogCapture log;
    bb.Add(&a);
    bb.Add(&b);
    EXPECT_EQ(bb.Get<TestLevel>(), &b);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "You are adding a new object of type 'TestLevel' to the storage while there is another of "
                             "that type in there"));
}

TEST(Blackboard, UpdateOfAbsentTypeAddsAndWarns) {
    Blackboard bb;
    TestLevel a;
    eng::LogCapture log;
    bb.Update(&a);
    EXPECT_EQ(bb.Get<TestLevel>(), &a);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "You are updating an object of type 'TestLevel' to the storage but there is no object that "
                             "type in there, adding instead"));
    // Cleared so that the check below sees only the second update, which finds the type present
    // and must log nothing.
    log.Clear();
    bb.Update(&a);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Blackboard, LookupsAreByExactKey) {
    Blackboard bb;
    TestSpecialLevel s;
    bb.Add(&s);
    EXPECT_EQ(bb.Get<TestLevel>(), nullptr);
    EXPECT_EQ(bb.Get<TestSpecialLevel>(), &s);
    // Stores the same object under its base type, which the plain Add did not do.
    bb.AddDerived<TestSpecialLevel, TestLevel>(&s);
    EXPECT_EQ(bb.Get<TestLevel>(), &s);
}

TEST(Blackboard, NullsAreRefusedWithTheirMessages) {
    Blackboard bb;
    eng::LogCapture log;
    bb.Add<TestLevel>(nullptr);
    bb.Update<TestLevel>(nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Trying to add a null object."));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Trying to update with a null object."));
    EXPECT_EQ(bb.Count(), 0u);
}

TEST(Blackboard, DestroyedEntriesReadNullAndRunSafeSkipsThem) {
    eng::World world;
    auto& obj = world.CreateObject("Mirror");
    auto& mirror = obj.AddComponent<TestMirror>();
    Blackboard bb;
    bb.Add(&mirror);
    // The tick after Destroy lets the removal take effect; the entry then keeps its key but no
    // longer yields the component.
    obj.Destroy();
    world.Tick(0.016f);
    EXPECT_EQ(bb.Get<TestMirror>(), nullptr);
    EXPECT_TRUE(bb.Contains(TestMirror::StaticType()));  // kept until the next reset
    int runs = 0;
    // The lambda counts its calls, so 0 shows that it was not run with a null pointer.
    kurlos::BlackboardExtensions::RunSafe<TestMirror>(&bb, [&](TestMirror*) { ++runs; });
    EXPECT_EQ(runs, 0);
}

struct PopulatorTest : ::testing::Test {
    testing_support::TempDir content;
    eng::World world;
    std::unique_ptr<eng::AssetDatabase> db;
    void SetUp() override {
        content.Write("settings/TestGlowSettings.json", "{}");
        content.Write("settings/AssetsBlackboardSettings.json",
                      R"({"settingsAssets": ["settings/TestGlowSettings.json"]})");
        // Shelf sits on an inactive object, Stored publishes its own TestMirror, Broken refers to
        // a mirror on another object, and the map has one good entry and one for a TestShelf that
        // Mirror lacks.
        content.Write("scenes/s.json", R"({"objects": [
            {"name": "Room", "children": [
                {"name": "Shelf", "active": false, "components": [{"type": "TestShelf"}]},
                {"name": "Mirror", "components": [{"type": "TestMirror"}]},
                {"name": "Stored", "components": [{"type": "TestMirror"},
                    {"type": "StoredComponent", "StoreAsType": {"object": "Room/Stored", "component": "TestMirror"}}]},
                {"name": "Broken", "components": [
                    {"type": "StoredComponent", "StoreAsType": {"object": "Room/Mirror", "component": "TestMirror"}}]},
                {"name": "Map", "components": [{"type": "SceneObjectsBlackboard", "sceneObjects": [
                    {"type": "TestMirror", "object": "Room/Mirror"}, {"type": "TestShelf", "object": "Room/Mirror"}]}]}
            ]}]})");
        db = std::make_unique<eng::AssetDatabase>(std::vector<std::filesystem::path>{content.Path()});
    }
};

TEST_F(PopulatorTest, RefillPublishesEverySourceInOrder) {
    kurlos::BlackboardPopulator* populator = nullptr;
    // The populator is made in the callback passed to LoadScene; the assertion after the load
    // catches a callback that never ran.
    ASSERT_TRUE(db->LoadScene("scenes/s.json", world.ActiveScene(), [&] {
        populator = kurlos::BlackboardPopulator::CreateIfDoesntExist(true);
    }));
    ASSERT_TRUE(populator);
    // Set by hand before the fill, since the populator reaches the map's entries through this
    // member.
    populator->sceneObjectsBlackboard = world.ActiveScene().Find("Room/Map")->GetComponent<kurlos::SceneObjectsBlackboard>();
    Blackboard bb;
    // An entry from before the fill, which must be gone afterwards.
    TestLevel stale;
    bb.Add(&stale);
    eng::LogCapture log;
    populator->InitializeBlackboard(bb);
    EXPECT_EQ(bb.Get<TestLevel>(), nullptr);  // reset first
    // Comes from the list in AssetsBlackboardSettings.json.
    EXPECT_TRUE(bb.Get<TestGlowSettings>());
    // The stored shelf sits on an inactive object and is still published.
    EXPECT_EQ(bb.Get<TestShelf>(), world.ActiveScene().Find("Room/Shelf")->GetComponent<TestShelf>());
    // The stored component publishes its sibling, replacing the map's entry (a later source wins).
    EXPECT_EQ(bb.Get<TestMirror>(), world.ActiveScene().Find("Room/Stored")->GetComponent<TestMirror>());
    // From the map's second entry: the object Mirror exists but carries no TestShelf.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "You are trying to add scene object 'Mirror' to storage as type 'TestShelf', but it has no "
                             "component of that type."));
    // Broken's StoreAsType points at a real TestMirror, but one on Room/Mirror; a StoredComponent
    // publishes from its own object, and Broken has no such component.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "You are trying to add scene object 'Broken' to storage as type 'TestMirror', but it has no "
                             "component of that type."));
}

TEST_F(PopulatorTest, PersistentSingletonLivesUnderItsRoot) {
    auto* p = kurlos::BlackboardPopulator::CreateIfDoesntExist(true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Owner().Name(), "[BlackboardPopulator]");
    EXPECT_EQ(p->Owner().Parent()->Name(), "[PersistentSingletons]");
    EXPECT_EQ(p->Owner().Parent()->GetScene(), &world.PersistentScene());
    // A second call returns the existing instance instead of making another.
    EXPECT_EQ(kurlos::BlackboardPopulator::CreateIfDoesntExist(true), p);
}

TEST(SingletonComponent, SecondInstanceDestroysItselfAndTheFirstKeepsServing) {
    eng::World world;
    auto& first = world.CreateObject("A").AddComponent<TestCounter>();
    auto& secondObj = world.CreateObject("B");
    auto& second = secondObj.AddComponent<TestCounter>();
    // A Ref turns false when its component is destroyed; the plain reference could not be checked
    // after the tick.
    eng::Ref<TestCounter> secondRef(second);
    world.Tick(0.016f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TestCounter::Instance(), &first);
    // The count belongs to the instance, so 1 says that the first woke once and the duplicate's
    // arrival did not wake it again.
    EXPECT_EQ(first.awakes, 1);
}

TEST(SettingsAsset, GlobalInstanceIsNullWhenTheResourceIsMissing) {
    testing_support::TempDir empty;
    // GlobalInstance takes no database; the one alive here looks in an empty folder, so there is
    // no settings file to find.
    eng::AssetDatabase db({empty.Path()});
    EXPECT_EQ(TestGlowSettings::GlobalInstance(), nullptr);
}

}  // namespace
