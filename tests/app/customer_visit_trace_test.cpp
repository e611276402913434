// The bot plays the customer's visit through the screen: the trace of a short run shows each
// level's visit phases, the taps on the real buttons (a look round the shop and the album at the
// first customer, then the start), the adverts on the way back, and the cameras and flashes,
// the styling's among them, with the item chosen in the hairstyle phase.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(CustomerVisitTrace, TheBotVisitsTheShopAndAlbumThenTapsToStart) {
    testing_support::TempDir data;
    const std::string trace = (data.Path() / "t.jsonl").string();
    kurlos::Options o;
    o.headless = true;
    o.autoplayLevels = 2;
    o.dataDir = (data.Path() / "data").string();
    o.rvReady = kurlos::RvReady::Never;
    o.seed = 5;
    o.width = 180;
    o.height = 320;
    o.traceFile = trace;
    {
        kurlos::GameApp app(o);
        ASSERT_EQ(app.Run(), 0);
    }
    // Per level: the visit's phases, the buttons tapped, the cameras taken and the flashes, in order.
    std::map<std::string, std::vector<std::string>> seen;
    // Per level: the colour chosen and the flicks of the colour strip.
    std::map<std::string, std::vector<std::string>> chosen;
    std::map<std::string, int> flicks;
    std::string level, phase;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        const std::string event = e["event"];
        if (event == "level_setup") level = e["level"];
        if (event == "phase_enter" && e["type"].get<std::string>().rfind("Customer", 0) == 0)
            seen[level].push_back(e["type"]);
        if (event == "button") seen[level].push_back("tap " + e["path"].get<std::string>());
        if (event == "camera") seen[level].push_back("camera " + e["address"].get<std::string>());
        if (event == "flash") seen[level].push_back("flash");
        if (event == "ad") seen[level].push_back("ad " + e["placement"].get<std::string>());
        if (event == "phase_enter") phase = e["phase"];
        if (event == "item")
            chosen[level].push_back(e["phase"].get<std::string>() + " " + e["id"].get<std::string>());
        if (event == "drag" && phase == "HairColoring") ++flicks[level];
    }
    // One choice a level: the first level's customer has her hair coloured after one flick of
    // the strip, the second chooses the hairstyle she asked for and keeps her colour.
    ASSERT_EQ(chosen["Level_0"].size(), 1u);
    EXPECT_EQ(chosen["Level_0"][0].rfind("HairColoring HairColor_", 0), 0u) << chosen["Level_0"][0];
    EXPECT_EQ(flicks["Level_0"], 1);
    EXPECT_EQ(chosen["Level_1"], (std::vector<std::string>{"Hairstyle Hairstyle_Long"}));
    EXPECT_EQ(flicks["Level_1"], 0);
    // The very first level opens on the styling: no arrival, no customer screen, so no tap. A
    // flash covers her seating in the styling chair; the drawing looks at her head from the front;
    // the hair colouring looks at her hair and ends with the tap on its confirm. She
    // gets up in front of the customer camera and is followed to the door.
    const std::vector<std::string> goneFromTheChair = {"CustomerOutPhase",
                                                       "camera cameras/addresses/customer.json",
                                                       "camera cameras/addresses/entrance.json"};
    std::vector<std::string> first = {"flash",
                                      "camera cameras/addresses/styling_chair.json",
                                      "camera cameras/addresses/head_front.json",
                                      "ad Kurlos",
                                      "camera cameras/addresses/hair_styling.json",
                                      "tap StylingUI/HairColoringScreen/Controls/Confirm",
                                      "ad HairColoring"};
    first.insert(first.end(), goneFromTheChair.begin(), goneFromTheChair.end());
    EXPECT_EQ(seen["Level_0"], first);
    // The entrance camera is still on from the first level's walk-out, so the arrival takes it
    // without a switch. This customer comes in tangled: combed, then curled.
    std::vector<std::string> visit = {
        "CustomerInPhase",
        "CustomerPhase",
        "camera cameras/addresses/customer.json",
        "tap CustomerUI/CustomerScreen/Shop",
        "flash",  // covers the change of screens
        "tap CustomerUI/ShopScreen/Back",
        "ad Exit Shop",
        "flash",
        "tap CustomerUI/CustomerScreen/Album",
        "tap CustomerUI/AlbumScreen/Back",
        "ad Exit Album",
        "tap CustomerUI/CustomerScreen/TapToStart",
        "ad Customer",  // leaving the customer phase
        "flash",
        "camera cameras/addresses/styling_chair.json",
        "camera cameras/addresses/head_front.json",
        "ad KurlosStraightening",
        "ad Kurlos",
        // Then her hairstyle: the bot picks the one she asked for from the strip and confirms.
        "camera cameras/addresses/hair_styling.json",
        "tap StylingUI/HairstyleScreen/Strip/Viewport/Content/SelectorButton",
        "tap StylingUI/Controls/Confirm",
        "ad Hairstyle",
    };
    visit.insert(visit.end(), goneFromTheChair.begin(), goneFromTheChair.end());
    EXPECT_EQ(seen["Level_1"], visit);
}

}  // namespace
