#include "engine/platform/browser_storage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page's side is web/pre.js; a page without it (a bare test page) simply keeps nothing.
EM_JS(void, kurlos_persist_data_folder, (), {
    if (Module.kurlosPersist) Module.kurlosPersist();
});
#endif

namespace eng {

std::filesystem::path BrowserStorage::DataFolder() {
    return "/kurlos-data";
}

void BrowserStorage::Persist() {
#if defined(__EMSCRIPTEN__)
    kurlos_persist_data_folder();
#endif
}

}  // namespace eng
