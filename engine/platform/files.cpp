/*
 * Reads, writes, lists and removes files below one root folder, reporting failures through the log
 * and the return value rather than by exceptions of its own. The methods that take a name pass it
 * through Resolve first, which checks it and joins it to the root; a refused name ends the call
 * there. Writes then go through WriteFileAtomically, which also serves callers that have a full
 * path and no root. The sweep recognises leftovers by the same marker and suffix length that the
 * temporary names are built from, so the two must change together.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/browser_storage.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Names come from stored data too (an album index lists picture files), so they are checked as
// outside input. Backslashes are refused because another platform would read them as separators,
// and a NUL would cut the name short when it reaches the operating system.
bool AcceptableName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    fs::path path{std::string(name)};
    // Joining an absolute path to the root with "/" would discard the root altogether, so such
    // names must stop here.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Compared part by part, so "a..b" passes while "a/../b" is refused, even though it would end
    // up inside the folder.
    for (const fs::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

std::string Quoted(const fs::path& path) {
    std::string quoted(1, '"');
    quoted += path.string();
    quoted += '"';
    return quoted;
}

std::string Reason(int error) {
    return std::strerror(error);
}

// write may take fewer bytes than asked: if 4 of 10 go out, the next round starts 4 bytes further
// on with 6 left. A call interrupted by a signal is repeated; on any other error errno is left for
// the caller to report.
bool WriteAll(int fd, std::string_view bytes) {
    const char* at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// After a rename, the folder's own entry must reach the disk too, or a power cut can undo it.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is best effort: the new file is already in place by now, so a failure
    // here does not turn the write into a failed one.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The hidden temporary a write goes through: "." + the file's name + ".tmp-" + mkstemp's six
// letters or digits. Only names of exactly this shape are ever swept.
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kUniqueTemplate = "XXXXXX";

// For "selfie/3.png" this gives "selfie/.3.png.tmp-XXXXXX"; mkstemp requires the six X's to be the
// last characters.
std::string TemporaryTemplateFor(const fs::path& path) {
    return (path.parent_path() / ("." + path.filename().native())).native() + std::string(kTemporaryMarker) +
           std::string(kUniqueTemplate);
}

bool IsTemporaryName(std::string_view name) {
    const std::size_t suffix = kTemporaryMarker.size() + kUniqueTemplate.size();
    // The suffix is 5 + 6 = 11 characters, and the leading dot and at least one character of a
    // file name make 13 the shortest match, as in ".a.tmp-Ab12Cd". This check also keeps the
    // subtractions below from wrapping around.
    if (name.size() < 1 + 1 + suffix || name.front() != '.') return false;
    if (name.substr(name.size() - suffix, kTemporaryMarker.size()) != kTemporaryMarker) return false;
    for (char c : name.substr(name.size() - kUniqueTemplate.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    fs::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Could not write " + Quoted(path) + ": " + ec.message());
        return false;
    }

    // A hidden, unique name in the same folder: rename is only atomic within one file system.
    std::string temp = TemporaryTemplateFor(path);
    // mkstemp creates the file and writes the chosen letters back into temp, so the rename and
    // unlink below use the real name.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::Error("Could not write " + Quoted(path) + ": " + Reason(errno));
        return false;
    }
    // The data is synced before the rename; otherwise a power cut could leave the new name
    // pointing at incomplete contents.
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once because close and unlink may overwrite errno. The value only matters when
    // written is false.
    int error = errno;
    // A failed close also fails the write, but an earlier error is kept as the one to report.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        Log::Error("Could not write " + Quoted(path) + ": " + Reason(error));
        return false;
    }
    // A bare file name has an empty parent path, which cannot be opened, so the working directory
    // is named explicitly.
    SyncFolder(folder.empty() ? fs::path(".") : folder);
    BrowserStorage::Persist();
    return true;
}

std::optional<fs::path> Files::Resolve(std::string_view name) const {
    if (!AcceptableName(name)) {
        Log::Error("Refused the file name \"" + std::string(name) +
                   "\": it must be a name inside the data folder");
        return std::nullopt;
    }
    return root / fs::path(std::string(name));
}

std::optional<std::string> Files::ReadFile(std::string_view name) const {
    std::optional<fs::path> path = Resolve(name);
    if (!path) return std::nullopt;
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::Error("Could not open " + Quoted(*path) + ": " + Reason(errno));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before close can change errno.
            int error = errno;
            ::close(fd);
            Log::Error("Could not read " + Quoted(*path) + ": " + Reason(error));
            return std::nullopt;
        }
        // Appended by count, so NUL bytes in the file are preserved.
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool Files::WriteFileAtomic(std::string_view name, std::string_view bytes) const {
    std::optional<fs::path> path = Resolve(name);
    // A refused name has already been logged by Resolve.
    return path && WriteFileAtomically(*path, bytes);
}

int Files::SweepStrayTemporaries() const {
    // Collected first: removing entries while a directory is being iterated is unspecified.
    std::vector<fs::path> strays;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Separate from ec, so an entry whose type cannot be read is passed over instead of ending
        // the walk.
        std::error_code typeError;
        // is_regular_file follows links, so the second test is what keeps a link to a regular file
        // from being swept.
        if (it->is_regular_file(typeError) && !it->is_symlink(typeError) &&
            IsTemporaryName(it->path().filename().native()))
            strays.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& stray : strays) {
        // remove returns false both for a file already gone and for a failure, so only real
        // removals are counted.
        if (fs::remove(stray, ec)) ++removed;
    }
    return removed;
}

bool Files::EnsureDirectory(std::string_view name) const {
    std::optional<fs::path> path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    // An existing folder is no error for create_directories, so repeated calls succeed.
    if (ec || !fs::is_directory(*path, ec)) {
        Log::Error("Could not create the folder " + Quoted(*path) + ": " +
                   (ec ? ec.message() : std::string("a file has that name")));
        return false;
    }
    return true;
}

bool Files::Exists(std::string_view name) const {
    std::optional<fs::path> path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    // If the file's status cannot be determined, the answer is false and nothing is logged.
    return fs::exists(*path, ec);
}

bool Files::Remove(std::string_view name) const {
    std::optional<fs::path> path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::remove(*path, ec);
    // Only the error code decides: for a missing file remove returns false but sets no error.
    if (ec) {
        Log::Error("Could not remove " + Quoted(*path) + ": " + ec.message());
        return false;
    }
    BrowserStorage::Persist();
    return true;
}

}  // namespace eng
