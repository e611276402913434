/*
 * Collects the file names that start with level_ from the content folder, sorts them and loads
 * each through the caller's database, which must have the content folder among its roots.
 */
#pragma once
// The authored levels (content/levels/level_*.json) in file order, for content tests.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "game/flow/kurlos_level.h"

namespace content_test {

inline std::vector<std::shared_ptr<kurlos::KurlosLevel>> AuthoredLevels(eng::AssetDatabase& db) {
    std::vector<std::string> files;
    for (auto& entry : std::filesystem::directory_iterator(std::string(KURLOS_CONTENT_DIR) + "/levels"))
        if (entry.path().filename().string().rfind("level_", 0) == 0)
            files.push_back(entry.path().filename());
    // Directory order is unspecified. Names compare as text, so level_10 would come before
    // level_2; padded numbers keep the order.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<kurlos::KurlosLevel>> levels;
    for (const auto& file : files) levels.push_back(db.Load<kurlos::KurlosLevel>("levels/" + file));
    return levels;
}

}  // namespace content_test
