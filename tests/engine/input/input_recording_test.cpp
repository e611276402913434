// A recording is a bug report: fed back, it must give the game exactly the calls it got, at the
// frames it got them, wherever in the frame they were made.

#include "engine/input/input_recording.h"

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

// Three frames of fingers: a press before the first tick, a drag whose later calls come after
// a tick (as the bot's do), a second finger that multitouch-off input ignores but a recording keeps.
void Play(eng::World& world, eng::Input& input, eng::InputReplay* replay) {
    auto tick = [&] {
        if (replay) replay->Feed(world.Time().frameCount + 1, input);
        world.Tick(1.0f / 60.0f);
        input.EndFrame();
    };
    if (!replay) input.PointerDown(0, {10.25f, 20.5f});
    tick();
    if (!replay) {
        input.PointerMove(0, {40.0f, 20.5f});
        input.PointerDown(1, {300.0f, 300.0f});
    }
    tick();
    if (!replay) input.PointerUp(0, {80.125f, 21.0f});
    tick();
}

TEST(InputRecording, AReplayFeedsTheSameCallsAtTheSameFramesAsTheRecordedRun) {
    testing_support::TempDir dir;
    const auto first = dir.Path() / "first.jsonl";
    const auto second = dir.Path() / "second.jsonl";
    {
        eng::World world;
        eng::Input input;
        std::string error;
        auto recorder = eng::InputRecorder::Open(first, input, &error);
        ASSERT_TRUE(recorder) << error;
        Play(world, input, nullptr);
        recorder->Finish(world.Time().frameCount);
    }
    std::string error;
    auto replay = eng::InputReplay::Load(first, &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_TRUE(replay->HasEnd());
    EXPECT_EQ(replay->LastFrame(), 3u);
    ASSERT_EQ(replay->Events().size(), 4u);
    EXPECT_EQ(replay->Events()[0].frame, 1u);  // made before the first tick
    EXPECT_EQ(replay->Events()[1].frame, 2u);  // made after the first tick: the second sees it
    EXPECT_EQ(replay->Events()[2].event.id, 1);
    EXPECT_EQ(replay->Events()[3].frame, 3u);
    EXPECT_EQ(replay->Events()[3].event.position, glm::vec2(80.125f, 21.0f));
    {
        // Recording the replayed run gives the very same file.
        eng::World world;
        eng::Input input;
        auto recorder = eng::InputRecorder::Open(second, input, &error);
        ASSERT_TRUE(recorder) << error;
        Play(world, input, &*replay);
        recorder->Finish(world.Time().frameCount);
    }
    EXPECT_EQ(ReadAll(first), ReadAll(second));
}

TEST(InputRecording, ABrokenRecordingIsRefusedWithItsLineNumber) {
    const std::string header = "{\"recording\":1,\"width\":540,\"height\":960}\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "the recording is empty"},
        {"{\"frame\":1,\"finger\":0,\"kind\":\"down\",\"x\":1,\"y\":2}\n", ":1: not an input recording"},
        {header + "{\"frame\":1,\"finger\":0,\"kind\":\"down\",\"x\":1,\n", ":2: not a JSON object"},
        {header + "{\"frame\":-1,\"finger\":0,\"kind\":\"down\",\"x\":1,\"y\":2}\n", ":2: 'frame' must be"},
        {header + "{\"frame\":1,\"finger\":0,\"kind\":\"tap\",\"x\":1,\"y\":2}\n", ":2: 'kind' must be"},
        {header + "{\"frame\":1,\"finger\":0,\"kind\":\"up\",\"x\":\"1\",\"y\":2}\n", ":2: 'x' and 'y'"},
        {header + "{\"frame\":5,\"finger\":0,\"kind\":\"up\",\"x\":1,\"y\":2}\n{\"frame\":4,\"end\":true}\n",
         ":3: frames must not go back"},
        {header + "{\"frame\":5,\"end\":true}\n{\"frame\":6,\"finger\":0,\"kind\":\"up\",\"x\":1,\"y\":2}\n",
         ":3: a line after the end"},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        dir.Write("r.jsonl", c.text);
        std::string error;
        EXPECT_FALSE(eng::InputReplay::Load(dir.Path() / "r.jsonl", &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(InputRecording, ARecordingCutShortEndsWithItsLastEvent) {
    testing_support::TempDir dir;
    dir.Write("r.jsonl",
              "{\"recording\":1,\"width\":540,\"height\":960}\n"
              "{\"frame\":7,\"finger\":0,\"kind\":\"down\",\"x\":1,\"y\":2}\n");
    std::string error;
    auto replay = eng::InputReplay::Load(dir.Path() / "r.jsonl", &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_FALSE(replay->HasEnd());
    EXPECT_EQ(replay->LastFrame(), 7u);
}

}  // namespace
