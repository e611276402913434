// Broken content files: each fails with one error naming the file and the field, reads as
// missing, and never throws or crashes.

#include <gtest/gtest.h>

#include "engine/assets/asset.h"
#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace {

// Writes small content files into a temporary folder, loads them through an AssetDatabase, and
// checks both the returned value and the messages caught by a LogCapture. SalonLook and Mirror
// give the loader integers, floats, colours, an enum, a list, a reference and a hand-read string
// to fail on. In the table tests each row gets its own folder, database and capture, in that
// order, so a result can come only from that row's files. The last three tests cover the
// neighbouring rules: values at the edge of their range load, addresses outside the content are
// refused, and unknown keys only warn.
enum class Shade { Light, Dark };

// Element type of SalonLook's list, so an error path can carry both an index and a field, as in
// bands[1].to. Both fields have defaults, so an empty object is a valid element: in [{}, {"to":
// "high"}] element 0 passes and the error falls on element 1.
struct Band {
    float from = 0;
    float to = 1;
    static void Describe(eng::Fields<Band>& f) {
        f("from", &Band::from);
        f("to", &Band::to);
    }
};

class SalonLook : public eng::Asset {
    KURLOS_OBJECT(SalonLook, eng::Asset)
public:
    int chairs = 3;
    // Unsigned beside the signed chairs, so the two range limits differ: seats refuses -1 and
    // takes 4294967295, while chairs takes -2147483648 and refuses 4294967296.
    unsigned seats = 0;
    float warmth = 0;
    glm::vec4 tint{1};
    Shade shade = Shade::Light;
    std::vector<Band> bands;
    // Points to the same type, so one file can name itself and two files can name each other,
    // which the cycle rows need.
    std::shared_ptr<SalonLook> next;
    std::string motto;

    static void Describe(eng::Fields<SalonLook>& f) {
        f("chairs", &SalonLook::chairs);
        f("seats", &SalonLook::seats);
        f("warmth", &SalonLook::warmth);
        f("tint", &SalonLook::tint);
        f("shade", &SalonLook::shade);
        f("bands", &SalonLook::bands);
        f("next", &SalonLook::next);
        // A reader that trusts the value's shape, as hand-written readers do.
        f.Custom("motto", [](SalonLook& look, const eng::Json& v, eng::LoadContext&) {
            // get throws when the value is not a string. The row with motto 5 expects the text of
            // that exception inside an ordinary field error, so the loader has to catch it around
            // the custom reader.
            look.motto = v.get<std::string>();
        });
    }
};

// A component with one colour field, so the scene rows can check a path that runs through an
// object and its component list down to a field.
class Mirror : public eng::Component {
    KURLOS_COMPONENT(Mirror, eng::Component)
public:
    glm::vec4 frame{1};
    static void Describe(eng::Fields<Mirror>& f) { f("frame", &Mirror::frame); }
};

}  // namespace

// An enum field reads by name or by number: 1 gives Dark, while 2, -1 and the name Pink match no
// entry here and are refused.
KURLOS_ENUM_NAMES(Shade, {"Light", Shade::Light}, {"Dark", Shade::Dark})
KURLOS_REGISTER(SalonLook)
KURLOS_REGISTER(Mirror)

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Repeats open, then puts inner once, then repeats close: two levels of "[" and "]" around nothing
// give "[[]]". The result is balanced only if open and close mirror each other, and zero levels
// return inner alone.
std::string Nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += inner;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

std::string Logged(const eng::LogCapture& log) {
    std::string all;
    for (const auto& e : log.Entries()) all += "\n  " + e.message;
    return all;
}

// Matches a part of the message, and only at Error level, so a row can leave out the parser's own
// wording after "column 1: ", and a warning with the same text does not count.
bool HasError(const eng::LogCapture& log, const std::string& fragment) {
    for (const auto& e : log.Entries())
        if (e.level == eng::LogLevel::Error && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

// A new fixture, and so a new world, is made for each test, but the rows inside one test share it.
struct BrokenContentTest : ::testing::Test {
    eng::World world;
};

// Every row is loaded as the asset "looks/a.json".
TEST_F(BrokenContentTest, BrokenAssetsFailWithOneErrorAndReadAsMissing) {
    struct Case {
        Files files;
        std::string error;
    };
    const std::string a = "looks/a.json";
    // The byte row passes its length of 10 because the text begins with a zero byte, where a plain
    // C string would end. In the deep list, {"bands": takes ten columns with its space, so the
    // 512th bracket stands at column 522; with the outer object that is level 513, the first one
    // past the limit.
    const Case cases[] = {
        {{{a, "{\n  \"chairs\": 3,\n"}}, "looks/a.json: not valid JSON at line 3, column 1: "},
        {{{a, ""}}, "looks/a.json: not valid JSON at line 1, column 1: "},
        {{{a, std::string("\x00\xff\x13garbage", 10)}}, "looks/a.json: not valid JSON at line 1, column 1: "},
        {{{a, "{\"motto\": \"caf\xff\"}"}}, "looks/a.json: not valid JSON at line 1, column 15: "},
        {{{a, "[1, 2]"}}, "looks/a.json: expected an object, found a list"},
        {{{a, "\"SalonLook\""}}, "looks/a.json: expected an object, found a string"},
        {{{a, R"({"chairs": "many"})"}}, "looks/a.json: field 'chairs': expected an integer, found a string"},
        {{{a, R"({"bands": {"from": 1}})"}}, "looks/a.json: field 'bands': expected a list, found an object"},
        {{{a, R"({"bands": [7]})"}}, "looks/a.json: field 'bands[0]': expected an object, found an integer"},
        {{{a, R"({"bands": [{}, {"to": "high"}]})"}},
         "looks/a.json: field 'bands[1].to': expected a number, found a string"},
        {{{a, R"({"motto": 5})"}}, "looks/a.json: field 'motto': type must be string, but is number"},
        {{{a, R"({"shade": "Pink"})"}}, "looks/a.json: field 'shade': unknown value \"Pink\""},
        {{{a, R"({"shade": 2})"}}, "looks/a.json: field 'shade': unknown value 2"},
        {{{a, R"({"shade": -1})"}}, "looks/a.json: field 'shade': unknown value -1"},
        {{{a, R"({"tint": "#zzzzzz"})"}},
         "looks/a.json: field 'tint': expected a colour like \"#rrggbb\", found \"#zzzzzz\""},
        {{{a, R"({"tint": "#12zz34"})"}},
         "looks/a.json: field 'tint': expected a colour like \"#rrggbb\", found \"#12zz34\""},
        {{{a, R"({"tint": "#12345"})"}},
         "looks/a.json: field 'tint': expected a colour like \"#rrggbb\", found \"#12345\""},
        {{{a, R"({"chairs": 4294967296})"}},
         "looks/a.json: field 'chairs': integer out of range, found 4294967296"},
        {{{a, R"({"chairs": 1e20})"}}, "looks/a.json: field 'chairs': integer out of range, found 1e+20"},
        {{{a, R"({"seats": -1})"}}, "looks/a.json: field 'seats': integer out of range, found -1"},
        {{{a, R"({"warmth": 1e39})"}}, "looks/a.json: field 'warmth': number out of range, found 1e+39"},
        {{{a, R"({"warmth": 1e400})"}}, "looks/a.json: not valid JSON: number overflow"},
        {{{a, R"({"warmth": "NaN"})"}}, "looks/a.json: field 'warmth': expected a number, found a string"},
        {{{a, R"({"warmth": NaN})"}}, "looks/a.json: not valid JSON at line 1, column 12: "},
        {{{a, "{\"bands\": " + Nested(100000, "[", "", "]") + "}"}},
         "looks/a.json: nested more than 512 levels deep at line 1, column 522"},
        {{{a, R"({"next": "looks/b.json"})"}, {"looks/b.json", R"({"next": "looks/a.json"})"}},
         "looks/b.json: field 'next': assets refer to each other: looks/a.json -> looks/b.json -> "
         "looks/a.json"},
        {{{a, R"({"next": "looks/a.json"})"}},
         "looks/a.json: field 'next': assets refer to each other: looks/a.json -> looks/a.json"},
        {{{a, R"({"next": "../a.json"})"}}, "../a.json: not a content address"},
    };
    for (const auto& c : cases) {
        // Many rows use the same address, so a new folder and database keep an earlier row's file
        // or loaded asset from answering for this one.
        testing_support::TempDir dir;
        for (const auto& [address, text] : c.files) dir.Write(address, text);
        eng::AssetDatabase db({dir.Path()});
        eng::LogCapture log;
        std::shared_ptr<SalonLook> look;
        // If Load threw, look would stay null and the next check would pass, so the absence of an
        // exception needs its own check.
        EXPECT_NO_THROW(look = db.Load<SalonLook>(a)) << c.error;
        EXPECT_EQ(look, nullptr) << c.error;
        EXPECT_TRUE(HasError(log, c.error)) << "want: " << c.error << "\ngot:" << Logged(log);
    }
}

// Every row is loaded as the scene "scenes/s.json"; nothing of it stays in the world.
TEST_F(BrokenContentTest, BrokenScenesFailWithOneErrorAndLeaveNothing) {
    struct Case {
        Files files;
        std::string error;
    };
    const std::string s = "scenes/s.json";
    // Each level adds an object and a list, so 150 of them make 303 JSON levels with the outer
    // pair and the innermost object. That stays under the parser's 512 and reaches the limit of
    // 100 nested objects instead. The row with 10000 levels goes past 512 and is stopped while
    // parsing.
    const std::string deepObject = R"({"objects": [)" + Nested(150, R"({"children": [)", "{}", "]}") + "]}";
    const Case cases[] = {
        {{{s, "[]"}}, "scenes/s.json: a scene needs an \"objects\" list"},
        {{{s, R"({"objects": {"name": "Chair"}})"}},
         "scenes/s.json: field 'objects': expected a list, found an object"},
        {{{s, R"({"objects": [{"name": 5}]})"}},
         "scenes/s.json: field 'objects[0].name': expected a string, found an integer"},
        {{{s, R"({"objects": [{"active": "yes"}]})"}},
         "scenes/s.json: field 'objects[0].active': expected a bool, found a string"},
        {{{s, R"({"objects": [{"components": [{"type": "Mirror", "merge": 1}]}]})"}},
         "scenes/s.json: field 'objects[0].components[0].merge': expected a bool, found an integer"},
        {{{s, R"({"objects": [{"children": [{"name": []}]}]})"}},
         "scenes/s.json: field 'objects[0].children[0].name': expected a string, found a list"},
        {{{s, R"({"objects": [{"scale": 1e39}]})"}},
         "scenes/s.json: field 'objects[0].scale': number out of range"},
        {{{s, R"({"objects": [{"components": [{"type": "Mirror", "frame": "#12zz34"}]}]})"}},
         "scenes/s.json: field 'objects[0].components[0].frame': expected a colour"},
        {{{s, deepObject}}, "': objects nest more than 100 levels deep"},
        {{{s, R"({"objects": [)" + Nested(10000, R"({"children": [)", "{}", "]}") + "]}"}},
         "scenes/s.json: nested more than 512 levels deep"},
        {{{s, R"({"objects": [{"template": "templates/a.json"}]})"},
          {"templates/a.json", R"({"children": [{"template": "templates/b.json"}]})"},
          {"templates/b.json", R"({"template": "templates/a.json"})"}},
         "templates include each other: templates/a.json -> templates/b.json -> templates/a.json"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        for (const auto& [address, text] : c.files) dir.Write(address, text);
        eng::AssetDatabase db({dir.Path()});
        eng::LogCapture log;
        // Starts as true, so the check below passes only if LoadScene really returned false.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = db.LoadScene(s, world.ActiveScene())) << c.error;
        EXPECT_FALSE(loaded) << c.error;
        EXPECT_TRUE(HasError(log, c.error)) << "want: " << c.error << "\ngot:" << Logged(log);
        // Finishes pending destruction before the roots are looked at. The world is shared by the
        // rows, so an object left behind here would also show up in later ones.
        world.FlushDestroyed();
        EXPECT_TRUE(world.ActiveScene().Roots().empty()) << c.error;
    }
}

TEST_F(BrokenContentTest, ListedValuesReadExactly) {
    testing_support::TempDir dir;
    dir.Write("looks/a.json", R"({"shade": 1, "tint": "#FF8000cc", "chairs": -2147483648, "seats": 4294967295,
                                  "warmth": 2.0, "bands": [{"from": 3.0}]})");
    eng::AssetDatabase db({dir.Path()});
    auto look = db.Load<SalonLook>("looks/a.json");
    ASSERT_TRUE(look);
    EXPECT_EQ(look->shade, Shade::Dark);
    // Each pair of hex digits is divided by 255: FF gives 1, 80 gives 128/255, 00 gives 0 and cc
    // gives 204/255 as alpha. Upper and lower case digits mix, and the comparison is exact.
    EXPECT_EQ(look->tint, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 204 / 255.0f));
    EXPECT_EQ(look->chairs, std::numeric_limits<int>::min());
    EXPECT_EQ(look->seats, std::numeric_limits<unsigned>::max());
}

TEST_F(BrokenContentTest, AddressesOutsideTheContentAreRefusedNotMissing) {
    testing_support::TempDir dir;
    eng::AssetDatabase db({dir.Path()});
    // The last address starts inside the content, but its second ".." climbs above the root. The
    // loop variable is a std::string so that the expected message can be built with +.
    for (const std::string address : {"../looks/a.json", "/etc/looks.json", "looks/../../a.json"}) {
        eng::LogCapture log;
        EXPECT_EQ(db.Load<SalonLook>(address, true), nullptr);
        EXPECT_EQ(db.Instantiate(address, world.ActiveScene()), nullptr);
        EXPECT_TRUE(HasError(log, address + ": not a content address")) << Logged(log);
        // Tells a refusal from a failed lookup: the address must be turned down before it is
        // reported as a file that does not exist.
        EXPECT_FALSE(HasError(log, "file not found")) << Logged(log);
    }
}

// The misspelt keys are deliberate, one on a root object and one on a child, so the warning has to
// carry the full path. The key starting with "//" serves as a note and gives no warning, which the
// count of two confirms.
TEST_F(BrokenContentTest, UnknownSceneObjectKeysWarnLikeUnknownFields) {
    testing_support::TempDir dir;
    dir.Write("scenes/s.json",
              R"({"objects": [{"name": "Chair", "postion": [1, 0, 0], "// note": "kept quiet",
                                   "children": [{"nmae": "Seat"}]}]})");
    eng::AssetDatabase db({dir.Path()});
    eng::LogCapture log;
    ASSERT_TRUE(db.LoadScene("scenes/s.json", world.ActiveScene()));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "scenes/s.json: unknown field 'objects[0].postion'"))
        << Logged(log);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, "scenes/s.json: unknown field 'objects[0].children[0].nmae'"))
        << Logged(log);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2) << Logged(log);
}

}  // namespace
