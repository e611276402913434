#include "engine/platform/prefs_salvage.h"

#include <climits>

namespace eng {
namespace {

// The current row of `SELECT rowid, key, value`; a NULL key comes back as an empty one.
SalvagedSetting ReadRow(sqlite3_stmt* row) {
    SalvagedSetting setting;
    if (const unsigned char* key = sqlite3_column_text(row, 1))
        setting.key.assign(reinterpret_cast<const char*>(key),
                           static_cast<size_t>(sqlite3_column_bytes(row, 1)));
    setting.type = sqlite3_column_type(row, 2);
    setting.integer = sqlite3_column_int64(row, 2);
    setting.real = sqlite3_column_double(row, 2);
    const void* bytes = nullptr;
    if (setting.type == SQLITE_TEXT) bytes = sqlite3_column_text(row, 2);
    if (setting.type == SQLITE_BLOB) bytes = sqlite3_column_blob(row, 2);
    if (bytes)
        setting.bytes.assign(static_cast<const char*>(bytes),
                             static_cast<size_t>(sqlite3_column_bytes(row, 2)));
    return setting;
}

}  // namespace

// The settings an unusable file still yields. Read through the table itself, never an index
// (the index is as likely to be what is damaged), row by row in rowid order: when a damaged page
// stops the scan, it resumes past it, probing ever further ahead.
std::vector<SalvagedSetting> ReadWhatIsLeft(const std::filesystem::path& file) {
    std::vector<SalvagedSetting> rows;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) return rows;
    SqliteExec(raw, "PRAGMA trusted_schema = OFF");
    SqliteStmt scan =
        SqlitePrepare(raw, "SELECT rowid, key, value FROM prefs NOT INDEXED WHERE rowid > ?1 ORDER BY rowid");
    if (!scan) return rows;
    // Each probe past a damaged stretch jumps twice as far as the one before: 64 cover any rowid.
    constexpr int kMaxProbes = 64;
    int64_t after = INT64_MIN;
    int64_t jump = 1;
    for (int probes = 0; probes < kMaxProbes;) {
        sqlite3_reset(scan.get());
        sqlite3_bind_int64(scan.get(), 1, after);
        bool progressed = false;
        while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
            progressed = true;
            after = sqlite3_column_int64(scan.get(), 0);
            // A NULL key is nothing anyone can ask for.
            if (sqlite3_column_type(scan.get(), 1) == SQLITE_NULL) continue;
            rows.push_back(ReadRow(scan.get()));
        }
        if (rc == SQLITE_DONE || !SqliteIsDamage(rc)) break;
        if (progressed) {
            jump = 1;
            probes = 0;
        }
        if (after < 0) {
            // Rowids SQLite hands out are positive; a damaged start is best skipped straight to them.
            after = 0;
        } else {
            if (after > INT64_MAX - jump) break;
            after += jump;
            jump = jump > INT64_MAX / 2 ? INT64_MAX : jump * 2;
        }
        ++probes;
    }
    return rows;
}

int PutBack(sqlite3* db, const std::vector<SalvagedSetting>& rows) {
    if (rows.empty()) return 0;
    if (SqliteExec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return 0;
    SqliteStmt insert = SqlitePrepare(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    int written = 0;
    for (const SalvagedSetting& row : rows) {
        if (!insert) break;
        sqlite3_stmt* stmt = insert.get();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text64(stmt, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (row.type == SQLITE_INTEGER) sqlite3_bind_int64(stmt, 2, row.integer);
        if (row.type == SQLITE_FLOAT) sqlite3_bind_double(stmt, 2, row.real);
        if (row.type == SQLITE_TEXT)
            sqlite3_bind_text64(stmt, 2, row.bytes.data(), row.bytes.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (row.type == SQLITE_BLOB)
            sqlite3_bind_blob64(stmt, 2, row.bytes.data(), row.bytes.size(), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_DONE) ++written;
    }
    insert.reset();
    if (SqliteExec(db, "COMMIT") != SQLITE_OK) {
        SqliteExec(db, "ROLLBACK");
        return 0;
    }
    return written;
}

}  // namespace eng
