// The rewarded-video button: one request per open video, and no video when none is ready.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ads/ads_manager.h"
#include "framework/ui/rv_button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kurlos {
namespace {

// Answers when the test says so.
class HeldAds final : public AdsManager {
    KURLOS_COMPONENT(HeldAds, AdsManager)

public:
    // Set before the button is built when a test wants it to start without a video.
    bool ready = true;
    std::vector<std::string> requests;
    std::function<void(bool)> pending;

    bool IsRewardAdReady() override { return ready; }
    void ShowRewardingAd(const std::string& location, std::function<void(bool)> after) override {
        requests.push_back(location);
        // Nothing is answered until a test calls this, so the video counts as open meanwhile. A
        // later request replaces the callback, while the list above keeps each location.
        pending = std::move(after);
    }
};

class RvButtonTest : public eng::ui::test::UiTest {
protected:
    ColorTintRvButton& MakeButton() {
        eng::SceneObject& o = Box(MakeCanvas("Screen").Owner(), "Video", 0, 0, 200, 100);
        // Wired while inactive, so the button wakes with its image and location set.
        o.SetActive(false);
        o.AddComponent<eng::ui::Button>();
        o.AddComponent<Dugme>();
        auto& video = o.AddComponent<ColorTintRvButton>();
        video.Image = o.GetComponent<eng::ui::UIImage>();
        video.RvLocation = "Selector Coral";
        o.SetActive(true);
        video.OnRvShown.Subscribe([this](bool watched) { shown.push_back(watched); });
        return video;
    }
    // Raises the click directly, with no pointer input or hit testing involved.
    static void Press(BaseRvButton& b) { b.Dugme->GetButton()->OnClick(); }

    // Built with the fixture, before a test body makes a button, so the ads manager already exists
    // when the button wakes.
    HeldAds& ads = world.CreateObject("[Ads]").AddComponent<HeldAds>();
    std::vector<bool> shown;
};

TEST_F(RvButtonTest, TwoQuickPressesRequestOneVideoAndTheAnswerIsPassedOn) {
    ColorTintRvButton& video = MakeButton();
    Press(video);
    // Arrives while the first video is unanswered and must not add a request.
    Press(video);
    EXPECT_EQ(ads.requests, std::vector<std::string>{"Selector Coral"});
    EXPECT_TRUE(video.IsShowingAd());
    // A video closed early is also an answer: false is passed on, and the button is free again.
    ads.pending(false);
    EXPECT_EQ(shown, std::vector<bool>{false});
    Press(video);
    ads.pending(true);
    EXPECT_EQ(ads.requests.size(), 2u) << "a finished video lets the next press through";
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(RvButtonTest, WithNoVideoReadyThePressRequestsNothingAndTheButtonLooksUnavailable) {
    ads.ready = false;
    ColorTintRvButton& video = MakeButton();
    EXPECT_EQ(video.Image->Color, video.NoRvColor);
    Press(video);
    EXPECT_TRUE(ads.requests.empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(video.IsShowingAd());
    // The ready flag is still false here, so the colour follows the value sent with this notice.
    ads.OnRewardedVideoLoaded(true);
    EXPECT_EQ(video.Image->Color, glm::vec4(1.0f)) << "its own colour once a video is ready";
}

}  // namespace
}  // namespace kurlos
