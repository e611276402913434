// The naming grammar of cluster items and how a name fits a place on the head.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/character/kurlos/kurlos_name_structure.h"
#include "game/character/kurlos/kurlos_object.h"
#include "tests/support/case_name.h"

namespace {

using kurlos::KurlosNameStructure;

// Invalid rows give just a name and false; the remaining fields then become zero or null, so the
// test must not read them for such rows.
struct NameCase {
    const char* name;
    bool valid;
    int quadrant;
    const char* quadrantSize;
    const char* size;
    const char* free;
    const char* side;
};

class KurlosNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KurlosNames, SplitIntoFiveParts) {
    const NameCase& c = GetParam();
    std::string error;
    auto parsed = KurlosNameStructure::TryParse(c.name, &error);
    // An assertion that stops the test, because the lines below dereference the result when the
    // row is valid.
    ASSERT_EQ(parsed.has_value(), c.valid) << error;
    if (!c.valid) {
        EXPECT_FALSE(error.empty());
        return;
    }
    // FileName keeps the whole input: a sixth part such as "extra" is in it, though none of the
    // five parts holds it.
    EXPECT_EQ(parsed->FileName, c.name);
    EXPECT_EQ(parsed->QuadrantIndex, c.quadrant);
    EXPECT_EQ(parsed->QuadrantSize, c.quadrantSize);
    EXPECT_EQ(parsed->Size, c.size);
    EXPECT_EQ(parsed->Name, c.free);
    EXPECT_EQ(parsed->HeadSide, c.side);
}

// The refused names have too few parts, no text, or an index that is not plain digits: a trailing
// letter, nothing at all, a leading space, a plus sign, or a value too large for a 32-bit int. The
// row index in front keeps the generated test names unique.
INSTANTIATE_TEST_SUITE_P(
    Grammar, KurlosNames,
    ::testing::Values(
        NameCase{"2_Full_Small_SlickCurl_Left", true, 2, "Full", "Small", "SlickCurl", "Left"},
        NameCase{"3_HalfLeft_Medium_Wave_Right_extra", true, 3, "HalfLeft", "Medium", "Wave", "Right"},
        NameCase{"10_HalfRight_Small_Curl_Right", true, 10, "HalfRight", "Small", "Curl", "Right"},
        NameCase{"2_Full_Small_Curl", false}, NameCase{"", false}, NameCase{"2x_Full_Small_Curl_Left", false},
        NameCase{"_Full_Small_Curl_Left", false}, NameCase{" 2_Full_Small_Curl_Left", false},
        NameCase{"+2_Full_Small_Curl_Left", false}, NameCase{"99999999999_Full_Small_Curl_Left", false}),
    [](const auto& info) { return std::to_string(info.index) + testing_support::CaseName(info.param.name); });

TEST(KurlosNameErrors, AreLoggedSoTheItemCanBeSkipped) {
    eng::LogCapture log;
    EXPECT_FALSE(KurlosNameStructure::Parse("Swirl"));
    EXPECT_FALSE(KurlosNameStructure::Parse("x_Full_Small_Curl_Left"));
    EXPECT_TRUE(KurlosNameStructure::Parse("1_Full_Small_Curl_Left"));
    // Three calls and two errors: the well-formed name adds none.
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Malformed kurlos name Swirl."));
}

TEST(KurlosNameFit, MatchesQuadrantSizeSideAndSlickness) {
    kurlos::KurlosPositionObject place;
    place.Position = 2;
    place.Sizes = {"Small", "Medium"};
    place.Left = true;
    place.Slick = false;
    // The parse result is dereferenced unchecked, so names passed here must be well formed.
    auto fits = [&](const char* name) { return KurlosNameStructure::TryParse(name)->Fits(place); };
    EXPECT_TRUE(fits("2_Full_Small_Curl_Left"));
    EXPECT_TRUE(fits("2_HalfRight_Medium_Wave_Left"));  // the quadrant size is not consulted
    // This name and the three after it each differ from the first accepted name in one part, so a
    // refusal points at that part.
    EXPECT_FALSE(fits("3_Full_Small_Curl_Left"));
    EXPECT_FALSE(fits("2_Full_Small_Curl_Right"));
    EXPECT_FALSE(fits("2_Full_Large_Curl_Left"));
    EXPECT_FALSE(fits("2_Full_Small_SlickCurl_Left"));
    // The slick name now fits and the plain one no longer does, so the flag demands a match in
    // both directions.
    place.Slick = true;
    EXPECT_TRUE(fits("2_Full_Small_SlickCurl_Left"));
    EXPECT_FALSE(fits("2_Full_Small_Curl_Left"));
}

}  // namespace
