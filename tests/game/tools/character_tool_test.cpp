// A head tool drives the finger's interaction tool only while it is on, and shows its targets
// only then.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/tools/character_tool.h"

namespace kurlos {
namespace {

// All hooks write to one log, so the test can check their order relative to each other and not
// just that they ran.
class LoggingTool : public CharacterTool {
    KURLOS_COMPONENT(LoggingTool, CharacterTool)
public:
    std::vector<std::string> log;
    bool CanInteractWithKurlos(const KurlosClusterList&) override { return true; }

protected:
    void OnStartInteraction() override { log.push_back("start"); }
    void OnInteract() override { log.push_back("interact"); }
    void OnStopInteract() override { log.push_back("stop"); }
    // The number is the size of the cluster list at the moment of the call, so the log also tells
    // whether the list was filled or emptied before or after the targets changed.
    void ShowTarget(bool show) override {
        log.push_back(std::string(show ? "show " : "hide ") + std::to_string(kurlosClusters.size()));
    }
};

TEST(CharacterTool, DrivesTheInteractionToolOnlyWhileEnabled) {
    eng::World world;
    auto& finger = world.CreateObject("Finger").AddComponent<InteractionTool>();
    // The finger and the comb both start off, so finding them on later proves that enabling the
    // tool did it.
    finger.SetEnabled(false);
    eng::SceneObject& visible = world.CreateObject("Comb");
    visible.SetActive(false);
    auto& controller = visible.AddComponent<InteractionToolController>();
    eng::SceneObject& head = world.CreateObject("Head");
    auto& cluster = head.AddComponent<KurlosCluster>();

    eng::SceneObject& holder = world.CreateObject("Tool");
    // The holder stays inactive until both references are set and the tool itself is disabled, so
    // activating it does not start a half-wired tool.
    holder.SetActive(false);
    auto& tool = holder.AddComponent<LoggingTool>();
    tool.InteractionTool = &finger;
    tool.InteractionToolController = &controller;
    tool.SetEnabled(false);
    holder.SetActive(true);

    tool.SetKurlos({eng::Ref<KurlosCluster>(&cluster)});
    tool.SetEnabled(true);
    EXPECT_TRUE(finger.Enabled());
    EXPECT_TRUE(visible.ActiveSelf());
    finger.OnStartInteraction.Invoke();
    finger.OnInteract.Invoke();
    finger.OnStopInteraction.Invoke();

    tool.SetEnabled(false);
    EXPECT_FALSE(finger.Enabled());
    EXPECT_FALSE(visible.ActiveSelf());
    // Switching off also drops the clusters, which is why they are handed over again below.
    EXPECT_TRUE(tool.KurlosClusters().empty());
    finger.OnInteract.Invoke();
    tool.SetKurlos({eng::Ref<KurlosCluster>(&cluster)});
    // OnInteract was raised twice but is logged once, since the second came after the switch-off.
    // The single show lies between enabling and disabling.
    EXPECT_EQ(tool.log, (std::vector<std::string>{"hide 0", "hide 1", "show 1", "start", "interact", "stop",
                                                  "hide 1", "hide 0", "hide 1"}))
        << "a disabled tool hears nothing and shows no targets";
}

}  // namespace
}  // namespace kurlos
