/*
 * Reads the JSON-lines log in a given folder back for tests, either parsed line by line or as raw
 * text, so that a test can check the meaning of the records and their exact bytes separately.
 */
#pragma once
// Reading back what the simulated publisher SDK wrote: one JSON object a line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace sdk_test {

using Line = nlohmann::ordered_json;

inline std::vector<Line> ReadSdkLog(const std::filesystem::path& folder) {
    std::ifstream in(folder / "publisher-sdk.jsonl", std::ios::binary);
    std::vector<Line> lines;
    std::string text;
    while (std::getline(in, text)) {
        Line parsed = Line::parse(text, nullptr, false);
        // Parsing runs with exceptions off, so a broken line comes back discarded; it fails the
        // running test, and the lines after it are still read.
        if (parsed.is_discarded()) {
            ADD_FAILURE() << "not one JSON object: " << text;
            continue;
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

inline std::string RawSdkLog(const std::filesystem::path& folder) {
    std::ifstream in(folder / "publisher-sdk.jsonl", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace sdk_test
