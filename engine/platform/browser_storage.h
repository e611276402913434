#pragma once
// The data folder in a browser: a folder of Emscripten's file system that web/pre.js mounts on the
// browser's IndexedDB and fills from it before the game starts. Files written there are in memory
// until Persist() has the browser copy the folder back into IndexedDB; every write of the data
// folder asks for it, so a reload finds what the last one saved. On the desktop both are nothing.

#include <filesystem>

namespace eng {

class BrowserStorage {
public:
    // The folder the page mounted ("/kurlos-data").
    static std::filesystem::path DataFolder();
    // Asks the browser to copy the data folder into IndexedDB. Returns at once; copies asked for
    // while one runs are joined into one more after it. Does nothing outside a browser.
    static void Persist();
};

}  // namespace eng
