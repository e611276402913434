#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/core/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

namespace fs = std::filesystem;
using eng::Files;
using eng::LogCapture;
using eng::LogLevel;
using platform_test::Listing;
using platform_test::ReadBytes;
using platform_test::RunInChild;
using platform_test::TempDir;
using platform_test::WriteBytes;

// The data folder sits one level down, so an escape with ".." would land in the test's own folder
// where it can be seen.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directory(root); }

    TempDir dir;
    fs::path root = dir.Path() / "data";
    Files files{root};
};

TEST_F(FilesTest, WritesAndReadsBackExactBytes) {
    const std::string bytes("\x89PNG\r\n\0\x1a tail", 13);
    ASSERT_TRUE(files.WriteFileAtomic("selfie/3.png", bytes));  // creates the missing folder
    EXPECT_EQ(ReadBytes(root / "selfie" / "3.png"), bytes);
    EXPECT_EQ(files.ReadFile("selfie/3.png"), bytes);

    ASSERT_TRUE(files.WriteFileAtomic("empty.json", ""));
    EXPECT_EQ(files.ReadFile("empty.json"), std::string());
}

TEST_F(FilesTest, ReplacingLeavesOnlyTheNewFileBehind) {
    ASSERT_TRUE(files.WriteFileAtomic("completed.json", std::string(100000, 'a')));
    ASSERT_TRUE(files.WriteFileAtomic("completed.json", "[1]"));
    EXPECT_EQ(files.ReadFile("completed.json"), "[1]");
    EXPECT_EQ(Listing(root), (std::vector<std::string>{"completed.json"}));
}

TEST_F(FilesTest, AMissingFileReadsAsAbsentQuietly) {
    LogCapture log;
    EXPECT_EQ(files.ReadFile("completed.json"), std::nullopt);
    EXPECT_FALSE(files.Exists("completed.json"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FilesTest, AFolderReadAsAFileIsAnError) {
    fs::create_directory(root / "selfie");
    LogCapture log;
    EXPECT_EQ(files.ReadFile("selfie"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(FilesTest, AFailedReplaceLogsAndLeavesTheTargetAlone) {
    fs::create_directories(root / "save.json" / "inner");
    LogCapture log;
    EXPECT_FALSE(files.WriteFileAtomic("save.json", "{}"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(
        log.Entries()[0].message.rfind("Could not write \"" + (root / "save.json").string() + "\": ", 0), 0u);
    EXPECT_TRUE(fs::is_directory(root / "save.json" / "inner"));
    EXPECT_EQ(Listing(root), (std::vector<std::string>{"save.json"}));  // no temporary left
}

// A file-size limit makes the write itself fail part way, which works even for root (who is not
// stopped by permissions). With SIGXFSZ ignored, write() reports the failure; left at its default,
// the signal kills the process in the middle of writing, like a crash.
constexpr rlim_t kSizeLimit = 64 * 1024;
const std::string kOld = "{\"coins\":5}";

void LimitFileSize() {
    rlimit limit{kSizeLimit, kSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(FilesTest, AWriteThatFailsPartWayKeepsTheOldFile) {
    ASSERT_TRUE(files.WriteFileAtomic("save.json", kOld));
    int status = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        LimitFileSize();
        LogCapture log;
        bool written = files.WriteFileAtomic("save.json", std::string(4 * kSizeLimit, 'n'));
        _exit(!written && log.Count(LogLevel::Error) == 1 ? 0 : 3);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report its failure";
    EXPECT_EQ(ReadBytes(root / "save.json"), kOld);
    EXPECT_EQ(Listing(root), (std::vector<std::string>{"save.json"}));
}

TEST_F(FilesTest, ACrashMidWriteKeepsTheOldFile) {
    ASSERT_TRUE(files.WriteFileAtomic("save.json", kOld));
    int status = RunInChild([&] {
        LimitFileSize();
        files.WriteFileAtomic("save.json", std::string(4 * kSizeLimit, 'n'));
    });
    ASSERT_TRUE(platform_test::KilledBy(status, SIGXFSZ)) << "child status " << status;
    EXPECT_EQ(ReadBytes(root / "save.json"), kOld);
    EXPECT_EQ(files.ReadFile("save.json"), kOld);

    // The crash left its temporary behind; the next start sweeps it away.
    ASSERT_EQ(Listing(root).size(), 2u);
    EXPECT_EQ(files.SweepStrayTemporaries(), 1);
    EXPECT_EQ(Listing(root), (std::vector<std::string>{"save.json"}));
}

TEST_F(FilesTest, TheSweepTakesOnlyWhatInterruptedWritesLeave) {
    const std::vector<std::string> strays = {
        ".completed.json.tmp-a1B2c3",
        "selfie/.3.png.tmp-ZZZZZZ",
        "selfie/thumbs/.3.png.tmp-000000",
    };
    // Alike, but not the shape of a temporary: the player's or somebody else's.
    const std::vector<std::string> kept = {
        "completed.json",
        "completed.json.tmp-a1B2c3",    // not hidden
        ".completed.json.tmp-a1B2c",    // five letters
        ".completed.json.tmp-a1B2c3d",  // seven
        ".completed.json.tmp-a1B2-3",   // not a letter or digit
        ".completed.json.tmp_a1B2c3",
        ".tmp-a1B2c3",  // no file name
        "selfie/3.png.tmp",
        "selfie/.3.png.tmp-",
    };
    for (const auto& names : {strays, kept}) {
        for (const std::string& name : names) {
            fs::create_directories((root / name).parent_path());
            WriteBytes(root / name, "x");
        }
    }
    // A folder and a link of that shape, and a file of that shape outside the data folder.
    fs::create_directories(root / ".album.tmp-abcdef" / "inner");
    WriteBytes(dir.Path() / ".outside.tmp-abcdef", "mine");
    fs::create_symlink(dir.Path() / ".outside.tmp-abcdef", root / ".link.tmp-abcdef");

    EXPECT_EQ(files.SweepStrayTemporaries(), static_cast<int>(strays.size()));
    for (const std::string& name : strays) EXPECT_FALSE(fs::exists(root / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(root / name)) << name;
    EXPECT_TRUE(fs::is_directory(root / ".album.tmp-abcdef" / "inner"));
    EXPECT_TRUE(fs::is_symlink(root / ".link.tmp-abcdef"));
    EXPECT_EQ(ReadBytes(dir.Path() / ".outside.tmp-abcdef"), "mine");
    EXPECT_EQ(files.SweepStrayTemporaries(), 0);
}

// Names that would leave the data folder, or mean something else on another system.
const std::string kEscapingNames[] = {
    "",
    "/etc/passwd",
    "..",
    "../outside.txt",
    "selfie/../../outside.txt",
    "selfie/..",
    "a\\..\\outside.txt",
    std::string("outside.txt\0.png", 16),
};

TEST_F(FilesTest, NamesThatEscapeTheFolderAreRefused) {
    WriteBytes(dir.Path() / "outside.txt", "mine");
    for (const std::string& name : kEscapingNames) {
        SCOPED_TRACE("name: " + name);
        LogCapture log;
        EXPECT_EQ(files.Resolve(name), std::nullopt);
        EXPECT_EQ(files.ReadFile(name), std::nullopt);
        EXPECT_FALSE(files.WriteFileAtomic(name, "overwritten"));
        EXPECT_FALSE(files.Exists(name));
        EXPECT_FALSE(files.EnsureDirectory(name));
        EXPECT_FALSE(files.Remove(name));
        EXPECT_EQ(log.Count(LogLevel::Error), 6);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused the file name \"" + name +
                                                      "\": it must be a name inside the data folder"));
    }
    EXPECT_EQ(ReadBytes(dir.Path() / "outside.txt"), "mine");
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"data", "outside.txt"}));
    EXPECT_TRUE(Listing(root).empty());
}

TEST_F(FilesTest, DotsInsideNamesAreFine) {
    for (const char* name : {"a/./b.txt", "x..y", ".hidden", "selfie/..png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_TRUE(files.WriteFileAtomic(name, name));
        EXPECT_EQ(files.ReadFile(name), name);
        EXPECT_TRUE(log.Entries().empty());
    }
    EXPECT_EQ(ReadBytes(root / "a" / "b.txt"), "a/./b.txt");
}

TEST_F(FilesTest, FoldersExistAndRemove) {
    EXPECT_TRUE(files.EnsureDirectory("selfie/thumbs"));
    EXPECT_TRUE(files.EnsureDirectory("selfie/thumbs"));  // again: already there
    EXPECT_TRUE(fs::is_directory(root / "selfie" / "thumbs"));
    ASSERT_TRUE(files.WriteFileAtomic("selfie/1.png", "p"));
    EXPECT_TRUE(files.Exists("selfie/1.png"));
    EXPECT_TRUE(files.Exists("selfie"));

    EXPECT_TRUE(files.Remove("selfie/1.png"));
    EXPECT_FALSE(files.Exists("selfie/1.png"));
    EXPECT_TRUE(files.Remove("selfie/1.png"));  // gone already counts as removed
    EXPECT_TRUE(files.Remove("selfie/thumbs"));
    EXPECT_FALSE(files.Exists("selfie/thumbs"));

    ASSERT_TRUE(files.WriteFileAtomic("selfie/2.png", "p"));
    LogCapture log;
    EXPECT_FALSE(files.Remove("selfie"));                 // not empty
    EXPECT_FALSE(files.EnsureDirectory("selfie/2.png"));  // a file has that name
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(files.Exists("selfie/2.png"));
}

}  // namespace
