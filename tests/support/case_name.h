#pragma once
// Test names for the cases of a table, from the words that describe a case.

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// "stretch with a 20-unit inset" -> "StretchWithA20UnitInset": letters and digits only, as the test
// framework wants, and the same in every run.
inline std::string CaseName(std::string_view words) {
    std::string name;
    bool wordStart = true;
    for (char c : words) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

}  // namespace testing_support
