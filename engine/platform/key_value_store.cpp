#include "engine/platform/key_value_store.h"

#include <cfloat>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/prefs_database.h"

namespace eng {
namespace {

KeyValueStore* current = nullptr;

// Every whole number up to this magnitude is exactly a float.
constexpr int64_t kLargestExactFloatInt = int64_t{1} << 24;

// SQLite binds a null pointer as NULL; an empty view must still bind as an empty text.
const char* TextData(std::string_view text) {
    return text.data() ? text.data() : "";
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, TextData(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

const char* Describe(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER:
            return "an int";
        case SQLITE_FLOAT:
            return "a float";
        case SQLITE_TEXT:
            return "a string";
        case SQLITE_BLOB:
            return "binary data";
        default:
            return "no value";
    }
}

void WarnUnreadable(std::string_view key, std::string_view what) {
    std::string message = "Setting \"";
    message += key;
    message += "\" holds ";
    message += what;
    message += "; reading it as absent";
    Log::Warning(message);
}

void WarnWrongType(std::string_view key, int sqliteType, std::string_view wanted) {
    WarnUnreadable(key, std::string(Describe(sqliteType)) + ", not " + std::string(wanted));
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("Could not create the data folder \"" + dataDir.string() + "\": " + ec.message());
        return nullptr;
    }
    std::filesystem::path file = dataDir / "prefs.sqlite";
    SqliteDb db = OpenPrefsDatabase(file);
    if (!db) return nullptr;
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(file), std::move(db)));
}

KeyValueStore* KeyValueStore::Current() {
    return current;
}

KeyValueStore::KeyValueStore(std::filesystem::path file, SqliteDb db)
    : file(std::move(file)), db(std::move(db)) {
    sqlite3* raw = this->db.get();
    selectStmt = SqlitePrepare(raw, "SELECT value FROM prefs WHERE key = ?1");
    upsertStmt = SqlitePrepare(
        raw,
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    deleteStmt = SqlitePrepare(raw, "DELETE FROM prefs WHERE key = ?1");
    deleteAllStmt = SqlitePrepare(raw, "DELETE FROM prefs");
    // The file was vetted just before, so these cannot fail short of running out of memory.
    if (!selectStmt || !upsertStmt || !deleteStmt || !deleteAllStmt) {
        Log::Error("Could not prepare the settings store \"" + this->file.string() +
                   "\": " + SqliteError(raw));
    }
    current = this;
}

KeyValueStore::~KeyValueStore() {
    if (current == this) current = nullptr;
}

bool KeyValueStore::Find(sqlite3_stmt* stmt, std::string_view key) const {
    if (!stmt || BindText(stmt, 1, key) != SQLITE_OK) return false;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error("Could not read setting \"" + std::string(key) + "\": " + SqliteError(db.get()));
    }
    return false;
}

StoredType KeyValueStore::ValueType(std::string_view key) const {
    SqliteUse use(selectStmt.get());
    if (!Find(use.get(), key)) return StoredType::None;
    switch (sqlite3_column_type(use.get(), 0)) {
        case SQLITE_INTEGER:
            return StoredType::Int;
        case SQLITE_FLOAT:
            return StoredType::Float;
        case SQLITE_TEXT:
            return StoredType::String;
        default:
            return StoredType::Other;
    }
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return ValueType(key) != StoredType::None;
}

std::optional<int64_t> KeyValueStore::TryGetInt(std::string_view key) const {
    SqliteUse use(selectStmt.get());
    if (!Find(use.get(), key)) return std::nullopt;
    int type = sqlite3_column_type(use.get(), 0);
    if (type == SQLITE_INTEGER) return sqlite3_column_int64(use.get(), 0);
    WarnWrongType(key, type, "an int");
    return std::nullopt;
}

std::optional<float> KeyValueStore::TryGetFloat(std::string_view key) const {
    SqliteUse use(selectStmt.get());
    if (!Find(use.get(), key)) return std::nullopt;
    int type = sqlite3_column_type(use.get(), 0);
    if (type == SQLITE_FLOAT) {
        double value = sqlite3_column_double(use.get(), 0);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
            WarnUnreadable(key, "a number beyond the float range");
            return std::nullopt;
        }
        return static_cast<float>(value);
    }
    if (type == SQLITE_INTEGER) {
        int64_t value = sqlite3_column_int64(use.get(), 0);
        if (value >= -kLargestExactFloatInt && value <= kLargestExactFloatInt)
            return static_cast<float>(value);
        WarnUnreadable(key, "an int too large to be read exactly as a float");
        return std::nullopt;
    }
    WarnWrongType(key, type, "a float");
    return std::nullopt;
}

std::optional<std::string> KeyValueStore::TryGetString(std::string_view key) const {
    SqliteUse use(selectStmt.get());
    if (!Find(use.get(), key)) return std::nullopt;
    int type = sqlite3_column_type(use.get(), 0);
    if (type != SQLITE_TEXT) {
        WarnWrongType(key, type, "a string");
        return std::nullopt;
    }
    // Bytes are read with their length, so text holding NUL characters comes back whole.
    const unsigned char* text = sqlite3_column_text(use.get(), 0);
    int bytes = sqlite3_column_bytes(use.get(), 0);
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

int64_t KeyValueStore::GetInt(std::string_view key, int64_t fallback) const {
    return TryGetInt(key).value_or(fallback);
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    return TryGetFloat(key).value_or(fallback);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> value = TryGetString(key);
    return value ? std::move(*value) : std::string(fallback);
}

bool KeyValueStore::WriteAllowed(std::string_view key) {
    // SQLite ends a transaction by itself after some failures (a full disk, an I/O error). Writes
    // made after that would each commit alone and break all-or-none, so they are refused.
    if (depth > 0 && sqlite3_get_autocommit(db.get())) {
        rollbackOnly = true;
        std::string what =
            key.empty() ? std::string("The settings change") : "Setting \"" + std::string(key) + "\"";
        Log::Error(what + " was refused: its transaction is no longer open");
        return false;
    }
    return true;
}

bool KeyValueStore::Run(sqlite3_stmt* stmt, std::string_view key, const char* failure) {
    if (stmt && sqlite3_step(stmt) == SQLITE_DONE) return true;
    if (depth > 0) rollbackOnly = true;
    std::string message = failure;
    if (!key.empty()) message += " \"" + std::string(key) + "\"";
    Log::Error(message + ": " + SqliteError(db.get()));
    return false;
}

template <class Bind>
bool KeyValueStore::Write(std::string_view key, Bind bind) {
    if (!WriteAllowed(key)) return false;
    SqliteUse use(upsertStmt.get());
    if (use.get() && (BindText(use.get(), 1, key) != SQLITE_OK || bind(use.get()) != SQLITE_OK)) {
        return Run(nullptr, key, "Could not save setting");
    }
    return Run(use.get(), key, "Could not save setting");
}

bool KeyValueStore::SetInt(std::string_view key, int64_t value) {
    return Write(key, [value](sqlite3_stmt* stmt) { return sqlite3_bind_int64(stmt, 2, value); });
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Setting \"" + std::string(key) + "\" not saved: NaN is not a number that can be stored");
        return false;
    }
    return Write(key, [value](sqlite3_stmt* stmt) { return sqlite3_bind_double(stmt, 2, value); });
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, [value](sqlite3_stmt* stmt) { return BindText(stmt, 2, value); });
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!WriteAllowed(key)) return false;
    SqliteUse use(deleteStmt.get());
    if (use.get() && BindText(use.get(), 1, key) != SQLITE_OK)
        return Run(nullptr, key, "Could not delete setting");
    return Run(use.get(), key, "Could not delete setting");
}

bool KeyValueStore::DeleteAll() {
    if (!WriteAllowed({})) return false;
    SqliteUse use(deleteAllStmt.get());
    return Run(use.get(), {}, "Could not delete the settings");
}

// --- Transactions ---

KeyValueStore::Transaction KeyValueStore::Begin() {
    int level = ++depth;
    if (level == 1) {
        rollbackOnly = false;
        // IMMEDIATE takes the write lock now, so a second copy of the game cannot make a later
        // write in the middle of our transaction fail.
        if (SqliteExec(db.get(), "BEGIN IMMEDIATE") != SQLITE_OK) {
            rollbackOnly = true;
            Log::Error("Could not start a settings transaction: " + SqliteError(db.get()));
        }
    }
    return Transaction(this, level);
}

bool KeyValueStore::Finish(int level, bool commit) {
    if (level > depth) return false;  // its outer transaction was ended first; nothing left to end
    if (level != depth) Log::Error("A settings transaction was ended while an inner one was still open");
    if (level > 1) {
        depth = level - 1;
        if (!commit) rollbackOnly = true;
        return commit && !rollbackOnly;
    }

    depth = 0;
    bool ok = commit && !rollbackOnly;
    if (commit && rollbackOnly) {
        Log::Warning(
            "Settings transaction rolled back instead of committed: part of it failed or was abandoned");
    }
    if (ok && SqliteExec(db.get(), "COMMIT") != SQLITE_OK) {
        Log::Error("Could not commit the settings transaction: " + SqliteError(db.get()));
        ok = false;
    }
    if (!sqlite3_get_autocommit(db.get())) SqliteExec(db.get(), "ROLLBACK");
    rollbackOnly = false;
    return ok;
}

KeyValueStore::Transaction::Transaction(Transaction&& other) noexcept
    : store(std::exchange(other.store, nullptr)), level(other.level) {}

KeyValueStore::Transaction::~Transaction() {
    Rollback();
}

bool KeyValueStore::Transaction::Commit() {
    if (!store) return false;
    return std::exchange(store, nullptr)->Finish(level, true);
}

void KeyValueStore::Transaction::Rollback() {
    if (store) std::exchange(store, nullptr)->Finish(level, false);
}

}  // namespace eng
