#pragma once
// Where the player's data lives: the folder given with --data-dir, else SDL's per-user pref path
// (~/.local/share/Quillmoor/Kurlos/ on Linux, the app's private storage on a phone, the page's
// IndexedDB in a browser: browser_storage.h).

#include <filesystem>
#include <optional>

namespace eng {

class DataFolder {
public:
    // Resolves and creates the folder; the result is absolute, so later changes of the working
    // directory do not move it. Nullopt, with an error logged, when it cannot be created.
    static std::optional<std::filesystem::path> Resolve(
        const std::optional<std::filesystem::path>& dataDirFlag);
};

}  // namespace eng
