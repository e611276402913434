/*
 * Answers the web page in JSON and tells it when the run has ended. Query reads the buttons and
 * the game's state afresh at each call, while finger presses gather in a list until
 * TakeFingerActions empties it. Both write their text into the same `answer` string, so a call to
 * either replaces what the other returned.
 */
#include "app/browser_page.h"

#include <nlohmann/json.hpp>

#include "app/game_probe.h"
#include "engine/input/input.h"
#include "engine/ui/find_buttons.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// Does nothing when the page has set no kurlosRunEnded handler.
EM_JS(void, kurlos_tell_run_ended, (int exitCode), {
    if (Module.kurlosRunEnded) Module.kurlosRunEnded(exitCode);
});
#endif

namespace kurlos {

BrowserPage::BrowserPage(eng::World& w, const GameProbe& p)
    : ScopedCurrent("browser page"), world(&w), probe(&p) {}

const std::string& BrowserPage::Query() {
    nlohmann::json buttons = nlohmann::json::array();
    for (const eng::ui::ButtonOnScreen& b : eng::ui::FindButtons(*world)) {
        buttons.push_back(
            {{"path", b.path},
             {"center", {b.center.x, b.center.y}},
             {"rect", {b.screenRect.x, b.screenRect.y, b.screenRect.width, b.screenRect.height}},
             {"reachable", b.reachable}});
    }
    glm::vec2 screen{0.0f};
    if (eng::Input* input = eng::Input::Current()) screen = input->ScreenSize();
    // Calling an empty std::function throws, so a probe without these functions yields empty text
    // or 0 instead.
    nlohmann::json state = {
        {"phase", probe->currentPhase ? probe->currentPhase() : std::string()},
        {"levelsCompleted", probe->levelsCompleted ? probe->levelsCompleted() : 0},
        {"progress", probe->progressText ? probe->progressText() : std::string()},
        {"screen", {screen.x, screen.y}},
        {"buttons", buttons},
    };
    answer = state.dump();
    return answer;
}

BotFinger::Hand BrowserPage::Hand() {
    // The hand keeps a bare pointer to this page and must not be called once the page is gone.
    return [this](FingerAction action, glm::vec2 at) { presses.push_back({action, at}); };
}

const std::string& BrowserPage::TakeFingerActions() {
    nlohmann::json list = nlohmann::json::array();
    for (const Press& p : presses) {
        const char* name = p.action == FingerAction::Down   ? "down"
                           : p.action == FingerAction::Move ? "move"
                                                            : "up";
        list.push_back({{"action", name}, {"x", p.at.x}, {"y", p.at.y}});
    }
    // Clearing here hands each press out once; a second call straight after gives an empty list.
    presses.clear();
    answer = list.dump();
    return answer;
}

void BrowserPage::RunEnded(int exitCode) {
#if defined(__EMSCRIPTEN__)
    kurlos_tell_run_ended(exitCode);
#else
    (void)exitCode;
#endif
}

}  // namespace kurlos

#if defined(__EMSCRIPTEN__)
// What web/pre.js calls; the answers stay valid until the next call.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* kurlos_query() {
    kurlos::BrowserPage* page = kurlos::BrowserPage::Current();
    // With no current page the reply is still valid JSON, so the caller can parse it the same way.
    return page ? page->Query().c_str() : "null";
}
EMSCRIPTEN_KEEPALIVE const char* kurlos_take_finger_actions() {
    kurlos::BrowserPage* page = kurlos::BrowserPage::Current();
    return page ? page->TakeFingerActions().c_str() : "[]";
}
}
#endif
