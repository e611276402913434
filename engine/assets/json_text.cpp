/*
 * Parses content text into JSON and turns each failure into a message for the author. A scan of
 * the raw text measures the nesting first, and only text within the limit reaches the recursive
 * parser.
 */
#include "engine/assets/json_text.h"

#include <algorithm>

namespace eng {
namespace {

std::string LineAndColumn(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Where the nesting first goes past `limit`, skipping strings and comments; nullopt when it
// never does.
std::optional<size_t> TooDeepAt(const std::string& text, int limit) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // An escape skips the character after it, so \" does not end the string and brackets
            // inside it are not counted.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            // Stops on the closing slash, which the loop's own step then passes; an unclosed
            // comment ends the scan.
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            // Unbalanced brackets are left for the parser to report.
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> ParseContentJson(const std::string& text, std::string& error) {
    if (auto at = TooDeepAt(text, kMaxJsonDepth)) {
        error = "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep at " +
                LineAndColumn(text, *at);
        return std::nullopt;
    }
    try {
        // The last two arguments turn exceptions on and let the parser skip comments.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        // nlohmann counts the byte it stopped at from 1.
        std::string what = e.what();
        // Starting at "parse error" skips the library's bracketed id; what follows the next ": "
        // is the reason, without the library's own position.
        size_t reason = what.find(": ", what.find("parse error"));
        error = "not valid JSON at " + LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) +
                (reason == std::string::npos ? "" : what.substr(reason));
    } catch (const Json::exception& e) {
        // Out-of-range numbers ("1e400") fail while parsing, without a position.
        error = std::string("not valid JSON: ") + AsLoadError(e, "").what();
    }
    return std::nullopt;
}

}  // namespace eng
