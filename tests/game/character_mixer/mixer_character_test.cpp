/*
 * Exercises a character mixed from part templates: assembling it, adding, swapping and removing
 * pieces, and waiting for its animations. The fixture prepares the templates; a test assembles a
 * character from them, acts on it and compares pieces, scene objects, materials and log entries.
 * Misuse of a call throws MixerError, while inconsistent content is logged and the call carries on
 * or returns null. Replaced and removed pieces leave the scene with the next frame, so tests run
 * one before counting what is left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/character_mixer/mixer_error.h"
#include "tests/game/character_mixer/mixer_fixture.h"

namespace {

using kurlos::MixerCharacter;
using kurlos::MixerError;
using kurlos::MixerPart;
using kurlos::MixerPartType;
using mixer_test::MixerWorld;

// Holds the templates the tests share. The default customer wears the head and hairA; hairB and
// the hat stay in reserve for swaps and additions.
class Mixer : public MixerWorld {
protected:
    void SetUp() override {
        MixerWorld::SetUp();
        head = RigPart("head_a", MixerPartType::Head);
        // The last argument is the number of materials. Both hairs have two, so materials can pass
        // between them without a mismatch.
        hairA = RigPart("hair_a", MixerPartType::Hair, 2);
        hairB = RigPart("hair_b", MixerPartType::Hair, 2);
        hat = RigPart("hat", MixerPartType::AccHead);
    }

    MixerCharacter& Customer() { return Assemble({rigTemplate, head, hairA}); }

    // Pieces per kind and objects in the scene: what a refused call must leave as it was.
    std::map<MixerPartType, size_t> Census(MixerCharacter& c) {
        std::map<MixerPartType, size_t> counts;
        // Walks the kinds by number from 0 to 14, so a kind numbered higher would go uncounted
        // until the bound is raised. Absent kinds are entered with zero, which gives two censuses
        // the same keys and makes them directly comparable.
        for (int k = 0; k <= 14; ++k) counts[MixerPartType(k)] = c.GetParts(MixerPartType(k)).size();
        return counts;
    }

    std::shared_ptr<kurlos::MixerPartTemplate> head, hairA, hairB, hat;
};

TEST_F(Mixer, AssembledCharacterFindsItsPiecesBonesAndAnimator) {
    MixerCharacter& c = Customer();
    ASSERT_NE(c.Rig(), nullptr);
    ASSERT_NE(c.Head(), nullptr);
    ASSERT_NE(c.Hair(), nullptr);
    EXPECT_EQ(c.Hair()->Owner().Name(), "hair_a");
    EXPECT_NE(c.GetAnimator(), nullptr);
    // Every bone of a piece is the rig's own transform of that name.
    eng::SkinnedMeshRenderer* hair = c.Hair()->Renderer();
    ASSERT_NE(hair, nullptr);
    // The count is checked first because the loop below would pass without checking anything if
    // the list were empty.
    ASSERT_EQ(hair->GetBones().size(), 6u);
    for (const auto& bone : hair->GetBones()) EXPECT_EQ(bone.Get(), c.FindBone(bone->Name()));
    EXPECT_EQ(c.Hair()->RootBone(), c.FindBone("jt_root"));
}

// Each refused call throws its message and leaves the character as it was.
TEST_F(Mixer, ContractViolationsThrowTheirMessageAndChangeNothing) {
    // A row passes when call throws a MixerError with exactly this message. Setup that is allowed
    // belongs in arrange, where its effects become part of the state to be preserved.
    struct Case {
        const char* what;
        std::function<void(MixerCharacter&)> call;
        std::string message;
        std::function<void(MixerCharacter&)> arrange = nullptr;  // before the snapshot
    };
    const Case cases[] = {
        {"add null", [](MixerCharacter& c) { c.AddPart(nullptr); },
         "The part you are trying to add is null."},
        {"second head", [&](MixerCharacter& c) { c.AddPart(head.get()); },
         "You are trying to add part of type Head which already exists but is marked as a single part type "
         "possible on one character."},
        {"add rig", [&](MixerCharacter& c) { c.AddPart(rigTemplate.get()); },
         "Trying to instantiate a new part Rig of type Rig. This is not allowed."},
        {"swap null", [](MixerCharacter& c) { c.SwapPart(nullptr, nullptr, true); },
         "The part you are trying to swap is null."},
        {"swap kinds", [&](MixerCharacter& c) { c.SwapPart(hairB.get(), c.Head(), true); },
         "Part type missmatch. Trying to swap a part of type Hair in place of an old part of type Head."},
        {"swap single null", [](MixerCharacter& c) { c.SwapSinglePart(nullptr, true); },
         "The part you are trying to swap is null."},
        {"swap one of two", [&](MixerCharacter& c) { c.SwapSinglePart(hat.get(), true); },
         "Trying to swap a single part, but there are more than 1 part instantiated of type AccHead.",
         [&](MixerCharacter& c) {
             // AccHead is not a single kind, so both hats are accepted, and the swap that follows
             // can't tell which one to replace.
             c.AddPart(hat.get());
             c.AddPart(hat.get());
         }},
        {"remove rig", [](MixerCharacter& c) { c.RemoveParts(MixerPartType::Rig); },
         "Trying to remove all parts of type Rig. This is not allowed."},
        {"materials length", [](MixerCharacter& c) { c.Hair()->SetMaterials({nullptr}); },
         "Trying to change the materials on part hair_a, which originally has materials of length 2, but the "
         "provided materials are of length 1. The number of materials must match."},
        {"negative index", [](MixerCharacter& c) { c.Hair()->SwapSingleMaterial(nullptr, -1); },
         "Trying to swap a single material on part hair_a at index -1. The index must be 0 or greater."},
        {"index past end", [](MixerCharacter& c) { c.Hair()->SwapSingleMaterial(nullptr, 2); },
         "Trying to swap a single material on part hair_a at index 2, but the current number of materials is "
         "2."},
        {"null rig", [&](MixerCharacter&) { settings->GetMixerRigSettingsForRig(nullptr); },
         "Provided rig is null."},
        {"rig of wrong kind", [&](MixerCharacter& c) { settings->GetMixerRigSettingsForRig(c.Hair()); },
         "Provided rig part has a part type different than rig: Hair."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Every row gets a new character, so what one row arranges doesn't carry over to the
        // character of the next.
        MixerCharacter& c = Assemble({rigTemplate, head, hairA}, test.what);
        eng::LogCapture log;
        // Most rows leave arrange null, and calling an empty std::function would throw.
        if (test.arrange) test.arrange(c);
        // Taken after arrange: in the row with two hats the census must still show two afterwards.
        const auto before = Census(c);
        const size_t objects = ObjectCount();
        // Counts can't show that a material was exchanged on a piece that stays, so the hair's
        // list is compared as well.
        const auto hairMaterials = c.Hair()->Renderer()->SharedMaterials();
        // Caught by hand because the full message is compared. ADD_FAILURE doesn't throw, so the
        // state checks below still run when the call returns normally.
        try {
            test.call(c);
            ADD_FAILURE() << "nothing was thrown";
        } catch (const MixerError& e) {
            EXPECT_EQ(e.what(), test.message);
        }
        EXPECT_EQ(Census(c), before);
        EXPECT_EQ(ObjectCount(), objects);
        EXPECT_EQ(c.Hair()->Renderer()->SharedMaterials(), hairMaterials);
    }
}

TEST_F(Mixer, HairSwapCarriesTheOldHairsMaterialsOver) {
    MixerCharacter& c = Customer();
    eng::Ref<MixerPart> oldHair = c.Hair();
    // Taken before the swap; afterwards the new hair's renderer must hold this same list,
    // including the material coloured below.
    auto colours = oldHair->Materials();
    colours[0]->SetColor("_Color", {0.8f, 0.1f, 0.2f, 1.0f});
    eng::LogCapture log;
    MixerPart* newHair = c.SetHair(hairB.get());
    ASSERT_NE(newHair, nullptr);
    // Checked before a frame has run: the new hair is already the one returned, and no error about
    // two hairs may be logged, although the old one is not yet confirmed gone.
    EXPECT_EQ(c.Hair(), newHair);
    EXPECT_EQ(newHair->Renderer()->SharedMaterials(), colours);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    Frames(1);
    // The old piece is watched through a reference that turns empty when it is destroyed; a plain
    // pointer could not show this.
    EXPECT_FALSE(oldHair);
    EXPECT_EQ(c.GetParts(MixerPartType::Hair).size(), 1u);
}

TEST_F(Mixer, SwapTable) {
    // An act makes its own checks at the moment of the call, while expect is compared a frame
    // later and covers just the kinds it lists.
    struct Case {
        const char* what;
        std::function<void(MixerCharacter&)> act;
        std::map<MixerPartType, size_t> expect;  // pieces of these kinds afterwards
        std::string error;                       // logged, when not empty
    };
    const Case cases[] = {
        {"writing hair without hair adds it",
         [&](MixerCharacter& c) {
             c.RemoveParts(MixerPartType::Hair);
             // Lets the removal finish, so that SetHair really starts from a character without
             // hair.
             Frames(1);
             // A failed ASSERT leaves just this lambda; the checks in the loop still run.
             ASSERT_NE(c.SetHair(hairB.get()), nullptr);
         },
         {{MixerPartType::Hair, 1}},
         ""},
        {"hair of another material count keeps the old materials, after an error",
         [&](MixerCharacter& c) {
             // One material against the two of hair_a. The mismatch is logged, yet the swap goes
             // through and the new piece ends up with the two old materials.
             auto oneMaterial = RigPart("hair_c", MixerPartType::Hair, 1);
             auto before = c.Hair()->Materials();
             MixerPart* swapped = c.SetHair(oneMaterial.get());
             ASSERT_NE(swapped, nullptr);
             EXPECT_EQ(swapped->Renderer()->SharedMaterials(), before);
         },
         {{MixerPartType::Hair, 1}},
         "The part you are swapping in hair_c has 1 materials but the old part hair_a has 2 materials. You "
         "are "
         "doing something wrong."},
        {"a second accessory of a kind that is not single stays beside the first",
         [&](MixerCharacter& c) {
             c.AddPart(hat.get());
             c.AddPart(hat.get());
         },
         {{MixerPartType::AccHead, 2}, {MixerPartType::Hair, 1}},
         ""},
        {"removing a kind takes every piece of it",
         [&](MixerCharacter& c) {
             c.AddPart(hat.get());
             c.AddPart(hat.get());
             // Both hats were added in the same frame, and one call has to take them both.
             c.RemoveParts(MixerPartType::AccHead);
         },
         {{MixerPartType::AccHead, 0}, {MixerPartType::Head, 1}},
         ""},
        {"removing an absent kind does nothing",
         [&](MixerCharacter& c) { c.RemoveParts(MixerPartType::AccGlasses); },
         {{MixerPartType::AccGlasses, 0}, {MixerPartType::Head, 1}, {MixerPartType::Hair, 1}},
         ""},
        {"the list of an absent kind is a copy",
         [&](MixerCharacter& c) {
             auto list = c.GetParts(MixerPartType::Shoes);
             EXPECT_TRUE(list.empty());
             // If the returned list were the character's own, the hair pushed here would be
             // counted as a piece of kind Shoes below.
             list.push_back(c.Hair());
         },
         {{MixerPartType::Shoes, 0}},
         ""},
        {"swapping with copyMaterials off keeps the new piece's own materials",
         [&](MixerCharacter& c) {
             auto before = c.Hair()->Renderer()->SharedMaterials();
             MixerPart* swapped = c.SwapSinglePart(hairB.get(), false);
             // The opposite of the hair swap above: with false, the old list must not appear on
             // the new piece.
             EXPECT_NE(swapped->Renderer()->SharedMaterials(), before);
         },
         {{MixerPartType::Hair, 1}},
         ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        MixerCharacter& c = Assemble({rigTemplate, head, hairA}, test.what);
        eng::LogCapture log;
        test.act(c);
        // Old pieces are counted until they are gone, so a swap needs this frame before the count
        // can be 1 again.
        Frames(1);
        for (auto [kind, count] : test.expect) {
            EXPECT_EQ(c.GetParts(kind).size(), count) << kurlos::ToString(kind);
        }
        if (test.error.empty()) {
            // An empty error is a check too: such a row must log no error at all.
            EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
        } else {
            EXPECT_TRUE(log.Contains(eng::LogLevel::Error, test.error));
        }
    }
}

// A bone the rig lacks: the error names it, and neither the new piece nor anything of it stays.
TEST_F(Mixer, UnmappableBoneIsNamedAndLeavesNothingBehind) {
    MixerCharacter& c = Customer();
    auto tail = RigPart("hair_tail", MixerPartType::Hair);
    // Replaces the bone list of the model behind the template, whose key is the template's name
    // plus ".piece". It has to happen before SetHair builds the piece; jt_tail is the bone the
    // error must name.
    models["hair_tail.piece"].bones = {"jt_root", "jt_spine_01", "jt_tail"};
    auto odd = RigPart("hat_odd", MixerPartType::AccHead);
    models["hat_odd.piece"].bones = {"jt_root", "jt_ponytail_02"};
    eng::Ref<MixerPart> hairBefore = c.Hair();
    // Counted after the customer and both templates exist, so a difference later on can come just
    // from the two failed calls.
    const size_t objects = ObjectCount();
    const size_t children = c.Owner().ChildCount();

    eng::LogCapture log;
    // A bone that can't be mapped is reported by a null result and a log entry, not by a throw, so
    // the test goes straight on to the second piece.
    EXPECT_EQ(c.SetHair(tail.get()), nullptr);
    EXPECT_EQ(c.AddPart(odd.get()), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Unable to map bone jt_tail to target skeleton (rig)."));
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "Unable to map bone jt_ponytail_02 to target skeleton (rig)."));
    // Gives anything the failed calls had started to build a frame to disappear before the objects
    // are counted.
    Frames(1);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(c.Owner().ChildCount(), children);
    // The old hair must outlive the failed swap; were it removed before the new piece had proved
    // usable, the character would be bald here.
    EXPECT_TRUE(hairBefore);
    EXPECT_EQ(c.Hair(), hairBefore.Get());
    EXPECT_TRUE(c.GetParts(MixerPartType::AccHead).empty());
}

TEST_F(Mixer, ContentInconsistenciesAreLoggedAndTheFirstMatchServes) {
    // Here arrange takes no character because it changes settings or models before one is
    // assembled; act then works on the finished character.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void(MixerCharacter&)> act;
        eng::LogLevel level;
        std::string message;
    };
    const Case cases[] = {
        {"two hair pieces", []() {}, [](MixerCharacter& c) { EXPECT_EQ(c.Hair()->Owner().Name(), "hair_a"); },
         eng::LogLevel::Error,
         "Trying to get a single part for type Hair but there are 2. This character seems to be mixed "
         "improperly "
         "or tampered with afterwards."},
        {"template unknown to the rig", []() {},
         [](MixerCharacter& c) {
             // Built by hand instead of through RigPart, so the rig's settings don't list it. It
             // borrows the model of hair_b, which fits the skeleton, and the piece is therefore
             // added with nothing worse than a warning.
             auto stray = std::make_shared<kurlos::MixerPartTemplate>();
             stray->SetName("stray");
             stray->PartType = MixerPartType::AccGlasses;
             stray->Model = "hair_b.piece";
             EXPECT_NE(c.AddPart(stray.get()), nullptr);
         },
         eng::LogLevel::Warning, "Can't verify that the new part will work with the rig."},
        {"rig without settings", [&]() { settings->rigTypes[0].rig = hat; },
         [&](MixerCharacter& c) { EXPECT_NE(c.AddPart(hat.get()), nullptr); }, eng::LogLevel::Warning,
         "Can't find the rig settings for rig with name Rig"},
        {"piece with two skinned meshes", [&]() { models["hat.piece"].skinnedMeshes = 2; },
         [&](MixerCharacter& c) { EXPECT_NE(c.AddPart(hat.get()), nullptr); }, eng::LogLevel::Error,
         "There are more than one skinned mesh renderers in this mixer part. That shouldn't happen!"},
        {"piece with no skinned mesh", [&]() { models["hat.piece"].skinned = false; },
         [&](MixerCharacter& c) { EXPECT_EQ(c.AddPart(hat.get()), nullptr); }, eng::LogLevel::Error,
         "There is no skinned mesh renderer in this mixer part. That shouldn't happen!"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        test.arrange();
        // Capturing starts before the character is assembled, so messages logged during assembly
        // count as well.
        eng::LogCapture log;
        // The row is recognised by its text, so renaming it in the table means changing it here
        // too.
        const bool twoHairs = std::string(test.what) == "two hair pieces";
        MixerCharacter& c = twoHairs ? Assemble({rigTemplate, head, hairA, hairB}, test.what)
                                     : Assemble({rigTemplate, head, hairA}, test.what);
        test.act(c);
        // A message matches when it begins with the expected text at the expected level; rfind
        // with position 0 tests just the start. Longer messages therefore pass, such as one that
        // goes on after the rig's name.
        bool found = false;
        for (const auto& entry : log.Entries())
            if (entry.level == test.level && entry.message.rfind(test.message, 0) == 0) found = true;
        EXPECT_TRUE(found) << test.message;
        SetUp();  // fresh settings and models for the next case
    }
}

TEST_F(Mixer, AnimatorCountOtherThanOneIsLoggedAndAnimatingLogsWithoutOne) {
    // Must exist before the component is added: the animator count is reported during
    // AddComponent, with no frame in between.
    eng::LogCapture log;
    eng::SceneObject& root = world.CreateObject("Bare");
    root.CreateChild("a").AddComponent<eng::Animator>();
    root.CreateChild("b").AddComponent<eng::Animator>();
    auto& c = root.AddComponent<MixerCharacter>();
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error,
                     "Character not mixed properly or altered after mixing. It has 2 animators where it "
                     "should have 1."));
    // With two animators neither is picked, so the calls below run as if there were none.
    EXPECT_EQ(c.GetAnimator(), nullptr);

    // Drops the error about two animators, so the count of 2 below stands for one error from
    // Animate and one from AnimateAndWait.
    log.Clear();
    c.Animate("ANI_Female_Happy");
    auto handle = c.StartSequence(c.AnimateAndWait("ANI_Female_Happy"));
    EXPECT_FALSE(handle.IsRunning());  // ends at once
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(
        log.Contains("Character not mixed properly or altered after mixing. It has no animator where it "
                     "should have 1."));
}

TEST_F(Mixer, RigPieceNeedsExactlyOneSkeleton) {
    // The counts 0 and 2 lie on either side of the single child a rig piece must have, and each
    // has its own message.
    struct Case {
        int children;
        const char* message;
    };
    const Case cases[] = {
        {0,
         "There are no children game objects in this rig mixer part. This means we have no rig. That "
         "shouldn't "
         "happen!"},
        {2,
         "There are more than one child game objects in this rig mixer part. This means we have more than "
         "one "
         "rig. That shouldn't happen!"},
    };
    for (const auto& test : cases) {
        eng::LogCapture log;
        eng::SceneObject& piece = world.CreateObject("Rig");
        // The skeleton check runs when the piece wakes, so the children and the part type have to
        // be in place before it is activated.
        piece.SetActive(false);
        for (int i = 0; i < test.children; ++i) piece.CreateChild("skeleton" + std::to_string(i));
        piece.AddComponent<MixerPart>().PartType = MixerPartType::Rig;
        piece.SetActive(true);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, test.message));
    }
}

// AnimateAndWait lasts at least a frame and ends once the state it started has played once, on
// the layer that plays it.
TEST_F(Mixer, AnimateAndWaitEndsAfterOneFullPlay) {
    MixerCharacter& c = Customer();
    Frames(2);
    // Runs the same timing check on two layers. The blink plays on layer 1, so a wait that watched
    // layer 0 would follow the wrong state.
    for (auto [trigger, layer] :
         {std::pair<const char*, int>{"ANI_Female_Happy", 0}, {kurlos::CharacterTriggers::BlinkInGame, 1}}) {
        SCOPED_TRACE(trigger);
        auto handle = c.StartSequence(c.AnimateAndWait(trigger));
        ASSERT_TRUE(handle.IsRunning());
        int frames = 0;
        // The limit of 120 frames, two seconds, turns a wait that doesn't end into a failed
        // expectation instead of a hang.
        while (handle.IsRunning() && frames < 120) {
            Frames(1);
            ++frames;
            // One frame after the trigger the state must already be current, otherwise the wait
            // could end on the state that was playing before.
            if (frames == 1) {
                EXPECT_TRUE(c.GetAnimator()->IsInState(trigger, layer));
            }
        }
        // A quarter second at 60 frames a second.
        EXPECT_GE(frames, 15);
        // The two frames above 15 leave room for entering the state and for noticing that it has
        // ended.
        EXPECT_LE(frames, 17);
    }

    // Waiting on what already plays: the looping idle has played once a second after it began.
    Frames(5);  // back in the looping idle
    auto wait = c.StartSequence(c.WaitForAnimatorCompletion());
    EXPECT_TRUE(wait.IsRunning());
    Frames(1);
    EXPECT_TRUE(wait.IsRunning());
    // Together with the frame above this makes 71 frames, about 1.18 s, which is more than the
    // one-second loop. Since the idle doesn't stop by itself, the wait has to end on one full play
    // and not on a change of state.
    Frames(70);
    EXPECT_FALSE(wait.IsRunning());
}

}  // namespace
