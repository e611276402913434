// CTest hands every test the whole environment the build names for tests (no window, no sound
// device, two software-renderer threads), not just its first variable. Run by hand, a test program
// has whatever the shell gives it, so then there is nothing to check.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

TEST(TestEnvironment, EveryVariableReachesTheTest) {
    if (Variable("SDL_VIDEODRIVER").empty()) GTEST_SKIP() << "not started by CTest";
    EXPECT_EQ(Variable("SDL_VIDEODRIVER"), "offscreen");
    EXPECT_EQ(Variable("SDL_AUDIODRIVER"), "dummy");
    EXPECT_EQ(Variable("LP_NUM_THREADS"), "2");
}

}  // namespace
