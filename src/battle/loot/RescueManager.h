#pragma once

#include "battle/loot/IRescueManager.h"
#include "battle/loot/RescueType.h"
#include "battle/squad/PlayerManager.h"
#include "common/CommonStatusInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <vector>

class RescuePool;
class RescueUnit;

// The rescue spawner of the battle. On a timer of game time that lengthens with the distance run
// and the squad's size it puts one thing on the field, chosen by weight: a caged unit (from the
// player's own units, from a weighted table in the endless mode, from a fixed list in the tutorial),
// an NPC when no caged unit is left, or an active item. A season run has no rescues at all.
class RescueManager : public engine::Component, public IRescueManager {
public:
    using Controllers = std::vector<std::shared_ptr<const engine::AnimatorController>>;

    static constexpr int NormalKinds = 15;
    static constexpr int HeroKinds = 10;
    static constexpr int Kinds = NormalKinds + HeroKinds;
    static constexpr int TierColumns = 5;
    // Caged units and active items appear this high up the field, at x within -4 to 4.
    static constexpr float SpawnHeight = 10.0f;
    static constexpr float FieldHalfWidth = 4.0f;
    // Caged units are drawn from the first 30 candidates.
    static constexpr int CandidateWindow = 30;
    static constexpr float TutorialInterval = 20.0f;
    static constexpr int HighestTier = 5;

    engine::Ref<PlayerManager> playerManager;
    // Set in the scene.
    engine::Ref<RescuePool> rescuePool;
    // Unit looks: 0 to 14 normal units by index, 15 to 24 heroes by index; set in the scene.
    Controllers controllers;
    // NPC looks, the healer last (entry 7); set in the scene.
    Controllers npcControllers;
    // Tier badges by tier 0 to 5; set in the scene.
    std::vector<std::shared_ptr<engine::Sprite>> tierMarks;
    float createTime = 0.0f;
    float delay = 0.0f;
    bool playGame = false;
    std::vector<std::shared_ptr<CommonStatusInfo>> unitInfolist;
    bool isCreateUnit = true;
    std::array<int, 7> tutorialUnitList{8, 9, 0, 2, 3, 5, 6};
    std::vector<engine::Ref<RescueUnit>> currentFieldRescueUnits;
    PlayerManager::UnitInfo unitInfo{UnitType::Normal, 0, 0};
    // Endless weights by tier: row 0 normal units, row 1 heroes.
    std::array<std::array<int, TierColumns>, 2> endlessRescueRateValue{{{50, 40, 30, 20, 10}, {10, 300, 50, 25, 5}}};
    std::array<int, Kinds> rescueChanceValues{};
    std::array<int, Kinds> rescueTiers{};
    int normalUnitSize = 0;
    int heroUnitSize = 0;
    std::array<float, static_cast<int>(RescueType::End)> probabilityTypes{};

    // The squad, the candidates and the first timer; a season run switches the spawner off.
    void Start() override;
    void Update() override;

    void VisitFieldRescueUnits(engine::FunctionRef<void(const engine::Transform& unit)> visit) override;
    const std::vector<engine::Ref<RescueUnit>>& CurrentFieldRescueUnits() const { return currentFieldRescueUnits; }
    void SetIsCreateUnit(bool value) { isCreateUnit = value; }

    // The next tutorial hero at once, at height yPos.
    void CreateTutorialUnit(float yPos);

    // The spawn weights of this moment, by RescueType.
    void CalculationRescueType();
    void CreateRescueArmy(float yPos);
    void CreateEndlessRescueArmy(float yPos);
    void CreateActiveItem(RescueType rescueType);
    // The endless weights by kind (normal units 0 to 14, heroes 15 to 24).
    void SetUnitRescueChance();
    // The kind drawn by the endless weights; -1 when every weight is 0.
    int CalculationRescueValue();
    // The tier whose column of the kind's row holds `value`; 0 when none does.
    int FindValueToTier(int kind, int value) const;
    void SetCreateTime();
    void SetEndlessCreateTime();

private:
    void SetRescueUnits();
    void RemoveParty();
    // The tutorial's heroes, without those whose index a squad unit has when `withoutSquad`.
    void FillTutorialUnits(bool withoutSquad);
    // Draws a kind and puts it on the field.
    void Spawn();
    RescueUnit* TakeRescueUnit(float yPos, engine::Vector3& point);
    int FallenCount() const;
    int SquadSize() const;
    static int KindOf(const Player& unit);
    template <class T> static std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, int index);
};
