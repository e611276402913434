/*
 * Thin wrappers over SQLite's C calls that hand back owned statements, plain result codes and
 * error text.
 */
#include "engine/platform/sqlite_handle.h"

namespace eng {

SqliteStmt SqlitePrepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return SqliteStmt(stmt);
}

int SqliteExec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

bool SqliteIsDamage(int rc) {
    // Extended result codes keep the primary code in their low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string SqliteError(sqlite3* db) {
    if (!db) return "out of memory";
    return sqlite3_errmsg(db);
}

}  // namespace eng
