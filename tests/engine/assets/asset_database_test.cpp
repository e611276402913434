/*
 * Exercises loading of settings, assets and scenes from JSON files written into temporary folders.
 * The sample types describe their fields by name, and the registrations let the database find them
 * from the text of a file. Tests write files first, then load through a database that searches two
 * roots, and check the resulting objects together with the logged messages. Scene tests also cover
 * references between objects, which have to be bound before components wake.
 */
#include "engine/assets/asset_database.h"

#include <gtest/gtest.h>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace {

enum class Mood { Calm, Happy };

// A nested value type: a field missing from its JSON object keeps the initializer, so {"min": 2}
// reads as min 2 and max 1.
struct Range {
    float min = 0;
    float max = 1;
    static void Describe(eng::Fields<Range>& f) {
        f("min", &Range::min);
        f("max", &Range::max);
    }
};

class SampleSettings : public eng::Asset {
    KURLOS_OBJECT(SampleSettings, eng::Asset)
public:
    int count = 7;  // the constructor default stands for an absent field
    std::string label = "default";
    std::vector<Range> ranges;
    Mood mood = Mood::Calm;
    glm::vec4 tint{1};

    static void Describe(eng::Fields<SampleSettings>& f) {
        f("count", &SampleSettings::count);
        f("label", &SampleSettings::label);
        f("ranges", &SampleSettings::ranges);
        f("mood", &SampleSettings::mood);
        f("tint", &SampleSettings::tint);
    }
};

// Holds one reference to an object and one to another component of its own type, so a scene can
// test both kinds of lookup.
class Linker : public eng::Component {
    KURLOS_COMPONENT(Linker, eng::Component)
public:
    eng::Ref<eng::SceneObject> target;
    eng::Ref<Linker> peer;
    bool sawPeerInAwake = false;
    static void Describe(eng::Fields<Linker>& f) {
        f("target", &Linker::target);
        f("peer", &Linker::peer);
    }

protected:
    // Records whether peer was already bound at this moment; checking after the load could not
    // tell an early binding from a late one.
    void Awake() override { sawPeerInAwake = static_cast<bool>(peer); }
};

}  // namespace

// These names are the text accepted in JSON: "Happy" becomes Mood::Happy, and a name outside the
// list, such as "Angry", is an error.
KURLOS_ENUM_NAMES(Mood, {"Calm", Mood::Calm}, {"Happy", Mood::Happy})
KURLOS_REGISTER(SampleSettings)
KURLOS_REGISTER(Linker)

namespace {

// The content folder is listed before the generated one, which sets the search order. The database
// is declared last, so it is destroyed before the world and the folders it reads.
struct AssetDatabaseTest : ::testing::Test {
    testing_support::TempDir content;
    testing_support::TempDir generated;
    eng::World world;
    std::unique_ptr<eng::AssetDatabase> db;
    void SetUp() override {
        db = std::make_unique<eng::AssetDatabase>(
            std::vector<std::filesystem::path>{content.Path(), generated.Path()});
    }
};

// The instance is looked up by type alone and read from settings/SampleSettings.json. Fields
// absent from the file keep their defaults, also inside list elements, and "#ff0000" becomes a
// tint with red 1 and green 0.
TEST_F(AssetDatabaseTest, SettingsByShortNameWithConstructorDefaults) {
    content.Write("settings/SampleSettings.json",
                  R"({"label": "x", "ranges": [{"min": 2}], "mood": "Happy", "tint": "#ff0000"})");
    auto s = std::static_pointer_cast<SampleSettings>(db->SettingsInstance(SampleSettings::StaticType()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 7);
    EXPECT_EQ(s->label, "x");
    ASSERT_EQ(s->ranges.size(), 1u);
    EXPECT_EQ(s->ranges[0].min, 2.0f);
    EXPECT_EQ(s->ranges[0].max, 1.0f);
    EXPECT_EQ(s->mood, Mood::Happy);
    EXPECT_FLOAT_EQ(s->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(s->tint.g, 0.0f);
    // One global instance.
    EXPECT_EQ(s.get(), db->SettingsInstance(SampleSettings::StaticType()).get());
}

// Settings without a file are a normal case: the caller gets null and must check for it, and no
// error is logged.
TEST_F(AssetDatabaseTest, MissingSettingsReadAsNullQuietly) {
    eng::LogCapture log;
    EXPECT_EQ(db->SettingsInstance(SampleSettings::StaticType()), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(AssetDatabaseTest, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // List positions in messages count from zero, so ranges[1] is the second element. The last
    // text has 12 characters, which puts the unexpected end at column 13.
    const Case cases[] = {
        {R"({"count": "many"})",
         "settings/SampleSettings.json: field 'count': expected an integer, found a string"},
        {R"({"ranges": [{"min": 0}, {"max": true}]})",
         "settings/SampleSettings.json: field 'ranges[1].max': expected a number, found a bool"},
        {R"({"mood": "Angry"})", "settings/SampleSettings.json: field 'mood': unknown value \"Angry\""},
        {R"({"count": 3,)",
         "settings/SampleSettings.json: not valid JSON at line 1, column 13: syntax error while "
         "parsing object key - unexpected end of input; expected string literal"},
    };
    for (const auto& c : cases) {
        // A new folder and database for each row keep one row's file and loaded settings from
        // reaching the next.
        testing_support::TempDir dir;
        dir.Write("settings/SampleSettings.json", c.text);
        eng::AssetDatabase local({dir.Path()});
        eng::LogCapture log;
        // One bad field rejects the whole file; the caller gets null, not a partly filled object.
        EXPECT_EQ(local.SettingsInstance(SampleSettings::StaticType()), nullptr) << c.text;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.message))
            << c.text << "\n got: " << (log.Entries().empty() ? "" : log.Entries()[0].message);
    }
}

// The file exists only in the second root, so the load has to fall through to it. A misspelt field
// is reported as a warning and, unlike a wrong type, does not fail the load.
TEST_F(AssetDatabaseTest, UnknownFieldsWarnAndLaterRootsFillIn) {
    generated.Write("settings/SampleSettings.json", R"({"cuont": 3})");
    eng::LogCapture log;
    auto s = db->Load<SampleSettings>("settings/SampleSettings.json");
    ASSERT_TRUE(s);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "settings/SampleSettings.json: unknown field 'cuont'"));
}

// Covers a parent step at the start, an absolute path, and a path that begins inside: in
// a/../../b.json the first parent step cancels a and the second climbs above the root.
TEST_F(AssetDatabaseTest, AddressesCannotLeaveTheContentFolders) {
    EXPECT_FALSE(db->Resolve("../secret.json"));
    EXPECT_FALSE(db->Resolve("/etc/passwd"));
    EXPECT_FALSE(db->Resolve("a/../../b.json"));
}

TEST_F(AssetDatabaseTest, SceneReferencesResolveBeforeAwakeAndTemplatesNest) {
    // A refers to B, which comes later in the list, so its references can be bound only once both
    // objects exist. The name B is found as a sibling of A, within the template.
    content.Write("templates/pair.json", R"({"name": "Pair", "children": [
        {"name": "A", "components": [{"type": "Linker", "target": "B", "peer": {"object": "B"}}]},
        {"name": "B", "components": [{"type": "Linker", "target": "."}]}]})");
    // The instance's name First replaces Pair, so paths run through Room/First. Other reaches into
    // the template instance by a path from the scene root.
    content.Write("scenes/main.json", R"({"objects": [
        {"name": "Room", "children": [{"template": "templates/pair.json", "name": "First", "position": [1, 0, 0]}]},
        {"name": "Other", "components": [{"type": "Linker", "target": "Room/First/B"}]}]})");
    ASSERT_TRUE(db->LoadScene("scenes/main.json", world.ActiveScene()));
    auto* a = world.ActiveScene().Find("Room/First/A")->GetComponent<Linker>();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->sawPeerInAwake);
    EXPECT_EQ(a->target.Get(), world.ActiveScene().Find("Room/First/B"));
    auto* other = world.ActiveScene().FindRoot("Other")->GetComponent<Linker>();
    EXPECT_EQ(other->target.Get(), world.ActiveScene().Find("Room/First/B"));
    // Room has no position of its own, so the instance's offset of 1 is also its position in the
    // world.
    EXPECT_FLOAT_EQ(world.ActiveScene().Find("Room/First")->Position().x, 1.0f);
}

TEST_F(AssetDatabaseTest, ABadSceneReferenceFailsTheLoadAndLeavesNothing) {
    content.Write("scenes/bad.json", R"({"objects": [
        {"name": "Room", "components": [{"type": "Linker", "target": "Nowhere"}]}]})");
    eng::LogCapture log;
    EXPECT_FALSE(db->LoadScene("scenes/bad.json", world.ActiveScene()));
    EXPECT_TRUE(log.Contains(
        eng::LogLevel::Error,
        "scenes/bad.json: field 'objects[0].components[0].target': no scene object at \"Nowhere\""))
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
    // The roots are read after the flush, so the check covers what remains once pending
    // destruction has run: Room must be gone although only its component's reference was bad.
    world.FlushDestroyed();
    EXPECT_TRUE(world.ActiveScene().Roots().empty());
}

}  // namespace
