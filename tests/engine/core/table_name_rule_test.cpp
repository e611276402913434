// Every table of cases names its cases. Without a name generator a case is named by its index, or,
// once CTest lists it, by the bytes of its parameter (pointers included), so the name of one case
// changes from run to run and from edit to edit and its history is lost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/source_tree.h"

namespace {

// Arguments of the macro call that opens at `open` (its '('), split at top-level commas; string and
// character literals (raw ones included) are skipped whole.
std::vector<std::string> CallArguments(const std::string& text, size_t open) {
    std::vector<std::string> args(1);
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'R' && text.compare(i, 3, "R\"(") == 0) {
            size_t end = text.find(")\"", i + 3);
            if (end == std::string::npos) break;
            args.back() += text.substr(i, end + 2 - i);
            i = end + 1;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c) j += text[j] == '\\' ? 2 : 1;
            args.back() += text.substr(i, j + 1 - i);
            i = j;
            continue;
        }
        if (c == '(' || c == '{' || c == '[') {
            if (depth++ == 0) continue;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) return args;
        } else if (c == ',' && depth == 1) {
            args.emplace_back();
            continue;
        }
        args.back() += c;
    }
    return {};
}

// The suites of one source whose cases would be named by their index.
std::vector<std::string> UnnamedTables(const std::string& text) {
    std::vector<std::string> bad;
    const std::string macro = "INSTANTIATE_TEST_SUITE_P(";
    for (size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + 1)) {
        auto args = CallArguments(text, at + macro.size() - 1);
        if (args.size() < 4)
            bad.push_back(args.size() > 1 ? args[1].substr(args[1].find_first_not_of(" \n")) : "?");
    }
    return bad;
}

TEST(TableNameRule, TheCheckItselfTellsTheCases) {
    struct Case {
        const char* text;
        size_t unnamed;
    };
    const Case cases[] = {
        {"INSTANTIATE_TEST_SUITE_P(T, S, ::testing::Values(A{1, 2}, A{3, 4}));", 1},
        {"INSTANTIATE_TEST_SUITE_P(T, S, ::testing::Values(A{\"a, b\", 2}), [](auto& i) { return "
         "i.param.name; });",
         0},
        {"INSTANTIATE_TEST_SUITE_P(T, S, Values(A{\"(\", ')'}, A{R\"(x, \"y\")\", 1}));", 1},
        {"INSTANTIATE_TEST_SUITE_P(T, S, Values(F(1, 2)), Name);\nINSTANTIATE_TEST_SUITE_P(U, V, Values(1));",
         1},
        {"TEST_P(S, Works) { f(a, b, c, d); }", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UnnamedTables(c.text).size(), c.unnamed) << c.text;
}

TEST(TableNameRule, EveryTableOfCasesNamesThem) {
    for (auto& file : testing_support::ProjectSources({"tests"})) {
        if (file.path == "tests/engine/core/table_name_rule_test.cpp") continue;
        for (auto& suite : UnnamedTables(file.text)) ADD_FAILURE() << file.path << ": " << suite;
    }
}

}  // namespace
