// Transactions of the settings store. Nested ones join the outermost, which alone talks to SQLite.
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"

namespace eng {

KeyValueStore::Transaction KeyValueStore::Begin() {
    int level = ++depth;
    if (level == 1) {
        rollbackOnly = false;
        // IMMEDIATE takes the write lock now, so another program holding the file cannot make a
        // later write in the middle of our transaction fail.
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
    if (!ok) {
        if (!sqlite3_get_autocommit(db.get())) SqliteExec(db.get(), "ROLLBACK");
        Reload();  // forget the writes the file no longer has
    }
    rollbackOnly = false;
    return ok;
}

}  // namespace eng
