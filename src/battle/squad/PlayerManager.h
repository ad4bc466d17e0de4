#pragma once

#include "battle/attack/IAttackManager.h"
#include "battle/attack/IBuffSystem.h"
#include "battle/effect/IEffectManager.h"
#include "battle/squad/FomationInfo.h"
#include "battle/squad/IPlayerManager.h"
#include "common/CommonStatusInfo.h"
#include "common/SingletonOBJ.h"
#include "common/UnitType.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/Image.h"

#include <array>
#include <memory>
#include <tuple>
#include <vector>

class InGameData;
class InGameUnitPopup;
class InputManager;
class Player;
class PlayerPool;
class ResurrectionPopup;
class UnitSynergy;

// The squad manager of the battle scene. It spawns the squad for the stage kind, adds the units that
// join (party members, rescued units, cards), merges two equal units into the next tier where
// units join by kind, keeps at most ten units in a formation that chases formation places on the
// input root's centre line within x -4 to 4, keeps the fallen units and revives them, and runs the
// squad-wide invincibility and the three timed squad buffs (haste, range, power).
//
// Its squad list is UnitManager's, ordered by range (shortest first).
class PlayerManager : public SingletonOBJ<PlayerManager>, public IPlayerManager {
public:
    using UnitInfo = std::tuple<UnitType, int, int>;

    static constexpr int MaxFormationUnits = 10;
    static constexpr int BuffCount = 3;
    static constexpr int HasteBuff = 0;
    static constexpr int RangeBuff = 1;
    static constexpr int PowerBuff = 2;
    static constexpr float InvincibilityLimit = 10.0f;
    static constexpr float ResurrectionInvincibility = 3.0f;
    // Where the squad spawns and the stage-start units join.
    static constexpr engine::Vector3 SpawnPoint{0.0f, -5.0f, 0.0f};

    engine::Ref<InputManager> inputManager;
    engine::Ref<IBuffSystem> buffSystem;
    std::shared_ptr<FomationInfo> fomationInfo;
    engine::Ref<PlayerPool> playerPool;
    engine::Ref<InGameUnitPopup> inGameUnitPopup;
    engine::Ref<UnitSynergy> unitSynergy;
    engine::Ref<InGameData> inGameData;
    // The units' animation sets by normal-unit index and by hero index.
    std::vector<std::shared_ptr<const engine::AnimatorController>> animatorControllersNormal;
    std::vector<std::shared_ptr<const engine::AnimatorController>> animatorControllersHero;
    // The control-point marker, placed every frame at the controls' target.
    engine::Ref<engine::Transform> firstUnit;
    std::vector<FomationData> fomationPts;
    // Shield-break flash, shown by a unit that spends a shield charge.
    engine::Ref<engine::GameObject> shieldOff;
    // The fallen units that can be revived, in order of falling.
    std::vector<engine::Ref<Player>> playUnits;
    int currentLimitUnitSize = 0;
    float xPosLimit = 4.0f;
    // Top speed of the formation chase.
    float maxTeamSpeed = 5.0f;
    // Equal units that merge.
    int mergetEnableCount = 2;
    // Squad icons (0 haste, 1 invincibility, 2 range, 3 power) and their timer fills.
    std::vector<engine::Ref<engine::GameObject>> buffObjects;
    std::vector<engine::Ref<engine::Image>> buffImages;
    // Until the end of the spawn: joins make no shock wave and cast no skill.
    bool isFirstFlag = true;
    engine::Ref<IAttackManager> attackManager;
    engine::Ref<IEffectManager> effectManager;
    // The squad-wide invincibility: running, elapsed, length.
    bool isResurrectionInvincibility = false;
    float resurrectionInvincibilityDelay = 0.0f;
    float resurrectionInvincibilityTime = ResurrectionInvincibility;
    // The timed squad buffs, 0 haste, 1 range, 2 power: running, length, elapsed, factor.
    std::array<bool, BuffCount> isAddStats{};
    std::array<float, BuffCount> addStatsTime{};
    std::array<float, BuffCount> addStatsDelay{};
    std::array<float, BuffCount> addStatsValue{1.0f, 1.0f, 1.0f};
    std::array<float, BuffCount> addStatsMaxTime{30.0f, 30.0f, 15.0f};
    engine::Ref<ResurrectionPopup> resurrectionPopup;

    // Creation: the buffs at rest, the squad list emptied, the formations copied.
    void Awake() override;
    // First activation: the squad of the stage kind joins.
    void Start() override;
    void Update() override;

    // ---- Joining, merging, leaving, revival ----
    // An owned hero or unit joins with its own level, tier and equipment.
    Player* PlayerActive(const CommonStatusInfo& unit, engine::Vector3 position);
    // A unit joins by kind, index and tier; unless `isMerge`, it merges with an equal unit. Returns
    // the new unit, or none when it merged away at once.
    Player* PlayerActive(UnitInfo unitInfo, engine::Vector3 position, bool isMerge);
    // Merges the first two equal units of the squad into one of the next tier (5 at most).
    bool MergeSystem(UnitInfo unitInfo);
    void PlayerResurrection(Player& player) override;
    void OpenResurrectionPopup();
    // Out of the squad list; the squad list popup refreshed.
    void SetOffUnit(Player& player);

    // ---- Order ----
    // Orders the squad by range and lets the weakest unit beyond ten leave.
    void BubbleSort();
    // Moves the shown units ahead of the hidden ones (a dash-type skill hides its unit).
    void ActiveSort();
    // The chase velocity towards `obj`: the remaining distance / 0.3 per second, at most maxTeamSpeed.
    engine::Vector3 ArriveBehaviors(engine::Vector3 obj, engine::Vector3 myPt) const;

    // ---- The battle's calls ----
    const std::vector<engine::Ref<Player>>& PlayUnits() const override { return playUnits; }
    void GameOver() override;
    void AddHaste(float value) override;
    void EndlessLevelUp() override;
    // Squad-wide invincibility for `timeValue` seconds, added to a running one up to 10 s.
    void SetInvincible(float timeValue);
    // Starts or extends a timed squad buff: 0 haste, 1 range, 2 power.
    void SetApplyStats(int index, float timeValue);
    int GetTotalPartyTier() const;
    // The horn pickup: 20 shots up the field.
    void HornAttack();
    // The bomb pickup's blast.
    void BoomAttack(engine::Vector3 position);
    void SetPlayerSkilleUse(bool use);

    int PlayerCount() const { return static_cast<int>(Players().size()); }
    float GetHasteValue() const { return addStatsValue[HasteBuff]; }
    float GetRangeValue() const { return addStatsValue[RangeBuff]; }
    float GetPowerValue() const { return addStatsValue[PowerBuff]; }
    bool IsResurrectionInvincibility() const { return isResurrectionInvincibility; }
    const std::array<float, BuffCount>& GetAddStats() const { return addStatsValue; }
    std::vector<engine::Ref<Player>>& Players() const;

private:
    // The squad's movement of one frame.
    void FormationMove();
    void BuffTimers();
    void InvincibleTimer();
    // Where the unit at squad position j goes in a squad of n: its centre-line point + its place x s.
    engine::Vector3 FormationTarget(int n, int j, float s) const;
    // A fresh or reused unit object in the squad list, or none without a pool.
    Player* TakeUnit(bool unique);
    // What follows every set-up: stats, animation set, position, the unit's buff share.
    void SettleIn(Player& unit, engine::Vector3 position);
    // The touch controller and the control point take the head's x and z.
    void MoveControlPointTo(const Player& head);
    // Drops the squad's empty handles, brings the control point to its head and orders it so that no
    // unit stands in front of one it is `outOfOrder(front, back)` with; equal units keep their order.
    void OrderSquad(engine::FunctionRef<bool(const Player&, const Player&)> outOfOrder);
    // A hero that joins after the stage start casts its skill, and a shock wave hits around it.
    void Arrive(Player& unit, engine::Vector3 position);
    void RefreshUnits();
    void ShowIcon(int element, bool on);
    void HideEffectOnSquad(int effect);
    template <class F> void ForEachUnit(F&& each) const;
};
