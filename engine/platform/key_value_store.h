#pragma once
// The player's settings: a key-value store in `<data folder>/prefs.sqlite`, table
// `prefs(key TEXT PRIMARY KEY, value)`. Ints are stored as INTEGER (64-bit), floats as REAL, strings
// as TEXT, so the file reads plainly in any SQLite tool.
//
// Every write outside a transaction is committed before the call returns, synced to disk: a game
// killed the moment after a write keeps it. A Transaction groups writes so they land all or none,
// also across a crash.
//
// Reading a key that holds another type reads as absent (Get* give the default) with a warning that
// names the key. The one conversion: an int read as a float converts when the float holds it
// exactly (|value| <= 2^24); settings are small counts and flags, so anything larger is a mix-up.
// A float is never read as an int and numbers are never read as strings.
//
// Reads come from a copy of the table kept in memory, so they cost no disk access; the store is
// the file's only writer while the game runs. One store lives at a time and the game reaches it
// through Current(). Main thread only. A Transaction must not outlive its store.
//
// In the browser the same store, with the same keys, types and rules, is `<data folder>/prefs.json`
// in the browser's IndexedDB (key_value_store_browser.cpp): a browser has no SQLite, and the
// data folder already lives there (browser_storage.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/scoped_current.h"
#if !defined(__EMSCRIPTEN__) && !defined(KURLOS_BROWSER_STORE)
#include "engine/platform/sqlite_handle.h"
#endif

namespace eng {

enum class StoredType {
    None,  // no such key
    Int,
    Float,
    String,
    Other,  // a NULL or BLOB put there by something other than this store
};

class KeyValueStore : public ScopedCurrent<KeyValueStore> {
public:
    class Transaction;

    // Opens (creating when needed) the store in dataDir. A file that is not a usable settings
    // database is moved aside to `prefs.sqlite.corrupt-<timestamp>` with a warning and a fresh store
    // is started. Null, with an error logged, only when the folder cannot be written.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dataDir);

    // Current(): the living store (the one opened last, if a test opens two), or null when none is
    // open.

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    std::optional<int64_t> TryGetInt(std::string_view key) const;
    std::optional<float> TryGetFloat(std::string_view key) const;
    std::optional<std::string> TryGetString(std::string_view key) const;

    // True once the value is stored (committed, or part of the open transaction). A NaN float is
    // refused: SQLite would store it as NULL.
    bool SetInt(std::string_view key, int64_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // Copies the value under `from` to `to` exactly as stored, whatever its type (NULL and binary
    // data put there by other programs included), so a value the game cannot read can be kept
    // aside before it is overwritten. False when `from` is missing or the write fails.
    bool CopyValue(std::string_view from, std::string_view to);
    // True when both keys exist and hold the same stored value, type included.
    bool SameValue(std::string_view a, std::string_view b) const;

    bool HasKey(std::string_view key) const;
    StoredType ValueType(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Starts a transaction, or joins the one already open: only the outermost one commits, and
    // an inner one abandoned without Commit makes the whole transaction roll back.
    [[nodiscard]] Transaction Begin();
    bool InTransaction() const { return depth > 0; }

    const std::filesystem::path& File() const { return file; }

private:
    // One value as read from the file; type is SQLite's type code (the browser's file uses the
    // same codes).
    struct Stored {
        int type = 0;
        int64_t integer = 0;
        double real = 0;
        std::string text;  // the text, or the bytes of a BLOB
    };

#if defined(__EMSCRIPTEN__) || defined(KURLOS_BROWSER_STORE)
    explicit KeyValueStore(std::filesystem::path file);

    const Stored* Lookup(std::string_view key) const;
    bool Write(std::string_view key, Stored value);
    bool Save(const char* failure);  // writes `values` to the file; on failure memory goes back
    bool Finish(int level, bool commit);

    std::filesystem::path file;
    std::map<std::string, Stored, std::less<>> values;     // the table, with the open transaction
    std::map<std::string, Stored, std::less<>> committed;  // the file's table while one is open
#else
    KeyValueStore(std::filesystem::path file, SqliteDb db);

    const Stored* Lookup(std::string_view key) const;
    void Reload();
    bool Write(std::string_view key, Stored value);
    bool Run(sqlite3_stmt* stmt, std::string_view key, const char* failure);
    bool WriteAllowed(std::string_view key);
    bool Finish(int level, bool commit);

    std::filesystem::path file;
    SqliteDb db;
    SqliteStmt upsertStmt;
    SqliteStmt deleteStmt;
    SqliteStmt deleteAllStmt;
    std::map<std::string, Stored, std::less<>> values;  // the table as this connection sees it
#endif
    int depth = 0;              // open transaction levels; 1 = the outermost
    bool rollbackOnly = false;  // set when part of the open transaction failed or was abandoned
};

// RAII: destroyed without Commit, it rolls back.
class KeyValueStore::Transaction {
public:
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction();

    // True when the writes are committed (outermost) or still on course to be (inner).
    bool Commit();
    void Rollback();

private:
    friend class KeyValueStore;
    Transaction(KeyValueStore* store, int level) : store(store), level(level) {}

    KeyValueStore* store;
    int level;
};

}  // namespace eng
