/*
 * Writes a small content folder of items, data and a template, and checks how item addresses lead
 * to them. The lookups are static calls that take no database; settings/ResourceLocator.json,
 * written in SetUp, pairs addresses with locations. Failures show as null results and logged
 * errors.
 */
#include "toolkit/assets/resourceables.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace {

class HairData : public kurlos::SingleAddressResourceableAsset {
    KURLOS_OBJECT(HairData, kurlos::SingleAddressResourceableAsset)
public:
    int strands = 0;
    // Binds the JSON key to the member; the 12 in data/bob.json arrives through it.
    static void Describe(eng::Fields<HairData>& f) { f("strands", &HairData::strands); }
};
// Has no file of its own; it serves as the wrong type for Bob's data.
class OtherData : public kurlos::SingleAddressResourceableAsset {
    KURLOS_OBJECT(OtherData, kurlos::SingleAddressResourceableAsset)
};

}  // namespace

KURLOS_REGISTER(HairData)
KURLOS_REGISTER(OtherData)

namespace {

using kurlos::ResourceAddress;
using kurlos::ResourceableAddressAsset;
using kurlos::Resourceables;

struct ResourceablesTest : ::testing::Test {
    // Declared first, so it is destroyed last, after the database that reads from it.
    testing_support::TempDir content;
    eng::World world;
    std::unique_ptr<eng::AssetDatabase> db;
    void SetUp() override {
        content.Write("items/bob.json", R"({"type": "ResourceableAddressAsset", "name": "Bob"})");
        content.Write("items/pixie.json", R"({"type": "ResourceableAddressAsset", "name": "Pixie"})");
        // An item with a file but no locator entry, for the messages about unregistered addresses.
        content.Write("items/lost.json", R"({"type": "ResourceableAddressAsset", "name": "Lost"})");
        content.Write("data/bob.json", R"({"type": "HairData", "strands": 12, "Address": "items/bob.json"})");
        content.Write("templates/duo.json", R"({"name": "Duo", "position": [0, 1, 0]})");
        // Bob appears in two entries: alone he leads to the data asset, paired with Pixie to the
        // template, so the second address is part of the key.
        content.Write("settings/ResourceLocator.json", R"({"locationsForAssets": [
            {"address": "items/bob.json", "location": "data/bob.json", "type": "Asset"},
            {"address": "items/bob.json", "secondAddress": "items/pixie.json", "location": "templates/duo.json",
             "type": "Template"}]})");
        db = std::make_unique<eng::AssetDatabase>(std::vector<std::filesystem::path>{content.Path()});
    }
    // Tests compare these raw pointers, so loading one path twice must give the same object.
    const ResourceableAddressAsset* Item(const char* address) {
        return db->Load<ResourceableAddressAsset>(address).get();
    }
};

TEST_F(ResourceablesTest, LoadsAnItemsDataAssetByTheItemItself) {
    auto data = kurlos::SingleAddressResourceableAsset::Load<HairData>(ResourceAddress(Item("items/bob.json")));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->strands, 12);
    EXPECT_EQ(data->GetAddress().first, Item("items/bob.json"));
}

TEST_F(ResourceablesTest, TheFourMessages) {
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    const ResourceableAddressAsset* lost = Item("items/lost.json");
    // The lambdas hold off each call until its own log capture is in place.
    Case cases[] = {
        {[&] { Resourceables::Load<HairData>(ResourceAddress()); }, "Trying to load an asset with a NULL address"},
        {[&] { Resourceables::Load<HairData>(ResourceAddress(lost)); },
         "Trying to load an asset with an address not registered in the Resourceable Assets Lost"},
        {[&] { Resourceables::Instantiate(ResourceAddress(), nullptr, true); },
         "Trying to instantiate an asset with a NULL address"},
        {[&] { Resourceables::Instantiate(ResourceAddress(lost), nullptr, true); },
         "Trying to instantiate an asset with an address not registered in the Resourceable Assets Lost"},
    };
    for (auto& c : cases) {
        // A new capture per case, so a message from an earlier case cannot satisfy a later check.
        eng::LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.message)) << c.message;
    }
}

TEST_F(ResourceablesTest, WrongTypeLoadYieldsNone) {
    eng::LogCapture log;
    // Bob's address is registered, but its data is a HairData, which is not an OtherData.
    EXPECT_EQ(Resourceables::Load<OtherData>(ResourceAddress(Item("items/bob.json"))), nullptr);
}

TEST_F(ResourceablesTest, PairAddressesCompareByMembersAndNeedBoth) {
    auto* bob = Item("items/bob.json");
    auto* pixie = Item("items/pixie.json");
    EXPECT_EQ(ResourceAddress::Pair(bob, pixie), ResourceAddress::Pair(bob, pixie));
    // Order matters: (bob, pixie) and (pixie, bob) are different keys.
    EXPECT_FALSE(ResourceAddress::Pair(bob, pixie) == ResourceAddress::Pair(pixie, bob));
    EXPECT_TRUE(ResourceAddress::Pair(bob, nullptr).IsNull());

    auto& parent = world.CreateObject("Holder");
    parent.SetLocalPosition({5, 0, 0});
    // The template's own (0, 1, 0) is taken relative to the parent at (5, 0, 0), which gives (5,
    // 1, 0) in the world.
    eng::SceneObject* duo = Resourceables::Instantiate(ResourceAddress::Pair(bob, pixie), &parent, false);
    ASSERT_TRUE(duo);
    EXPECT_EQ(duo->Parent(), &parent);
    EXPECT_FLOAT_EQ(duo->Position().x, 5.0f);  // local placement kept
    EXPECT_FLOAT_EQ(duo->Position().y, 1.0f);

    // Only the first half is set, so the address counts as null and is reported as such rather
    // than as unregistered.
    kurlos::DoubleTupleAddressResourceableTemplate half;
    half.TupleFirstAddress = db->Load<ResourceableAddressAsset>("items/bob.json");
    EXPECT_TRUE(half.GetAddress().IsNull());
    eng::LogCapture log;
    EXPECT_EQ(Resourceables::Instantiate(half.GetAddress(), nullptr, true), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Trying to instantiate an asset with a NULL address"));
}

}  // namespace
