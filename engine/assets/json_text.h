#pragma once
// Parsing a content file's text. A file that does not parse is reported with where it broke
// (line and column), so the author can find it; a file nested deeper than any real content is
// refused before parsing, since the parser itself recurses per level.

#include <optional>
#include <string>

#include "engine/core/fields.h"

namespace eng {

constexpr int kMaxJsonDepth = 512;

// The parsed value; nullopt with `error` saying why the text is not usable JSON
// ("not valid JSON at line 3, column 7: ...").
std::optional<Json> ParseContentJson(const std::string& text, std::string& error);

}  // namespace eng
