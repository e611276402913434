// g++ 12 destroys a lambda that is a temporary inside a co_await expression twice (so a lambda that
// captures a shared_ptr or a string by value corrupts memory): `co_await Wait::Until([p] {...})`.
// Capturing by reference is harmless. The rule: bind such a lambda (or the awaiter) to a local
// first. This test keeps the sources to that rule, since the compiler cannot.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/source_tree.h"

namespace {

// The capture lists of lambdas in one co_await statement that capture anything by value.
std::vector<std::string> ValueCaptures(const std::string& statement) {
    std::vector<std::string> found;
    static const std::regex lambda(R"(\[([^\[\]]*)\]\s*(\(|\{|mutable|->))");
    for (std::sregex_iterator it(statement.begin(), statement.end(), lambda), end; it != end; ++it) {
        std::string captures = (*it)[1].str();
        std::stringstream items(captures);
        std::string item;
        while (std::getline(items, item, ',')) {
            size_t first = item.find_first_not_of(" \t\n");
            if (first == std::string::npos) continue;
            item = item.substr(first);
            if (item[0] == '&' || item.rfind("this", 0) == 0) continue;
            found.push_back("[" + captures + "]");
            break;
        }
    }
    return found;
}

std::string WithoutLineComments(const std::string& text) {
    static const std::regex comment(R"(//[^\n]*)");
    return std::regex_replace(text, comment, "");
}

std::vector<std::string> Violations(const std::string& source) {
    const std::string text = WithoutLineComments(source);
    std::vector<std::string> bad;
    size_t at = 0;
    while ((at = text.find("co_await", at)) != std::string::npos) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) break;
        std::string statement = text.substr(at, end - at);
        for (auto& c : ValueCaptures(statement)) bad.push_back(statement.substr(0, 80) + " ... " + c);
        at = end;
    }
    return bad;
}

TEST(CoroutineCaptureRule, TheCheckItselfTellsTheCases) {
    EXPECT_EQ(Violations("co_await Wait::Until([p] { return *p; });").size(), 1u);
    EXPECT_EQ(Violations("co_await Wait::Until([x = std::move(s)]() { return x.empty(); });").size(), 1u);
    EXPECT_EQ(Violations("co_await Wait::Until([&] { return flag; });").size(), 0u);
    EXPECT_EQ(Violations("co_await Wait::Until([this, &f] { return f; });").size(), 0u);
    EXPECT_EQ(Violations("auto w = Wait::Until([p] { return *p; }); co_await w;").size(), 0u);
    EXPECT_EQ(Violations("co_await items[index];").size(), 0u);
    EXPECT_EQ(Violations("// co_await below\nrun([p] { return 1; });").size(), 0u);
}

TEST(CoroutineCaptureRule, NoSourceAwaitsALambdaThatCapturesByValue) {
    for (auto& file : testing_support::ProjectSources(
             {"engine", "toolkit", "framework", "game", "app", "tests", "bench"})) {
        if (file.path == "tests/engine/core/coroutine_capture_rule_test.cpp") continue;
        for (auto& v : Violations(file.text)) ADD_FAILURE() << file.path << ": " << v;
    }
}

}  // namespace
