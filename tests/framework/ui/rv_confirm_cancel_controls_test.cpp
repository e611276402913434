// The confirm/reset pair with a video button in the confirm slot: the video button stays where
// the confirm button is, the slot shows one of the two, and both slides take the hide duration.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "framework/ui/rv_confirm_cancel_controls.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/temp_dir.h"

namespace kurlos {
namespace {

// Three buttons wired to the controls on one canvas. Reset rests at x = -200 and Confirm at 250,
// and the hide distance is 500, so a shown and a hidden button are easy to tell apart.
class RVControlsTest : public eng::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.Time().fixedStep = 0.1f;
        auto values = std::make_shared<ConfirmCancelControlsSettings>();
        values->controlsHideDistance = 500.0f;
        values->controlsAppearDuration = 2.0f;  // not used by this pair
        values->controlsDisappearDuration = 0.2f;
        // The settings are registered before the controls exist, so the distance and durations are
        // there when the component is switched on.
        db.SetSettingsInstance(ConfirmCancelControlsSettings::StaticType(), values);
        eng::SceneObject& o = MakeCanvas("Controls").Owner();
        o.SetActive(false);
        controls = &o.AddComponent<RVConfirmCancelControls>();
        controls->ResetButton = &Button(o, "Reset", -200.0f);
        controls->ConfirmButton = &Button(o, "Confirm", 250.0f);
        // The video button is laid out at 0, away from Confirm, so finding it at 250 later proves
        // that the controls moved it.
        controls->RVButton = &Button(o, "RV", 0.0f);
        o.SetActive(true);
    }
    eng::ui::Button& Button(eng::SceneObject& parent, const std::string& name, float x) {
        eng::SceneObject& o = parent.CreateChild(name);
        o.AddComponent<eng::ui::RectTransform>().AnchoredPosition = {x, 800.0f};
        return o.AddComponent<eng::ui::Button>();
    }
    static float X(const eng::Ref<eng::ui::Button>& b) {
        return b->GetComponent<eng::ui::RectTransform>()->AnchoredPosition.x;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.1f);
    }

    testing_support::TempDir dir;
    // Members are built in the order they are declared, so dir must stay above db, which takes its
    // path.
    eng::AssetDatabase db{{dir.Path()}};
    RVConfirmCancelControls* controls = nullptr;
};

TEST_F(RVControlsTest, TheVideoButtonGoesWhereverTheConfirmButtonGoes) {
    EXPECT_FLOAT_EQ(X(controls->ResetButton), -500.0f) << "hidden from the start, by the settings' distance";
    EXPECT_FLOAT_EQ(X(controls->ConfirmButton), 500.0f);
    EXPECT_FLOAT_EQ(X(controls->RVButton), 500.0f);
    controls->StartSequence(controls->ShowSequence(true, true));
    // Three steps of 0.1 s cover the hide duration of 0.2 s but not the appear duration of 2 s, so
    // a slide using the wrong one would still be under way.
    Frames(3);  // the hide duration, not the appear one
    EXPECT_FLOAT_EQ(X(controls->ResetButton), -200.0f);
    EXPECT_FLOAT_EQ(X(controls->ConfirmButton), 250.0f);
    EXPECT_FLOAT_EQ(X(controls->RVButton), 250.0f);
    // The first flag is for the reset button and the second for the confirm slot: Reset stays at
    // -200 while the slot slides out to 500.
    controls->StartSequence(controls->HideSequence(false, true));
    Frames(3);
    EXPECT_FLOAT_EQ(X(controls->ResetButton), -200.0f);
    EXPECT_FLOAT_EQ(X(controls->RVButton), 500.0f);
}

TEST_F(RVControlsTest, TheConfirmSlotShowsOneOfItsTwoButtons) {
    controls->ShowRV();
    EXPECT_TRUE(controls->ShowsRV());
    // ActiveSelf looks at the button's own switch, so the check does not depend on its parents.
    EXPECT_FALSE(controls->ConfirmButton->Owner().ActiveSelf());
    controls->ShowConfirm();
    EXPECT_FALSE(controls->ShowsRV());
    EXPECT_FALSE(controls->RVButton->Owner().ActiveSelf());
    EXPECT_TRUE(controls->ConfirmButton->Owner().ActiveSelf());
}

}  // namespace
}  // namespace kurlos
