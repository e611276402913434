#pragma once
// Files in the player's data folder. Callers name files relative to the folder ("completed.json",
// "selfie/3.png"); a name that is absolute or has a ".." part is refused with an error, so no
// stored or computed name can reach outside the folder.
//
// Every write that replaces a file goes through a temporary file in the same folder, synced and
// renamed over the old one: a crash mid-write leaves either the old file or the new one, whole,
// plus perhaps the hidden temporary (".name.tmp-XXXXXX"), which the next start sweeps away.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Files {
public:
    explicit Files(std::filesystem::path root) : root(std::move(root)) {}

    const std::filesystem::path& Root() const { return root; }

    // The full path of a name inside the folder; nullopt (with an error) when the name is refused.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    // The whole file; nullopt when it does not exist (silently: absence is normal) or cannot be
    // read (with an error).
    std::optional<std::string> ReadFile(std::string_view name) const;

    // Replaces the file atomically, creating missing folders on the way. On failure the old file
    // is left as it was and an error is logged.
    bool WriteFileAtomic(std::string_view name, std::string_view bytes) const;

    // Removes the temporaries interrupted writes left anywhere in the folder; nothing else, however
    // alike its name. Called once at start, before anything writes. Returns how many went.
    int SweepStrayTemporaries() const;

    bool EnsureDirectory(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // Removes a file or an empty folder; true when it is gone afterwards, also if it never existed.
    bool Remove(std::string_view name) const;

private:
    std::filesystem::path root;
};

// The one way a file of the game is replaced, wherever it lives (data folder, screenshots): a
// hidden unique temporary beside it is written, synced and renamed over it, then the folder is
// synced. Creates missing folders. On failure the old file is left as it was and an error logged.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace eng
