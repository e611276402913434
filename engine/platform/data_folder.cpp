#include "engine/platform/data_folder.h"

#include <SDL.h>

#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/browser_storage.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> PrefPath() {
#if defined(__EMSCRIPTEN__)
    // SDL's answer in a browser is a folder in memory, lost with the page.
    return BrowserStorage::DataFolder();
#else
    // Safe before SDL_Init; SDL creates the folder itself.
    char* pref = SDL_GetPrefPath("Quillmoor", "Kurlos");
    if (!pref) {
        Log::Error(std::string("Could not find the player's data folder: ") + SDL_GetError());
        return std::nullopt;
    }
    fs::path path(pref);
    SDL_free(pref);
    return path;
#endif
}

}  // namespace

std::optional<fs::path> DataFolder::Resolve(const std::optional<fs::path>& dataDirFlag) {
    std::optional<fs::path> chosen = dataDirFlag && !dataDirFlag->empty() ? dataDirFlag : PrefPath();
    if (!chosen) return std::nullopt;
    std::error_code ec;
    fs::path folder = fs::absolute(*chosen, ec);
    if (!ec) fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("Could not create the data folder \"" + chosen->string() + "\"" +
                   (ec ? ": " + ec.message() : std::string(": a file has that name")));
        return std::nullopt;
    }
    // SDL's answer ends in a separator; drop it so the path compares equal however it was given.
    fs::path normal = folder.lexically_normal();
    if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
    return normal;
}

}  // namespace eng
