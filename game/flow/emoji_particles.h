#pragma once
// A burst of one emoji over the customer: at its own start position, or at a point on her (a
// finished kurlo cluster). Our particle systems draw in the world facing the main camera, so
// "at the point on screen" is the emitter standing at that world point.

#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "toolkit/blackboard/stored.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class EmojiParticlesSettings : public SettingsAsset<EmojiParticlesSettings> {
    KURLOS_OBJECT(EmojiParticlesSettings, eng::Asset)
public:
    std::vector<std::string> emojiSprites;  // texture addresses
    std::vector<std::string> revengeEmojiSprites;

    static void Describe(eng::Fields<EmojiParticlesSettings>& f) {
        f("emojiSprites", &EmojiParticlesSettings::emojiSprites);
        f("revengeEmojiSprites", &EmojiParticlesSettings::revengeEmojiSprites);
    }
};

class EmojiParticles : public StoredBehaviour {
    KURLOS_COMPONENT(EmojiParticles, StoredBehaviour)
public:
    eng::Ref<eng::ParticleSystem> Particles;

    void ShowEmoji();
    void ShowRevengeEmoji();
    void ShowEmojiAtPoint(glm::vec3 worldPoint);
    void ShowRevengeEmojiAtPoint(glm::vec3 worldPoint);

    static void Describe(eng::Fields<EmojiParticles>& f) { f("Particles", &EmojiParticles::Particles); }

protected:
    void Awake() override;

private:
    void Play(bool revenge);

    glm::vec3 startPosition{0.0f};
    bool reportedNoEmojis = false;
    bool reportedNoRevengeEmojis = false;
};

// The texture at an address, through the current asset database; null when there is none.
std::shared_ptr<eng::Texture> LoadSpriteTexture(const std::string& address);

}  // namespace kurlos
