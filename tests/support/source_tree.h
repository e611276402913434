#pragma once
// The project's own C++ sources, for tests that hold the code to rules the compiler cannot check.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct SourceFile {
    std::string path;  // relative to the repository, with '/' between folders
    std::string text;
};

// Every .cpp and .h below the given top-level folders of the repository.
inline std::vector<SourceFile> ProjectSources(std::initializer_list<const char*> folders) {
    const std::filesystem::path root = KURLOS_SOURCE_DIR;
    std::vector<SourceFile> files;
    for (const char* folder : folders) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            files.push_back({std::filesystem::relative(entry.path(), root).generic_string(), text.str()});
        }
    }
    return files;
}

}  // namespace testing_support
