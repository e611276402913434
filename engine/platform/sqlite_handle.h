#pragma once
// Owning handles for SQLite's C objects, shared by the settings store and the code that vets its file.

#include <sqlite3.h>

#include <memory>
#include <string>

namespace eng {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStmt = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Compiles one statement; null on failure (the reason is left in sqlite3_errmsg).
SqliteStmt SqlitePrepare(sqlite3* db, const char* sql);

// Runs SQL that returns no rows we need; returns the SQLite result code.
int SqliteExec(sqlite3* db, const char* sql);

// A cached statement in use: whatever path leaves the scope, the statement is reset and its
// parameters cleared, so the next use starts clean and no read lock is held between calls.
class SqliteUse {
public:
    explicit SqliteUse(sqlite3_stmt* stmt) : stmt(stmt) {}
    ~SqliteUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    SqliteUse(const SqliteUse&) = delete;
    SqliteUse& operator=(const SqliteUse&) = delete;

    sqlite3_stmt* get() const { return stmt; }

private:
    sqlite3_stmt* stmt;
};

// True for the codes SQLite gives a file that is not a database or is damaged.
bool SqliteIsDamage(int rc);

// SQLite's text for the last failure on db, for log lines.
std::string SqliteError(sqlite3* db);

}  // namespace eng
