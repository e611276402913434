/*
 * Tests how pop-ups stack and how the confirmation pop-up answers taps. Showing a pop-up puts it
 * in the shared manager's list and gives its canvas a sort order, and hiding takes it out again.
 * The confirmation tests build a request, which reaches the pop-up already in the world, and then
 * tap the dimmer or a button. Since the manager is shared, whatever is still shown has to be
 * hidden before the next case or test begins.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/toolkit/ui/ui_pieces_fixture.h"
#include "toolkit/ui/confirmation_popup.h"
#include "toolkit/ui/popup_manager.h"

namespace kurlos {
namespace {

class PopupTest : public test::UiPiecesTest {
protected:
    void TearDown() override {
        // The manager's instance outlives the test, so its list is emptied while the pop-ups still
        // exist.
        for (Popup* p : PopupManager::Instance().ActivePopups()) p->Hide();
        UiPiecesTest::TearDown();
    }

    // A pop-up over a full-screen dimmer; built inactive so Awake sees the wiring.
    Popup& MakePopup(const std::string& name) {
        eng::SceneObject& o = Layer(name);
        o.SetActive(false);
        eng::SceneObject& dimmer = Box(o, "Dimmer", 0, 0, 1080, 1920);
        auto& popup = o.AddComponent<Popup>();
        popup.BackgroundImage = dimmer.GetComponent<eng::ui::UIImage>();
        o.SetActive(true);
        return popup;
    }
};

TEST_F(PopupTest, TheStackKeepsShowOrderAndSortsEachNewPopupAboveThoseStillShown) {
    struct Step {
        char op;  // 's' show, 'h' hide
        char popup;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string listed;  // the stack, first shown first
    };
    // The second case rules out sorting by the number of pop-ups shown. Counting up from 100 would
    // give C 102, and after A and B are hidden it would give D only 101, which is under C.
    const std::vector<Case> cases = {
        {"a second pop-up sorts above the first, which stays listed", {{'s', 'A'}, {'s', 'B'}}, "AB"},
        {"hides out of order never put a later pop-up under an earlier one",
         {{'s', 'A'}, {'s', 'B'}, {'s', 'C'}, {'h', 'A'}, {'h', 'B'}, {'s', 'D'}},
         "CD"},
        {"a pop-up shown twice is listed once, on top", {{'s', 'A'}, {'s', 'B'}, {'s', 'A'}}, "BA"},
        {"a hidden pop-up leaves from the middle", {{'s', 'A'}, {'s', 'B'}, {'s', 'C'}, {'h', 'B'}}, "AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<char, Popup*> popups;
        // Each case gets four new pop-ups named by their letters, so the names joined in list
        // order can be compared with the expected string.
        for (char name : std::string("ABCD")) popups[name] = &MakePopup(std::string(1, name));
        for (const Step& s : c.steps) {
            if (s.op == 's')
                popups[s.popup]->Show();
            else
                popups[s.popup]->Hide();
        }
        std::string listed;
        // The start value is below any order expected here, so the first pop-up passes and each
        // later one must be strictly higher.
        int previousOrder = -1;
        for (Popup* p : PopupManager::Instance().ActivePopups()) {
            listed += p->Owner().Name();
            EXPECT_TRUE(p->IsShown());
            EXPECT_TRUE(p->Canvas->OverrideSorting());
            EXPECT_GT(p->Canvas->SortOrder(), previousOrder)
                << p->Owner().Name() << " sorts under an earlier one";
            previousOrder = p->Canvas->SortOrder();
        }
        EXPECT_EQ(listed, c.listed);
        // All four are hidden before they are destroyed, including those never shown, so the next
        // case starts with an empty stack.
        for (auto& [name, p] : popups) {
            p->Hide();
            p->Owner().Destroy();
        }
        // The destroyed objects are cleared out now, before the next case creates objects with the
        // same names.
        world.FlushDestroyed();
    }
}

TEST_F(PopupTest, TheSecondPopupSortsAtOneHundredAndOne) {
    Popup& a = MakePopup("A");
    Popup& b = MakePopup("B");
    // Nothing has hidden them here: they were only activated.
    EXPECT_FALSE(a.IsShown()) << "pop-ups start hidden";
    a.Show();
    b.Show();
    EXPECT_EQ(a.Canvas->SortOrder(), 100);
    EXPECT_EQ(b.Canvas->SortOrder(), 101);
}

class ConfirmationPopupTest : public PopupTest {
protected:
    // Builds the pop-up, its message and both buttons under an inactive object, so that the
    // references are set before anything wakes. The frame at the end has to pass before a request
    // is made; otherwise the pop-up's own first-frame hide would come after the show.
    ConfirmationPopup& MakeConfirmation() {
        eng::SceneObject& o = Layer("Confirmation");
        o.SetActive(false);
        eng::SceneObject& dimmer = Box(o, "Dimmer", 0, 0, 1080, 1920);
        eng::SceneObject& message = Box(o, "Message", 140, 700, 800, 200, false);
        message.AddComponent<eng::ui::UIText>();
        auto& popup = o.AddComponent<Popup>();
        popup.BackgroundImage = dimmer.GetComponent<eng::ui::UIImage>();
        auto& confirmation = o.AddComponent<ConfirmationPopup>();
        confirmation.MessageText = message.GetComponent<eng::ui::UIText>();
        confirmation.PositiveButton = &ButtonAt(o, "Yes", 600, 1000);
        confirmation.NegativeButton = &ButtonAt(o, "No", 280, 1000);
        o.SetActive(true);
        Frames(1);  // hides itself on its first frame
        return confirmation;
    }
};

TEST_F(ConfirmationPopupTest, ACancelableRequestClosesOnTheDimmerWithoutEitherAction) {
    ConfirmationPopup& confirmation = MakeConfirmation();
    int yes = 0, no = 0;
    // The builder is not given the pop-up. The checks below on visibility and text show that the
    // request reached the one built above.
    ASSERT_TRUE(ConfirmationPopup::Builder()
                    .SetMessage("Start over?")
                    .SetCancelable(true)
                    .SetPositiveButton("Yes", [&] { ++yes; })
                    .SetNegativeButton("No", [&] { ++no; })
                    .Show());
    Popup& popup = *confirmation.GetPopup();
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(confirmation.MessageText->Text, "Start over?");
    // The dimmer fills the screen, while the message starts at y 700 and the buttons at 1000, so y
    // = 200 hits the dimmer alone.
    Tap(Px(540, 200));  // on the dimmer, away from the buttons
    EXPECT_FALSE(popup.IsShown());
    // Closing on the dimmer is not the same as pressing No: neither callback may run.
    EXPECT_EQ(yes + no, 0);
    EXPECT_TRUE(PopupManager::Instance().ActivePopups().empty());
}

TEST_F(ConfirmationPopupTest, ABuilderWithoutANegativeTextShowsOneButtonWhosePressRunsItsActionThenHides) {
    ConfirmationPopup& confirmation = MakeConfirmation();
    bool shownDuringAction = false;
    ConfirmationPopup::Builder()
        .SetMessage("Saved")
        .SetPositiveButton("OK", [&] { shownDuringAction = confirmation.GetPopup()->IsShown(); })
        .Show();
    EXPECT_TRUE(confirmation.PositiveButton->Owner().ActiveSelf());
    EXPECT_FALSE(confirmation.NegativeButton->Owner().ActiveSelf());
    EXPECT_EQ(confirmation.PositiveButton->Owner().Find("Label")->GetComponent<eng::ui::UIText>()->Text,
              "OK");
    // The request did not ask to be cancelable, so the same tap that closed the pop-up in the test
    // above must leave it open.
    Tap(Px(540, 200));
    EXPECT_TRUE(confirmation.GetPopup()->IsShown()) << "not cancelable: the dimmer does nothing";
    Tap(Centre(confirmation.PositiveButton->Owner()));
    EXPECT_TRUE(shownDuringAction);
    EXPECT_FALSE(confirmation.GetPopup()->IsShown());
}

}  // namespace
}  // namespace kurlos
