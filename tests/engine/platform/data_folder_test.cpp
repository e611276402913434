/*
 * Checks how DataFolder::Resolve settles where the game keeps its data: a given folder is created
 * and made absolute, a path taken by a file yields nullopt with one error, and no path at all
 * falls back to the player's own. Each test works in its own TempDir. Two of them change state of
 * the whole process, the current directory and XDG_DATA_HOME, and restore it before their
 * expectations run.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

namespace fs = std::filesystem;
using eng::DataFolder;
using eng::LogCapture;
using eng::LogLevel;
using platform_test::TempDir;
using platform_test::WriteBytes;

TEST(DataFolder, TheGivenFolderIsCreated) {
    TempDir dir;
    fs::path wanted = dir.Path() / "player one" / "data";
    EXPECT_EQ(DataFolder::Resolve(wanted), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    // With a trailing slash the path has an empty last element and compares unequal to wanted, so
    // Resolve has to drop it.
    EXPECT_EQ(DataFolder::Resolve(fs::path(wanted.string() + "/")), wanted);
}

// A relative --data-dir is fixed to where the game was started from.
TEST(DataFolder, ARelativeFolderBecomesAbsolute) {
    TempDir dir;
    fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    auto folder = DataFolder::Resolve(fs::path("save"));
    fs::current_path(before);
    EXPECT_EQ(folder, dir.Path() / "save");
}

TEST(DataFolder, AFileInTheWayIsAnError) {
    TempDir dir;
    WriteBytes(dir.Path() / "taken", "x");
    LogCapture log;
    EXPECT_EQ(DataFolder::Resolve(dir.Path() / "taken"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Without the flag the folder is SDL's pref path, which on Linux follows XDG_DATA_HOME.
TEST(DataFolder, WithoutAFolderGivenItIsThePlayersPrefPath) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
    // whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    auto unset = DataFolder::Resolve(std::nullopt);
    auto empty = DataFolder::Resolve(fs::path());
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    fs::path expected = dir.Path() / "Quillmoor" / "Kurlos";
    EXPECT_EQ(unset, expected);
    EXPECT_EQ(empty, expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

}  // namespace
