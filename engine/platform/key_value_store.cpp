#include "engine/platform/key_value_store.h"

#include <cfloat>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/prefs_database.h"
#include "engine/platform/stored_value_codes.h"

namespace eng {
namespace {

static_assert(kStoredInteger == SQLITE_INTEGER && kStoredFloat == SQLITE_FLOAT &&
              kStoredText == SQLITE_TEXT && kStoredBlob == SQLITE_BLOB && kStoredNull == SQLITE_NULL);

// SQLite binds a null pointer as NULL; an empty view must still bind as an empty text.
const char* TextData(std::string_view text) {
    return text.data() ? text.data() : "";
}

// SQLITE_STATIC makes SQLite read the caller's bytes in place, without a copy, so the text must
// stay alive and unchanged until the statement has been stepped.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, TextData(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string Quoted(std::string_view key) {
    std::string quoted(1, '"');
    quoted += key;
    quoted += '"';
    return quoted;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("Could not create the data folder \"" + dataDir.string() + "\": " + ec.message());
        return nullptr;
    }
    std::filesystem::path file = dataDir / "prefs.sqlite";
    SqliteDb db = OpenPrefsDatabase(file);
    // OpenPrefsDatabase has already logged the reason on each path that returns null.
    if (!db) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(file), std::move(db)));
}

KeyValueStore::KeyValueStore(std::filesystem::path file, SqliteDb db)
    : ScopedCurrent("key-value store"), file(std::move(file)), db(std::move(db)) {
    // The parameter db hides the member and has been moved from by now, hence this->db.
    sqlite3* raw = this->db.get();
    // One statement both inserts and overwrites. ON CONFLICT(key) needs the primary key on that
    // column, which OpenPrefsDatabase checks for; excluded.value is the value that was to be
    // inserted.
    upsertStmt = SqlitePrepare(
        raw,
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    deleteStmt = SqlitePrepare(raw, "DELETE FROM prefs WHERE key = ?1");
    deleteAllStmt = SqlitePrepare(raw, "DELETE FROM prefs");
    // The file was vetted just before, so these cannot fail short of running out of memory.
    if (!upsertStmt || !deleteStmt || !deleteAllStmt) {
        // The store still comes up after this: reads work from the map, and a write whose
        // statement is null fails in Run with its own error.
        Log::Error("Could not prepare the settings store \"" + this->file.string() +
                   "\": " + SqliteError(raw));
    }
    Reload();
}

// Members go in reverse order of declaration, so the statements are released before the connection
// they belong to. Keep db declared ahead of them.
KeyValueStore::~KeyValueStore() = default;

// --- Reading ---

void KeyValueStore::Reload() {
    values.clear();
    SqliteStmt all = SqlitePrepare(db.get(), "SELECT key, value FROM prefs");
    // If the SELECT cannot be prepared, its error code takes the place of a step result: the loop
    // is skipped and the check after it logs the failure.
    int rc = all ? sqlite3_step(all.get()) : sqlite3_errcode(db.get());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(all.get())) {
        sqlite3_stmt* row = all.get();
        const unsigned char* key = sqlite3_column_text(row, 0);
        if (!key) continue;  // a NULL key is nothing anyone can ask for
        Stored value;
        // Taken before the value is read, because SQLite leaves the type undefined once a read has
        // converted the column.
        value.type = sqlite3_column_type(row, 1);
        if (value.type == SQLITE_INTEGER) value.integer = sqlite3_column_int64(row, 1);
        if (value.type == SQLITE_FLOAT) value.real = sqlite3_column_double(row, 1);
        if (value.type == SQLITE_TEXT) {
            // Read with its length, so text holding NUL characters comes back whole.
            const unsigned char* text = sqlite3_column_text(row, 1);
            value.text.assign(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(row, 1)));
        }
        if (value.type == SQLITE_BLOB) {
            // Nothing here reads binary data, but a copy kept aside must be the whole of it.
            const void* bytes = sqlite3_column_blob(row, 1);
            // SQLite returns a null pointer for a zero-length BLOB; text then stays empty and the
            // type still says BLOB.
            if (bytes)
                value.text.assign(static_cast<const char*>(bytes),
                                  static_cast<size_t>(sqlite3_column_bytes(row, 1)));
        }
        std::string name(reinterpret_cast<const char*>(key),
                         static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        // A TEXT column can also hold BLOB keys, and one may read as the same text as another
        // row's key. The row read last wins.
        values.insert_or_assign(std::move(name), std::move(value));
    }
    // Anything but SQLITE_DONE means the scan stopped early; the rows read until then stay in the
    // map.
    if (rc != SQLITE_DONE) {
        Log::Error("Could not read the settings \"" + file.string() + "\": " + SqliteError(db.get()));
    }
}

// --- Writing: the file first, then the copy in memory, so the two never disagree ---

bool KeyValueStore::WriteAllowed(std::string_view key) {
    // SQLite ends a transaction by itself after some failures (a full disk, an I/O error). Writes
    // made after that would each commit alone and break all-or-none, so they are refused.
    if (depth > 0 && sqlite3_get_autocommit(db.get())) {
        // Makes the outermost Commit roll back. This state also arises when BEGIN itself failed,
        // so writes inside such a transaction are refused from the first one on.
        rollbackOnly = true;
        std::string what = key.empty() ? std::string("The settings change") : "Setting " + Quoted(key);
        Log::Error(what + " was refused: its transaction is no longer open");
        return false;
    }
    return true;
}

// A null stmt stands for a failed prepare or bind and is reported like a failed step. An empty key
// leaves the name out of the message.
bool KeyValueStore::Run(sqlite3_stmt* stmt, std::string_view key, const char* failure) {
    if (stmt && sqlite3_step(stmt) == SQLITE_DONE) return true;
    std::string message = failure;
    if (!key.empty()) {
        message += ' ';
        message += Quoted(key);
    }
    Log::Error(message + ": " + SqliteError(db.get()));
    if (depth > 0) {
        // If the transaction is still open, the map keeps its earlier writes for now; Finish rolls
        // back and reloads when the outermost level ends.
        rollbackOnly = true;
        // When SQLite has already rolled the transaction back, memory must forget it too.
        if (sqlite3_get_autocommit(db.get())) Reload();
    }
    return false;
}

bool KeyValueStore::Write(std::string_view key, Stored value) {
    if (!WriteAllowed(key)) return false;
    SqliteUse use(upsertStmt.get());
    sqlite3_stmt* stmt = use.get();
    if (stmt) {
        int rc = BindText(stmt, 1, key);
        // The type picks at most one of these binds, and testing rc each time keeps the first
        // error from being overwritten.
        if (rc == SQLITE_OK && value.type == SQLITE_INTEGER) rc = sqlite3_bind_int64(stmt, 2, value.integer);
        if (rc == SQLITE_OK && value.type == SQLITE_FLOAT) rc = sqlite3_bind_double(stmt, 2, value.real);
        if (rc == SQLITE_OK && value.type == SQLITE_TEXT) rc = BindText(stmt, 2, value.text);
        // data() of a std::string is never null, so an empty BLOB is bound as an empty BLOB, not
        // as NULL.
        if (rc == SQLITE_OK && value.type == SQLITE_BLOB)
            rc = sqlite3_bind_blob64(stmt, 2, value.text.data(), value.text.size(), SQLITE_STATIC);
        // SQLITE_NULL stays unbound, which binds as NULL.
        if (rc != SQLITE_OK) stmt = nullptr;
    }
    if (!Run(stmt, key, "Could not save setting")) return false;
    auto it = values.find(key);
    if (it != values.end()) {
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    return true;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!WriteAllowed(key)) return false;
    SqliteUse use(deleteStmt.get());
    sqlite3_stmt* stmt = use.get();
    if (stmt && BindText(stmt, 1, key) != SQLITE_OK) stmt = nullptr;
    // Deleting a key that does not exist succeeds: the statement matches no row and still ends in
    // SQLITE_DONE.
    if (!Run(stmt, key, "Could not delete setting")) return false;
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
    return true;
}

// Inside a transaction this can be undone: a rollback restores the rows and Finish refills the map
// from them.
bool KeyValueStore::DeleteAll() {
    if (!WriteAllowed({})) return false;
    SqliteUse use(deleteAllStmt.get());
    if (!Run(use.get(), {}, "Could not delete the settings")) return false;
    values.clear();
    return true;
}

}  // namespace eng
