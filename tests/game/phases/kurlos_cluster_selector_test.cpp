// The kurlo selection's strip offers only the clusters that fit the place being filled, read from
// their item names (quadrant, size, side, slick; not the quadrant's part), mirrors the icons of
// places on the right, and preselects the cluster chosen there before, else the first.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/render_assets.h"
#include "game/phases/kurlos_cluster_selector.h"
#include "tests/game/ui/selector_fixture.h"
#include "tests/support/case_name.h"

namespace {

using kurlos::KurlosPositionObject;

// Not an authored item record: the strip cannot read a name grammar from it.
class CodedItem : public kurlos::IDisplayableInventoryItem {
    KURLOS_OBJECT(CodedItem, kurlos::IDisplayableInventoryItem)
public:
    std::string GetUniqueId() const override { return Name(); }
    const std::string& GetIcon() const override { return icon; }
    std::string icon;
};

// A place to fill and the ids the strip must offer for it, in order. The first id is also the one
// expected to be preselected.
struct PlaceCase {
    const char* name;
    int position;
    std::vector<std::string> sizes;
    bool left;
    bool slick;
    std::vector<std::string> offered;
};

// Holds a stock of clusters in which the near misses differ from a fitting name by quadrant, size,
// side or slickness, so each rule of the filter has an item to reject.
class ClusterStrip : public selector_test::SelectorFixture, public ::testing::WithParamInterface<PlaceCase> {
protected:
    void SetUp() override {
        SelectorFixture::SetUp();
        eng::RegisterRenderAssets(db);  // the buttons' labels load their font
        // For a small, left, plain place in quadrant 2 the first two fit, although one is Full and
        // the other HalfLeft, because the part is ignored. Heart has no such grammar and causes
        // the one expected error.
        for (const char* id : {"2_Full_Small_Curl_Left", "2_HalfLeft_Small_Wave_Left",
                               "3_Full_Small_Curl_Left", "2_Full_Medium_Curl_Left", "2_Full_Small_Curl_Right",
                               "2_Full_Small_SlickCurl_Left", "2_Full_Medium_SlickWave_Right", "Heart"})
            MakeItem("Kurlos", id, true);
        auto coded = std::make_shared<CodedItem>();
        // The name itself would fit a small left place, so its absence from the offered ids shows
        // that the item's type rules it out. It is also in the collection and among the unlocked
        // items, so neither can be the reason.
        coded->SetName("2_Full_Small_Coded_Left");
        repository->GetCollection("Kurlos")->items.push_back(coded);
        initial->InitialUnlockedInventoryItems.push_back(coded);
        MakeSeries({{{}}});
    }

    // Builds the strip from the game's own template, with the plain selector component replaced by
    // the cluster selector. The layout and the other components stay as the template has them.
    kurlos::KurlosClusterSelector& Strip() {
        Inventory();
        std::ifstream in(std::string(KURLOS_CONTENT_DIR) + "/templates/ui/selector_strip.json");
        std::stringstream text;
        text << in.rdbuf();
        eng::Json strip = eng::Json::parse(text.str());
        // Changes only the matching component's type, so its remaining fields are read by the
        // cluster selector.
        for (auto& component : strip["components"])
            if (component["type"] == "KurlosSelector") component["type"] = "KurlosClusterSelector";
        eng::SceneObject& canvas = MakeCanvas("Screen").Owner();
        eng::SceneObject* made = db.InstantiateJson(strip, "strip", *canvas.GetScene(), &canvas);
        EXPECT_NE(made, nullptr);
        return *made->GetComponent<kurlos::KurlosClusterSelector>();
    }

    static std::shared_ptr<KurlosPositionObject> Place(int position, std::vector<std::string> sizes,
                                                       bool left, bool slick) {
        auto place = std::make_shared<KurlosPositionObject>();
        place->Position = position;
        place->Sizes = std::move(sizes);
        place->Left = left;
        place->Slick = slick;
        return place;
    }
};

TEST_P(ClusterStrip, OffersOnlyTheClustersThatFitThePlace) {
    const PlaceCase& c = GetParam();
    kurlos::KurlosClusterSelector& strip = Strip();
    // Opened after the strip is made, so it counts the errors of this one setup and not those of
    // loading the template.
    eng::LogCapture log;
    strip.SetupDataForPosition(Place(c.position, c.sizes, c.left, c.slick), nullptr, 0, 0, false);
    EXPECT_EQ(Ids(strip.AvailableData()), c.offered);
    // Icons are mirrored for right-hand places, so the flag is the opposite of the place's left.
    for (const auto& data : strip.AvailableData()) EXPECT_EQ(data.FlippedIcon, !c.left) << data.Name();
    // The one name without the grammar is reported each time the strip is built.
    std::string errors;
    // Collects the error texts so that a wrong count shows which messages were logged.
    for (const auto& entry : log.Entries())
        if (entry.level == eng::LogLevel::Error) errors += entry.message + "\n";
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << errors;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Malformed kurlos name Heart."));
    // The first one that fits is placed at once.
    if (c.offered.empty())
        EXPECT_FALSE(strip.SelectedData().has_value());
    else
        EXPECT_EQ(strip.SelectedData()->Item->GetUniqueId(), c.offered.front());
}

INSTANTIATE_TEST_SUITE_P(
    Places, ClusterStrip,
    ::testing::Values(PlaceCase{"small left",
                                2,
                                {"Small"},
                                true,
                                false,
                                {"2_Full_Small_Curl_Left", "2_HalfLeft_Small_Wave_Left"}},
                      PlaceCase{"any size left",
                                2,
                                {"Small", "Medium"},
                                true,
                                false,
                                {"2_Full_Small_Curl_Left", "2_HalfLeft_Small_Wave_Left",
                                 "2_Full_Medium_Curl_Left"}},
                      PlaceCase{"slick right", 2, {"Medium"}, false, true, {"2_Full_Medium_SlickWave_Right"}},
                      PlaceCase{"a quadrant nothing fits", 4, {"Small", "Medium"}, true, false, {}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) {
        // Test names may not contain spaces, so the description is converted first.
        return testing_support::CaseName(info.param.name);
    });

// Runs without a parameter, so the body must not call GetParam.
TEST_F(ClusterStrip, ANewPlacePreselectsWhatWasChosenThereBefore) {
    kurlos::KurlosClusterSelector& strip = Strip();
    auto place = Place(2, {"Small"}, true, false);
    strip.SetupDataForPosition(place, nullptr, 0, 0, false);
    // Takes the second of the two offered clusters. The first would be selected anyway and would
    // prove nothing about remembering.
    const auto chosen = strip.AvailableData()[1].Item;
    std::vector<std::string> selected;
    // Subscribes after the first setup, so that setup's own preselection is not in the list.
    eng::Subscription heard(strip.ItemSelected, [&](const selector_test::DisplayableSelectorData& d) {
        selected.push_back(d.Name());
    });
    strip.SetupDataForPosition(place, chosen, 0, 0, false);
    EXPECT_EQ(selected, (std::vector<std::string>{"2_HalfLeft_Small_Wave_Left"}));
    // A choice the strip does not offer any more falls back to the first.
    strip.SetupDataForPosition(Place(2, {"Small", "Medium"}, false, false), chosen, 0, 0, false);
    // The left-hand wave does not fit a right-hand place. The one plain right-hand cluster of
    // these sizes is selected instead, and it is announced like any other choice.
    EXPECT_EQ(selected, (std::vector<std::string>{"2_HalfLeft_Small_Wave_Left", "2_Full_Small_Curl_Right"}));
}

}  // namespace
