#pragma once
// The game's side of its web page (web/shell.html, web/pre.js). The page learns when a run ends;
// the browser tests get a read-only look at the game (its phase, the buttons a finger can reach
// now) and, with --bot-hand page, the bot's finger presses, which they play back as the browser's
// own touches. Outside a browser it only keeps the presses; nothing reads them.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/bot_finger.h"
#include "engine/core/scoped_current.h"

namespace eng {
class World;
}

namespace kurlos {

struct GameProbe;

class BrowserPage : public eng::ScopedCurrent<BrowserPage> {
public:
    // Both must outlive the page's glue.
    BrowserPage(eng::World& world, const GameProbe& probe);

    // {"phase", "levelsCompleted", "progress", "screen": [w, h], "buttons": [{"path", "center",
    // "rect": [x, y, w, h], "reachable"}]}; screen pixels of the game's drawable, origin top-left.
    const std::string& Query();
    // A hand for the bot's finger that keeps its presses for the page.
    BotFinger::Hand Hand();
    // The presses kept since the last call, oldest first: [{"action": "down"|"move"|"up", "x", "y"}].
    const std::string& TakeFingerActions();

    // Tells the page the run is over and how (the exit code a desktop run would have had).
    static void RunEnded(int exitCode);

private:
    struct Press {
        FingerAction action;
        glm::vec2 at;
    };

    eng::World* world;
    const GameProbe* probe;
    std::vector<Press> presses;
    std::string answer;  // kept until the page has copied it
};

}  // namespace kurlos
