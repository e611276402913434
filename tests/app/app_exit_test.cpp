// How a run ends and what it reports: the exit code is what scripts and the end-to-end tests go
// by, so a run that logged an error, could not honour a flag or was stopped from outside never
// passes for a clean one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

kurlos::Options Headless(const fs::path& dataDir, int levels) {
    kurlos::Options o;
    o.headless = true;
    o.autoplayLevels = levels;
    o.dataDir = dataDir.string();
    o.rvReady = kurlos::RvReady::Never;
    o.seed = 3;
    o.width = 180;
    o.height = 320;
    return o;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AppExit, AnErrorLoggedWhileStartingFailsAutoplay) {
    testing_support::TempDir dir;
    // The content with one file the settings name taken away: the game starts, but not cleanly.
    const fs::path content = dir.Path() / "content";
    fs::copy(KURLOS_CONTENT_DIR, content, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(content / "items" / "InitialInventory.json"));
    kurlos::Options o = Headless(dir.Path() / "data", 1);
    o.contentDir = content.string();

    eng::LogCapture log;
    kurlos::GameApp app(o);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "items/InitialInventory.json: file not found"));
}

TEST(AppExit, AScreenshotsFolderThatCannotBeMadeStopsTheStart) {
    testing_support::TempDir dir;
    std::ofstream(dir.Path() / "a-file") << "x";
    kurlos::Options o = Headless(dir.Path() / "data", 1);
    o.screenshotsDir = (dir.Path() / "a-file" / "shots").string();

    eng::LogCapture log;
    kurlos::GameApp app(o);
    EXPECT_EQ(app.Run(), 2);
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().back().message.rfind(
                  "Could not make the screenshots folder \"" + o.screenshotsDir + "\": ", 0),
              0u)
        << log.Entries().back().message;
}

class AppInterrupted : public ::testing::TestWithParam<int> {};

TEST_P(AppInterrupted, IsNotOkAndSaysWhy) {
    const int signal = GetParam();
    testing_support::TempDir dir;
    const fs::path out = dir.Path() / "stdout.txt";
    pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(out.c_str(), "w", stdout)) _exit(99);
        if (!std::freopen((dir.Path() / "stderr.txt").c_str(), "w", stderr)) _exit(99);
        kurlos::GameApp app(Headless(dir.Path() / "data", 20));
        _exit(app.Run());
    }
    // Long enough for the game to be well into its first level.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);

    ASSERT_TRUE(WIFEXITED(status)) << "killed outright by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    const std::string summary = ReadAll(out);
    EXPECT_EQ(summary.rfind("autoplay: FAILED: ", 0), 0u) << summary;
    const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
    EXPECT_NE(summary.find("(interrupted by " + name + ")"), std::string::npos) << summary;
}

INSTANTIATE_TEST_SUITE_P(Signals, AppInterrupted, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "Int");
                         });

}  // namespace
