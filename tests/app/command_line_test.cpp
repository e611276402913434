/*
 * Checks the parser from both sides: a full set of flags must land in the right options, and each
 * malformed list must give no options but an error text. The cases pass argument lists straight to
 * ParseCommandLine, so no app is started.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using kurlos::ParseCommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    std::string error;
    auto o = ParseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--autoplay", "5",
                               "--seed", "42", "--rv-ready", "never", "--screenshots", "shots",
                               "--screenshot-every", "30", "--stats", "--size", "360x640"},
                              &error);
    // An assertion, because the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 120);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(*o->autoplayLevels, 5);
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(o->rvReady, kurlos::RvReady::Never);
    EXPECT_EQ(o->screenshotsDir, "shots");
    EXPECT_EQ(o->screenshotEvery, 30);
    EXPECT_TRUE(o->stats);
    EXPECT_EQ(o->width, 360);
    EXPECT_EQ(o->height, 640);
}

TEST(CommandLine, RefusesWhatItCannotRead) {
    // Numbers must be read whole and in range: "2x" has a tail, "1e999" is too large for a double,
    // and a screenshot period of 0 is refused. The last list fails on the combination, since
    // --autoplay with a number is accepted without --sandbox.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},          {"--frames", "ten"},
        {"--frames", "-1"},    {"--autoplay", "2x"},
        {"--rv-ready", "yes"}, {"--seed", "-3"},
        {"--size", "100"},     {"--screenshot-every", "0"},
        {"--data-dir"},        {"--what"},
        {"--seconds", "soon"}, {"--seconds", "nan"},
        {"--seconds", "inf"},  {"--seconds", "-inf"},
        {"--seconds", "-0.5"}, {"--seconds", "1e999"},
        {"--safe-area"},       {"--safe-area", "Notch"},
        {"--safe-area", "1"},  {"--sandbox", "--autoplay", "1"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, &error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CommandLine, SafeAreaNamesAPhoneToLayOutAgainst) {
    // Names are matched by case: "notch" gives iPhoneX here, while "Notch" is among the refused
    // values above.
    const std::pair<const char*, kurlos::SimDevice> cases[] = {
        {"none", kurlos::SimDevice::None},
        {"notch", kurlos::SimDevice::iPhoneX},
        {"iPhoneXsMax", kurlos::SimDevice::iPhoneXsMax},
        {"Pixel3XL_LSR", kurlos::SimDevice::Pixel3XL_LSR},
    };
    for (const auto& [flag, phone] : cases) {
        std::string error;
        auto o = ParseCommandLine({"--safe-area", flag}, &error);
        ASSERT_TRUE(o) << flag << ": " << error;
        EXPECT_EQ(o->safeArea, phone) << flag;
    }
    // An empty list is valid, and the error pointer may be null when parsing succeeds.
    EXPECT_EQ(ParseCommandLine({}, nullptr)->safeArea, kurlos::SimDevice::None)
        << "the whole window by default";
}

}  // namespace
