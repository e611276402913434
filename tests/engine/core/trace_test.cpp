/*
 * Writes trace events to a file in a temporary folder and compares the file's exact text while the
 * trace is still open, then checks that a path in a missing folder yields no trace but an error
 * message. Emit takes no trace object, so the one returned by Open has to be kept for as long as
 * lines are wanted.
 */
#include "engine/core/trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Trace, LinesCarryFrameTimeAndEventFirstAndAreOnDiskAtOnce) {
    testing_support::TempDir dir;
    eng::Trace::Emit("before", {{"x", 1}});  // no trace open: nothing happens
    eng::World world;
    std::string error;
    auto trace = eng::Trace::Open(dir.Path() / "t.jsonl", &error);
    ASSERT_TRUE(trace) << error;
    // Two ticks of 0.375 give t = 0.75 although Tick is passed 0; both values are exact in binary,
    // so the text is too.
    world.Time().fixedStep = 0.375f;
    world.Tick(0.0f);
    world.Tick(0.0f);
    // Given as special, then level, but written in name order after the fixed fields.
    eng::Trace::Emit("level_setup", {{"special", false}, {"level", "Level_0"}});
    eng::Trace::Emit("plain");
    eng::Trace::Emit("flash", {{"in", 0.2f}, {"x", 785.671f}});
    // Read while the trace is still open, as after a killed run.
    EXPECT_EQ(ReadAll(dir.Path() / "t.jsonl"),
              "{\"frame\":2,\"t\":0.75,\"event\":\"level_setup\",\"level\":\"Level_0\",\"special\":false}\n"
              "{\"frame\":2,\"t\":0.75,\"event\":\"plain\"}\n"
              "{\"frame\":2,\"t\":0.75,\"event\":\"flash\",\"in\":0.2,\"x\":785.671}\n");
    EXPECT_EQ(trace->LinesWritten(), 3);
}

TEST(Trace, AFolderThatIsNotThereIsReported) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(eng::Trace::Open(dir.Path() / "no" / "t.jsonl", &error));
    EXPECT_NE(error.find("cannot write the trace"), std::string::npos) << error;
}

}  // namespace
