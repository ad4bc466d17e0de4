/*
 * Runs the reward-card choice from request to effect. SetCardsInfo queues an enemy picture name
 * and stops the clock, and SetCardInfo then surveys the squad, adjusts one flat weight table and
 * draws the cards into cardInfos, where FillCard picks each target and writes the texts and
 * pictures. A tap reaches ChoiceCard, which hands the stored card to UseCard and then opens the
 * next queued choice. The weights, the target lists and cardInfos are shared by these steps and
 * rebuilt for each draw, while rescueHeroList and isShowGetHero carry over from one draw to the
 * next.
 */
#include "battle/loot/CardManager.h"

#include "battle/core/SceneLink.h"
#include "battle/flow/InGameData.h"
#include "battle/hud/InGameUnitPopup.h"
#include "battle/input/InputManager.h"
#include "battle/squad/Player.h"
#include "battle/squad/PlayerManager.h"
#include "battle/unit/UnitManager.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/MathfGraph.h"
#include "common/MyTime.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <numeric>

namespace {

using R = CardReward;
using T = CardTier;
using Word = GlobalData::WORDNAME;

// Marks weights that have no fixed number. CardRules overwrites each of them before the table is
// drawn from, so the -1 never takes part in a draw.
constexpr int Computed = -1;
constexpr int HelperWeight = 100;
constexpr int HelperStageLimit = 9;
constexpr int FrameSet = 1;
constexpr int PictureSet = 0;
constexpr engine::Vector3 EnterPoint{0.0f, -5.0f, 0.0f};
// The buff effects the cards show on units.
constexpr int SkillUpEffect = 4;
// AddPower plays this effect too, so changing the number changes both cards.
constexpr int EnterHeroEffect = 5;
// Shared by Invincibility and AddRange.
constexpr int ProtectEffect = 6;
constexpr int HasteEffect = 7;

// The reward rows: the weight and the value of each tier, and the card picture of set 0 (-1 for
// rewards pictured by their target).
struct RewardRow {
    // Both arrays run Normal, Rare, Epic. A weight of 0 keeps that tier from being drawn.
    std::array<int, CardManager::Tiers> weight;
    std::array<int, CardManager::Tiers> value;
    int picture;
};
// The rows are indexed by the CardReward number, so they must stay in the order of that enum.
// Reading the Haste row: Normal has weight 15 and value 10, Rare has weight 3 and value 30, and
// Epic is not drawn.
constexpr std::array<RewardRow, CardManager::Rewards> RewardRows{{
    {{15, 3, 0}, {5, 10, 0}, -1},             // RandomUnitLevelUp
    {{0, 15, 3}, {0, 5, 10}, -1},             // RandomHeroLevelUp
    {{0, Computed, Computed}, {0, 1, 2}, -1}, // RandomHeroSkillUp
    {{15, 0, 3}, {1, 0, 3}, 0},               // PartyLevelUp
    {{0, Computed, Computed}, {0, 1, 2}, -1}, // EnterHero
    {{15, 3, 0}, {3, 10, 0}, 1},              // Invincibility
    {{15, 3, 0}, {10, 30, 0}, 2},             // Haste
    {{15, 3, 0}, {50, 100, 0}, 3},            // SuperDash
    {{15, 0, 3}, {1, 0, 2}, -1},              // Shield
    {{15, 3, 0}, {10, 30, 0}, 5},             // AddRange
    {{15, 3, 0}, {5, 15, 0}, 6},              // AddPower
    {{0, 0, 0}, {1, 1, 1}, -1},               // GetHelperHero
}};

// The rewards each stage kind switches off.
struct StageRule {
    StageType stage;
    // R::End fills the places a stage does not need; the constructor skips it.
    std::array<CardReward, 3> off;
};
constexpr std::array<StageRule, 5> StageOffRules{{
    {StageType::DestinyStage, {R::EnterHero, R::GetHelperHero, R::End}},
    {StageType::IPStage, {R::EnterHero, R::GetHelperHero, R::End}},
    {StageType::Season, {R::EnterHero, R::GetHelperHero, R::End}},
    {StageType::Weekly, {R::SuperDash, R::GetHelperHero, R::End}},
    {StageType::Endless, {R::EnterHero, R::SuperDash, R::GetHelperHero}},
}};

// The dash gauge grows by this share of its maximum for each tier of a super dash.
constexpr std::array<float, CardManager::Tiers> SuperDashShare{0.5f, 1.0f, 0.0f};

// The search goes on behind the inserted text, so a replacement that itself contains the key is
// not replaced again and cannot loop for ever.
void ReplaceAll(std::string& text, std::string_view key, const std::string& with) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + with.size()))
        text.replace(at, key.size(), with);
}

// T is the element type here and hides the CardTier alias above. Any index outside the list gives
// null, which is how a picture number of -1 ends up as no picture.
template <class T> std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

std::string WordOf(Word table, const std::string& key) {
    return GlobalData::Instance().GetWord(table, key);
}

// The hero index is used as a position in heroList, so the two must agree. An unknown or empty
// entry counts as tier 0.
int HeroTier(int heroIndex) {
    const auto& heroes = UserData::Instance().heroList;
    return heroIndex >= 0 && heroIndex < static_cast<int>(heroes.size()) && heroes[static_cast<std::size_t>(heroIndex)]
               ? heroes[static_cast<std::size_t>(heroIndex)]->tier
               : 0;
}

} // namespace

// What a draw knows of the squad, gathered once before the first card. While the cards are filled
// only helperCandidates and heroesLeft change; the counts, skill bounds and cap flags stay as they
// were at the start.
struct CardManager::DrawState {
    std::vector<int> helperCandidates;
    int heroesInSquad = 0;
    int normalsInSquad = 0;
    int lowestSkill = 0;
    int highestSkill = 0;
    bool heroAtLevelCap = false;
    bool heroAtSkillCap = false;
    bool normalAtLevelCap = false;
    int heroesLeft = 0;
};

// Everything is allowed first and the stage rules then switch rewards off, so a stage kind without
// a rule keeps them all. The values are turned round from reward-then-tier to tier-then-reward,
// the order in which FillCard and UseCard read them.
CardManager::CardManager() {
    for (auto& row : rewardSettings)
        row.fill(true);
    for (const StageRule& rule : StageOffRules)
        for (const CardReward reward : rule.off)
            if (reward != R::End)
                rewardSettings[static_cast<std::size_t>(rule.stage)][static_cast<std::size_t>(reward)] = false;
    for (int tier = 0; tier < Tiers; ++tier)
        for (int reward = 0; reward < Rewards; ++reward)
            cardAbilitys[static_cast<std::size_t>(tier)][static_cast<std::size_t>(reward)] =
                RewardRows[static_cast<std::size_t>(reward)].value[static_cast<std::size_t>(tier)];
    InitProbabilitys();
}

// rescueHeroList starts as the indexes of all owned heroes and only shrinks afterwards, as heroes
// are seen in the squad or join by a card.
void CardManager::Awake() {
    rescueHeroList.clear();
    for (const auto& hero : UserData::Instance().heroList)
        if (hero && hero->isOwn) rescueHeroList.push_back(hero->index);
    const engine::Ref<CardManager> self(this);
    // Each listener keeps its own copy of the slot number and a Ref to the manager, which it tests
    // before the call.
    for (int i = 0; i < static_cast<int>(cardSlots.size()); ++i)
        if (engine::Button* slot = cardSlots[static_cast<std::size_t>(i)].get())
            slot->onClick.AddListener([self, i] {
                if (self) self->ChoiceCard(i);
            });
}

void CardManager::Start() {
    SetLanguege();
}

void CardManager::SetLanguege() {
    for (std::size_t i = 0; i < textBoxes.size(); ++i)
        if (engine::Text* text = textBoxes[i].get())
            text->text = WordOf(Word::WordUI, i == 0 ? "MiddleBossKill" : "Choice");
}

// Restores the fixed weights, undoing whatever the previous draw changed. The table is flat, tier
// * Rewards + reward: a Rare Haste sits at 1 * 12 + 6 = 18. The Computed entries come back as -1,
// so CardRules has to follow before a draw.
void CardManager::InitProbabilitys() {
    for (int tier = 0; tier < Tiers; ++tier)
        for (int reward = 0; reward < Rewards; ++reward)
            probabilitys[static_cast<std::size_t>(tier * Rewards + reward)] =
                RewardRows[static_cast<std::size_t>(reward)].weight[static_cast<std::size_t>(tier)];
}

int& CardManager::Weight(CardTier tier, CardReward reward) {
    return probabilitys[static_cast<std::size_t>(static_cast<int>(tier) * Rewards + static_cast<int>(reward))];
}

void CardManager::ZeroReward(CardReward reward) {
    for (int tier = 0; tier < Tiers; ++tier)
        Weight(static_cast<CardTier>(tier), reward) = 0;
}

void CardManager::SetCardsInfo(const std::string& enemyImageName) {
    // In the tutorial nothing is queued and the clock is not stopped, so there is no pause to
    // release later.
    if (GameStatic::stageType == StageType::Tutorial) return;
    choiceCardCount.push_back(enemyImageName);
    MyTime::SetTimeZero();
    SetCardInfo();
}

void CardManager::CloseUI() {
    if (cardUI) cardUI->SetActive(false);
}

void CardManager::ChoiceCard(int index) {
    // A tap with no choice open (the second of a double tap) must not release another holder's pause.
    if (choiceCardCount.empty() || index < 0 || index >= CARDSIZE) return;
    // The entry leaves the queue first, so the check at the end sees only the choices still
    // waiting. UseCard must run before SetCardInfo, which overwrites cardInfos and has to see the
    // squad as the reward left it. CloseUI also comes before it, because SetCardInfo shows the
    // panel again and blocks input once more.
    choiceCardCount.pop_front();
    if (inputManager) inputManager->isInput = true;
    MyTime::SetTimeOne();
    UseCard(index);
    CloseUI();
    if (!choiceCardCount.empty()) SetCardInfo();
}

// The rules look at the squad; the target lists shrink as the cards of a draw take their targets, and
// a card whose list has run out is drawn again.
void CardManager::CardRules(const DrawState& state, int card) {
    // One hero at a cap is enough to withdraw that reward for all heroes, since the flags are set
    // by any member.
    if (state.heroesInSquad > 0) {
        if (state.heroAtLevelCap) Weight(T::Rare, R::RandomHeroLevelUp) = Weight(T::Epic, R::RandomHeroLevelUp) = 0;
        if (state.heroAtSkillCap) {
            Weight(T::Rare, R::RandomHeroSkillUp) = Weight(T::Epic, R::RandomHeroSkillUp) = 0;
        } else {
            // The weights fall as skills rise. With added skill levels 2 and 3 in the squad, Rare
            // gets 45 - 9 * 2 = 27 and Epic gets 5 - 3 = 2. With no hero at the cap the highest
            // level is at most 4, so the Epic weight stays at 1 or more.
            Weight(T::Rare, R::RandomHeroSkillUp) = 45 - 9 * state.lowestSkill;
            Weight(T::Epic, R::RandomHeroSkillUp) = 5 - state.highestSkill;
        }
    } else {
        for (const CardReward reward : {R::RandomHeroLevelUp, R::RandomHeroSkillUp})
            Weight(T::Rare, reward) = Weight(T::Epic, reward) = 0;
    }
    if (state.normalAtLevelCap || state.normalsInSquad == 0)
        Weight(T::Normal, R::RandomUnitLevelUp) = Weight(T::Rare, R::RandomUnitLevelUp) = 0;
    if (state.heroesLeft > 0) {
        // A squad of more than five heroes has no chance rather than a negative weight.
        Weight(T::Rare, R::EnterHero) = std::max(20 - 2 * state.heroesInSquad, 0);
        // With three heroes in the squad Rare has 20 - 6 = 14 and Epic 5 - 3 = 2; with five heroes
        // Epic is down to 0 while Rare still has 10.
        Weight(T::Epic, R::EnterHero) = std::max(5 - state.heroesInSquad, 0);
    } else {
        Weight(T::Rare, R::EnterHero) = Weight(T::Epic, R::EnterHero) = 0;
    }
    // A Normal shield goes to a normal unit and an Epic one to a hero, so each tier needs its own
    // kind of member in the squad.
    if (state.normalsInSquad == 0) Weight(T::Normal, R::Shield) = 0;
    if (state.heroesInSquad == 0) Weight(T::Epic, R::Shield) = 0;
    // This has to come last, because the lines above write the skill-up and join weights anew for
    // each card and would bring back a reward already drawn. The Epic weight is left alone, so a
    // reward can show twice in one choice if the later card is Epic.
    for (int before = 0; before < card; ++before) {
        const CardReward drawn = cardInfos[static_cast<std::size_t>(before)].cardReward;
        Weight(T::Normal, drawn) = Weight(T::Rare, drawn) = 0;
    }
}

// Must run after CardRules, which would otherwise give a switched-off EnterHero its weight back. A
// stage number beyond the table restricts nothing.
void CardManager::StageRules() {
    const auto stage = static_cast<std::size_t>(GameStatic::stageType);
    if (stage >= rewardSettings.size()) return;
    for (int reward = 0; reward < Rewards; ++reward)
        if (!rewardSettings[stage][static_cast<std::size_t>(reward)]) ZeroReward(static_cast<CardReward>(reward));
}

void CardManager::SetCardInfo() {
    if (choiceCardCount.empty()) return;
    if (inputManager) inputManager->isInput = false;
    const std::string& name = choiceCardCount.front();
    const bool treasure = name == "-1";
    if (!textBoxes.empty() && textBoxes[0]) textBoxes[0]->text = treasure ? "" : WordOf(Word::WordUI, "MiddleBossKill");
    if (engine::Image* picture = enemyImage.get()) {
        // A name without a sprite hides the picture object instead of leaving the previous enemy
        // on show.
        picture->sprite = treasure ? box : spriteAtlas ? spriteAtlas->GetSprite("mob" + name + "_8") : nullptr;
        if (picture->sprite) picture->SetNativeSize();
        picture->gameObject()->SetActive(picture->sprite != nullptr);
    }

    InitProbabilitys();
    heros.clear();
    normals.clear();
    rescues.clear();
    // The insert positions are random because FillCard settles equal hero tiers by list order.
    // Working on this copy lets a hero that was offered but not chosen come up again in a later
    // draw.
    for (const int hero : rescueHeroList)
        rescues.insert(rescues.begin() + engine::Random::Range(0, static_cast<int>(rescues.size())), hero);
    DrawState state;
    // The lending candidates are hero indexes 0 to 9, whether owned or not; those already in the
    // squad are struck out below.
    for (int hero = 0; hero < HelperHeroes; ++hero)
        state.helperCandidates.push_back(hero);

    const auto& squad = UnitManager::Instance().players;
    bool firstHero = true;
    // The position p is stored with each member and used later to find the unit again, so empty
    // places are skipped but still counted.
    for (int p = 0; p < static_cast<int>(squad.size()); ++p) {
        const Player* unit = squad[static_cast<std::size_t>(p)].get();
        if (!unit) continue;
        const int index = unit->playerData.playerIndex;
        if (unit->IsHero()) {
            std::erase(state.helperCandidates, index);
            heros.emplace_back(index, p);
            state.heroAtLevelCap |= unit->addLevel > MAXLEVEL - 1;
            state.heroAtSkillCap |= unit->addSkillLevel > MAXSKILL - 1;
            // The first hero sets both bounds. Without that the lowest level would stay at its
            // initial 0, whatever the squad has.
            state.lowestSkill = firstHero ? unit->addSkillLevel : std::min(state.lowestSkill, unit->addSkillLevel);
            state.highestSkill = firstHero ? unit->addSkillLevel : std::max(state.highestSkill, unit->addSkillLevel);
            firstHero = false;
        } else {
            // Normal units are kept by their index without the start offset, which is what the
            // name and picture lookups take; UseCard adds the offset again.
            normals.emplace_back(index - GameDefine::NormalUnitStartIndex, p);
            state.normalAtLevelCap |= unit->addLevel > MAXLEVEL - 1;
        }
        // A hero in the squad is never offered to join again in this battle.
        std::erase(rescues, index);
        std::erase(rescueHeroList, index);
    }
    state.heroesInSquad = static_cast<int>(heros.size());
    state.normalsInSquad = static_cast<int>(normals.size());
    state.heroesLeft = static_cast<int>(rescues.size());

    for (int card = 0; card < CARDSIZE; ++card) {
        ShowShield(card, false);
        CardRules(state, card);
        if (GameStatic::stageType == StageType::CampaignStage && UserData::Instance().choiceStage <= HelperStageLimit &&
            !isShowGetHero) {
            // The first choice of an early campaign battle lends a hero; the weights stay so for the
            // rest of this draw, apart from the per-card rules.
            isShowGetHero = true;
            // The first card is then certain to lend a hero. For the next one CardRules clears the
            // Normal and Rare lending weights but leaves Epic at 100, and may add its own: with
            // one hero at skill 0 and a hero left to join, these are 45 + 5 and 18 + 4, so lending
            // holds 100 of 172.
            probabilitys.fill(0);
            for (int tier = 0; tier < Tiers; ++tier)
                Weight(static_cast<CardTier>(tier), R::GetHelperHero) = HelperWeight;
        }
        StageRules();
        // A reward without a target left is drawn again with its weight at 0, so three cards always
        // show. The weights only run out in a lending draw; the plain table then serves.
        for (;;) {
            // Negative weights count as nothing here, so they cannot cancel positive ones and make
            // a usable table look empty.
            if (std::accumulate(probabilitys.begin(), probabilitys.end(), 0,
                                [](int sum, int w) { return sum + std::max(w, 0); }) == 0) {
                InitProbabilitys();
                CardRules(state, card);
                StageRules();
            }
            // The drawn entry is split back into reward and tier: 27 gives 27 % 12 = 3,
            // PartyLevelUp, and 27 / 12 = 2, Epic.
            const int entry = MathfGraph::RandPattenValue(probabilitys);
            CardInfo& info = cardInfos[static_cast<std::size_t>(card)];
            info = {static_cast<CardReward>(entry % Rewards), static_cast<CardTier>(entry / Rewards), -1};
            if (FillCard(state, card)) break;
            // Takes the reward out in all tiers, so the next try cannot land on it again. The zero
            // lasts for the remaining cards, except that CardRules recomputes the skill-up and
            // join weights.
            ZeroReward(info.cardReward);
        }
    }
    if (cardUI) cardUI->SetActive(true);
}

// Finds the target first and writes the frame and texts last, so a try that returns false leaves
// no text behind. In the word tables "@@" stands for the target's name, "%%" for the value, "##"
// for the present level and "$$" for the level after the card. The target goes into info.kind,
// which UseCard reads when the card is tapped.
bool CardManager::FillCard(DrawState& state, int card) {
    CardInfo& info = cardInfos[static_cast<std::size_t>(card)];
    const auto reward = static_cast<int>(info.cardReward);
    const int value = cardAbilitys[static_cast<std::size_t>(info.cardTier)][static_cast<std::size_t>(reward)];
    const SpriteZip& zip = SpriteZip::Instance();
    const auto& squad = UnitManager::Instance().players;
    std::string title = WordOf(Word::WordUI, engine::Format("CardReward{0}", reward));
    std::string description = WordOf(Word::WordUI, engine::Format("CardRewardDes{0}", reward));
    const auto unitName = [](bool hero, int index) {
        return hero ? WordOf(Word::HeroName, engine::Format("Hero_{0}", index))
                    : WordOf(Word::NormalUnitName, engine::Format("Normal_{0}", index));
    };
    const auto picture = [&](bool hero, int index) {
        return At(hero ? zip.heroCardIlluset : zip.normalCardIlluset, index);
    };
    // A random member of the list that passes `open`; members that do not are dropped from it.
    const auto take = [&](std::vector<Member>& members, auto open) -> const Player* {
        while (!members.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(members.size()));
            const Member member = members[static_cast<std::size_t>(pick)];
            // The member leaves the list before it is tested. That ends the loop even if nobody
            // qualifies, and keeps two level or skill cards of one choice from naming the same
            // unit.
            members.erase(members.begin() + pick);
            const Player* unit = squad[static_cast<std::size_t>(member.second)].get();
            if (!unit || !open(*unit)) continue;
            info.kind = member.first;
            return unit;
        }
        return nullptr;
    };
    // Clears what an earlier choice or a failed try left, so a reward without a picture shows
    // none.
    SetPicture(card, nullptr);
    switch (info.cardReward) {
    case R::RandomUnitLevelUp:
    case R::RandomHeroLevelUp:
    case R::RandomHeroSkillUp: {
        const bool hero = info.cardReward != R::RandomUnitLevelUp;
        const bool skill = info.cardReward == R::RandomHeroSkillUp;
        const Player* unit = take(hero ? heros : normals, [&](const Player& p) {
            // The cap limits who may be offered, not the result: a unit with 19 added levels still
            // qualifies, and a card worth 10 takes it to 29.
            return skill ? p.addSkillLevel < MAXSKILL : p.addLevel < MAXLEVEL;
        });
        if (!unit) return false;
        const std::string name = unitName(hero, info.kind);
        // The text shows the total level, while the cap test looks only at the levels added in
        // battle. At a total of 12 and a value of 5 the card reads 12 and 17.
        const int current = skill ? unit->TotalSkillLevel() : unit->TotalLevel();
        ReplaceAll(title, "@@", name);
        ReplaceAll(description, "@@", name);
        ReplaceAll(description, "%%", std::to_string(value));
        ReplaceAll(description, "##", std::to_string(current));
        ReplaceAll(description, "$$", std::to_string(current + value));
        SetPicture(card, picture(hero, info.kind));
        break;
    }
    case R::EnterHero: {
        if (rescues.empty()) return false;
        auto chosen = rescues.begin();
        // Epic takes the hero with the highest tier and Rare the one with the lowest: of tiers 1,
        // 3 and 2, Epic offers the 3 and Rare the 1. The comparison is strict, so among equals the
        // first in the list wins.
        if (info.cardTier != T::Normal) {
            for (auto it = rescues.begin(); it != rescues.end(); ++it) {
                const bool better =
                    info.cardTier == T::Epic ? HeroTier(*it) > HeroTier(*chosen) : HeroTier(*it) < HeroTier(*chosen);
                if (better) chosen = it;
            }
        }
        info.kind = *chosen;
        rescues.erase(chosen);
        // CardRules reads this count for the next card, which drops the join reward once no hero
        // is left.
        --state.heroesLeft;
        const std::string name = unitName(true, info.kind);
        ReplaceAll(title, "@@", name);
        ReplaceAll(description, "@@", name);
        SetPicture(card, picture(true, info.kind));
        break;
    }
    case R::Shield: {
        std::string name;
        if (info.cardTier != T::Rare) {
            const bool hero = info.cardTier == T::Epic;
            const std::vector<Member>& members = hero ? heros : normals;
            if (members.empty()) return false;
            // The member is copied and stays in the list, so a shield does not use up the unit as
            // a target for the other cards.
            const Member member =
                members[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(members.size())))];
            // Unlike the level cards, a shield card stores the full player index, because its
            // target may be of either kind: normal unit 7 is stored as start index + 7. UseCard
            // can then look it up without knowing which kind it is.
            info.kind = hero ? member.first : GameDefine::NormalUnitStartIndex + member.first;
            name = unitName(hero, member.first);
            SetPicture(card, picture(hero, member.first));
        }
        ReplaceAll(title, "@@", name);
        ReplaceAll(description, "@@", name);
        ShowShield(card, true);
        break;
    }
    case R::GetHelperHero: {
        if (state.helperCandidates.empty()) return false;
        const int pick = engine::Random::Range(0, static_cast<int>(state.helperCandidates.size()));
        info.kind = state.helperCandidates[static_cast<std::size_t>(pick)];
        state.helperCandidates.erase(state.helperCandidates.begin() + pick);
        ReplaceAll(description, "@@", unitName(true, info.kind));
        SetPicture(card, picture(true, info.kind));
        break;
    }
    default: {
        ReplaceAll(description, "%%", std::to_string(value));
        const std::size_t set = PictureSet;
        const int shown = RewardRows[static_cast<std::size_t>(reward)].picture;
        if (set < cardSprites.size()) SetPicture(card, At(cardSprites[set], shown));
        break;
    }
    }
    // The lending card always wears the epic frame.
    const int frame = info.cardReward == R::GetHelperHero ? static_cast<int>(T::Epic) : static_cast<int>(info.cardTier);
    // The frame is the Image on the button object itself, separate from the picture in cardImages.
    if (card < static_cast<int>(cardSlots.size()) && cardSlots[static_cast<std::size_t>(card)] &&
        FrameSet < cardSprites.size())
        if (auto* frameImage = cardSlots[static_cast<std::size_t>(card)]->GetComponent<engine::Image>())
            frameImage->sprite = At(cardSprites[FrameSet], frame);
    SetTexts(card, title, description);
    return true;
}

void CardManager::SetTexts(int card, const std::string& title, const std::string& description) {
    const auto put = [&](int index, const std::string& text) {
        if (index < static_cast<int>(cardSlotTexts.size()) && cardSlotTexts[static_cast<std::size_t>(index)])
            cardSlotTexts[static_cast<std::size_t>(index)]->text = text;
    };
    // Titles fill the first three texts and descriptions the next three, so card 1 writes to 1 and
    // 4.
    put(card, title);
    put(card + CARDSIZE, description);
}

void CardManager::SetPicture(int card, std::shared_ptr<engine::Sprite> sprite) {
    if (card < static_cast<int>(cardImages.size()) && cardImages[static_cast<std::size_t>(card)])
        cardImages[static_cast<std::size_t>(card)]->sprite = std::move(sprite);
}

void CardManager::ShowShield(int card, bool on) {
    if (card >= static_cast<int>(cardImages.size()) || !cardImages[static_cast<std::size_t>(card)]) return;
    engine::Transform* image = cardImages[static_cast<std::size_t>(card)]->transform();
    if (image->childCount() > 0) image->GetChild(0)->gameObject()->SetActive(on);
}

// Cards remember an index rather than a unit, so the target is looked up when the card is tapped.
// If it is no longer in the squad the result is null, and the callers then skip the reward.
Player* CardManager::SquadUnit(int tableIndex) const {
    for (const engine::Ref<Player>& unit : UnitManager::Instance().players)
        if (unit && unit->playerData.playerIndex == tableIndex) return unit.get();
    return nullptr;
}

template <class F> void CardManager::ForEachUnit(F&& each) const {
    // Walks a copy of the list, so a callback that changes the squad cannot disturb the loop.
    const std::vector<engine::Ref<Player>> squad = UnitManager::Instance().players;
    for (const engine::Ref<Player>& unit : squad)
        if (unit) each(*unit);
}

void CardManager::RefreshSquadList() const {
    if (inGameUnitPopup) inGameUnitPopup->SetUnits();
}

// Applies the card as FillCard stored it, so cardInfos must still hold the choice that was tapped.
// The index is not checked here; ChoiceCard has already kept it within 0 to 2.
void CardManager::UseCard(int index) {
    const CardInfo& info = cardInfos[static_cast<std::size_t>(index)];
    const int v = cardAbilitys[static_cast<std::size_t>(info.cardTier)][static_cast<std::size_t>(info.cardReward)];
    PlayerManager* squad = SceneLink<PlayerManager>::Find();
    const auto levelUp = [v](Player& unit) {
        // The level goes up before SetApplyStats is called, so that call already finds the new
        // addLevel.
        unit.addLevel += v;
        unit.SetApplyStats();
        if (unit.lvUpEffect) unit.lvUpEffect->Play();
    };
    switch (info.cardReward) {
    case R::RandomUnitLevelUp:
        if (Player* unit = SquadUnit(GameDefine::NormalUnitStartIndex + info.kind)) {
            levelUp(*unit);
            RefreshSquadList();
        }
        break;
    case R::RandomHeroLevelUp:
        if (Player* unit = SquadUnit(info.kind)) {
            // Keeps a running sum of the levels each hero gained from these cards, which
            // HeroLevelList hands out. An index beyond the array is not recorded, but the unit
            // still levels up.
            if (info.kind >= 0 && info.kind < static_cast<int>(heroLevelList.size()))
                heroLevelList[static_cast<std::size_t>(info.kind)] += v;
            levelUp(*unit);
            RefreshSquadList();
        }
        break;
    case R::RandomHeroSkillUp:
        if (Player* unit = SquadUnit(info.kind)) {
            if (info.kind >= 0 && info.kind < static_cast<int>(heroSkillLevelList.size()))
                heroSkillLevelList[static_cast<std::size_t>(info.kind)] += v;
            unit->isSkille = true;
            unit->addSkillLevel += v;
            unit->SetSkill();
            unit->BuffEffect(SkillUpEffect, true);
            RefreshSquadList();
        }
        break;
    case R::PartyLevelUp:
        ForEachUnit(levelUp);
        RefreshSquadList();
        break;
    case R::EnterHero: {
        // The hero is struck off for good only here, when its card is actually taken.
        std::erase(rescueHeroList, info.kind);
        const auto& heroes = UserData::Instance().heroList;
        if (squad && info.kind >= 0 && info.kind < static_cast<int>(heroes.size()) &&
            heroes[static_cast<std::size_t>(info.kind)])
            squad->PlayerActive(*heroes[static_cast<std::size_t>(info.kind)], EnterPoint);
        const auto& members = UnitManager::Instance().players;
        // Picks the last squad entry as the newcomer, which relies on PlayerActive adding the hero
        // at the end of the list.
        if (!members.empty() && members.back()) members.back()->BuffEffect(EnterHeroEffect, true);
        break;
    }
    case R::Invincibility:
        if (squad) squad->SetInvincible(static_cast<float>(v));
        ForEachUnit([](Player& unit) { unit.BuffEffect(ProtectEffect, true); });
        break;
    case R::Haste:
        if (squad) squad->SetApplyStats(PlayerManager::HasteBuff, static_cast<float>(v));
        ForEachUnit([](Player& unit) { unit.BuffEffect(HasteEffect, true); });
        break;
    case R::SuperDash:
        // The gauge takes its share from SuperDashShare, while the card text shows the value in
        // RewardRows (50 and 0.5 for Normal), so the two must be changed together.
        InGameData::Instance().SetMaxBoosterAddPercentage(SuperDashShare[static_cast<std::size_t>(info.cardTier)]);
        break;
    case R::Shield:
        // kind is already a full player index here, so no start offset is added.
        if (Player* unit = SquadUnit(info.kind)) unit->AddShield(1);
        ShowShield(index, false);
        break;
    case R::AddRange:
        if (squad) squad->SetApplyStats(PlayerManager::RangeBuff, static_cast<float>(v));
        ForEachUnit([](Player& unit) { unit.BuffEffect(ProtectEffect, true); });
        break;
    case R::AddPower:
        if (squad) squad->SetApplyStats(PlayerManager::PowerBuff, static_cast<float>(v));
        ForEachUnit([](Player& unit) { unit.BuffEffect(EnterHeroEffect, true); });
        break;
    case R::GetHelperHero:
        if (squad)
            squad->PlayerActive(PlayerManager::UnitInfo{UnitType::Hero, info.kind, 1}, engine::Vector3::zero, false);
        break;
    default:
        break;
    }
}
