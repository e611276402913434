/*
 * Keeps the settings table mirrored in a map: reads are answered from the map, and changes go to
 * SQLite first. Opening hands the file to OpenPrefsDatabase, prepares the write statements and
 * fills the map through Reload. The typed getters rest on Lookup and check the stored type.
 * Setters build a Stored value for Write, which, like the deletes, passes WriteAllowed, then Run,
 * and only then changes the map. A write that fails inside a transaction sets rollbackOnly, which
 * Finish reads when the outermost level ends.
 */
#include "engine/platform/key_value_store.h"

#include <cfloat>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/prefs_database.h"

namespace eng {
namespace {

// Every whole number up to this magnitude is exactly a float.
constexpr int64_t kLargestExactFloatInt = int64_t{1} << 24;

// SQLite binds a null pointer as NULL; an empty view must still bind as an empty text.
const char* TextData(std::string_view text) {
    return text.data() ? text.data() : "";
}

// SQLITE_STATIC makes SQLite read the caller's bytes in place, without a copy, so the text must
// stay alive and unchanged until the statement has been stepped.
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
        // Reached for SQLITE_NULL: the key exists but its value is NULL.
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

// An int setting "volume" read as a string logs: Setting "volume" holds an int, not a string;
// reading it as absent.
void WarnWrongType(std::string_view key, int sqliteType, std::string_view wanted) {
    WarnUnreadable(key, std::string(Describe(sqliteType)) + ", not " + std::string(wanted));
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

// The pointer leads into the map, so it holds only until the entry is erased or the map is
// cleared, as Reload does.
const KeyValueStore::Stored* KeyValueStore::Lookup(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

StoredType KeyValueStore::ValueType(std::string_view key) const {
    const Stored* value = Lookup(key);
    if (!value) return StoredType::None;
    switch (value->type) {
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

// True for a NULL or BLOB value too, although each TryGet* reads such a key as absent.
bool KeyValueStore::HasKey(std::string_view key) const {
    return Lookup(key) != nullptr;
}

std::optional<int64_t> KeyValueStore::TryGetInt(std::string_view key) const {
    const Stored* value = Lookup(key);
    if (!value) return std::nullopt;
    if (value->type == SQLITE_INTEGER) return value->integer;
    WarnWrongType(key, value->type, "an int");
    return std::nullopt;
}

std::optional<float> KeyValueStore::TryGetFloat(std::string_view key) const {
    const Stored* value = Lookup(key);
    if (!value) return std::nullopt;
    if (value->type == SQLITE_FLOAT) {
        // Finite doubles past FLT_MAX, such as 1e300, have no float to convert to. A stored
        // infinity passes, since float has one too.
        if (std::isfinite(value->real) && std::fabs(value->real) > FLT_MAX) {
            WarnUnreadable(key, "a number beyond the float range");
            return std::nullopt;
        }
        return static_cast<float>(value->real);
    }
    if (value->type == SQLITE_INTEGER) {
        // 16777216 (2^24) converts; 16777217 has no exact float and is refused. Larger ints that
        // happen to fit, such as 2^25, are refused as well, which keeps the rule a plain range.
        if (value->integer >= -kLargestExactFloatInt && value->integer <= kLargestExactFloatInt) {
            return static_cast<float>(value->integer);
        }
        WarnUnreadable(key, "an int too large to be read exactly as a float");
        return std::nullopt;
    }
    WarnWrongType(key, value->type, "a float");
    return std::nullopt;
}

std::optional<std::string> KeyValueStore::TryGetString(std::string_view key) const {
    const Stored* value = Lookup(key);
    if (!value) return std::nullopt;
    if (value->type == SQLITE_TEXT) return value->text;
    WarnWrongType(key, value->type, "a string");
    return std::nullopt;
}

// The fallback covers a missing key and one of another type; only the latter logs a warning.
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

bool KeyValueStore::SetInt(std::string_view key, int64_t value) {
    Stored stored;
    stored.type = SQLITE_INTEGER;
    stored.integer = value;
    return Write(key, std::move(stored));
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Setting " + Quoted(key) + " not saved: NaN is not a number that can be stored");
        return false;
    }
    Stored stored;
    stored.type = SQLITE_FLOAT;
    // Widening a float to double is exact, so TryGetFloat returns the very same float.
    stored.real = value;
    return Write(key, std::move(stored));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Stored stored;
    stored.type = SQLITE_TEXT;
    stored.text.assign(value.data(), value.size());
    return Write(key, std::move(stored));
}

bool KeyValueStore::CopyValue(std::string_view from, std::string_view to) {
    const Stored* value = Lookup(from);
    if (!value) return false;
    // Write takes its value by copy, so it does not depend on the map entry, which a Reload after
    // a failed step would destroy.
    return Write(to, *value);
}

bool KeyValueStore::SameValue(std::string_view a, std::string_view b) const {
    const Stored* x = Lookup(a);
    const Stored* y = Lookup(b);
    // Two missing keys do not count as equal, nor do an int 1 and a float 1.0.
    if (!x || !y || x->type != y->type) return false;
    switch (x->type) {
        case SQLITE_INTEGER:
            return x->integer == y->integer;
        case SQLITE_FLOAT:
            return x->real == y->real;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return x->text == y->text;
        default:
            return true;  // NULL
    }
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
