#pragma once
// Where a bad settings file is moved, on every platform.

#include <filesystem>

namespace eng {

// `<file>.corrupt-<UTC yyyymmdd-hhmmss>`, with `-N` added when that name is taken (a dangling link
// counts as taken), so earlier rescued files are never overwritten.
std::filesystem::path CorruptFileName(const std::filesystem::path& file);

}  // namespace eng
