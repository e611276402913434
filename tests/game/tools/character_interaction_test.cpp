// The camera walk over the head: which positions a kurlo tool is taken to, in which order, with
// which camera on, and what an interrupted walk leaves subscribed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/cameras/virtual_camera_manager.h"
#include "game/tools/character_interaction.h"
#include "tests/game/character/customer_fixture.h"
#include "tests/support/case_name.h"

namespace kurlos {
namespace {

// Records what it is handed; declines clusters filed under the positions it is told to.
class RecordingTool : public CharacterTool {
    KURLOS_COMPONENT(RecordingTool, CharacterTool)
public:
    std::vector<std::string> declined;
    std::vector<std::string> handed;  // the camera position of each set of clusters
    // Set by the fixture after the tool is created, because the lookup needs the walk and the
    // customer. It has to be in place before a walk asks CanInteractWithKurlos, since calling an
    // empty std::function throws.
    std::function<std::string(const KurlosClusterList&)> positionOf;

    // Turns the clusters back into a short position name through positionOf and accepts them
    // unless that name is in declined. With declined empty, find returns end() and every set is
    // accepted.
    bool CanInteractWithKurlos(const KurlosClusterList& clusters) override {
        return std::find(declined.begin(), declined.end(), positionOf(clusters)) == declined.end();
    }

protected:
    void OnStartInteraction() override {}
    void OnInteract() override {}
    void OnStopInteract() override {}
    void ShowTarget(bool) override {}
};

// This order becomes the order of CameraPositions in SetUp, so a forward walk follows it and a
// reversed one runs it backwards.
const char* const kPositions[] = {"front", "left", "back", "right"};  // "left" has no kurlos

class CameraWalk : public customer_test::CustomerWorld {
protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        // Holds the customer's entry first. Each kurlo adds an entry with its own leading comma,
        // so the joined string is a valid JSON array once the brackets go round it.
        std::string locations =
            R"({"location": "characters/anna.json", "type": "Template", "address": "addresses/anna.json"})";
        // Each kurlo needs three linked things: an inventory item, a KurlosObject that names its
        // camera position, and a locator entry leading from the item's address to that object. For
        // "back" these are items/kurlo_back.json, data/kurlo_back.json and the entry that joins
        // them, with items/cam_back.json as the camera position.
        for (const char* kurlo : {"front", "back", "right"}) {
            locations += std::string(R"(, {"location": "data/kurlo_)") + kurlo + R"(.json", "type": "Asset",
                          "address": "items/kurlo_)" +
                         kurlo + R"(.json"})";
            dir.Write(
                std::string("items/kurlo_") + kurlo + ".json",
                std::string(R"({"type": "DisplayableInventoryItem", "UniqueId": "kurlo_)") + kurlo + "\"}");
            dir.Write(std::string("data/kurlo_") + kurlo + ".json",
                      std::string(R"({"type": "KurlosObject", "KurlosCluster": "clusters/a.json",
                                      "CameraPosition": "items/cam_)") +
                          kurlo + ".json\"}");
            configuration->Kurlos.push_back(
                db.Load<IInventoryItem>(std::string("items/kurlo_") + kurlo + ".json"));
        }
        // Written after the loop, since only then does the list hold all three kurlos as well as
        // the customer.
        dir.Write("settings/ResourceLocator.json", R"({"locationsForAssets": [)" + locations + "]}");
        dir.Write("clusters/a.json", R"({"name": "Cluster", "components": [{"type": "KurlosCluster"}]})");

        eng::SceneObject& rig = world.CreateObject("VirtualCameras");
        walk = &world.CreateObject("Walk").AddComponent<CharacterInteraction>();
        for (const char* name : kPositions) {
            const std::string position = std::string("items/cam_") + name + ".json";
            dir.Write(position, std::string(R"({"type": "DisplayableInventoryItem", "UniqueId": "cam_)") +
                                    name + "\"}");
            dir.Write(std::string("cameras/") + name + ".json", R"({"type": "ResourceableAddressAsset"})");
            // The "Cam_" prefix is four characters long, and LiveCamera cuts exactly that many
            // off, so a rename here has to keep the length or change the substr there.
            eng::SceneObject& camera = rig.CreateChild(std::string("Cam_") + name);
            camera.AddComponent<eng::VirtualCamera>();
            camera.AddComponent<VirtualCameraEntry>().Address =
                db.Load<ResourceableAddressAsset>(std::string("cameras/") + name + ".json");
            walk->CameraPositions.push_back({db.Load<IDisplayableInventoryItem>(position), &camera});
        }
        world.CreateObject("Cameras").AddComponent<VirtualCameraManager>();
        Dress();

        tool = &world.CreateObject("Tool").AddComponent<RecordingTool>();
        // Finds the camera position whose first cluster on the customer is also the first one in
        // the given list, and returns its id without the "cam_" prefix, so "cam_right" gives
        // "right". The list passed in must hold at least one cluster. A list that belongs to no
        // position gives "?", which matches none of the expected names.
        tool->positionOf = [this](const KurlosClusterList& clusters) {
            for (const CharacterCameraPosition& p : walk->CameraPositions)
                if (const KurlosClusterList* list = customer->GetClustersForCamera(p.CameraPosition.get()))
                    if (!list->empty() && list->front() == clusters.front())
                        return p.CameraPosition->GetUniqueId().substr(4);
            return std::string("?");
        };
        // Both records are taken in the same event, so entry i of started and entry i of cameraOn
        // describe the same step, and the camera must already have been switched when the event is
        // raised.
        walk->OnCameraPositionStarted.Subscribe([this] {
            started.push_back(tool->positionOf(tool->KurlosClusters()));
            cameraOn.push_back(LiveCamera());
        });
        walk->OnComplete.Subscribe([this] { ++completions; });
    }

    // Joins the names of all enabled cameras instead of returning the first. Front and back on
    // together would read "frontback" and none on would read as an empty string, so either mistake
    // fails the comparison.
    std::string LiveCamera() const {
        std::string on;
        for (VirtualCameraEntry* entry : VirtualCameraManager::Instance()->Cameras())
            if (entry->VirtualCamera()->Enabled()) on += entry->Owner().Name().substr(4);
        return on;
    }
    // The tool finishes one position after another until the walk is over.
    void FinishEveryPosition() {
        // The bound of ten keeps a walk that does not complete from hanging the test; the check on
        // completions then fails instead. A walk that is already complete gets no further event.
        for (int guard = 0; guard < 10 && completions == 0; ++guard) tool->OnComplete.Invoke();
    }

    CharacterInteraction* walk = nullptr;
    RecordingTool* tool = nullptr;
    std::vector<std::string> started;
    std::vector<std::string> cameraOn;
    int completions = 0;
};

struct WalkCase {
    const char* what;
    bool reversed;
    std::vector<std::string> declined;
    // Expected both as the positions started and as the cameras that were on, because the two must
    // agree step by step.
    std::vector<std::string> walked;
};

class CameraWalkOrder : public CameraWalk, public testing::WithParamInterface<WalkCase> {};

TEST_P(CameraWalkOrder, Visits) {
    tool->declined = GetParam().declined;
    walk->SetKurlosCharacter(customer, tool, GetParam().reversed);
    FinishEveryPosition();
    EXPECT_EQ(started, GetParam().walked) << "a position without kurlos raises no start";
    EXPECT_EQ(cameraOn, GetParam().walked) << "each position's own camera, and only it";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(walk->IsRunning());
}

// Reversed, the positions run right, back, left, front; left drops out for want of kurlos, which
// leaves right, back, front. When everything is declined no start is expected, yet the walk must
// still report completion once.
INSTANTIATE_TEST_SUITE_P(
    Walks, CameraWalkOrder,
    testing::Values(WalkCase{"in order", false, {}, {"front", "back", "right"}},
                    WalkCase{"reversed", true, {}, {"right", "back", "front"}},
                    WalkCase{"a declined position is passed over", false, {"back"}, {"front", "right"}},
                    WalkCase{"everything declined", true, {"front", "back", "right"}, {}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return testing_support::CaseName(info.param.what); });

// The first walk starts at front, the second starts over at right, and a single completion moves
// on to back. A leftover subscription from the first walk would answer the same event a second
// time.
TEST_F(CameraWalk, ANewWalkLetsGoOfTheOldOne) {
    walk->SetKurlosCharacter(customer, tool, false);
    walk->SetKurlosCharacter(customer, tool, true);
    tool->OnComplete.Invoke();
    EXPECT_EQ(started, (std::vector<std::string>{"front", "right", "back"})) << "one step per completion";
    // Both walks used the same tool, so a subscription that was not released would make this two.
    EXPECT_EQ(tool->OnComplete.ListenerCount(), 1u);
}

// Stopping is not finishing: the completion raised afterwards must neither start another position
// nor count as the end of the walk.
TEST_F(CameraWalk, AStoppedWalkIgnoresTheTool) {
    walk->SetKurlosCharacter(customer, tool, false);
    walk->StopInteraction();
    tool->OnComplete.Invoke();
    EXPECT_EQ(started, (std::vector<std::string>{"front"}));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tool->OnComplete.ListenerCount(), 0u);
}

}  // namespace
}  // namespace kurlos
