// The salon's screens in the real scene: the phase strip following the level, and the developer
// menu reached the way a player would (taps on the hidden corner through the input, the level list
// scrolled with a finger, a level picked from it).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/curves/spline.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/find_buttons.h"
#include "engine/ui/ui_image.h"
#include "framework/levels/level_phase_progress.h"
#include "game/flow/customer_reactions.h"
#include "game/flow/debug_manager.h"
#include "game/flow/emoji_particles.h"
#include "game/tools/kurlos/kurlos_tool.h"
#include "tests/game/flow/flow_test_support.h"
#include "toolkit/core/startup_services.h"

namespace {

class SalonScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Renderer::Instance().Reset();
        previousSdk = kurlos::PublisherSdk::Install(std::make_unique<flow_test::RecordingSdk>());
        store = eng::KeyValueStore::Open(data.Path());
        db = std::make_unique<eng::AssetDatabase>(
            std::vector<std::filesystem::path>{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR});
        eng::RegisterRenderAssets(*db);
        eng::RegisterAudioAssets(*db);
        input.SetScreenSize({540, 960});
        world = std::make_unique<eng::World>();
        world->Time().fixedStep = 1.0f / 60.0f;
        ASSERT_TRUE(db->LoadScene("scenes/salon.json", world->ActiveScene(),
                                  [] { kurlos::StartupServices::CreateAll(); }));
        eng::ui::EventSystem::Ensure(*world);
        Frames(2);
        controller = kurlos::KurlosLevelController::Instance();
        ASSERT_TRUE(controller);
    }
    void TearDown() override {
        world.reset();
        db.reset();
        store.reset();
        kurlos::PublisherSdk::Install(std::move(previousSdk));
        eng::Renderer::Instance().Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Tick(1.0f / 60.0f);
            input.EndFrame();
        }
    }
    // The button whose path ends with `name`, as the bot would see it now.
    std::optional<eng::ui::ButtonOnScreen> Find(const std::string& name) {
        for (auto& b : eng::ui::FindButtons(*world))
            if (b.path.size() >= name.size() &&
                b.path.compare(b.path.size() - name.size(), name.size(), name) == 0)
                return b;
        return std::nullopt;
    }
    // The same, waiting up to three seconds for it to be reachable (a phase's flash covers it).
    std::optional<eng::ui::ButtonOnScreen> FindReachable(const std::string& name) {
        std::optional<eng::ui::ButtonOnScreen> found = Find(name);
        for (int i = 0; i < 60 * 3 && !(found && found->reachable); ++i) {
            Frames(1);
            found = Find(name);
        }
        return found;
    }
    void Tap(glm::vec2 at) {
        input.PointerDown(0, at);
        Frames(1);
        input.PointerUp(0, at);
        Frames(1);
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        input.PointerDown(0, from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            input.PointerMove(0, from + (to - from) * (float(i) / 10.0f));
            Frames(1);
        }
        input.PointerUp(0, to);
        Frames(30);
    }
    // The first customer's kurlos wait for a brush: it goes along the next cluster's goal.
    void BrushTheNextCluster() {
        auto* tool = world->FindObjectOfType<kurlos::KurlosTool>();
        kurlos::KurlosCluster* cluster = tool && tool->Enabled() ? tool->FirstUncompletedCluster() : nullptr;
        const eng::Spline* goal = cluster ? cluster->GetAnimation()->GetLastSpline() : nullptr;
        if (!goal) return;
        std::vector<eng::CurveSample> samples;
        goal->SampleEvenly(12, samples);
        tool->BeginStroke(goal->Owner().TransformPoint(samples.front().location));
        for (const eng::CurveSample& sample : samples)
            tool->BrushAt(goal->Owner().TransformPoint(sample.location));
    }
    // She keeps the colour she came in with.
    void ConfirmTheColour() {
        std::optional<eng::ui::ButtonOnScreen> confirm = Find("HairColoringScreen/Controls/Confirm");
        if (confirm && confirm->reachable) Tap(confirm->center);
    }
    eng::SceneObject* DevMenu() {
        auto* screens = world->ActiveScene().Find("Screens");
        return screens ? screens->FindDeep("DevMenu") : nullptr;
    }

    testing_support::TempDir data;
    std::unique_ptr<kurlos::PublisherSdk> previousSdk;
    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<eng::AssetDatabase> db;
    eng::Input input;
    std::unique_ptr<eng::World> world;
    kurlos::KurlosLevelController* controller = nullptr;
};

TEST_F(SalonScreensTest, TapsOnTheHiddenCornerOpenTheMenuAndAPickedLevelIsPlayed) {
    eng::LogCapture log;
    ASSERT_EQ(controller->GetCurrentGlobalLevelIndex(), 0);
    ASSERT_FALSE(Find("DevMenu/Close")) << "the menu starts closed";
    Frames(60);  // the flash that opens the first level is over
    auto corner = Find("DebugCorner");
    ASSERT_TRUE(corner);
    ASSERT_TRUE(corner->reachable);
    const int taps = kurlos::DebugSettings::GlobalInstance()->unlockTapCount;
    for (int i = 0; i < taps; ++i) Tap(corner->center);
    EXPECT_FALSE(Find("DevMenu/Close")) << "as many taps as the setting are not yet enough";
    Tap(corner->center);
    ASSERT_TRUE(kurlos::DebugManager::Instance()->IsDebugModeOn());
    ASSERT_TRUE(Find("DevMenu/Close"));
    EXPECT_EQ(store->GetInt(kurlos::DebugManager::DebugModeKey, 0), 1);

    // Every level is listed, each special variant after its level; the last one is below the fold.
    auto first = Find("List/level_01");
    auto last = Find("List/level_14_VIP");
    ASSERT_TRUE(first && last);
    EXPECT_TRUE(first->reachable);
    EXPECT_FALSE(last->reachable) << "masked out by the scrolling list";
    EXPECT_TRUE(Find("List/level_03_VIP"));
    Drag(first->center + glm::vec2(0, 300), first->center - glm::vec2(0, 200));
    last = Find("List/level_14_VIP");
    ASSERT_TRUE(last);
    ASSERT_TRUE(last->reachable) << "scrolled into view";

    // The special variant is set up at once (the trace shows it) and waits in its kurlo selection.
    std::string error;
    auto trace = eng::Trace::Open(data.Path() / "trace.jsonl", &error);
    ASSERT_TRUE(trace) << error;
    Tap(last->center);
    trace.reset();
    std::ifstream traced(data.Path() / "trace.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(traced)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("\"event\":\"level_setup\",\"level\":\"Level_13_VIP\",\"special\":true"),
              std::string::npos)
        << lines;
    EXPECT_FALSE(DevMenu()->ActiveSelf()) << "picking a level closes the menu";
    // The menu opens again from its button while debug mode lasts (once the flash of the phase the
    // special variant is in has gone); money is added by its button.
    auto dev = FindReachable("DevButton");
    ASSERT_TRUE(dev && dev->reachable);
    Tap(dev->center);
    ASSERT_TRUE(DevMenu()->ActiveSelf());
    const int money = kurlos::KurlosInventory::Instance()->GetCurrentMoney();
    auto give = FindReachable("DevMenu/Money");
    ASSERT_TRUE(give && give->reachable);
    Tap(give->center);
    EXPECT_EQ(kurlos::KurlosInventory::Instance()->GetCurrentMoney(), money + 10000);
    auto plain = FindReachable("List/level_12");
    ASSERT_TRUE(plain && plain->reachable);
    Tap(plain->center);
    EXPECT_EQ(controller->GetCurrentGlobalLevelIndex(), 11);
    EXPECT_FALSE(controller->IsSpecial());
    // The menu's buttons report their presses; the game's analytics leaves button clicks unimplemented.
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, "Analytics method 'ReportButtonClick' not implemented."));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries().back().message);
}

TEST_F(SalonScreensTest, ThePhaseStripFollowsTheLevelsPhases) {
    kurlos::LevelPhaseProgress* strip = controller->LevelPhaseProgress.Get();
    ASSERT_TRUE(strip);
    eng::SceneObject* segments = strip->IndicatorsHolder.Get();
    ASSERT_TRUE(segments);
    auto phase = [&](const char* name) {
        return static_cast<kurlos::LevelPhase*>(
            controller->Owner().FindDeep(name)->GetComponent<kurlos::LevelPhase>());
    };
    kurlos::LevelPhase* visit = phase("Customer");
    kurlos::LevelPhase* combing = phase("KurlosStraightening");
    kurlos::LevelPhase* curling = phase("Kurlos");
    kurlos::LevelPhase* farewell = phase("CustomerOut");
    auto sprite = [](kurlos::LevelPhaseIndicator* indicator) {
        return indicator->IndicatorBackgroundImage->GetComponent<eng::ui::UIImage>()->Sprite;
    };
    // The first level skips the customer screen and opens on the kurlo drawing, then the hair
    // colouring, before the walk-out.
    ASSERT_EQ(strip->IndicatorCount(), 3u);
    EXPECT_FALSE(strip->IndicatorOf(*visit));
    ASSERT_TRUE(strip->IndicatorOf(*curling));
    ASSERT_TRUE(strip->IndicatorOf(*farewell));

    // The next level shows the customer screen too, combs her tangled kurlos before curling them
    // and then offers her a new hairstyle; the customer screen's segment is current until the tap
    // to start.
    for (int i = 0; i < 60 * 30 && controller->GetCurrentPhase() != visit; ++i) {
        BrushTheNextCluster();
        ConfirmTheColour();
        Frames(1);
    }
    ASSERT_EQ(controller->GetCurrentPhase(), visit);
    // Once its camera has arrived the screen offers the start, and the strip shows where she is.
    std::optional<eng::ui::ButtonOnScreen> start;
    for (int i = 0; i < 60 * 5 && !(start && start->reachable); ++i) {
        Frames(1);
        start = Find("TapToStart");
    }
    ASSERT_TRUE(start && start->reachable);
    // The styling phases' controls wait beyond the screen's edges until their phases: no tap can
    // reach them there.
    for (const auto& b : eng::ui::FindButtons(*world))
        EXPECT_FALSE(b.reachable && b.path.find("Controls/") != std::string::npos) << b.path;
    ASSERT_EQ(strip->IndicatorCount(), 5u) << "the phases of this level that show an indicator";
    EXPECT_TRUE(segments->ActiveInHierarchy());
    kurlos::LevelPhaseIndicator* first = strip->IndicatorOf(*visit);
    kurlos::LevelPhaseIndicator* second = strip->IndicatorOf(*combing);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsShownAsCurrent());
    EXPECT_FALSE(second->IsShownAsCurrent());
    const std::string todo = sprite(second);

    Tap(start->center);
    // Seated in the styling chair first.
    for (int i = 0; i < 60 * 4 && controller->GetCurrentPhase() != combing; ++i) Frames(1);
    ASSERT_EQ(controller->GetCurrentPhase(), combing);
    Frames(100);  // the strip moves on once the camera's blend to her head is over
    EXPECT_FALSE(first->IsShownAsCurrent());
    EXPECT_EQ(sprite(first), first->CompletedPhaseSprite) << "a finished phase shows as done";
    EXPECT_NE(sprite(first), todo);
    EXPECT_TRUE(second->IsShownAsCurrent());
    EXPECT_EQ(sprite(second), todo);
}

// The emojis over the customer are one burst each time: a looping system would keep them
// flying over every later screen.
TEST_F(SalonScreensTest, TheCustomersEmojisAreOneBurstEach) {
    auto reactions = world->FindObjectsOfType<kurlos::CustomerReactions>();
    auto emojis = world->FindObjectsOfType<kurlos::EmojiParticles>();
    ASSERT_EQ(reactions.size(), 1u);
    ASSERT_EQ(emojis.size(), 1u);
    reactions[0]->PlayEmojiParticles();
    emojis[0]->ShowEmoji();
    std::vector<eng::ParticleSystem*> systems =
        reactions[0]->EmojiParticles->GetComponentsInChildren<eng::ParticleSystem>();
    systems.push_back(emojis[0]->Particles.Get());
    ASSERT_EQ(systems.size(), 3u);
    for (eng::ParticleSystem* system : systems) EXPECT_TRUE(system && system->IsAlive());
    Frames(60 * 3);
    for (eng::ParticleSystem* system : systems) EXPECT_FALSE(system->IsAlive()) << system->Owner().Name();
}

}  // namespace
