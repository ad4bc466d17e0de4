#include "battle/core/BattleSound.h"

#include "common/GameStatic.h"
#include "ui/SoundSystem.h"

std::string BattleSound::Name(EffectSoundTypes type, int index) {
    const auto group = GameStatic::effectSoundNames.find(type);
    if (group == GameStatic::effectSoundNames.end() || index < 0 || index >= static_cast<int>(group->second.size()))
        return {};
    return group->second[static_cast<std::size_t>(index)];
}

void BattleSound::Play(EffectSoundTypes type, int index, engine::Vector3 pt) {
    const std::string name = Name(type, index);
    if (!name.empty()) Play(name, pt);
}

void BattleSound::Play(const std::string& soundName, engine::Vector3 pt) {
    SoundSystem::Instance().PlayEffectSound(soundName, pt);
}
