/*
 * Keeps reusable effects in one list per kind, plus one for splinters, and adds to them on demand.
 * A Pop method lets HeadPool look at the head of the list and passes the matching Create method as
 * the way to get a new head, which HeadPool::Make builds. Start builds the first objects the same
 * way, so a Pop that comes before it still works and builds its own. What is handed out is hidden;
 * the caller sets it up and shows it.
 */
#include "battle/effect/EffectPool.h"

#include "battle/effect/ArrowEffect.h"
#include "battle/effect/Effect.h"
#include "battle/effect/EffectManager.h"
#include "battle/effect/HeadPool.h"
#include "battle/effect/ObjActiveOff.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string>
#include <type_traits>

void EffectPool::Awake() {
    arrowEffects_Case.clear();
    // Indexing the map with a new key adds an empty list; an existing list is left as it is.
    for (int i = 0; i < static_cast<int>(effectDamage.size()); ++i)
        effectDamage_Case[i];
    for (int i = 0; i < static_cast<int>(effectDestroy.size()); ++i)
        effectDestroy_Case[i];
    for (int i = 0; i < static_cast<int>(effectETC.size()); ++i)
        effectETC_Case[i];
}

void EffectPool::Start() {
    for (int i = 0; i < static_cast<int>(effectDestroy.size()); ++i)
        GetEffectDestroy_Create(i);
    for (int i = 0; i < static_cast<int>(effectDamage.size()); ++i)
        GetEffectDamage_Create(i);
    for (int i = 0; i < static_cast<int>(effectETC.size()); ++i)
        GetEffectETC_Create(i);
    for (int i = 0; i < SplintersMadeAhead; ++i)
        GetArrowEffect_Create();
}

template <class T>
T* EffectPool::Create(const std::vector<engine::Template>& templates, int num, const char* what,
                      std::map<int, std::list<engine::Ref<T>>>& lists) {
    // Logged here, while the Pop methods return null in silence for such a kind before they reach
    // this.
    if (num < 0 || num >= static_cast<int>(templates.size())) {
        engine::Debug::LogError(std::string("EffectPool: no ") + what + " effect of kind " + std::to_string(num));
        return nullptr;
    }
    T* made = HeadPool::Make(templates[static_cast<std::size_t>(num)], transform(), lists[num], "EffectPool");
    // Compiled in for Effect but not for ObjActiveOff, which has no effectManager member.
    if constexpr (std::is_base_of_v<Effect, T>) {
        if (made) made->effectManager = effectManager.get();
    }
    return made;
}

Effect* EffectPool::GetEffectDamage_Create(int num) {
    return Create<Effect>(effectDamage, num, "damage", effectDamage_Case);
}

Effect* EffectPool::GetEffectDestroy_Create(int num) {
    return Create<Effect>(effectDestroy, num, "destroy", effectDestroy_Case);
}

ObjActiveOff* EffectPool::GetEffectETC_Create(int num) {
    return Create<ObjActiveOff>(effectETC, num, "miscellaneous", effectETC_Case);
}

ArrowEffect* EffectPool::GetArrowEffect_Create() {
    return HeadPool::Make(arrowEffect, transform(), arrowEffects_Case, "EffectPool");
}

Effect* EffectPool::Pop_EffectDamage(int num) {
    if (num < 0 || num >= static_cast<int>(effectDamage.size())) return nullptr;
    Effect* effect = HeadPool::Pop(effectDamage_Case[num], [this, num] { return GetEffectDamage_Create(num); });
    // An effect reused after a motion would otherwise run it again, as Effect::Update tests this
    // flag first.
    if (effect) effect->attackFuncOn = false;
    return effect;
}

Effect* EffectPool::Pop_EffectDestroy(int num) {
    if (num < 0 || num >= static_cast<int>(effectDestroy.size())) return nullptr;
    return HeadPool::Pop(effectDestroy_Case[num], [this, num] { return GetEffectDestroy_Create(num); });
}

ObjActiveOff* EffectPool::Pop_EffectETC(int num) {
    if (num < 0 || num >= static_cast<int>(effectETC.size())) return nullptr;
    return HeadPool::Pop(effectETC_Case[num], [this, num] { return GetEffectETC_Create(num); });
}

ArrowEffect* EffectPool::Pop_ArrowEffect() {
    return HeadPool::Pop(arrowEffects_Case, [this] { return GetArrowEffect_Create(); });
}
