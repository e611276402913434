/*
 * Plays a single emoji, ordinary or revenge, after moving the emitter to its waking position or to
 * a given world point. The four public calls differ only in place and list, and share Play.
 * Nothing moves the emitter back after a burst, so each call sets the position first.
 */
#include "game/flow/emoji_particles.h"

#include "engine/assets/asset_database.h"
#include "engine/render/texture.h"
#include "game/flow/pick_one.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(EmojiParticlesSettings)
KURLOS_REGISTER(EmojiParticles)

std::shared_ptr<eng::Texture> LoadSpriteTexture(const std::string& address) {
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    // A null result does not stop Play below: the particle system is given no texture but is still
    // started.
    if (!db || address.empty()) return nullptr;
    return db->Load<eng::Texture>(address);
}

void EmojiParticles::Awake() {
    // Taken once, since the calls with a point move this object and a later reading could return
    // the last point instead.
    startPosition = Owner().Position();
}

void EmojiParticles::ShowEmoji() {
    Owner().SetPosition(startPosition);
    Play(false);
}

void EmojiParticles::ShowRevengeEmoji() {
    Owner().SetPosition(startPosition);
    Play(true);
}

void EmojiParticles::ShowEmojiAtPoint(glm::vec3 worldPoint) {
    Owner().SetPosition(worldPoint);
    Play(false);
}

void EmojiParticles::ShowRevengeEmojiAtPoint(glm::vec3 worldPoint) {
    Owner().SetPosition(worldPoint);
    Play(true);
}

void EmojiParticles::Play(bool revenge) {
    const EmojiParticlesSettings& s = SettingsOrDefault(EmojiParticlesSettings::GlobalInstance());
    const std::string* sprite =
        revenge ? PickOne(s.revengeEmojiSprites, reportedNoRevengeEmojis,
                          "EmojiParticlesSettings has no revenge emoji sprites; no emoji is shown.", this)
                : PickOne(s.emojiSprites, reportedNoEmojis,
                          "EmojiParticlesSettings has no emoji sprites; no emoji is shown.", this);
    // By now the caller has already moved the emitter, even if nothing is played.
    if (!sprite || !Particles) return;
    Particles->Texture = LoadSpriteTexture(*sprite);
    Particles->Play();
}

}  // namespace kurlos
