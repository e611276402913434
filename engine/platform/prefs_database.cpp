#include "engine/platform/prefs_database.h"

#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/prefs_salvage.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Another copy of the game holding a write lock gets this long before we give up on a statement.
constexpr int kBusyTimeoutMs = 2000;

enum class Verdict { Usable, Unusable, Failed };

struct Attempt {
    Verdict verdict = Verdict::Failed;
    SqliteDb db;         // open only when usable or failed; an unusable file is closed before it is moved
    std::string reason;  // why the file is unusable, in our own words
};

bool SameName(const unsigned char* text, const char* expected) {
    if (!text) return *expected == '\0';
    return sqlite3_stricmp(reinterpret_cast<const char*>(text), expected) == 0;
}

Attempt Unusable(std::string reason) {
    Attempt a;
    a.verdict = Verdict::Unusable;
    a.reason = std::move(reason);
    return a;
}

// The store relies on exactly (key TEXT PRIMARY KEY, value): a typed value column would convert
// what we store (an int written into a TEXT column comes back as text), and without the key
// constraint an upsert cannot work.
bool HasExpectedColumns(sqlite3* db) {
    SqliteStmt info = SqlitePrepare(db, "PRAGMA table_info(prefs)");
    if (!info) return false;
    int columns = 0;
    bool keyOk = false;
    bool valueOk = false;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        ++columns;
        const unsigned char* name = sqlite3_column_text(info.get(), 1);
        const unsigned char* type = sqlite3_column_text(info.get(), 2);
        int pk = sqlite3_column_int(info.get(), 5);
        if (SameName(name, "key")) keyOk = SameName(type, "TEXT") && pk == 1;
        if (SameName(name, "value")) valueOk = SameName(type, "") && pk == 0;
    }
    return columns == 2 && keyOk && valueOk;
}

// Checks the prefs table, creating it when the database has none.
// Returns the SQLite code of the failure, or SQLITE_OK; `shapeOk` is false for a wrong table.
int EnsurePrefsTable(sqlite3* db, bool& shapeOk) {
    shapeOk = true;
    SqliteStmt find = SqlitePrepare(db, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE");
    if (!find) return sqlite3_extended_errcode(db);
    int rc = sqlite3_step(find.get());
    if (rc == SQLITE_ROW) {
        shapeOk = SameName(sqlite3_column_text(find.get(), 0), "table") && HasExpectedColumns(db);
        return SQLITE_OK;
    }
    if (rc != SQLITE_DONE) return rc;
    find.reset();
    return SqliteExec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
}

Attempt TryOpen(const fs::path& file) {
    Attempt a;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    a.db.reset(raw);
    if (rc != SQLITE_OK) return a;
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The file is the player's, not ours: schema code in it gets no access to risky functions.
    SqliteExec(db, "PRAGMA trusted_schema = OFF");

    // Durability: a rollback journal with full syncs. A commit is on disk before the call returns,
    // so a killed process (or a lost battery) keeps every completed write, and an interrupted
    // transaction is rolled back from the journal on the next open. DELETE keeps the store a single
    // file at rest, which works on every storage we run on (the browser's included), and settings
    // writes are few, so the extra syncs against WAL cost nothing a player notices.
    // The first statement is also the first real read of the file: garbage fails here.
    rc = SqliteExec(db, "PRAGMA journal_mode = DELETE");
    if (SqliteIsDamage(rc)) return Unusable("it is not a database");
    if (rc != SQLITE_OK) return a;
    rc = SqliteExec(db, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return a;

    {
        SqliteStmt check = SqlitePrepare(db, "PRAGMA quick_check(1)");
        if (!check) {
            if (SqliteIsDamage(sqlite3_extended_errcode(db))) return Unusable("it is damaged");
            return a;
        }
        rc = sqlite3_step(check.get());
        if (SqliteIsDamage(rc)) return Unusable("it is damaged");
        if (rc != SQLITE_ROW) return a;
        if (!SameName(sqlite3_column_text(check.get(), 0), "ok")) return Unusable("it is damaged");
    }

    bool shapeOk = true;
    rc = EnsurePrefsTable(db, shapeOk);
    if (SqliteIsDamage(rc)) return Unusable("it is damaged");
    if (rc != SQLITE_OK) return a;
    if (!shapeOk) return Unusable("its prefs table has the wrong shape");
    a.verdict = Verdict::Usable;
    return a;
}

// What a file in our place is, when it is something SQLite cannot open or create as a file: a
// folder, or a link to nothing. Empty when the path is free or a (link to a) plain file.
std::string InTheWay(const fs::path& path) {
    std::error_code ec;
    fs::file_status own = fs::symlink_status(path, ec);
    if (ec || !fs::exists(own)) return {};
    if (fs::is_directory(own)) return "a folder";
    if (fs::is_symlink(own)) {
        fs::file_status target = fs::status(path, ec);
        if (!fs::exists(target)) return "a link to nothing";
        if (fs::is_directory(target)) return "a link to a folder";
    }
    return {};
}

// Moves a folder or a dead link out of the way of the settings file or its journal. The thing is
// renamed, never removed: a folder may hold something the player wants.
bool ClearTheWay(const fs::path& path) {
    std::string what = InTheWay(path);
    if (what.empty()) return true;
    fs::path aside = CorruptFileName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("\"" + path.string() + "\" is " + what +
                   ", not a settings file, and could not be moved to \"" + aside.string() +
                   "\": " + ec.message());
        return false;
    }
    Log::Warning("\"" + path.string() + "\" was " + what + ", not a settings file; moved it to \"" +
                 aside.string() + "\"");
    return true;
}

void LogCannotOpen(const fs::path& file, const Attempt& a) {
    std::string why = a.verdict == Verdict::Unusable ? a.reason : SqliteError(a.db.get());
    Log::Error("Could not open the settings file \"" + file.string() + "\": " + why);
}

}  // namespace

SqliteDb OpenPrefsDatabase(const fs::path& file) {
    if (!ClearTheWay(file) || !ClearTheWay(fs::path(file.string() + "-journal"))) return nullptr;
    Attempt first = TryOpen(file);
    if (first.verdict == Verdict::Usable) return std::move(first.db);
    if (first.verdict == Verdict::Failed) {
        LogCannotOpen(file, first);
        return nullptr;
    }

    // A crash journal beside the file needs no moving: SQLite has already played it back or, when
    // it was not a journal for this file, removed it while reading the file above.
    // Read before the move, while the file is where SQLite expects it (and its journal beside it).
    const std::vector<SalvagedSetting> left = ReadWhatIsLeft(file);
    fs::path aside = CorruptFileName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("Could not move the unreadable settings file \"" + file.string() + "\" to \"" +
                   aside.string() + "\": " + ec.message());
        return nullptr;
    }
    Log::Warning("Settings file \"" + file.string() + "\" could not be used (" + first.reason +
                 "); moved it to \"" + aside.string() + "\" and started fresh settings");

    Attempt fresh = TryOpen(file);
    if (fresh.verdict == Verdict::Usable) {
        if (!left.empty()) {
            const int saved = PutBack(fresh.db.get(), left);
            Log::Warning("Saved " + std::to_string(saved) + " of the " + std::to_string(left.size()) +
                         " readable settings from \"" + aside.string() + "\" into the fresh settings");
        }
        return std::move(fresh.db);
    }
    LogCannotOpen(file, fresh);
    return nullptr;
}

}  // namespace eng
