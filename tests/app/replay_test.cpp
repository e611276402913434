// A recording of a run, replayed with the same seed on a fresh data folder, is the same run: the
// same trace line for line, the same stored progress.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <map>

#include "app/game_app.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as written, so the two traces compare exactly. A file that cannot be
// opened gives an empty string rather than an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The values go through SQLite's quote(), which keeps text, numbers and blobs apart ('1' against
// 1) and turns NULL into the word NULL. A database that cannot be opened gives an empty map.
std::map<std::string, std::string> StoredValues(const fs::path& dataDir) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "prefs.sqlite").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM prefs", -1, &statement, nullptr);
        // A failed prepare leaves the statement null, which skips the loop; finalizing null does
        // nothing.
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        sqlite3_finalize(statement);
    }
    // SQLite can hand back a handle even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return values;
}

kurlos::Options Headless(const fs::path& dataDir) {
    kurlos::Options o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.rvReady = kurlos::RvReady::Random;
    o.seed = 4;
    o.width = 180;
    o.height = 320;
    return o;
}

TEST(Replay, ARecordedRunReplaysToTheSameTraceAndProgress) {
    testing_support::TempDir dir;
    kurlos::Options recorded = Headless(dir.Path() / "first");
    recorded.autoplayLevels = 2;
    recorded.traceFile = (dir.Path() / "a.jsonl").string();
    recorded.recordFile = (dir.Path() / "r.jsonl").string();
    ASSERT_EQ(kurlos::GameApp(recorded).Run(), 0);

    kurlos::Options replayed = Headless(dir.Path() / "second");
    replayed.replayFile = recorded.recordFile;
    replayed.traceFile = (dir.Path() / "b.jsonl").string();
    ASSERT_EQ(kurlos::GameApp(replayed).Run(), 0);

    const std::string trace = ReadAll(recorded.traceFile);
    // Two empty traces would also be equal; this proves the run got as far as finishing a level.
    EXPECT_NE(trace.find("\"event\":\"level_complete\""), std::string::npos) << trace;
    EXPECT_EQ(trace, ReadAll(replayed.traceFile));
    const auto progress = StoredValues(dir.Path() / "first");
    // Likewise, two unreadable databases would compare equal as empty maps.
    EXPECT_EQ(progress.count("zadnjo_nivo"), 1u);
    EXPECT_EQ(progress, StoredValues(dir.Path() / "second"));
}

}  // namespace
