/*
 * Drives a squad unit's animator flags, death sound and drift through three state objects. They
 * keep no data of a unit and work on the Player passed in, which lets the whole squad share them.
 */
#include "battle/squad/PlayerState.h"

#include "battle/core/BattleSound.h"
#include "battle/squad/Player.h"
#include "common/GameDefine.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "ui/SoundSystem.h"

void PlayerState::Idle::Update(Player& player) {
    player.SetState(static_cast<int>(CommonState::Walk));
}

void PlayerState::Run::Start(Player& player) {
    if (player._animator) player._animator->SetBool("Run", true);
}

void PlayerState::Run::End(Player& player) {
    if (player._animator) player._animator->SetBool("Run", false);
}

void PlayerState::Death::Start(Player& player) {
    if (player._animator) player._animator->SetBool("Death", true);
    if (player.resurrection) return;
    if (player.IsHero()) {
        // The clip name is the unit's prefix, a 4 and the roll: prefix "ab" with roll 2 gives
        // "ab42".
        SoundSystem::Instance().PlayVoiceSound(engine::Format("{0}4{1}", player.soundName, engine::Random::Range(0, 5)),
                                               false);
    } else {
        // Normal units' row keys are offset by the start index, and the remainder recovers the
        // unit's own index.
        BattleSound::Play(EffectSoundTypes::NormalUnitDamaged,
                          player.playerData.playerIndex % GameDefine::NormalUnitStartIndex, player.MyPosition());
    }
}

void PlayerState::Death::Update(Player& player) {
    player.MoveMent(engine::Vector3::down);
    player.ActiveOff(false);
}

void PlayerState::Death::End(Player& player) {
    if (player._animator) player._animator->SetBool("Death", false);
}
