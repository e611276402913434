/*
 * Stamps a file's name with the current UTC second and tries numbered variants until one is free;
 * nothing is created or moved here.
 */
#include "engine/platform/corrupt_file_name.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace eng {
namespace {

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

std::filesystem::path CorruptFileName(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path candidate(base);
    std::error_code ec;
    // The unnumbered name counts as the first, so a second rescue within the same second ends in
    // "-2".
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = fs::path(base + "-" + std::to_string(n));
    return candidate;
}

}  // namespace eng
