// The kurlo selection's walk: places in a fixed order within each camera position (by quadrant,
// left first, authored order otherwise), the chosen cluster on the head at once, confirm and undo
// moving between places, and a customer without places done at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tools/kurlos/kurlos_selection_tool.h"
#include "tests/game/character/customer_fixture.h"
#include "tests/support/case_name.h"

namespace {

using kurlos::KurlosPositionObject;

// Used both for the sort cases and for the files SelectionWalk writes, where the name doubles as
// the id of the item and of its data file.
struct Place {
    const char* name;
    int position;
    bool left;
};

struct SortCase {
    const char* name;
    std::vector<Place> authored;
    std::vector<std::string> walked;
};

class PlaceOrder : public ::testing::TestWithParam<SortCase> {};

TEST_P(PlaceOrder, ByQuadrantThenLeftThenAsAuthored) {
    std::vector<std::shared_ptr<KurlosPositionObject>> places;
    for (const Place& p : GetParam().authored) {
        auto place = std::make_shared<KurlosPositionObject>();
        place->SetName(p.name);
        place->Position = p.position;
        place->Left = p.left;
        places.push_back(place);
    }
    places.push_back(nullptr);  // a place that did not load is left out
    std::vector<std::string> walked;
    // Each result is dereferenced, so SortedPlaces must drop the null entry and not merely move it
    // to the end.
    for (const auto& place : kurlos::SortedPlaces(places)) walked.push_back(place->Name());
    EXPECT_EQ(walked, GetParam().walked);
}

// The quadrant outranks the side: a is a right place but still leads, because 1 comes before 2 and
// 3. In the last case the left place moves ahead while right a and right b keep their order, so
// the sort has to be stable.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceOrder,
    ::testing::Values(
        SortCase{"by quadrant", {{"c", 3, true}, {"a", 1, false}, {"b", 2, true}}, {"a", "b", "c"}},
        SortCase{"left before right in a quadrant", {{"r", 2, false}, {"l", 2, true}}, {"l", "r"}},
        // Places equal in both keep the order they were authored in.
        SortCase{"two left places of one quadrant",
                 {{"first", 1, true}, {"second", 1, true}, {"third", 1, true}},
                 {"first", "second", "third"}},
        SortCase{"two right places of one quadrant",
                 {{"right a", 2, false}, {"left", 2, true}, {"right b", 2, false}},
                 {"left", "right a", "right b"}}),
    [](const ::testing::TestParamInfo<SortCase>& info) {
        // gtest accepts only letters, digits and underscores in a parameter name, and the case
        // names contain spaces.
        return testing_support::CaseName(info.param.name);
    });

class SelectionWalk : public customer_test::CustomerWorld {
protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        std::string locations =
            R"({"location": "characters/anna.json", "type": "Template", "address": "addresses/anna.json"})";
        // No place refers to cam_back, so the walk has a camera position with nothing to visit and
        // must reach completion without raising a start for it.
        for (const char* id : {"cam_front", "cam_side", "cam_back"}) Item(id);
        // The order here only decides the order in which files are written; the places a customer
        // has, and their authored order, come from configuration->KurlosPositions in each test.
        const Place places[] = {{"front_2R", 2, false}, {"front_1L", 1, true}, {"front_2L", 2, true}};
        for (const Place& p : places) {
            Item(p.name);
            dir.Write(std::string("data/") + p.name + ".json",
                      std::string(R"({"type": "KurlosPositionObject", "Position": )") +
                          std::to_string(p.position) + R"(, "Left": )" + (p.left ? "true" : "false") +
                          R"(, "CameraPosition": "items/cam_front.json"})");
            locations += Location(p.name);
        }
        // Quadrant 1 and left, the same rank as front_1L but under another camera position. It
        // shows that places are sorted within a camera position and not across all of them.
        Item("side_1L");
        dir.Write(
            "data/side_1L.json",
            R"({"type": "KurlosPositionObject", "Position": 1, "Left": true, "CameraPosition": "items/cam_side.json"})");
        locations += Location("side_1L");
        // Both kurlos share one cluster template, so the clusters themselves look alike and the
        // tests tell the choices apart by the item's unique id.
        for (const char* kurlo : {"curl", "wave"}) {
            Item(kurlo);
            dir.Write(
                std::string("data/") + kurlo + ".json",
                R"({"type": "KurlosObject", "KurlosCluster": "clusters/plain.json", "CameraPosition": "items/cam_front.json"})");
            locations += Location(kurlo);
        }
        dir.Write("clusters/plain.json", R"({"name": "Plain",
            "components": [{"type": "KurlosCluster", "KurlosAnimation": "Strands"}],
            "children": [{"name": "Strands", "components": [{"type": "KurlosAnimation"}]}]})");
        // Has to follow all the Location calls, as it writes out the entries gathered so far.
        dir.Write("settings/ResourceLocator.json", "{\"locationsForAssets\": [" + locations + "]}");

        tool = &world.CreateObject("SelectionTool").AddComponent<kurlos::KurlosSelectionTool>();
        // This order sets the order of the camera positions in the walk: front, then side, then
        // back. The camera object is left as an empty reference.
        for (const char* id : {"cam_front", "cam_side", "cam_back"})
            tool->CameraPositions.push_back({Displayable(id), eng::Ref<eng::SceneObject>()});
        // Starts and completion go into the same list, so a completion raised too early or twice
        // shows up in the sequence. Subscribing here, before SetCharacter, matters because that
        // call already raises the first event.
        subscriptions.emplace_back(tool->OnPositionStarted, [this] { started.push_back(CurrentPlace()); });
        subscriptions.emplace_back(tool->OnComplete, [this] { started.push_back("complete"); });
    }

    // The file name and the UniqueId are both the given id, which lets a test load an item by id
    // and later compare GetUniqueId with the same text.
    void Item(const std::string& id) {
        dir.Write("items/" + id + ".json",
                  R"({"type": "DisplayableInventoryItem", "UniqueId": ")" + id + "\"}");
    }
    // Begins with a comma, so it can only be appended to a list that already has an entry; SetUp
    // puts the customer's first.
    static std::string Location(const std::string& id) {
        return ", {\"location\": \"data/" + id + ".json\", \"type\": \"Asset\", \"address\": \"items/" + id +
               ".json\"}";
    }
    std::shared_ptr<kurlos::IDisplayableInventoryItem> Displayable(const std::string& id) {
        return db.Load<kurlos::IDisplayableInventoryItem>("items/" + id + ".json");
    }
    // Gives "none" when the tool has no current place, so a start raised without one appears in
    // the list instead of dereferencing null.
    std::string CurrentPlace() const {
        auto place = tool->GetCurrentPosition();
        return place ? place->Name() : "none";
    }

    kurlos::KurlosSelectionTool* tool = nullptr;
    std::vector<std::string> started;
    std::vector<eng::Subscription> subscriptions;
};

TEST_F(SelectionWalk, ConfirmMovesOnUndoGoesBackAndTheLastConfirmCompletes) {
    // Authored as front_2R, side_1L, front_1L, front_2L and walked as front_1L, front_2L,
    // front_2R, side_1L: the front camera's places come first, sorted by quadrant and side, then
    // the side camera's.
    configuration->KurlosPositions = {Displayable("front_2R"), Displayable("side_1L"),
                                      Displayable("front_1L"), Displayable("front_2L")};
    Dress();
    tool->SetCharacter(customer);
    ASSERT_EQ(tool->Places().size(), 4u);
    // Handing over the character starts the first place by itself, without a confirm.
    EXPECT_EQ(started, (std::vector<std::string>{"front_1L"}));

    tool->SetCluster(Displayable("curl"));
    tool->SetCluster(Displayable("wave"));  // replaces the first choice on the head
    ASSERT_EQ(customer->GetClusters().size(), 1u);
    // Kept so that the check after the undo can tell that the first place's cluster is the same
    // object and was not built anew.
    eng::Ref<kurlos::KurlosCluster> chosen = customer->GetClusters().front();
    EXPECT_EQ(tool->GetCurrentCluster()->GetUniqueId(), "wave");

    tool->UndoCluster();  // nothing before the first place
    EXPECT_EQ(tool->CurrentPlace(), 0);
    EXPECT_EQ(customer->GetClusters().size(), 1u);

    // Confirming leaves the first cluster on the head, so choosing at front_2L adds a second one
    // instead of replacing it.
    tool->ConfirmCluster();
    tool->SetCluster(Displayable("curl"));
    EXPECT_EQ(customer->GetClusters().size(), 2u);
    tool->UndoCluster();  // takes the second place's cluster off, back to the first place's choice
    Frames(1);
    EXPECT_EQ(customer->GetClusters().size(), 1u);
    EXPECT_EQ(customer->GetClusters().front(), chosen.Get());
    EXPECT_EQ(tool->GetCurrentCluster()->GetUniqueId(), "wave");

    // From front_1L the four confirms lead to front_2L, front_2R, side_1L and then completion,
    // which shows that a place can be confirmed with nothing chosen.
    for (int i = 0; i < 4; ++i) tool->ConfirmCluster();  // the other places stay empty
    tool->ConfirmCluster();                              // past the end: nothing more
    // front_1L and front_2L appear twice because the undo raises a start for the place it returns
    // to, and the next confirm starts front_2L again.
    EXPECT_EQ(started, (std::vector<std::string>{"front_1L", "front_2L", "front_1L", "front_2L", "front_2R",
                                                 "side_1L", "complete"}));
    // Once the walk is over the tool has no current choice, but the cluster confirmed at the first
    // place stays on the customer.
    EXPECT_EQ(tool->GetCurrentCluster(), nullptr);
    EXPECT_EQ(customer->GetClusters().size(), 1u);
}

// No positions are configured before Dress, so completion has to come from SetCharacter itself,
// with no confirm. A choice made afterwards must leave the head empty.
TEST_F(SelectionWalk, ACustomerWithoutPlacesIsDoneAtOnce) {
    Dress();
    tool->SetCharacter(customer);
    EXPECT_TRUE(tool->Places().empty());
    EXPECT_EQ(started, (std::vector<std::string>{"complete"}));
    tool->SetCluster(Displayable("curl"));  // nowhere to put it
    EXPECT_TRUE(customer->GetClusters().empty());
}

}  // namespace
