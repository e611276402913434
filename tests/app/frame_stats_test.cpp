// --stats: the worst frame is named with what it did (a level set-up above all), and draw calls and
// triangles come out as per-frame percentiles.
#include <gtest/gtest.h>

#include "app/frame_stats.h"

namespace kurlos {
namespace {

FrameSample Sample(double update, double render, std::uint64_t draws = 0, std::uint64_t triangles = 0) {
    return FrameSample{update, render, draws, triangles};
}

TEST(FrameStatsTest, NamesTheWorstFrameAndTheWorstLevelSetUp) {
    FrameStats stats;
    int asked = 0;
    auto where = [&](const char* label) {
        return [&asked, label] {
            ++asked;
            return std::string(label);
        };
    };
    stats.Add(Sample(1, 1), false, where("Level_0-Welcome"));
    stats.Add(Sample(9, 3), true, where("the level set-up of Level_1-Welcome"));
    stats.Add(Sample(2, 2), false, where("Level_1-Colour"));
    stats.Add(Sample(20, 10), false, where("Level_1-Selfie"));  // worse, but no set-up
    stats.Add(Sample(4, 1), true, where("the level set-up of Level_2-Welcome"));
    stats.Add(Sample(1, 1), false, where("Level_2-Colour"));

    const std::string summary = stats.Summary();
    EXPECT_NE(
        summary.find("worst frame: frame 4, 30.000 ms (update 20.000, render 10.000), in Level_1-Selfie"),
        std::string::npos)
        << summary;
    EXPECT_NE(
        summary.find("worst level set-up frame: frame 2, 12.000 ms (update 9.000, render 3.000), in the "
                     "level set-up of Level_1-Welcome"),
        std::string::npos)
        << summary;
    // Asked only for new worsts: frame 1, frame 2 (as worst and as set-up), frame 4.
    EXPECT_EQ(asked, 4);
}

TEST(FrameStatsTest, DrawCallsAndTrianglesArePerFramePercentiles) {
    FrameStats stats;
    for (int i = 1; i <= 100; ++i)
        stats.Add(Sample(1, 1, static_cast<std::uint64_t>(i), 1000u * i), false,
                  [] { return std::string("frame"); });
    const std::string summary = stats.Summary();
    EXPECT_NE(summary.find("draw calls: p50 51  p90 91  p99 100  max 100"), std::string::npos) << summary;
    EXPECT_NE(summary.find("triangles: p50 51000  p90 91000  p99 100000  max 100000"), std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("set-up"), std::string::npos) << summary;
}

}  // namespace
}  // namespace kurlos
