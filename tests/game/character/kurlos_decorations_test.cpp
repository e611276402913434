// A cluster's decoration spots: settling onto the surface, taking decorations, the random spot
// the hand tutorial points at.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "game/character/kurlos/kurlos_decorations.h"
#include "tests/game/character/kurlos_fixture.h"

namespace {

using kurlos::DecorationLocation;
using kurlos::KurlosDecorations;

// Adds to the cluster world one template that carries a Decoration and one that doesn't, plus pop
// settings with short times, so that a test can compare a template that is taken with one that is
// refused.
class DecorationWorld : public kurlos_test::KurlosWorld {
protected:
    void SetUp() override {
        // GoogleTest calls just the overriding SetUp, so without this call there would be no floor
        // and no base settings.
        KurlosWorld::SetUp();
        dir.Write("bow.json", R"({"name": "Bow", "components": [{"type": "Decoration"}]})");
        dir.Write("plain.json", R"({"name": "Plain"})");
        settingsPop = std::make_shared<kurlos::DecorationLocationSettings>();
        settingsPop->startScale = 0.2f;
        settingsPop->popScale = 1.3f;
        // At 60 frames a second 0.1 s is six frames, so the 30 frames a test waits for the pop are
        // ample.
        settingsPop->popInTime = 0.1f;
        settingsPop->popOutTime = 0.1f;
        db.SetSettingsInstance(kurlos::DecorationLocationSettings::StaticType(), settingsPop);
    }

    // Spots 10 cm apart along x, 20 cm above the floor, each with a marker and a holder.
    KurlosDecorations& MakeSpots(int count) {
        eng::SceneObject& root = world.CreateObject("Cluster");
        // Kept inactive until the markers, the holders and the locations holder are assigned, so
        // that activation meets a fully wired cluster.
        root.SetActive(false);
        eng::SceneObject& holder = root.CreateChild("Decorations");
        for (int i = 0; i < count; ++i) {
            eng::SceneObject& spot = holder.CreateChild("Spot " + std::to_string(i));
            // Three spots get x = 0, 0.1 and 0.2; the ranges used in the tests are measured
            // against these positions.
            spot.SetLocalPosition({0.1f * static_cast<float>(i), 0.2f, 0.0f});
            auto& location = spot.AddComponent<DecorationLocation>();
            location.Target = &spot.CreateChild("Marker");
            location.DecorationHolder = &spot.CreateChild("Holder");
        }
        auto& decorations = root.AddComponent<KurlosDecorations>();
        decorations.DecorationLocationsHolder = &holder;
        root.SetActive(true);
        return decorations;
    }

    std::shared_ptr<kurlos::DecorationLocationSettings> settingsPop;
};

TEST_F(DecorationWorld, SpotsSettleOnTheSurfaceAndTakeDecorationsInRange) {
    KurlosDecorations& decorations = MakeSpots(3);
    Frames(1);
    ASSERT_TRUE(decorations.HasDecorations());
    for (const auto& spot : decorations.DecorationLocations()) {
        // The spot was created at y = 0.2, so a height of zero means the frame moved it down to
        // the top of the floor.
        EXPECT_NEAR(spot->Owner().Position().y, 0.0f, 1e-5f);
        EXPECT_FALSE(spot->Target->ActiveSelf());
    }
    decorations.ShowTarget(true);
    // The point at x = 0.05 lies 0.05 from spots 0 and 1, inside the radius of 0.06, and 0.15 from
    // spot 2. The point at x = 0.5 is 0.3 from the nearest spot.
    EXPECT_TRUE(decorations.CanInteract({0.05f, 0, 0}, 0.06f));
    EXPECT_FALSE(decorations.CanInteract({0.5f, 0, 0}, 0.06f));

    // A touch between the first two spots fills both, not the third.
    decorations.Interact({0.05f, 0, 0}, 0.06f, "bow.json");
    const auto& spots = decorations.DecorationLocations();
    EXPECT_FALSE(spots[0]->IsEmpty());
    EXPECT_FALSE(spots[1]->IsEmpty());
    EXPECT_TRUE(spots[2]->IsEmpty());
    EXPECT_FALSE(spots[0]->Target->ActiveSelf());
    EXPECT_TRUE(spots[2]->Target->ActiveSelf());
    // No frame has passed since the touch, so the holder still has startScale.
    EXPECT_FLOAT_EQ(spots[0]->DecorationHolder->LocalScale().x, 0.2f);
    // The same touch is refused now because the two spots it reaches are full, although spot 2 is
    // still empty.
    EXPECT_FALSE(decorations.CanInteract({0.05f, 0, 0}, 0.06f));
    Frames(30);
    EXPECT_FLOAT_EQ(spots[0]->DecorationHolder->LocalScale().x, 1.0f);

    // A full spot keeps its decoration.
    eng::Ref<kurlos::Decoration> first = spots[0]->GetDecoration();
    // Spot 1 is 0.1 away, beyond the radius, so this touch reaches the full spot 0 alone.
    decorations.Interact({0.0f, 0, 0}, 0.06f, "bow.json");
    EXPECT_EQ(spots[0]->GetDecoration(), first.Get());

    decorations.Restart();
    Frames(1);
    // The reference turns empty once its object is gone, which shows that the decoration was
    // destroyed and not just detached from the spot.
    EXPECT_FALSE(first);
    for (const auto& spot : spots) EXPECT_TRUE(spot->IsEmpty());
    EXPECT_TRUE(spots[0]->Target->ActiveSelf());
}

TEST_F(DecorationWorld, ATemplateWithoutADecorationIsRefused) {
    KurlosDecorations& decorations = MakeSpots(1);
    Frames(1);
    // Capturing starts after the cluster is built and settled, so the count of one error belongs
    // to the refused touch.
    eng::LogCapture log;
    decorations.Interact({0, 0, 0}, 0.1f, "plain.json");
    EXPECT_TRUE(decorations.DecorationLocations()[0]->IsEmpty());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

// The tutorial's spot is drawn from all but the last; one spot is that spot; none is none.
TEST_F(DecorationWorld, TheRandomSpotLeavesTheLastOneOut) {
    // A fixed seed makes the draws below the same on each run.
    eng::Random::Seed(3);
    EXPECT_EQ(MakeSpots(0).GetRandomDecorationLocation(), nullptr);
    KurlosDecorations& one = MakeSpots(1);
    EXPECT_EQ(one.GetRandomDecorationLocation(), one.DecorationLocations()[0].Get());
    KurlosDecorations& three = MakeSpots(3);
    std::set<DecorationLocation*> drawn;
    // The set drops repeats, so 200 draws collapse to the distinct spots. Were either of the two
    // left out of the draw, or the last one let in, the sets would differ.
    for (int i = 0; i < 200; ++i) drawn.insert(three.GetRandomDecorationLocation());
    EXPECT_EQ(drawn, (std::set<DecorationLocation*>{three.DecorationLocations()[0].Get(),
                                                    three.DecorationLocations()[1].Get()}));
}

}  // namespace
