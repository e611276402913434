// The hairstyle and accessories tools on a dressed customer: a hairstyle keeps her hair colour and a
// reset brings her first hair back; a style's extras go with the style; accessories replace and
// remove by kind, and the extra objects of one kind of jewellery leave the others' alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/tools/accessories_tool.h"
#include "game/tools/hairstyle_tool.h"
#include "tests/game/character/customer_fixture.h"

namespace kurlos {
namespace {

// Runs the hairstyle and accessories tools against small content files written to a test folder.
// The fixture rigs the parts, writes items, their data and the locator that ties them together,
// and only then dresses the customer; the derived fixtures add a tool and aim it at her. Tests
// pass items to ItemSelected and ItemRemoved, then read the result from her mixer parts and from
// the customer's lists of extra objects. A frame is run before checking that replaced parts or
// objects are gone.
class StyleToolsTest : public customer_test::CustomerWorld {
protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        RigPart("hair_b", MixerPartType::Hair, 2);
        RigPart("hair_c", MixerPartType::Hair, 2);
        RigPart("hat_a", MixerPartType::AccHat);
        RigPart("crown_a", MixerPartType::AccHead);
        RigPart("crown_b", MixerPartType::AccHead);
        RigPart("pearls_a", MixerPartType::AccNecklace);
        RigPart("chain_a", MixerPartType::AccNecklace);
        RigPart("studs_a", MixerPartType::AccEarings);
        for (const char* part : {"hair_b", "hair_c"}) WritePart(part, "Hair");
        WritePart("hat_a", "AccHat");
        for (const char* part : {"crown_a", "crown_b"}) WritePart(part, "AccHead");
        for (const char* part : {"pearls_a", "chain_a"}) WritePart(part, "AccNecklace");
        WritePart("studs_a", "AccEarings");
        dir.Write("props/charm.json", R"({"name": "Charm"})");

        Data("style_b", R"("type": "HairstyleObject", "Model": "parts/hair_b.json")");
        Data("style_c", R"("type": "HairstyleObject", "Model": "parts/hair_c.json")");
        // Shares its model with style_c, so the two differ only in the extras: a hat worn as a
        // mixer part and a charm that is a loose object.
        Data("style_revenge", R"("type": "HairstyleObject", "Model": "parts/hair_c.json",
             "HairAccessories": ["parts/hat_a.json"], "HairObjects": ["props/charm.json"])");
        Data("crown_a", R"("type": "HeadAccessoriesObject", "Model": "parts/crown_a.json")");
        Data("crown_b", R"("type": "HeadAccessoriesObject", "Model": "parts/crown_b.json")");
        // Two charms here against one for the chain and one for the studs, so the number left
        // alive tells whose extras were removed.
        Data("pearls", R"("type": "HeadAccessoriesObject", "Model": "parts/pearls_a.json",
             "HeadAccessoriesObjects": ["props/charm.json", "props/charm.json"])");
        Data("chain", R"("type": "HeadAccessoriesObject", "Model": "parts/chain_a.json",
             "HeadAccessoriesObjects": ["props/charm.json"])");
        Data("studs", R"("type": "HeadAccessoriesObject", "Model": "parts/studs_a.json",
             "HeadAccessoriesObjects": ["props/charm.json"])");
        // Built after the Data calls above, because it lists the names they collected; an item
        // added later would be missing from the locator.
        std::string entries = R"({"location": "characters/anna.json", "type": "Template",
                                  "address": "addresses/anna.json"})";
        // For "pearls" this adds location data/pearls.json with address items/pearls.json. The
        // leading comma is right because the customer's own entry always comes first.
        for (const auto& name : dataNames)
            entries += R"(, {"location": "data/)" + name + R"(.json", "type": "Asset", "address": "items/)" +
                       name + R"(.json"})";
        dir.Write("settings/ResourceLocator.json", R"({"locationsForAssets": [)" + entries + "]}");
        Dress();
    }

    void WritePart(const std::string& name, const std::string& kind) {
        dir.Write("parts/" + name + ".json", R"({"type": "MixerPartTemplate", "PartType": ")" + kind +
                                                 R"(", "Model": ")" + name + R"(.piece"})");
    }
    // An item and the data behind it.
    void Data(const std::string& name, const std::string& fields) {
        // The item file carries nothing but its type and id. The model and extras are in the data
        // file, which points back through "Address"; that must be the same path as the item's and
        // as the locator's address.
        dir.Write("items/" + name + ".json",
                  R"({"type": "DisplayableInventoryItem", "UniqueId": ")" + name + R"("})");
        dir.Write("data/" + name + ".json", "{" + fields + R"(, "Address": "items/)" + name + R"(.json"})");
        dataNames.push_back(name);
    }
    // Hands out a raw pointer, as the tools take one; the shared pointer stored in `items` keeps
    // it valid until the test ends.
    const IInventoryItem* Item(const std::string& name) {
        items.push_back(db.Load<DisplayableInventoryItem>("items/" + name + ".json"));
        return items.back().get();
    }
    MixerCharacter& Her() { return *customer->GetMixerCharacter(); }
    std::string HairModel() {
        MixerPart* hair = Her().Hair();
        return hair ? hair->SourceModel : "none";
    }
    // Takes a list saved earlier as well as a current one: a reference whose object is gone counts
    // as 0, so old extras can be followed after they are replaced.
    int Alive(const std::vector<eng::Ref<eng::SceneObject>>& objects) const {
        int alive = 0;
        for (const auto& object : objects) alive += object && object->IsAlive() ? 1 : 0;
        return alive;
    }
    std::vector<std::string> dataNames;
    std::vector<std::shared_ptr<DisplayableInventoryItem>> items;
};

class HairstyleToolTest : public StyleToolsTest {
protected:
    void SetUp() override {
        StyleToolsTest::SetUp();
        tool = &world.CreateObject("HairstyleTool").AddComponent<HairstyleTool>();
        tool->SetToolTarget(customer, MixerPartType::Hair);
    }
    HairstyleTool* tool = nullptr;
};

TEST_F(HairstyleToolTest, ChoosingTwoStylesThenResettingBringsHerFirstHairBackInTheColourSheWears) {
    // The colour chosen before this phase.
    const glm::vec4 copper(0.8f, 0.4f, 0.2f, 1.0f), streak(0.9f, 0.6f, 0.7f, 1.0f);
    Her().Hair()->Materials()[0]->SetColor("_Color", copper);
    // The two slots get different colours so that a swap, or one colour copied to both, would
    // show.
    Her().Hair()->Materials()[1]->SetColor("_Color", streak);
    eng::LogCapture log;
    // Looks the hair up on each call, since choosing a style replaces the part and its materials.
    auto colours = [&] {
        auto materials = Her().Hair()->Materials();
        return std::vector<glm::vec4>{materials.at(0)->GetColor("_Color"),
                                      materials.at(1)->GetColor("_Color")};
    };

    tool->ItemSelected(Item("style_b"));
    EXPECT_EQ(HairModel(), "hair_b.piece");
    EXPECT_EQ(colours(), (std::vector<glm::vec4>{copper, streak}));
    tool->ItemSelected(Item("style_c"));
    EXPECT_EQ(HairModel(), "hair_c.piece");
    EXPECT_EQ(colours(), (std::vector<glm::vec4>{copper, streak}));
    // Two styles were chosen, so going back one step would give hair_b; the expected hair_a shows
    // that the first hair is remembered across changes.
    tool->ItemRemoved(Item("style_c"));
    Frames(1);
    EXPECT_EQ(HairModel(), "hair_a.piece");
    EXPECT_EQ(Her().GetParts(MixerPartType::Hair).size(), 1u);
    EXPECT_EQ(colours(), (std::vector<glm::vec4>{copper, streak}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(Her().Hair()->Owner().Name(), "hair_a") << "named as before, so the rig settings know it";
}

TEST_F(HairstyleToolTest, APlainStyleTakesTheRevengeStylesExtrasAway) {
    tool->ItemSelected(Item("style_revenge"));
    EXPECT_EQ(Her().GetParts(MixerPartType::AccHat).size(), 1u);
    // A copy taken while the style is on; the charm is looked for through it after the customer's
    // own list has been emptied.
    auto objects = customer->RevengeHairObjects();
    ASSERT_EQ(Alive(objects), 1);
    EXPECT_EQ(objects[0]->Parent(), customer->GetHeadBone());

    tool->ItemSelected(Item("style_b"));
    Frames(1);
    EXPECT_TRUE(Her().GetParts(MixerPartType::AccHat).empty());
    EXPECT_EQ(Alive(objects), 0);
    EXPECT_TRUE(customer->RevengeHairObjects().empty());
    EXPECT_EQ(HairModel(), "hair_b.piece");
}

// Compares the part's address, so rebuilding the same hairstyle would fail too. Removing a null
// item must not act as a reset, which would bring hair_a back.
TEST_F(HairstyleToolTest, NoItemChangesNothing) {
    tool->ItemSelected(Item("style_b"));
    MixerPart* hair = Her().Hair();
    eng::LogCapture log;
    tool->ItemRemoved(nullptr);
    tool->ItemSelected(nullptr);
    Frames(1);
    EXPECT_EQ(Her().Hair(), hair);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

class AccessoriesToolTest : public StyleToolsTest {
protected:
    void SetUp() override {
        StyleToolsTest::SetUp();
        tool = &world.CreateObject("AccessoriesTool").AddComponent<AccessoriesTool>();
        tool->SetToolTarget(customer, MixerPartType::AccNecklace);
    }
    // Returns the list by value, so a test can hold on to it as a snapshot while later choices
    // change the customer's own.
    std::vector<eng::Ref<eng::SceneObject>> Jewellery() const { return customer->RevengeJewelleryObjects(); }
    AccessoriesTool* tool = nullptr;
};

// The tool stays aimed at the necklace throughout, yet the studs must not replace the pearls: the
// kind has to come from the chosen item. The extras alive go 2 for the pearls, 3 with the studs, 2
// once the chain takes the pearls' place, and 1 when the studs come off.
TEST_F(AccessoriesToolTest, EachKindOfJewelleryKeepsItsOwnExtras) {
    tool->ItemSelected(Item("pearls"));
    const auto pearls = Jewellery();
    ASSERT_EQ(Alive(pearls), 2);
    EXPECT_EQ(pearls[0]->Parent(), customer->GetSpine02());

    tool->ItemSelected(Item("studs"));
    Frames(1);
    EXPECT_EQ(Alive(pearls), 2) << "earrings leave the necklace's extras on";
    const auto withStuds = Jewellery();
    ASSERT_EQ(withStuds.size(), 3u);
    // New extras are added at the end, so after two pearl charms the last of three is the studs'.
    const eng::Ref<eng::SceneObject> studsCharm = withStuds.back();

    tool->ItemSelected(Item("chain"));
    Frames(1);
    EXPECT_EQ(Alive(pearls), 0) << "a second necklace replaces the first one's extras";
    EXPECT_TRUE(studsCharm);
    EXPECT_EQ(Alive(Jewellery()), 2);
    EXPECT_EQ(Her().GetParts(MixerPartType::AccNecklace).size(), 1u);

    // Taking the earrings off takes only their extras.
    tool->ItemRemoved(Item("studs"));
    Frames(1);
    EXPECT_FALSE(studsCharm);
    EXPECT_TRUE(Her().GetParts(MixerPartType::AccEarings).empty());
    EXPECT_EQ(Alive(Jewellery()), 1) << "the chain's extra stays";
    EXPECT_EQ(Her().GetParts(MixerPartType::AccNecklace).size(), 1u);
}

TEST_F(AccessoriesToolTest, ResettingTakesTheKindOffEntirelyEvenWhatSheCameWith) {
    // Put on directly, before the tool is aimed at this kind, so that the tool finds it as her
    // default part. The template's shared pointer is a temporary and lives only to the end of this
    // statement.
    Her().AddPart(db.Load<MixerPartTemplate>("parts/crown_a.json").get());
    tool->SetToolTarget(customer, MixerPartType::AccHead);
    ASSERT_NE(tool->DefaultMixerPart(), nullptr);
    tool->ItemSelected(Item("crown_b"));
    auto crowns = Her().GetParts(MixerPartType::AccHead);
    ASSERT_EQ(crowns.size(), 1u);
    EXPECT_EQ(crowns[0]->SourceModel, "crown_b.piece") << "a piece of its kind is replaced";

    // Unlike a hairstyle, the default is not put back: crown_a was there first, but she ends with
    // no head piece.
    tool->ItemRemoved(Item("crown_b"));
    Frames(1);
    EXPECT_TRUE(Her().GetParts(MixerPartType::AccHead).empty());
}

TEST_F(AccessoriesToolTest, NoItemChangesNothing) {
    tool->ItemSelected(Item("pearls"));
    eng::LogCapture log;
    tool->ItemRemoved(nullptr);
    tool->ItemSelected(nullptr);
    Frames(1);
    EXPECT_EQ(Alive(Jewellery()), 2);
    EXPECT_EQ(Her().GetParts(MixerPartType::AccNecklace).size(), 1u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(AccessoriesToolTest, RevengeParticlesBecomeTheFeedbackUntilDisabled) {
    dir.Write("props/sparkles.json", R"({"name": "Sparkles"})");
    dir.Write("props/revenge.json", R"({"name": "RevengeSparkles"})");
    auto settings = std::make_shared<AccessoriesToolSettings>();
    settings->particles = "props/sparkles.json";
    settings->revengeParticles = "props/revenge.json";
    db.SetSettingsInstance(AccessoriesToolSettings::StaticType(), settings);
    // The fixture aimed the tool before these settings existed; aiming it again makes the ordinary
    // particles from them.
    tool->SetToolTarget(customer, MixerPartType::AccHead);
    eng::Ref<eng::SceneObject> ordinary = tool->ToolParticleSystem();
    ASSERT_TRUE(ordinary);

    tool->EnableRevengeParticles();
    // The second call must neither make another object nor lose the first.
    tool->EnableRevengeParticles();
    Frames(1);
    EXPECT_FALSE(ordinary);
    ASSERT_NE(tool->RevengeToolParticles(), nullptr);
    EXPECT_EQ(tool->ToolParticleSystem(), tool->RevengeToolParticles());
    EXPECT_EQ(tool->RevengeToolParticles()->Parent(), &customer->Owner());
    int made = 0;
    // Children are filtered by IsAlive, so one that is already destroyed but still listed is not
    // counted.
    for (auto& child : customer->Owner().Children())
        made += child->IsAlive() && child->Name() == "RevengeSparkles" ? 1 : 0;
    EXPECT_EQ(made, 1) << "enabling twice makes them once";

    tool->DisableRevengeParticles();
    Frames(1);
    EXPECT_EQ(tool->RevengeToolParticles(), nullptr);
    // Aiming the tool again after the revenge particles are gone gives it feedback once more,
    // which ResetTool then has to clear.
    tool->SetToolTarget(customer, MixerPartType::AccHead);
    ASSERT_TRUE(tool->ToolParticleSystem());
    tool->ResetTool();
    EXPECT_EQ(tool->ToolParticleSystem(), nullptr);
}

}  // namespace
}  // namespace kurlos
