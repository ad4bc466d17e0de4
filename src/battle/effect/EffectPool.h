#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <list>
#include <map>
#include <vector>

class ArrowEffect;
class Effect;
class EffectManager;
class ObjActiveOff;

// The battle's pooled effects by kind: damage effects (area hits), destroy effects, miscellaneous
// timed effects, and the splinters of blocked arrows, each list with the head-only rule of HeadPool.
class EffectPool : public engine::Component {
public:
    using EffectList = std::list<engine::Ref<Effect>>;

    static constexpr int SplintersMadeAhead = 5;

    // Handed to every effect made; set in the scene.
    engine::Ref<EffectManager> effectManager;
    // The templates: each builds an active object carrying the component named; set in the scene.
    engine::Template arrowEffect;
    std::vector<engine::Template> effectDestroy;
    std::vector<engine::Template> effectDamage;
    std::vector<engine::Template> effectETC;

    std::list<engine::Ref<ArrowEffect>> arrowEffects_Case;
    std::map<int, EffectList> effectDestroy_Case;
    std::map<int, EffectList> effectDamage_Case;
    std::map<int, std::list<engine::Ref<ObjActiveOff>>> effectETC_Case;

    // An empty list per template kind.
    void Awake() override;
    // One object per kind made ahead, then the splinters.
    void Start() override;

    // Hand out an object of the kind; none for a kind without a template.
    Effect* Pop_EffectDamage(int num);
    Effect* Pop_EffectDestroy(int num);
    ObjActiveOff* Pop_EffectETC(int num);
    ArrowEffect* Pop_ArrowEffect();

    // Make one object of the kind, hidden, under the pool, at the head of its list.
    Effect* GetEffectDamage_Create(int num);
    Effect* GetEffectDestroy_Create(int num);
    ObjActiveOff* GetEffectETC_Create(int num);
    ArrowEffect* GetArrowEffect_Create();

private:
    template <class T>
    T* Create(const std::vector<engine::Template>& templates, int num, const char* what,
              std::map<int, std::list<engine::Ref<T>>>& lists);
};
