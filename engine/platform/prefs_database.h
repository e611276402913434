#pragma once
// Opening the settings database file: a file that is not a usable settings database is moved
// aside (never deleted: it is the player's data) and a fresh one is started, so the game always
// starts. Only a folder we cannot write to makes opening fail.

#include <filesystem>

#include "engine/platform/corrupt_file_name.h"
#include "engine/platform/sqlite_handle.h"

namespace eng {

// Opens `file` (created when missing) with the prefs table in place, journal and sync settings
// applied. Returns null, with an error logged, only when no usable file can be had at that path.
SqliteDb OpenPrefsDatabase(const std::filesystem::path& file);

}  // namespace eng
