#pragma once
// Saving what can still be read out of a settings file that is damaged, before it is moved aside:
// one bad page must not cost the player every setting.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sqlite_handle.h"

namespace eng {

// One row read out of a damaged file, with its stored type (an SQLite type code).
struct SalvagedSetting {
    std::string key;
    int type = SQLITE_NULL;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text or BLOB
};

// The rows of the file's prefs table that can still be read, in rowid order; empty when none can.
std::vector<SalvagedSetting> ReadWhatIsLeft(const std::filesystem::path& file);

// Writes the rows into db's prefs table in one transaction (a later row wins over an earlier one
// with the same key). The number of rows written: 0 when the transaction could not be committed.
int PutBack(sqlite3* db, const std::vector<SalvagedSetting>& rows);

}  // namespace eng
