// The hair colouring tool on a customer with a two-material hair: the 8-bit blend of the toon
// colours, a change that shows at once on her own copies (the colour's authored materials are
// only read), the cache of replaced materials let go one frame into the next change, a colour of
// the wrong length, and the reset to the hair she came in with.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/tools/hair_coloring_tool.h"
#include "game/tools/hair_material_lerp.h"
#include "tests/game/character/customer_fixture.h"

namespace kurlos {
namespace {

// Checks colour blending at two levels: HairMaterialLerp as plain arithmetic on channels and
// materials, then HairColoringTool on a dressed customer. The fixture hands her to the tool and
// builds two authored colours; the tests call ChangeHairColor and tick frames, because the
// transition and the cache move on with the world's clock. Hair() reads the renderer afresh, while
// rose and ocean keep the authored materials, so the two can be compared by address as well as by
// colour.
struct ChannelCase {
    std::string name;
    float from, to, progress, expected;
};

class HairMaterialLerpChannel : public testing::TestWithParam<ChannelCase> {};

// Both ends are first rounded to steps of 1/255, and only the blend between them is truncated.
// From 0.2 to 0.6 at 0.25 the ends are 51 and 153, the blend is 76.5 and 76 is kept. At the start
// 0.3 is 76.5 steps and gives 77, so truncating the ends too would fail.
TEST_P(HairMaterialLerpChannel, StepsAtEightBitsAndTruncates) {
    const ChannelCase& c = GetParam();
    EXPECT_FLOAT_EQ(HairMaterialLerp::LerpChannel(c.from, c.to, c.progress), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HairMaterialLerpChannel,
    testing::Values(ChannelCase{"BlackToWhiteHalfway", 0.0f, 1.0f, 0.5f, 127.0f / 255.0f},
                    ChannelCase{"WhiteToBlackHalfway", 1.0f, 0.0f, 0.5f, 127.0f / 255.0f},
                    ChannelCase{"EndsRoundedToWholeSteps", 0.2f, 0.6f, 0.25f, 76.0f / 255.0f},
                    ChannelCase{"AtTheEnd", 0.2f, 0.6f, 1.0f, 153.0f / 255.0f},
                    ChannelCase{"AtTheStart", 0.3f, 0.9f, 0.0f, 77.0f / 255.0f}),
    [](const testing::TestParamInfo<ChannelCase>& info) { return info.param.name; });

TEST(HairMaterialLerp, ClampsProgressAndBlendsTheRimAsANumber) {
    auto start = eng::Material::Create("Kurlos/Toon", "Start");
    auto end = eng::Material::Create("Kurlos/Toon", "End");
    auto current = eng::Material::Create("Kurlos/Toon", "Current");
    start->SetColor("_Color", {0.0f, 0.0f, 0.0f, 1.0f});
    end->SetColor("_Color", {1.0f, 0.5f, 0.0f, 1.0f});
    start->SetFloat("_RimStrength", 0.2f);
    end->SetFloat("_RimStrength", 0.6f);
    // A quarter of the way red is 63.75 steps and becomes 63, while the rim is never cut to steps:
    // 0.2 + 0.4 * 0.25 = 0.3.
    HairMaterialLerp::LerpMaterial(*current, *start, *end, 0.25f);
    EXPECT_FLOAT_EQ(current->GetFloat("_RimStrength"), 0.3f);
    EXPECT_FLOAT_EQ(current->GetColor("_Color").r, 63.0f / 255.0f);
    // Progress 3 counts as 1; unclamped, the rim would reach 0.2 + 0.4 * 3 = 1.4. Green still
    // shows the rounding of the end, 127.5 to 128.
    HairMaterialLerp::LerpMaterial(*current, *start, *end, 3.0f);
    EXPECT_EQ(current->GetColor("_Color"), glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(current->GetFloat("_RimStrength"), 0.6f);
}

class HairColoringToolTest : public customer_test::CustomerWorld {
protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        Dress();
        tool = &world.CreateObject("HairColoring").AddComponent<HairColoringTool>();
        tool->SetNewCharacter(customer);
        rose = Colour("HairRose", {0.95f, 0.65f, 0.75f, 1.0f});
        ocean = Colour("HairOcean", {0.3f, 0.5f, 0.8f, 1.0f});
    }

    // One material for each of the hair's two slots, since the tool refuses a colour whose count
    // differs from the hair's.
    static HairColoringTool::Materials Colour(const std::string& name, glm::vec4 colour) {
        HairColoringTool::Materials pair;
        for (const char* suffix : {"", "Highlight"}) {
            auto material = eng::Material::Create("Kurlos/Toon", name + suffix);
            material->SetColor("_Color", colour);
            pair.push_back(material);
        }
        return pair;
    }
    const std::vector<std::shared_ptr<eng::Material>>& Hair() const {
        return customer->GetMixerCharacter()->Hair()->Renderer()->SharedMaterials();
    }
    // Compares addresses, so a copy with an equal colour does not count as held.
    static bool Holds(const HairColoringTool::Materials& list, const eng::Material* material) {
        return std::any_of(list.begin(), list.end(), [&](const auto& m) { return m.get() == material; });
    }

    HairColoringTool* tool = nullptr;
    HairColoringTool::Materials rose, ocean;
};

TEST_F(HairColoringToolTest, HerHairShowsItsOwnCopiesOfTheColourAndTheAuthoredOnesStayAsTheyWere) {
    tool->ChangeHairColor(rose);
    ASSERT_EQ(Hair().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(Hair()[i], rose[i]) << "a copy, never the colour's own material";
        EXPECT_EQ(Hair()[i]->GetColor("_Color"), rose[i]->GetColor("_Color")) << "shown at once";
    }
    Frames(30);  // past the transition
    // Going to ocean and back makes each colour the start of one blend and the target of another;
    // a blend that wrote into an authored material would leave it with the wrong colour below.
    tool->ChangeHairColor(ocean);
    Frames(30);
    tool->ChangeHairColor(rose);
    Frames(30);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rose[i]->GetColor("_Color"), glm::vec4(0.95f, 0.65f, 0.75f, 1.0f));
        EXPECT_EQ(ocean[i]->GetColor("_Color"), glm::vec4(0.3f, 0.5f, 0.8f, 1.0f));
        EXPECT_FALSE(Holds(Hair(), rose[i].get()) || Holds(Hair(), ocean[i].get()));
        EXPECT_FALSE(Holds(tool->CachedMaterials(), rose[i].get()) ||
                     Holds(tool->CachedMaterials(), ocean[i].get()))
            << "the cache only lets go of her own copies";
    }
}

TEST_F(HairColoringToolTest, ReplacedMaterialsWaitInTheCacheUntilAFrameIntoTheNextChange) {
    tool->ChangeHairColor(rose);
    Frames(30);
    EXPECT_FALSE(tool->IsChangingColor());
    // Two slots give two replaced materials and two working copies, hence 4.
    EXPECT_EQ(tool->CachedMaterials().size(), 4u) << "what was replaced, and the blend's working copies";
    tool->ChangeHairColor(ocean);
    EXPECT_TRUE(tool->IsChangingColor());
    EXPECT_EQ(tool->CachedMaterials().size(), 4u) << "perhaps still drawn this frame";
    Frames(1);
    EXPECT_TRUE(tool->CachedMaterials().empty());
    // The cache fills again once the second change is over; 8 here would mean the first change's
    // materials were never let go.
    Frames(30);
    EXPECT_EQ(tool->CachedMaterials().size(), 4u) << "only the latest change's";
}

TEST_F(HairColoringToolTest, AColourOfTheWrongLengthIsRefusedAndResetBringsHerOwnHairBack) {
    const glm::vec4 own = Hair()[0]->GetColor("_Color");
    eng::LogCapture log;
    // One material for a hair of two: the change is refused as a whole, so even the slot that has
    // a match keeps its colour.
    tool->ChangeHairColor({rose[0]});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, HairColoringTool::CountMismatchError));
    EXPECT_EQ(Hair()[0]->GetColor("_Color"), own);
    tool->ChangeHairColor(rose);
    // No frame runs after the change, so Reset has to work in the middle of a transition and show
    // her own colour at once.
    tool->Reset();
    EXPECT_EQ(Hair()[0]->GetColor("_Color"), own);
    EXPECT_FALSE(Holds(Hair(), tool->DefaultMaterials()[0].get())) << "her copies stay the tool's";
}

}  // namespace
}  // namespace kurlos
