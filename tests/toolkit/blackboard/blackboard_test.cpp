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

class Level : public eng::Asset {
    KURLOS_OBJECT(Level, eng::Asset)
};
class SpecialLevel : public Level {
    KURLOS_OBJECT(SpecialLevel, Level)
};
class Shelf : public kurlos::StoredBehaviour {
    KURLOS_COMPONENT(Shelf, kurlos::StoredBehaviour)
};
class Mirror : public eng::Component {
    KURLOS_COMPONENT(Mirror, eng::Component)
};
class GlowSettings : public kurlos::SettingsAsset<GlowSettings> {
    KURLOS_OBJECT(GlowSettings, eng::Asset)
};
class Counter : public kurlos::SingletonComponent<Counter> {
    KURLOS_COMPONENT(Counter, eng::Component)
public:
    int awakes = 0;

protected:
    void Awake() override {
        SingletonComponent::Awake();
        if (IsDuplicate()) return;
        ++awakes;
    }
};

}  // namespace

KURLOS_REGISTER(Level)
KURLOS_REGISTER(SpecialLevel)
KURLOS_REGISTER(Shelf)
KURLOS_REGISTER(Mirror)
KURLOS_REGISTER(GlowSettings)
KURLOS_REGISTER(Counter)

namespace {

using kurlos::Blackboard;

TEST(Blackboard, SecondAddReplacesAndWarnsWithTheTypeName) {
    Blackboard bb;
    Level a, b;
    eng::LogCapture log;
    bb.Add(&a);
    bb.Add(&b);
    EXPECT_EQ(bb.Get<Level>(), &b);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "You are adding a new object of type 'Level' to the storage while there is another of "
                             "that type in there"));
}

TEST(Blackboard, UpdateOfAbsentTypeAddsAndWarns) {
    Blackboard bb;
    Level a;
    eng::LogCapture log;
    bb.Update(&a);
    EXPECT_EQ(bb.Get<Level>(), &a);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "You are updating an object of type 'Level' to the storage but there is no object that "
                             "type in there, adding instead"));
    log.Clear();
    bb.Update(&a);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Blackboard, LookupsAreByExactKey) {
    Blackboard bb;
    SpecialLevel s;
    bb.Add(&s);
    EXPECT_EQ(bb.Get<Level>(), nullptr);
    EXPECT_EQ(bb.Get<SpecialLevel>(), &s);
    bb.AddDerived<SpecialLevel, Level>(&s);
    EXPECT_EQ(bb.Get<Level>(), &s);
}

TEST(Blackboard, NullsAreRefusedWithTheirMessages) {
    Blackboard bb;
    eng::LogCapture log;
    bb.Add<Level>(nullptr);
    bb.Update<Level>(nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Trying to add a null object."));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Trying to update with a null object."));
    EXPECT_EQ(bb.Count(), 0u);
}

TEST(Blackboard, DestroyedEntriesReadNullAndRunSafeSkipsThem) {
    eng::World world;
    auto& obj = world.CreateObject("Mirror");
    auto& mirror = obj.AddComponent<Mirror>();
    Blackboard bb;
    bb.Add(&mirror);
    obj.Destroy();
    world.Tick(0.016f);
    EXPECT_EQ(bb.Get<Mirror>(), nullptr);
    EXPECT_TRUE(bb.Contains(Mirror::StaticType()));  // kept until the next reset
    int runs = 0;
    kurlos::BlackboardExtensions::RunSafe<Mirror>(&bb, [&](Mirror*) { ++runs; });
    EXPECT_EQ(runs, 0);
}

struct PopulatorTest : ::testing::Test {
    testing_support::TempDir content;
    eng::World world;
    std::unique_ptr<eng::AssetDatabase> db;
    void SetUp() override {
        content.Write("settings/GlowSettings.json", "{}");
        content.Write("settings/AssetsBlackboardSettings.json",
                      R"({"settingsAssets": ["settings/GlowSettings.json"]})");
        content.Write("scenes/s.json", R"({"objects": [
            {"name": "Room", "children": [
                {"name": "Shelf", "active": false, "components": [{"type": "Shelf"}]},
                {"name": "Mirror", "components": [{"type": "Mirror"}]},
                {"name": "Stored", "components": [{"type": "Mirror"},
                    {"type": "StoredComponent", "StoreAsType": {"object": "Room/Stored", "component": "Mirror"}}]},
                {"name": "Broken", "components": [
                    {"type": "StoredComponent", "StoreAsType": {"object": "Room/Mirror", "component": "Mirror"}}]},
                {"name": "Map", "components": [{"type": "SceneObjectsBlackboard", "sceneObjects": [
                    {"type": "Mirror", "object": "Room/Mirror"}, {"type": "Shelf", "object": "Room/Mirror"}]}]}
            ]}]})");
        db = std::make_unique<eng::AssetDatabase>(std::vector<std::filesystem::path>{content.Path()});
    }
};

TEST_F(PopulatorTest, RefillPublishesEverySourceInOrder) {
    kurlos::BlackboardPopulator* populator = nullptr;
    ASSERT_TRUE(db->LoadScene("scenes/s.json", world.ActiveScene(), [&] {
        populator = kurlos::BlackboardPopulator::CreateIfDoesntExist(true);
    }));
    ASSERT_TRUE(populator);
    populator->sceneObjectsBlackboard = world.ActiveScene().Find("Room/Map")->GetComponent<kurlos::SceneObjectsBlackboard>();
    Blackboard bb;
    Level stale;
    bb.Add(&stale);
    eng::LogCapture log;
    populator->InitializeBlackboard(bb);
    EXPECT_EQ(bb.Get<Level>(), nullptr);  // reset first
    EXPECT_TRUE(bb.Get<GlowSettings>());
    // The stored shelf sits on an inactive object and is still published.
    EXPECT_EQ(bb.Get<Shelf>(), world.ActiveScene().Find("Room/Shelf")->GetComponent<Shelf>());
    // The stored component publishes its sibling, replacing the map's entry (a later source wins).
    EXPECT_EQ(bb.Get<Mirror>(), world.ActiveScene().Find("Room/Stored")->GetComponent<Mirror>());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "You are trying to add scene object 'Mirror' to storage as type 'Shelf', but it has no "
                             "component of that type."));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "You are trying to add scene object 'Broken' to storage as type 'Mirror', but it has no "
                             "component of that type."));
}

TEST_F(PopulatorTest, PersistentSingletonLivesUnderItsRoot) {
    auto* p = kurlos::BlackboardPopulator::CreateIfDoesntExist(true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Owner().Name(), "[BlackboardPopulator]");
    EXPECT_EQ(p->Owner().Parent()->Name(), "[PersistentSingletons]");
    EXPECT_EQ(p->Owner().Parent()->GetScene(), &world.PersistentScene());
    EXPECT_EQ(kurlos::BlackboardPopulator::CreateIfDoesntExist(true), p);
}

TEST(SingletonComponent, SecondInstanceDestroysItselfAndTheFirstKeepsServing) {
    eng::World world;
    auto& first = world.CreateObject("A").AddComponent<Counter>();
    auto& secondObj = world.CreateObject("B");
    auto& second = secondObj.AddComponent<Counter>();
    eng::Ref<Counter> secondRef(second);
    world.Tick(0.016f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Counter::Instance(), &first);
    EXPECT_EQ(first.awakes, 1);
}

TEST(SettingsAsset, GlobalInstanceIsNullWhenTheResourceIsMissing) {
    testing_support::TempDir empty;
    eng::AssetDatabase db({empty.Path()});
    EXPECT_EQ(GlowSettings::GlobalInstance(), nullptr);
}

}  // namespace
