/*
 * Brings units into the squad, merges equal ones, keeps them in order and steers them in formation
 * around the player's control point. The squad list belongs to UnitManager; Awake empties it and
 * Start fills it for the stage type, so they must run in that order. A join takes a pooled unit,
 * lists it, sets it up from its rows, may merge it, sorts the squad and then activates the unit.
 * Each frame Update moves the formation first and then advances the timed squad buffs and the
 * shared invincibility. In the lobby the manager switches itself off instead.
 */
#include "battle/squad/PlayerManager.h"

#include "battle/core/GameTime.h"
#include "battle/core/LobbyScene.h"
#include "battle/core/SceneLink.h"
#include "battle/core/StableSort.h"
#include "battle/flow/InGameData.h"
#include "battle/hud/InGameUnitPopup.h"
#include "battle/hud/ResurrectionPopup.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "battle/squad/Player.h"
#include "battle/squad/PlayerPool.h"
#include "battle/squad/SquadRows.h"
#include "battle/unit/UnitManager.h"
#include "battle/unit/UnitSynergy.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/UserData.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "ui/SoundSystem.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

using engine::Ref;
using engine::Vector3;

// The heroes of the tutorial squad, in joining order.
constexpr std::array<PlayerManager::UnitInfo, 2> TutorialSquad{PlayerManager::UnitInfo{UnitType::Hero, 7, 5},
                                                               PlayerManager::UnitInfo{UnitType::Hero, 0, 5}};
constexpr int HighestTier = 5;
// The shock wave of a unit that joins after the stage start.
constexpr float ArriveDamage = 100.0f;
constexpr float ArriveKnockBack = 10.0f;
constexpr int ArriveImage = 16;
// Squad effects that a timed buff's end hides, by buff: haste 7, range 6, power 5; and the icon
// element of each buff (element 1 is the invincibility's).
constexpr std::array<int, PlayerManager::BuffCount> BuffEndEffects{7, 6, 5};
constexpr std::array<int, PlayerManager::BuffCount> BuffIcons{0, 2, 3};
constexpr int InvincibilityIcon = 1;
constexpr int InvincibilityEffect = 6;
// Haste multiplies a delay, so a factor below one speeds the unit up: a skill period of 4 s
// becomes 2 s. The other two buffs double their value.
constexpr float HasteFactor = 0.5f;
constexpr float BoostFactor = 2.0f;

// Gives null both for an index outside the list and for an empty entry, so callers need one test
// only.
template <class T> T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

bool Contains(const std::vector<Ref<Player>>& list, const Player& unit) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Player>& p) { return p == &unit; });
}

void Remove(std::vector<Ref<Player>>& list, const Player& unit) {
    std::erase_if(list, [&](const Ref<Player>& p) { return p == &unit; });
}

void Play(const Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* particle = effect.get()) particle->Play();
}

std::string RandomVoiceDigit() {
    return std::to_string(engine::Random::Range(0, 5));
}

} // namespace

std::vector<Ref<Player>>& PlayerManager::Players() const {
    return UnitManager::Instance().players;
}

// Skips empty entries. The callback must not add or remove squad members, because that would
// invalidate the running iteration.
template <class F> void PlayerManager::ForEachUnit(F&& each) const {
    for (const Ref<Player>& unit : Players())
        if (Player* player = unit.get()) each(*player);
}

void PlayerManager::Awake() {
    // Reset before the lobby check, so the multipliers are a neutral 1 there too.
    for (int i = 0; i < BuffCount; ++i) {
        const auto b = static_cast<std::size_t>(i);
        isAddStats[b] = false;
        addStatsDelay[b] = addStatsTime[b] = 0.0f;
        addStatsValue[b] = 1.0f;
    }
    if (InLobbyScene()) {
        gameObject()->SetActive(false);
        return;
    }
    playUnits.clear();
    Players().clear();
    if (fomationInfo) fomationPts = fomationInfo->fomationDatas;
    xPosLimit = 4.0f;
    inGameData = &InGameData::Instance();
    if (!GameStatic::isQuality && firstUnit) {
        for (int i = 0; i < firstUnit->childCount(); ++i)
            firstUnit->GetChild(i)->gameObject()->SetActive(false);
    }
}

// Fills the squad by stage type. Services already assigned are kept; the others are looked up in
// the scene before any unit joins, since joining uses them.
void PlayerManager::Start() {
    if (InLobbyScene()) {
        gameObject()->SetActive(false);
        return;
    }
    if (!attackManager) attackManager = SceneLink<IAttackManager>::Find();
    if (!effectManager) effectManager = SceneLink<IEffectManager>::Find();
    if (!buffSystem) buffSystem = SceneLink<IBuffSystem>::Find();
    switch (GameStatic::stageType) {
    case StageType::CampaignStage:
    case StageType::DestinyStage:
    case StageType::IPStage:
    case StageType::Season:
    case StageType::Weekly:
        for (const std::shared_ptr<CommonStatusInfo>& unit : UserData::Instance().enterUnits)
            if (unit) PlayerActive(*unit, SpawnPoint);
        // Runs after the whole starting squad has joined, so units that join later get no free
        // revival from here.
        ForEachUnit([](Player& unit) { unit.SetResurrection(true); });
        break;
    case StageType::Endless:
        // Two equal units are enough for a merge in this mode, and the same holds for the
        // tutorial.
        mergetEnableCount = 2;
        if (std::get<1>(UserData::Instance().endlessEnterUnit) >= 0)
            PlayerActive(UserData::Instance().endlessEnterUnit, SpawnPoint, false);
        break;
    case StageType::Tutorial:
        mergetEnableCount = 2;
        if (inGameData) inGameData->isSkille = false;
        for (const UnitInfo& hero : TutorialSquad)
            PlayerActive(hero, SpawnPoint, false);
        // They hold their fire until the tutorial lets them shoot.
        ForEachUnit([](Player& unit) { unit.onceAttack = true; });
        break;
    default:
        break;
    }
    // The squad is already sorted here, so the voice is that of the unit in front, and only if it
    // is a hero.
    if (Player* first = At(Players(), 0); first && first->IsHero())
        SoundSystem::Instance().PlayVoiceSound(first->soundName + "6" + RandomVoiceDigit(), false);
    // Cleared last: until now Arrive returned at once, so the starting squad caused no shock waves
    // and fired no joining skills.
    isFirstFlag = false;
}

// Takes a unit from one of the pool's two sources and lists it in the squad before it is set up,
// so the caller must finish the set-up. The list check keeps a unit from appearing twice. Null
// when there is no pool or it yields nothing.
Player* PlayerManager::TakeUnit(bool unique) {
    PlayerPool* pool = playerPool.get();
    Player* unit = !pool ? nullptr : unique ? pool->Pop_UnitquePlayer() : pool->Pop_Player();
    if (!unit) return nullptr;
    unit->playerManager = this;
    if (!Contains(Players(), *unit)) Players().emplace_back(unit);
    return unit;
}

// Needs the unit's player row in place, because the animation set is chosen by the player index.
void PlayerManager::SettleIn(Player& unit, Vector3 position) {
    unit.SettleIn(unit.AnimationSet(animatorControllersNormal, animatorControllersHero));
    unit.transform()->SetPosition(position);
}

// The entrance of a unit that joins during play, called once it is placed and active: a hero fires
// its skill at once, and any unit sends out a damaging shock wave.
void PlayerManager::Arrive(Player& unit, Vector3 position) {
    if (isFirstFlag) return;
    if (unit.IsHero()) unit.PlaySkill();
    if (effectManager) effectManager->EffectDamage(&unit, position, ArriveDamage, ArriveKnockBack, ArriveImage, 0);
}

void PlayerManager::RefreshUnits() {
    if (inGameUnitPopup) inGameUnitPopup->SetUnits();
}

// Joins an owned unit with its level and equipment, without looking for a merge. The rows are
// looked up before the pool is touched, so an unknown index takes no unit out of it.
Player* PlayerManager::PlayerActive(const CommonStatusInfo& unit, Vector3 position) {
    const std::optional<SquadRows> rows = SquadRows::Of(unit.unitType == UnitType::Hero, unit.index);
    if (!rows) return nullptr;
    Player* player = TakeUnit(true);
    if (!player) return nullptr;
    player->SetOwned(unit, *rows);
    SettleIn(*player, position);
    RefreshUnits();
    BubbleSort();
    // The state is set before activation, because a unit's own Start goes idle without running the
    // idle state's start when no state has been set.
    player->SetState(static_cast<int>(CommonState::Idle));
    if (inGameData) inGameData->AddCombo(*player);
    player->gameObject()->SetActive(true);
    Arrive(*player, position);
    return player;
}

// Joins a unit by kind and tier. Null means either that nothing could join or that the newcomer
// led to a merge, so a caller cannot read null as a plain failure.
Player* PlayerManager::PlayerActive(UnitInfo unitInfo, Vector3 position, bool isMerge) {
    const auto [type, index, tier] = unitInfo;
    const std::optional<SquadRows> rows = SquadRows::Of(type == UnitType::Hero, index);
    if (!rows) return nullptr;
    Player* player = TakeUnit(false);
    if (!player) return nullptr;
    player->StartClean();
    // The tier has to be in place before SetData, which relies on it.
    player->myTier = tier;
    player->SetData(*rows);
    SettleIn(*player, position);
    if (!isMerge) {
        // The newcomer is already in the squad list with its index and tier, so it counts as one
        // of the matches. A merge passes `isMerge` as true and skips this test, so one join does
        // not set off a chain of merges.
        if (MergeSystem(unitInfo)) return nullptr;
        RefreshUnits();
    }
    BubbleSort();
    player->SetState(static_cast<int>(CommonState::Idle));
    // FormationMove hides this object when the squad is empty, so the first unit to join shows it
    // again.
    if (Players().size() == 1 && firstUnit && !firstUnit->gameObject()->activeSelf())
        firstUnit->gameObject()->SetActive(true);
    player->gameObject()->SetActive(true);
    Arrive(*player, position);
    return player;
}

// Looks for units of the same kind and tier and replaces them with one unit a tier higher. Returns
// true once the matches have been taken out, even if no replacement could be made.
bool PlayerManager::MergeSystem(UnitInfo unitInfo) {
    const auto [type, index, tier] = unitInfo;
    // Squad units store normal kinds with an offset, so the plain index must be shifted before
    // comparing; heroes use it unchanged.
    const int playerIndex = type == UnitType::Hero ? index : index + GameDefine::NormalUnitStartIndex;
    std::vector<Player*> matches;
    for (const Ref<Player>& unit : Players()) {
        Player* player = unit.get();
        if (!player || player->playerData.playerIndex != playerIndex || player->myTier != tier) continue;
        matches.push_back(player);
        if (static_cast<int>(matches.size()) == mergetEnableCount) break;
    }
    // At least two matches are required whatever the setting, since `matches[1]` is read below.
    // With a setting of 1 the search stops at the first match and nothing merges.
    if (static_cast<int>(matches.size()) < std::max(mergetEnableCount, 2)) return false;
    // Two equal units of the highest tier merge into one of that tier.
    const int newTier = std::min(tier + 1, HighestTier);
    // Gained levels come from the match nearest the front and the place from the second. They are
    // copied now because the units are retired before the replacement joins.
    const int addLevel = matches[0]->addLevel;
    const int endlessLevel = matches[0]->endlessLevel;
    const int addSkillLevel = matches[0]->addSkillLevel;
    const Vector3 position = matches[1]->MyPosition();
    // The matches were collected beforehand, so retiring them cannot disturb a loop over the squad
    // list.
    for (Player* match : matches) {
        match->SetDie(true);
        match->gameObject()->SetActive(false);
    }
    Player* merged = PlayerActive(UnitInfo{type, index, newTier}, position, true);
    if (!merged) return true;
    Play(merged->tierUpEffect);
    // The replacement started clean, so the gained levels are put back after it has joined. Its
    // stats were computed without them and must be computed again, and the squad list display is
    // refreshed only after that.
    merged->addLevel = addLevel;
    merged->endlessLevel = endlessLevel;
    merged->addSkillLevel = addSkillLevel;
    merged->SetApplyStats();
    RefreshUnits();
    if (merged->IsHero())
        SoundSystem::Instance().PlayVoiceSound(engine::Format("kr_hero{0:D2}3", index) + RandomVoiceDigit(), false);
    return true;
}

// Returns a fallen unit to the squad at the formation's position. Unlike a join by kind it does
// not start clean, so level and equipment stay. If its rows are not found, it keeps the data it
// had.
void PlayerManager::PlayerResurrection(Player& player) {
    if (!Contains(Players(), player)) Players().emplace_back(&player);
    Remove(playUnits, player);
    player.playerManager = this;
    const Vector3 position = firstUnit ? firstUnit->position() : SpawnPoint;
    // Strips the offset of normal units: 1003 gives row 3, while hero 7 stays 7.
    const int kind = player.playerData.playerIndex % Player::HeroIndexLimit;
    if (const std::optional<SquadRows> rows = SquadRows::Of(player.IsHero(), kind)) player.SetData(*rows);
    SettleIn(player, position);
    RefreshUnits();
    BubbleSort();
    player.SetState(static_cast<int>(CommonState::Idle));
    Play(player.resurrectionEffect);
    SetInvincible(ResurrectionInvincibility);
    // SetInvincible adds to a period that is already running; this assignment makes the length
    // exactly the revival constant in that case as well.
    resurrectionInvincibilityTime = ResurrectionInvincibility;
    player.gameObject()->SetActive(true);
    Arrive(player, position);
}

void PlayerManager::OpenResurrectionPopup() {
    if (resurrectionPopup) resurrectionPopup->SetOpenPopUp();
}

void PlayerManager::SetOffUnit(Player& player) {
    Remove(Players(), player);
    RefreshUnits();
}

// Sets the control point and the start of the centre line to the unit's x. The height stays that
// of the touch object, or the unit's own when there is none.
void PlayerManager::MoveControlPointTo(const Player& head) {
    InputTouch* touch = inputManager ? inputManager->GetInputTouch() : nullptr;
    const Vector3 at = head.MyPosition();
    const float y = touch ? touch->transform()->position().y : at.y;
    const Vector3 point{at.x, y, at.z};
    if (touch) touch->transform()->SetPosition(point);
    if (inputManager && !inputManager->centerLine.empty()) inputManager->centerLine[0] = point;
}

// Sorts the squad in place by a rule that tells when a front unit and one behind it are in the
// wrong order. Units the rule does not separate keep their order.
void PlayerManager::OrderSquad(engine::FunctionRef<bool(const Player&, const Player&)> outOfOrder) {
    std::vector<Ref<Player>>& squad = Players();
    // Empty entries go first, because the front unit and both sides of the comparison are
    // dereferenced without a test.
    std::erase_if(squad, [](const Ref<Player>& unit) { return !unit; });
    if (squad.empty()) return;
    // Uses the unit in front before sorting, so the formation stays anchored where the old leader
    // stood.
    MoveControlPointTo(*squad.front());
    // The arguments are swapped to turn the rule into a "comes before" test: a goes before b when
    // b in front of a would be wrong.
    StableSortInPlace(squad.begin(), squad.end(),
                      [outOfOrder](const Ref<Player>& a, const Ref<Player>& b) { return outOfOrder(*b, *a); });
}

// Orders the squad by rising `applyStats[1]`, so values 3, 1, 2 become 1, 2, 3. It then drops at
// most one unit when the squad exceeds the formation size.
void PlayerManager::BubbleSort() {
    OrderSquad([](const Player& front, const Player& back) { return front.applyStats[1] > back.applyStats[1]; });
    std::vector<Ref<Player>>& squad = Players();
    if (static_cast<int>(squad.size()) <= MaxFormationUnits) return;
    // The weakest unit leaves: the lowest-tier normal unit, else the lowest-tier hero (the first of
    // equal ones).
    auto weakest = squad.end();
    for (const bool hero : {false, true}) {
        for (auto it = squad.begin(); it != squad.end(); ++it)
            if ((*it)->IsHero() == hero && (weakest == squad.end() || (*it)->myTier < (*weakest)->myTier)) weakest = it;
        if (weakest != squad.end()) break;
    }
    Player* leaving = weakest->get();
    // The iterator is used again on the next line, so BreakawayArmy must leave the squad list
    // unchanged.
    leaving->BreakawayArmy();
    squad.erase(weakest);
}

// Brings active units ahead of inactive ones and keeps the order within both groups.
void PlayerManager::ActiveSort() {
    OrderSquad([](const Player& front, const Player& back) {
        return !front.gameObject()->activeSelf() && back.gameObject()->activeSelf();
    });
}

// Velocity towards a target that slows down on approach: speed is the distance divided by 0.3,
// capped at the team's top speed. At a distance of 0.6 it is 2, if the cap allows. A near-zero
// distance gives no movement and avoids dividing by zero.
Vector3 PlayerManager::ArriveBehaviors(Vector3 obj, Vector3 myPt) const {
    const Vector3 d = obj - myPt;
    const float m = d.magnitude();
    if (m <= 0.0f || d.sqrMagnitude() < 1e-10f) return Vector3::zero;
    const float speed = engine::Mathf::Min(maxTeamSpeed, m / 0.3f);
    return d * speed / m;
}

void PlayerManager::Update() {
    FormationMove();
    BuffTimers();
    InvincibleTimer();
}

// Place of slot `j` in the layout for `n` units. The slot's depth picks the centre-line point it
// hangs from: an offset of (1, -2.5) uses point 2 and adds the offset times `s`. The caller must
// ensure an input manager and a line that is not empty, or the clamp has no valid range.
Vector3 PlayerManager::FormationTarget(int n, int j, float s) const {
    Vector3 place;
    if (n >= 1 && n <= static_cast<int>(fomationPts.size())) {
        const auto& places = fomationPts[static_cast<std::size_t>(n - 1)].fomationDatas;
        if (j >= 0 && j < static_cast<int>(places.size())) place = places[static_cast<std::size_t>(j)].fomationPts;
    }
    const auto& line = inputManager->centerLine;
    const int point = std::clamp(static_cast<int>(-place.y), 0, static_cast<int>(line.size()) - 1);
    return line[static_cast<std::size_t>(point)] + place * s;
}

// Moves the squad for one frame. The layout depends on the number of units, capped at the
// formation size, so every join or loss rearranges the places.
void PlayerManager::FormationMove() {
    const std::vector<Ref<Player>>& squad = Players();
    const int n = std::min(static_cast<int>(squad.size()), MaxFormationUnits);
    currentLimitUnitSize = n;
    if (n == 0) {
        if (firstUnit && firstUnit->gameObject()->activeSelf()) firstUnit->gameObject()->SetActive(false);
        return;
    }
    if (!inputManager || inputManager->centerLine.empty()) return;
    const float s = inGameData ? inGameData->dashPlayerMove : 1.0f;
    if (Player* head = squad.front().get()) {
        switch (inputManager->touchType) {
        case TouchType::Button2:
        case TouchType::Rectangle:
            // In these touch modes the leader is put straight on its place at normal scale; in the
            // direct modes it chases the place instead.
            head->transform()->SetPosition(FormationTarget(n, 0, 1.0f));
            break;
        case TouchType::DirectOne:
        case TouchType::DirectTwo:
            head->MoveMent(ArriveBehaviors(FormationTarget(n, 0, s), head->MyPosition()) * head->arriveSpeed);
            break;
        default:
            break;
        }
    }
    if (firstUnit) {
        if (const InputTouch* touch = inputManager->GetInputTouch()) firstUnit->SetPosition(touch->CurrentPosition());
    }
    // Starts at 0, so the leader takes part too, on top of its own step above.
    for (int j = 0; j < static_cast<int>(squad.size()); ++j) {
        Player* unit = squad[static_cast<std::size_t>(j)].get();
        if (!unit) continue;
        if (j < MaxFormationUnits) {
            unit->MoveMent(ArriveBehaviors(FormationTarget(n, j, s), unit->MyPosition()) * unit->arriveSpeed * 1.5f);
        } else {
            // Units beyond the formation size have no slot and just drift upwards.
            unit->MoveMent(Vector3::up);
        }
        Vector3 at = unit->transform()->position();
        // Checked after moving, so that neither the chase nor a wide layout leaves a unit beyond
        // the side limits.
        if (at.x > xPosLimit || at.x < -xPosLimit) {
            at.x = std::clamp(at.x, -xPosLimit, xPosLimit);
            unit->transform()->SetPosition(at);
        }
    }
}

void PlayerManager::ShowIcon(int element, bool on) {
    if (engine::GameObject* icon = At(buffObjects, element)) icon->SetActive(on);
}

void PlayerManager::HideEffectOnSquad(int effect) {
    ForEachUnit([&](Player& unit) { unit.BuffEffect(effect, false); });
}

// Advances each running buff and fills its icon by the elapsed share. At the end the multiplier
// returns to 1, and the icon and the units' effects are hidden.
void PlayerManager::BuffTimers() {
    for (int i = 0; i < BuffCount; ++i) {
        const auto b = static_cast<std::size_t>(i);
        if (!isAddStats[b]) continue;
        addStatsDelay[b] += GameDeltaTime();
        if (engine::Image* fill = At(buffImages, BuffIcons[b])) fill->SetFillAmount(addStatsDelay[b] / addStatsTime[b]);
        if (addStatsDelay[b] < addStatsTime[b]) continue;
        addStatsValue[b] = 1.0f;
        addStatsDelay[b] = 0.0f;
        isAddStats[b] = false;
        ShowIcon(BuffIcons[b], false);
        HideEffectOnSquad(BuffEndEffects[b]);
    }
}

void PlayerManager::InvincibleTimer() {
    if (!isResurrectionInvincibility) return;
    resurrectionInvincibilityDelay += GameDeltaTime();
    if (engine::Image* fill = At(buffImages, InvincibilityIcon))
        fill->SetFillAmount(resurrectionInvincibilityDelay / resurrectionInvincibilityTime);
    if (resurrectionInvincibilityDelay < resurrectionInvincibilityTime) return;
    isResurrectionInvincibility = false;
    resurrectionInvincibilityDelay = 0.0f;
    resurrectionInvincibilityTime = ResurrectionInvincibility;
    ShowIcon(InvincibilityIcon, false);
    HideEffectOnSquad(InvincibilityEffect);
}

// Starts the squad's invincibility or lengthens a running one. Elapsed time is kept until the
// total reaches the limit, then the period restarts at full length. If the limit were 10, 8 s with
// 3 s gone plus 1 s would leave 6 s, while plus 4 s would give a fresh 10 s.
void PlayerManager::SetInvincible(float timeValue) {
    if (isResurrectionInvincibility) {
        resurrectionInvincibilityTime += timeValue;
        if (resurrectionInvincibilityTime >= InvincibilityLimit) {
            resurrectionInvincibilityDelay = 0.0f;
            resurrectionInvincibilityTime = InvincibilityLimit;
        }
    } else {
        resurrectionInvincibilityDelay = 0.0f;
        resurrectionInvincibilityTime = timeValue;
        ShowIcon(InvincibilityIcon, true);
    }
    // Set last, because the branch above needs to know whether a period was already running.
    isResurrectionInvincibility = true;
}

// Starts or extends one timed buff in the same way as the invincibility, with a limit for each
// buff. Repeating a buff lengthens it but does not stack its factor. An index out of range is
// ignored.
void PlayerManager::SetApplyStats(int index, float timeValue) {
    if (index < 0 || index >= BuffCount) return;
    const auto b = static_cast<std::size_t>(index);
    if (isAddStats[b]) {
        addStatsTime[b] += timeValue;
        if (addStatsTime[b] >= addStatsMaxTime[b]) {
            addStatsTime[b] = addStatsMaxTime[b];
            addStatsDelay[b] = 0.0f;
        }
    } else {
        addStatsDelay[b] = 0.0f;
        addStatsTime[b] = timeValue;
        ShowIcon(BuffIcons[b], true);
    }
    isAddStats[b] = true;
    addStatsValue[b] = index == HasteBuff ? HasteFactor : BoostFactor;
}

void PlayerManager::GameOver() {
    ForEachUnit([](Player& unit) {
        if (unit.gameObject()->activeSelf()) unit.gameObject()->SetActive(false);
    });
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
    SetEnabled(false);
}

void PlayerManager::AddHaste(float value) {
    if (unitSynergy) unitSynergy->UnitBuffAttackSpeed(value);
}

// Every unit's stats are recomputed after its level rises, and the display is refreshed once at
// the end. MergeSystem carries these levels over to merged units.
void PlayerManager::EndlessLevelUp() {
    ForEachUnit([](Player& unit) {
        ++unit.endlessLevel;
        unit.SetApplyStats();
        Play(unit.lvUpEffect);
    });
    RefreshUnits();
}

// Tiers start at 0, so one is added to let the lowest tier count: tiers 0, 2 and 5 give 1 + 3 + 6
// = 10.
int PlayerManager::GetTotalPartyTier() const {
    int total = 0;
    ForEachUnit([&](const Player& unit) { total += unit.myTier + 1; });
    return total;
}

void PlayerManager::HornAttack() {
    if (!attackManager) return;
    const float g = static_cast<float>(GetTotalPartyTier());
    for (int i = 0; i < GameDefine::ActiveItemHornCount; ++i) {
        // Spreads the shots across the field: shot 0 starts at x = -4.5 and shot 19 at 4.5, where
        // the clamp would also hold later ones. The random height below staggers their arrival.
        const float x = engine::Mathf::Clamp01(static_cast<float>(i) / 19.0f) * 9.0f - 4.5f;
        const float y = engine::Random::Range(-20.0f, -8.0f);
        attackManager->CreateSystemAttack(AttackType::Straight, 28, {x, y, 0.0f}, Vector3::up, 50.0f * g, 20.0f, 100.0f,
                                          25.0f, 0, 0);
    }
}

// Damage grows with the squad's total tier: a total of 10 gives 5000, an empty squad 0. No unit is
// passed as the source.
void PlayerManager::BoomAttack(Vector3 position) {
    if (effectManager)
        effectManager->EffectDamage(nullptr, position, 500.0f * static_cast<float>(GetTotalPartyTier()), 10.0f, 18, 0);
}

// Reaches only the units in the squad at this moment; those that join later are not changed by
// this call.
void PlayerManager::SetPlayerSkilleUse(bool use) {
    ForEachUnit([&](Player& unit) { unit.isSkille = use; });
}
