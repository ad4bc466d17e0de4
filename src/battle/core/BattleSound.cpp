#include "battle/core/BattleSound.h"

#include "common/GameStatic.h"
#include "ui/SoundSystem.h"

namespace {

// The entry itself, so that playing one copies no name.
const std::string* Entry(EffectSoundTypes type, int index) {
    const auto group = GameStatic::effectSoundNames.find(type);
    if (group == GameStatic::effectSoundNames.end() || index < 0 || index >= static_cast<int>(group->second.size()))
        return nullptr;
    return &group->second[static_cast<std::size_t>(index)];
}

// The groups sounded once per hit: one start of each of their sounds a frame is all a player hears.
bool IsHitSound(EffectSoundTypes type) {
    return type == EffectSoundTypes::NormalUnitDamaged || type == EffectSoundTypes::EnemyDamaged ||
           type == EffectSoundTypes::DestroyedEffect || type == EffectSoundTypes::DamagedEffect;
}

} // namespace

std::string BattleSound::Name(EffectSoundTypes type, int index) {
    const std::string* name = Entry(type, index);
    return name ? *name : std::string();
}

void BattleSound::Play(EffectSoundTypes type, int index, engine::Vector3 pt) {
    const std::string* name = Entry(type, index);
    if (!name || name->empty()) return;
    if (IsHitSound(type)) {
        SoundSystem::Instance().PlayHitSound(*name, pt);
    } else {
        Play(*name, pt);
    }
}

void BattleSound::Play(const std::string& soundName, engine::Vector3 pt) {
    SoundSystem::Instance().PlayEffectSound(soundName, pt);
}
