/*
 * Spawns caged units and active items above the field at intervals that grow with distance and
 * squad size. Start collects the candidates the stage type allows, then Update runs a timer whose
 * expiry makes Spawn draw a kind by percentage and pass control to the creator for that stage.
 * Campaign-like stages use up a sorted candidate list, endless play weighs kinds by tier, and the
 * tutorial follows a fixed hero list. The unit creators set the next interval themselves, and the
 * units they register are what later weighting and visitors see.
 */
#include "battle/loot/RescueManager.h"

#include "battle/core/SceneLink.h"
#include "battle/flow/InGameData.h"
#include "battle/loot/ActiveItem.h"
#include "battle/loot/RescuePool.h"
#include "battle/loot/RescueUnit.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/Item.h"
#include "common/MathfGraph.h"
#include "common/MyTime.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <numeric>

namespace {

// A percentage, compared with a roll from 0 to 100.
constexpr int HealerChance = 20;
// Active item pictures: SpriteZip's miscellaneous entry rescue type + 10.
constexpr int ItemPictureBase = 10;
constexpr int TutorialTier = 5;

std::shared_ptr<CommonStatusInfo> TutorialRecord(int heroIndex) {
    CommonStatusInfo::SlotIndexs slots{};
    slots.fill(0);
    return std::make_shared<Item>(heroIndex, 0, 0, 1, TutorialTier, slots);
}

bool PotionKind(StageType type) {
    return type != StageType::Season && type != StageType::Endless;
}

} // namespace

// Callers rely on an index of -1 or past the end giving null, for instance when a picture list is
// empty.
template <class T> std::shared_ptr<T> RescueManager::At(const std::vector<std::shared_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// Puts normal units and heroes on one scale: normal units take 0 up to NormalKinds - 1 and heroes
// follow. Hero index 2 becomes NormalKinds + 2. The weight arrays and the controllers list use the
// same numbering.
int RescueManager::KindOf(const Player& unit) {
    const int index = unit.playerData.playerIndex;
    return index >= GameDefine::NormalUnitStartIndex ? index - GameDefine::NormalUnitStartIndex : NormalKinds + index;
}

int RescueManager::SquadSize() const {
    return static_cast<int>(UnitManager::Instance().players.size());
}

int RescueManager::FallenCount() const {
    return playerManager ? static_cast<int>(playerManager->playUnits.size()) : 0;
}

void RescueManager::Start() {
    if (!playerManager) playerManager = SceneLink<PlayerManager>::Find();
    playGame = true;
    normalUnitSize = NormalKinds;
    heroUnitSize = HeroKinds;
    rescueChanceValues.fill(0);
    rescueTiers.fill(0);
    SetRescueUnits();
    SetCreateTime();
}

void RescueManager::SetRescueUnits() {
    UserData& user = UserData::Instance();
    // With outsideParty set, copies marked enterCheck are left out at once; the stages that pass
    // false call RemoveParty afterwards instead.
    const auto ownedUnits = [&](bool outsideParty) {
        for (const auto& [index, copies] : user.ownItemList[ItemType::Unit])
            for (const auto& copy : copies)
                if (copy && !(outsideParty && copy->enterCheck)) unitInfolist.push_back(copy);
    };
    switch (GameStatic::stageType) {
    case StageType::CampaignStage:
        ownedUnits(false);
        RemoveParty();
        break;
    case StageType::DestinyStage:
    case StageType::IPStage:
        ownedUnits(true);
        break;
    case StageType::Season:
        // Deactivating the object keeps Update from running, so this stage type gets no spawns.
        gameObject()->SetActive(false);
        return;
    case StageType::Weekly:
        ownedUnits(false);
        for (const auto& hero : user.heroList)
            if (hero && hero->isOwn) unitInfolist.push_back(hero);
        RemoveParty();
        break;
    case StageType::Tutorial:
        // Returning here skips the sort, so the heroes come in the order of tutorialUnitList.
        FillTutorialUnits(false);
        return;
    default:
        return;
    }
    // Normal units first, then heroes, each from the highest tier.
    std::stable_sort(unitInfolist.begin(), unitInfolist.end(), [](const auto& a, const auto& b) {
        if (a->unitType != b->unitType) return a->unitType == UnitType::Normal;
        return a->tier > b->tier;
    });
}

void RescueManager::RemoveParty() {
    for (const auto& member : UserData::Instance().enterUnits) {
        if (!member || !member->slotIndexs || (*member->slotIndexs)[0] < 0) continue;
        const int slot = (*member->slotIndexs)[0];
        // A party member is matched by unit type and first slot index, not by pointer. At most one
        // candidate is removed per member, and members whose first slot is negative are skipped.
        const auto same = std::find_if(unitInfolist.begin(), unitInfolist.end(), [&](const auto& candidate) {
            return candidate->unitType == member->unitType && candidate->slotIndexs &&
                   (*candidate->slotIndexs)[0] == slot;
        });
        if (same != unitInfolist.end()) unitInfolist.erase(same);
    }
}

void RescueManager::FillTutorialUnits(bool withoutSquad) {
    for (const int hero : tutorialUnitList) {
        const auto& squad = UnitManager::Instance().players;
        // Without the flag the squad is ignored and the whole list is appended.
        const bool inSquad =
            withoutSquad && std::any_of(squad.begin(), squad.end(), [&](const engine::Ref<Player>& unit) {
                return unit && unit->playerData.playerIndex == hero;
            });
        if (!inSquad) unitInfolist.push_back(TutorialRecord(hero));
    }
}

void RescueManager::SetCreateTime() {
    // At distance 500 with a squad of 3 this gives 5 + 7 = 12 seconds, so a bigger squad waits
    // longer for help.
    createTime = InGameData::Instance().moveDistance / 100.0f + static_cast<float>(2 * SquadSize() + 1);
}

void RescueManager::SetEndlessCreateTime() {
    // At distance 600 with a squad of 4 this gives (2 + 14) * 0.5 = 8 seconds.
    createTime = (InGameData::Instance().moveDistance / 300.0f + static_cast<float>(3 * SquadSize() + 2)) * 0.5f;
}

void RescueManager::Update() {
    if (!playGame || !isCreateUnit) return;
    // At most one finished entry is removed per frame, so inactive units can stay listed for a
    // while and readers of the list have to check for them.
    const auto left =
        std::find_if(currentFieldRescueUnits.begin(), currentFieldRescueUnits.end(),
                     [](const engine::Ref<RescueUnit>& unit) { return !unit || !unit->gameObject()->activeSelf(); });
    if (left != currentFieldRescueUnits.end()) currentFieldRescueUnits.erase(left);
    delay += engine::Time::deltaTime() * MyTime::TimeScale();
    if (delay <= createTime) return;
    Spawn();
    // The timer restarts whatever Spawn produced, so a round that yields nothing still costs a
    // full interval.
    delay = 0.0f;
}

void RescueManager::VisitFieldRescueUnits(engine::FunctionRef<void(const engine::Transform& unit)> visit) {
    for (const engine::Ref<RescueUnit>& unit : currentFieldRescueUnits)
        if (unit) visit(*unit->transform());
}

void RescueManager::CalculationRescueType() {
    const StageType stage = GameStatic::stageType;
    // The unit share is computed from the sum of the whole array, so the share left from the last
    // round must be cleared first or it would be subtracted as well.
    probabilityTypes.fill(0.0f);
    if (stage == StageType::Tutorial) {
        probabilityTypes[static_cast<int>(RescueType::Unit)] = 100.0f;
        return;
    }
    // In a campaign with 5 units and a fallen count of 2, the shares are potion 16, horn 10, boom
    // 5 and chest 15, which leaves 54 for a unit.
    const auto n = static_cast<float>(SquadSize());
    const int f = FallenCount();
    probabilityTypes[static_cast<int>(RescueType::Potion)] =
        PotionKind(stage) && f > 0 ? static_cast<float>(20 - 2 * f) : 0.0f;
    probabilityTypes[static_cast<int>(RescueType::Horn)] = 2.0f * n;
    probabilityTypes[static_cast<int>(RescueType::Boom)] = n;
    probabilityTypes[static_cast<int>(RescueType::TrasureBox)] = 2.0f * n + 5.0f;
    probabilityTypes[static_cast<int>(RescueType::Unit)] =
        100.0f - std::accumulate(probabilityTypes.begin(), probabilityTypes.end(), 0.0f);
}

void RescueManager::Spawn() {
    // Squad size and fallen count change during play, so the shares are worked out again before
    // each draw.
    CalculationRescueType();
    const auto kind = static_cast<RescueType>(MathfGraph::RandPattenValue(probabilityTypes));
    if (kind != RescueType::Unit) {
        // An active item leaves createTime alone, so the next round uses the same interval again.
        CreateActiveItem(kind);
        return;
    }
    switch (GameStatic::stageType) {
    case StageType::Endless:
        CreateEndlessRescueArmy(SpawnHeight);
        break;
    case StageType::Tutorial:
        CreateTutorialUnit(SpawnHeight);
        break;
    default:
        CreateRescueArmy(SpawnHeight);
        break;
    }
}

RescueUnit* RescueManager::TakeRescueUnit(float yPos, engine::Vector3& point) {
    RescueUnit* unit = rescuePool ? rescuePool->Pop_Rescue() : nullptr;
    // The point is written even when no unit was available; callers must test the returned
    // pointer. Registering and placing the unit is left to them.
    point = {engine::Random::Range(-FieldHalfWidth, FieldHalfWidth), yPos, 0.0f};
    return unit;
}

void RescueManager::CreateRescueArmy(float yPos) {
    engine::Vector3 point;
    RescueUnit* unit = TakeRescueUnit(yPos, point);
    if (!unit) return;
    currentFieldRescueUnits.emplace_back(unit);
    if (unitInfolist.empty()) {
        const int looks = static_cast<int>(npcControllers.size());
        // The upper bound is exclusive, so with 5 looks this draws 0 to 3. The last look can then
        // only come from the extra roll below, which needs a fallen count above 0.
        int look = engine::Random::Range(0, engine::Mathf::Max(looks - 1, 0));
        if (FallenCount() > 0 && engine::Random::Range(0.0f, 100.0f) < static_cast<float>(HealerChance))
            look = looks - 1;
        unit->SetNPC(point, look, At(npcControllers, look));
    } else {
        // Limiting the draw to the first entries favours normal units of high tier while keeping
        // some chance in it. A list shorter than the window is used whole.
        const int window = engine::Mathf::Min(static_cast<int>(unitInfolist.size()), CandidateWindow);
        const int pick = engine::Random::Range(0, window);
        std::shared_ptr<CommonStatusInfo> candidate = unitInfolist[static_cast<std::size_t>(pick)];
        // The controllers list holds the normal units first, so a hero's index is shifted by
        // NormalKinds.
        const int look = candidate->unitType == UnitType::Hero ? NormalKinds + candidate->index : candidate->index;
        unit->SetInfo(point, candidate, At(controllers, look), At(tierMarks, candidate->tier));
        // Each owned unit is offered at most once per battle.
        unitInfolist.erase(unitInfolist.begin() + pick);
    }
    SetCreateTime();
}

// Builds the weights in passes whose order matters: first from the highest tier seen of a kind,
// then from the squad's present tiers, and last zeros for heroes already waiting in a cage. An
// earlier zero for those heroes would be overwritten.
void RescueManager::SetUnitRescueChance() {
    const auto& squad = UnitManager::Instance().players;
    const auto row = [](int kind) { return kind < NormalKinds ? 0 : 1; };
    const auto valid = [](int kind) { return kind >= 0 && kind < Kinds; };
    for (const engine::Ref<Player>& unit : squad) {
        // The tier later serves as a column index, so units beyond the last column are not
        // recorded.
        if (!unit || unit->myTier > TierColumns - 1 || !valid(KindOf(*unit))) continue;
        int& seen = rescueTiers[static_cast<std::size_t>(KindOf(*unit))];
        // The value only rises after Start, so a kind that has left the squad is still weighted by
        // the best tier it reached.
        seen = engine::Mathf::Max(seen, unit->myTier);
    }
    for (int kind = 0; kind < Kinds; ++kind)
        rescueChanceValues[static_cast<std::size_t>(kind)] =
            endlessRescueRateValue[row(kind)][static_cast<std::size_t>(rescueTiers[static_cast<std::size_t>(kind)])];
    // The squad's own units weigh by their own tier (a later unit of a kind overwrites an earlier one);
    // a kind the squad holds at the top tier is not offered.
    for (const engine::Ref<Player>& unit : squad) {
        if (!unit || !valid(KindOf(*unit))) continue;
        const int kind = KindOf(*unit);
        rescueChanceValues[static_cast<std::size_t>(kind)] =
            unit->myTier >= HighestTier || unit->myTier < 0
                ? 0
                : endlessRescueRateValue[row(kind)][static_cast<std::size_t>(unit->myTier)];
    }
    for (const engine::Ref<RescueUnit>& caged : currentFieldRescueUnits)
        if (caged && caged->gameObject()->activeSelf() && caged->rescueType == RescueUnit::Caged &&
            caged->GetUnitType() == UnitType::Hero && valid(NormalKinds + caged->GetIndex()))
            rescueChanceValues[static_cast<std::size_t>(NormalKinds + caged->GetIndex())] = 0;
}

int RescueManager::CalculationRescueValue() {
    // With weights 10, 0 and 30 the sum is 40. A roll of 25 loses 10 at kind 0, passes kind 1
    // unchanged and stops at kind 2 with 15 left. A kind of weight 0 is never chosen, and because
    // the roll stays below the sum the loop ends inside the array.
    const int sum = std::accumulate(rescueChanceValues.begin(), rescueChanceValues.end(), 0);
    if (sum <= 0) return -1;
    int r = engine::Random::Range(0, sum);
    int kind = 0;
    while (r >= rescueChanceValues[static_cast<std::size_t>(kind)]) {
        r -= rescueChanceValues[static_cast<std::size_t>(kind)];
        ++kind;
    }
    return kind;
}

int RescueManager::FindValueToTier(int kind, int value) const {
    const auto& row = endlessRescueRateValue[kind < NormalKinds ? 0 : 1];
    // Turns a weight back into its tier by searching the row it was taken from. If a weight occurs
    // more than once, the first column counts; a value not found gives tier 0.
    const auto found = std::find(row.begin(), row.end(), value);
    return found == row.end() ? 0 : static_cast<int>(found - row.begin());
}

void RescueManager::CreateEndlessRescueArmy(float yPos) {
    engine::Vector3 point;
    RescueUnit* unit = TakeRescueUnit(yPos, point);
    if (!unit) return;
    // The weights must be rebuilt before the draw, since squad tiers and caged heroes may have
    // changed since the last round.
    SetUnitRescueChance();
    const int kind = CalculationRescueValue();
    if (kind < 0) return;
    const int tier =
        engine::Mathf::Min(FindValueToTier(kind, rescueChanceValues[static_cast<std::size_t>(kind)]), HighestTier);
    // Reverses the numbering of KindOf: a kind from NormalKinds on becomes a hero index by
    // subtracting NormalKinds.
    unitInfo = kind >= NormalKinds ? PlayerManager::UnitInfo{UnitType::Hero, kind - NormalKinds, tier}
                                   : PlayerManager::UnitInfo{UnitType::Normal, kind, tier};
    unit->SetInfo(point, unitInfo, At(controllers, kind), At(tierMarks, tier));
    currentFieldRescueUnits.emplace_back(unit);
    SetEndlessCreateTime();
}

void RescueManager::CreateTutorialUnit(float yPos) {
    engine::Vector3 point;
    RescueUnit* unit = TakeRescueUnit(yPos, point);
    if (unit) currentFieldRescueUnits.emplace_back(unit);
    if (unitInfolist.empty()) {
        // Nothing comes this round: the next one brings the heroes the squad does not hold.
        FillTutorialUnits(true);
    } else if (unit) {
        // Heroes are taken from the front and removed, so each appears once before the list is
        // refilled.
        std::shared_ptr<CommonStatusInfo> hero = unitInfolist.front();
        hero->unitType = UnitType::Hero;
        unit->SetInfo(point, hero, At(controllers, NormalKinds + hero->index), At(tierMarks, hero->tier));
        unitInfolist.erase(unitInfolist.begin());
    }
    // The tutorial keeps a fixed pace, independent of distance and squad size.
    createTime = TutorialInterval;
}

void RescueManager::CreateActiveItem(RescueType rescueType) {
    // Active items are not added to currentFieldRescueUnits, so VisitFieldRescueUnits does not
    // report them.
    ActiveItem* item = rescuePool ? rescuePool->Pop_ActiveItem() : nullptr;
    if (!item) return;
    const engine::Vector3 position{engine::Random::Range(-FieldHalfWidth, FieldHalfWidth), SpawnHeight, 0.0f};
    const auto& pictures = SpriteZip::Instance().etcImgaes;
    // A rescue type with value 1 would use picture 11; an index outside the list gives a null
    // picture.
    const int picture = static_cast<int>(rescueType) + ItemPictureBase;
    item->SetActiveItem(rescueType, position, At(pictures, picture));
}
