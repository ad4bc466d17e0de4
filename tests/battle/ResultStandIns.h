#pragma once

#include "battle/effect/EffectManager.h"
#include "battle/loot/CardManager.h"
#include "battle/loot/ItemManager.h"
#include "battle/loot/RescueManager.h"
#include "battle/result/StageRewardPopup.h"
#include "battle/result/TipPopup.h"
#include "common/SpriteZip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "login/IntroManager.h"

#include <string>

namespace battle::test {

// The battle scene's own component T gives way to a stand-in that a test adds after the scene: its
// object is hidden, so the scene's neighbours find the stand-in.
template <class T> void GiveWay() {
    if (auto* own = engine::FindObjectOfType<T>(true)) own->gameObject()->SetActive(false);
}

// The battle scene's effects, loot, rescues, cards, tips and result give way to the stand-ins of
// BattleTest.h and SquadTest.h.
inline void ResultsGiveWay() {
    GiveWay<EffectManager>();
    GiveWay<ItemManager>();
    GiveWay<RescueManager>();
    GiveWay<CardManager>();
    GiveWay<TipPopup>();
    GiveWay<StageRewardPopup>();
}

// The picture lookup filled from the shipped sprite tables, as the intro fills it.
inline void LoadShippedSprites() {
    IntroManager::FillSpriteZip(IntroManager::LoadSpriteTables());
}

} // namespace battle::test
