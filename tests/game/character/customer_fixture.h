/*
 * Lays out on disk, in settings and in the scene what a customer needs before she can be dressed.
 * SetUp writes the locator, address, template and part files, registers the animation settings
 * with the asset database, and builds a configuration that refers to the address asset. It then
 * creates the holder object with the Character component but leaves her undressed. A test calls
 * Dress to turn the configuration into a mixer character, and may adjust the shared settings
 * first.
 */
#pragma once
// The customer holder over a customer template found through the resource locator, on the mixer
// fixture's rig: a head and a two-material hair, one ordinary reaction ("ANI_Female_Happy"), two
// revenge ones, and half-second idle pauses and cool-downs.

#include <memory>
#include <string>

#include "game/character/character.h"
#include "tests/game/character_mixer/mixer_fixture.h"

namespace customer_test {

inline kurlos::MixerAnimationRef Reaction(const std::string& trigger) {
    kurlos::MixerAnimationRef ref;
    ref.animation = trigger;
    return ref;
}

class CustomerWorld : public mixer_test::MixerWorld {
protected:
    void SetUp() override {
        // The base set-up runs first, since the lines below work on members inherited from it.
        MixerWorld::SetUp();
        RigPart("head_a", kurlos::MixerPartType::Head);
        RigPart("hair_a", kurlos::MixerPartType::Hair, 2);
        // The strings must agree across files: the address is the path loaded into the
        // configuration below, and the location is where the template is written.
        dir.Write("settings/ResourceLocator.json",
                  R"({"locationsForAssets": [{"location": "characters/anna.json", "type": "Template",
                                              "address": "addresses/anna.json"}]})");
        dir.Write("addresses/anna.json", R"({"type": "ResourceableAddressAsset"})");
        // Pieces lists the three part files by path, so renaming one means changing it here too.
        dir.Write("characters/anna.json", R"({"name": "Anna", "components": [{"type": "MixerCharacter",
                  "Pieces": ["parts/Rig.json", "parts/head_a.json", "parts/hair_a.json"]}]})");
        dir.Write("parts/Rig.json",
                  R"({"type": "MixerPartTemplate", "PartType": "Rig", "Model": "rig.piece"})");
        dir.Write("parts/head_a.json",
                  R"({"type": "MixerPartTemplate", "PartType": "Head", "Model": "head_a.piece"})");
        dir.Write("parts/hair_a.json",
                  R"({"type": "MixerPartTemplate", "PartType": "Hair", "Model": "hair_a.piece"})");

        characterSettings = std::make_shared<kurlos::CharacterSettings>();
        // Equal minimum and maximum leave a random wait only one value, so tests can count frames
        // exactly.
        characterSettings->idleLoopMinWaitTime = characterSettings->idleLoopMaxWaitTime = 0.5f;
        characterSettings->animationCoolDownMinTime = characterSettings->animationCoolDownMaxTime = 0.5f;
        characterSettings->inGameAnimations = {Reaction("ANI_Female_Happy")};
        characterSettings->inGameRevengeAnimations = {Reaction("ANI_Female_Angry"),
                                                      Reaction("ANI_Female_Sad")};
        db.SetSettingsInstance(kurlos::CharacterSettings::StaticType(), characterSettings);

        configuration = std::make_shared<kurlos::CharacterConfiguration>();
        // The configuration holds the address asset, not the template, so dressing her has to go
        // through the locator.
        configuration->MixerCharacter.resourceableRefEntry = kurlos::ResourceableReferenceEntry{
            db.Load<kurlos::ResourceableAddressAsset>("addresses/anna.json")};

        eng::SceneObject& holder = world.CreateObject("Customer");
        eng::SceneObject& characterHolder = holder.CreateChild("CharacterHolder");
        customer = &holder.AddComponent<kurlos::Character>();
        // Set here so that the holder is in place before Dress runs.
        customer->CharacterHolder = &characterHolder;
    }

    // Dressed and on the stage.
    kurlos::MixerCharacter& Dress(bool revenge = false) {
        // The last argument asks for straightening, which this fixture leaves off.
        customer->SetCharacter(configuration.get(), revenge, false);
        EXPECT_NE(customer->GetMixerCharacter(), nullptr);
        customer->ResetPosition();
        return *customer->GetMixerCharacter();
    }

    std::shared_ptr<kurlos::CharacterSettings> characterSettings;
    std::shared_ptr<kurlos::CharacterConfiguration> configuration;
    // Not owned: the component belongs to the holder object in the world.
    kurlos::Character* customer = nullptr;
};

}  // namespace customer_test
