#include "app/game_probe.h"

#include <memory>
#include <string>
#include <vector>

#include "app/bot_finger.h"
#include "app/hair_color_bot.h"
#include "app/item_choice_bot.h"
#include "app/kurlo_bot.h"
#include "app/makeup_bot.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/find_buttons.h"
#include "framework/levels/base_phase.h"
#include "game/flow/kurlos_level_controller.h"
#include "game/phases/customer_phase.h"
#include "game/services/kurlos_inventory.h"

namespace kurlos {
namespace {

// Counts completed levels from the inventory's event; subscribes lazily because the inventory is
// a start-up service that may appear after the probe is made.
struct LevelCounter {
    int completed = 0;
    eng::Ref<KurlosInventory> watched;
    eng::Subscription subscription;

    void Watch() {
        KurlosInventory* inventory = KurlosInventory::Instance();
        if (!inventory || watched.Get() == inventory) return;
        watched = inventory;
        subscription = eng::Subscription(inventory->OnLevelCompleted, [this](int) { ++completed; });
    }
};

// What the bot does in each phase. It looks at a waiting screen for a moment, as a player would,
// then taps the buttons it wants where they are drawn. At its first customer it has a look round
// the shop and the album before starting; later customers it starts at once.
struct Player {
    Player(eng::World& w, BotFinger::Hand hand)
        : world(&w),
          finger(std::move(hand)),
          kurlos(w, static_cast<std::uint32_t>(eng::Random::Range(1, 1 << 30))),
          hairColor(w),
          items(w, static_cast<std::uint32_t>(eng::Random::Range(1, 1 << 30))),
          makeup(w) {}

    eng::World* world = nullptr;
    BotFinger finger;
    KurloBot kurlos;
    HairColorBot hairColor;
    ItemChoiceBot items;
    MakeupBot makeup;
    eng::Ref<BasePhase> watching;
    std::vector<std::string> plan;  // path endings of the buttons still to tap in this phase
    bool visitedShopAndAlbum = false;
    float looked = 0.0f;
    // Long enough to see her request come up in the chat bubble.
    static constexpr float FirstLookSeconds = 2.2f;
    static constexpr float LookSeconds = 0.8f;

    void Act(float dt) {
        finger.Frame();
        KurlosLevelController* controller = KurlosLevelController::Instance();
        BasePhase* phase = controller ? controller->GetCurrentPhase() : nullptr;
        if (phase != watching.Get()) Watch(phase);
        if (kurlos.Act(phase, finger, dt)) return;
        if (hairColor.Act(phase, finger, dt)) return;
        if (items.Act(phase, finger, dt)) return;
        if (makeup.Act(phase, finger, dt)) return;
        auto* customer = dynamic_cast<CustomerPhase*>(phase);
        if (!customer || !customer->HasEnteredPhase() || finger.IsDown() || plan.empty()) return;
        const eng::ui::ButtonOnScreen* next = FindReachable(plan.front());
        if (!next) {
            looked = 0.0f;  // not up yet (a screen on its way), or covered
            return;
        }
        looked += dt;
        const bool firstLook = plan.size() == (visitedShopAndAlbum ? 1u : 5u);
        if (looked < (firstLook ? FirstLookSeconds : LookSeconds)) return;
        if (finger.Tap(next->center)) {
            plan.erase(plan.begin());
            looked = 0.0f;
        }
    }

    void Watch(BasePhase* phase) {
        if (watching && dynamic_cast<CustomerPhase*>(watching.Get()) && !visitedShopAndAlbum)
            visitedShopAndAlbum = true;
        watching = phase;
        looked = 0.0f;
        plan.clear();
        if (!dynamic_cast<CustomerPhase*>(phase)) return;
        if (!visitedShopAndAlbum)
            plan = {"CustomerScreen/Shop", "ShopScreen/Back", "CustomerScreen/Album", "AlbumScreen/Back"};
        plan.push_back("CustomerScreen/TapToStart");
    }

    const eng::ui::ButtonOnScreen* FindReachable(const std::string& ending) {
        buttons = eng::ui::FindButtons(*world);
        for (const eng::ui::ButtonOnScreen& b : buttons) {
            const bool matches = b.path.size() >= ending.size() &&
                                 b.path.compare(b.path.size() - ending.size(), ending.size(), ending) == 0;
            if (matches && b.reachable) return &b;
        }
        return nullptr;
    }

    std::vector<eng::ui::ButtonOnScreen> buttons;
};

}  // namespace

GameProbe MakeGameProbe(eng::World& world, BotFinger::Hand hand) {
    auto counter = std::make_shared<LevelCounter>();
    counter->Watch();
    GameProbe probe;
    probe.currentPhase = [counter] {
        counter->Watch();
        KurlosLevelController* controller = KurlosLevelController::Instance();
        if (!controller) return std::string("no-controller");
        BasePhase* phase = controller->GetCurrentPhase();
        return controller->GetCurrentLevelId() + "-" + (phase ? phase->Owner().Name() : std::string("none"));
    };
    probe.levelsCompleted = [counter] { return counter->completed; };
    probe.levelSetups = [] {
        KurlosLevelController* controller = KurlosLevelController::Instance();
        return controller ? controller->LevelSetups() : std::uint64_t{0};
    };
    probe.progressText = [] {
        KurlosLevelController* controller = KurlosLevelController::Instance();
        if (!controller) return std::string();
        return "now at day " + std::to_string(controller->GetDisplayableCurrentDay()) + ", level " +
               std::to_string(controller->GetDisplayableCurrentLevel());
    };
    auto player = std::make_shared<Player>(world, std::move(hand));
    probe.act = [player](float dt) { player->Act(dt); };
    return probe;
}

}  // namespace kurlos
