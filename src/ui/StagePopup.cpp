/*
 * Runs the campaign stage panel: the list of stages, the chosen stage, the battle start and the
 * sweep that trades energy for rewards. StartUp reads the stage table, then builds the list and
 * shows the stage in UserData's choiceStage, which the title and the scroll position also follow.
 * StartMainStage and FreeClearStage are routines that check energy, spend it and wait for the
 * request queue; startStage and freeClearRoutine keep each from being started twice at once.
 */
#include "ui/StagePopup.h"

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/MathfGraph.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "ui/LobbyTopBar.h"
#include "ui/ScreenElements.h"
#include "ui/SoundSystem.h"
#include "ui/StageEntry.h"
#include "ui/StageSlot.h"
#include "ui/UIEffectManager.h"

#include <algorithm>

namespace {

using E = ScreenElements;

// Element indexes of the panel.
enum Images { MapImage = 0, RewardImage = 5, ExpBar = 6, BossImage = 7 };
enum Texts { EnergyCost = 1, YesText = 2, TitleText = 3, LevelText = 8, SweepTitle = 9 };
enum Objects { ExpOrigin = 0 };
enum Rewards { ExpReward = 0, GoldReward = 1, DrawnReward = 2 };

// With furthest stage 12 a sweep gives 12 + 20 = 32 experience and 12 x 10 + 500 = 620 gold.
constexpr int SweepExpBase = 20;
constexpr int SweepGoldBase = 500;
constexpr int SweepGoldPerStage = 10;
constexpr float SweepFillSeconds = 1.0f;

const engine::Vector3 RewardStart{0.0f, 1.0f, 0.0f};

// The sound is the third name of the Interface group; a missing group or a shorter one plays
// nothing.
void PlayLevelUpSound() {
    const auto group = GameStatic::effectSoundNames.find(EffectSoundTypes::Interface);
    if (group != GameStatic::effectSoundNames.end() && group->second.size() > 2)
        SoundSystem::Instance().PlayUISound(group->second[2]);
}

void RefreshTopBar() {
    if (auto* topBar = GlobalData::FindObjectScript<LobbyTopBar>("UserManager")) topBar->UserUISetting();
}

} // namespace

void StagePopup::StartUp() {
    SimpleUI::StartUp();
    const DataManager& tables = DataManager::Instance();
    stageInfos.clear();
    if (tables.stageInfos) {
        // A missing table or campaign entry leaves the list empty; then SetStageSlot makes no rows
        // and Row finds nothing.
        const auto campaign = tables.stageInfos->find(static_cast<int>(StageType::CampaignStage));
        if (campaign != tables.stageInfos->end()) stageInfos = campaign->second;
    }
    if (stageInfos.empty()) engine::Debug::LogError("StagePopup: the stage table has no campaign stages");
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 0, 1, 10.0f, 15.0f, 10.0f);
    SetStageSlot();
    const int chosen = UserData::Instance().choiceStage;
    // A stored choice outside the table is logged by Row, and the main stage is not set.
    if (const StageInfo* row = Row(chosen)) SetMainStage(MapPicture(*row), chosen);
    E::SetText(*this, EnergyCost, engine::Format("x{0}", StageEntry::EntryEnergy));
}

void StagePopup::SetLanguage() {
    const GlobalData& words = GlobalData::Instance();
    E::SetText(*this, YesText, words.GetWord(GlobalData::WORDNAME::WordUI, "Yes"));
    ShowTitle();
    E::SetText(*this, SweepTitle, words.GetWord(GlobalData::WORDNAME::WordUI, "ClearEnemyReward"));
    // Labels of the battle button and of the list's close button.
    E::SetText(*this, 10, words.GetWord(GlobalData::WORDNAME::WordUI, "Battle"));
    E::SetText(*this, 11, words.GetWord(GlobalData::WORDNAME::WordUI, "GoBack"));
}

void StagePopup::ShowTitle() {
    // Stages count from 0 and are shown from 1, so choiceStage 4 gives "5." and the campaign word.
    E::SetText(*this, TitleText,
               engine::Format("{0}.{1}", UserData::Instance().choiceStage + 1,
                              GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "Campaign")));
}

// The pointer belongs to stageInfos and holds until StartUp fills the list again. Null comes back
// for a negative stage, one past the end or an empty entry.
const StageInfo* StagePopup::Row(int stage) const {
    if (stage >= 0 && stage < static_cast<int>(stageInfos.size()) && stageInfos[static_cast<std::size_t>(stage)])
        return stageInfos[static_cast<std::size_t>(stage)].get();
    engine::Debug::LogError("StagePopup: no campaign stage " + std::to_string(stage));
    return nullptr;
}

std::shared_ptr<engine::Sprite> StagePopup::MapPicture(const StageInfo& row) const {
    return E::Pic(*this, std::clamp(row.mapIndex, 0, MapPictureCount - 1));
}

std::shared_ptr<engine::Sprite> StagePopup::BossIcon(const StageInfo& row) {
    return E::SpriteAt(SpriteZip::Instance().bossIcons, DataManager::Instance().GetBossIndexNum(row.bossIndex));
}

void StagePopup::SetStageSlot() {
    if (!scrollcontent) return;
    SetCurrentScrollInfo();
    const int furthest = UserData::Instance().userInfo.campaignStage;
    // Higher stages get higher positions. With furthest stage 3 the height is 5 rows plus TopGap;
    // stage 0 then sits at 1 - 5 = -4 rows less the gap, and stage 4 at exactly -TopGap.
    const float height = static_cast<float>(furthest + 2) * RowHeight + TopGap;
    for (int i = static_cast<int>(stageInfos.size()) - 1; i >= 0; --i) {
        // The first pass has the highest index, so it adds the slots missing for all rows; a later
        // call reuses them.
        while (static_cast<int>(scrollslots.size()) <= i && slotpre)
            AddScrollSlot();
        if (i >= static_cast<int>(scrollslots.size())) break;
        engine::GameObject* slot = scrollslots[static_cast<std::size_t>(i)].get();
        const StageInfo& row = *stageInfos[static_cast<std::size_t>(i)];
        // Stages above the furthest get 0, the furthest itself 1 and those below it 2: with
        // furthest 3, stage 5 gets 0 and stage 2 gets 2.
        const int state = i > furthest ? 0 : i < furthest ? 2 : 1;
        if (auto* stageSlot = slot->GetComponent<StageSlot>())
            stageSlot->SetStage(this, MapPicture(row), i, state, *row.firstClearRewardInfo);
        engine::RectTransform* rect = slot->rectTransform();
        rect->SetAnchoredPosition({rect->anchoredPosition().x, static_cast<float>(i + 1) * RowHeight - height});
    }
    scrollcontent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void StagePopup::SetMainStage(std::shared_ptr<engine::Sprite> mapSprite, int stage) {
    UserData& data = UserData::Instance();
    // Stored before ShowTitle, which reads it from the user data. It stays stored even when Row
    // finds no such stage.
    data.choiceStage = stage;
    E::SetSprite(*this, MapImage, std::move(mapSprite));
    ShowTitle();
    const StageInfo* row = Row(stage);
    if (!row) return;
    const RewardInfo& reward = *row->firstClearRewardInfo;
    E::SetSprite(*this, RewardImage, data.GetRewardImage(reward.rewardType, reward.rewardKind, -1));
    auto boss = BossIcon(*row);
    E::ShowImage(*this, BossImage, boss != nullptr);
    E::SetSprite(*this, BossImage, std::move(boss));
}

void StagePopup::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname == "StageBtn") {
        SetOpenPopUp();
        // Scrolls by the chosen stage: choice 3 puts the content at y = -4 x OpenOffset.
        if (scrollcontent)
            scrollcontent->SetLocalPosition(
                {0.0f, -OpenOffset * static_cast<float>(UserData::Instance().choiceStage + 1), 0.0f});
    } else if (btnname == "BattleBtn") {
        // StartMainStage can wait over several frames, and a second press in that time would spend
        // the energy again.
        if (startStage) return;
        startStage = true;
        StartCoroutine(StartMainStage());
    } else if (btnname == "DoneBtn") {
        SetClosePopUp(0);
    } else if (btnname == "CloseBtn") {
        if (FreeClearStagePopup) FreeClearStagePopup->SetActive(false);
    }
}

void StagePopup::OnDisable() {
    SimpleUI::OnDisable();
    // Should the start routine not reach one of its own resets, the flag would stay set and the
    // battle button would do nothing.
    startStage = false;
}

engine::Routine StagePopup::StartMainStage() {
    UserData& data = UserData::Instance();
    if (mainPopup) {
        mainPopup->SetEnterUnits();
    } else {
        engine::Debug::LogError("StagePopup: no lobby party is wired; the battle does not start");
        // Emptied so that a party left from before does not pass the test below.
        data.enterUnits.clear();
    }
    GameStatic::stageType = StageType::CampaignStage;
    if (data.enterUnits.empty()) {
        startStage = false;
        co_return;
    }
    // Tested here because SpendEnergy takes the energy without looking at the balance.
    if (data.goodsinfo.nowEnergy < StageEntry::EntryEnergy) {
        StageEntry::OpenEnergyShortage();
        startStage = false;
        co_return;
    }
    StageEntry::SpendEnergy();
    co_await StageEntry::QueueIdle();
    StageEntry::ChangeScene(StageEntry::BattleScene);
    startStage = false;
}

void StagePopup::SetFreeClearStage() {
    // The handle covers the bar animation and the last queue wait too, so a second sweep cannot
    // overlap the first.
    if (freeClearRoutine.IsRunning()) return;
    freeClearRoutine = StartCoroutine(FreeClearStage());
}

void StagePopup::ShowRewards(const RewardInfo& exp, const RewardInfo& gold, const RewardInfo& drawn) {
    // The order matches ExpReward, GoldReward and DrawnReward; with fewer slots the later rewards
    // are not shown.
    const RewardInfo* shown[] = {&exp, &gold, &drawn};
    for (int i = 0; i < static_cast<int>(rewardSlots.size()) && i < 3; ++i)
        if (RewardIcon* slot = rewardSlots[static_cast<std::size_t>(i)].get()) slot->SetReward(*shown[i]);
}

engine::Routine StagePopup::FreeClearStage() {
    UserData& data = UserData::Instance();
    UserInfo& user = data.userInfo;
    if (data.goodsinfo.nowEnergy < SweepEnergy) {
        StageEntry::OpenEnergyShortage();
        co_return;
    }
    if (FreeClearStagePopup) FreeClearStagePopup->SetActive(true);
    // Copied before SetcalculatorLevel runs, because the bar starts from the old level and
    // experience.
    currentUserLevel = user.userLevel;
    currentExp = static_cast<float>(user.levelExperience);
    currentMaxExp = static_cast<float>(user.maxExp());
    E::SetText(*this, LevelText, engine::Format("{0}", currentUserLevel));
    engine::Image* bar = E::Image(*this, ExpBar);
    if (bar) bar->SetFillAmount(user.expPercentage());

    // The amounts follow the furthest stage, whichever cleared slot was pressed.
    const int furthest = user.campaignStage;
    const RewardInfo exp(RewardType::ETC, 1, furthest + SweepExpBase);
    RewardInfo gold(RewardType::Money, 0, furthest * SweepGoldPerStage + SweepGoldBase);
    RewardInfo drawn;
    const DataManager& tables = DataManager::Instance();
    const auto campaign = static_cast<std::size_t>(ClearRewardType::Campaign);
    if (tables.clearRewardInfos && campaign < tables.clearRewardInfos->size()) {
        const ClearRewardInfo& row = *(*tables.clearRewardInfos)[campaign];
        // With no percentages the first reward is taken; a pick outside rewardInfos leaves drawn
        // at its default.
        const int pick =
            row.clearRewardPercentage.empty() ? 0 : MathfGraph::RandPattenValue(row.clearRewardPercentage[0]);
        if (pick >= 0 && pick < static_cast<int>(row.rewardInfos.size()))
            drawn = *row.rewardInfos[static_cast<std::size_t>(pick)];
    } else {
        engine::Debug::LogError("StagePopup: the clear reward table has no campaign row");
    }
    // Granted before it is shown, so a random kind shows as the kind drawn.
    data.GetReward(drawn, RewardStart, false, true);
    data.GetReward(gold, RewardStart, false, true);
    ShowRewards(exp, gold, drawn);
    // There is no co_await between the energy test and this line, so the routine cannot be
    // suspended with the rewards granted and the energy not yet taken.
    data.AddEnergy(-SweepEnergy, engine::Vector3());
    data.SaveUserData(NetWorkURLType::POST_UseEnergy);

    addExp = static_cast<float>(furthest + SweepExpBase);
    delay = 0.0f;
    levelUp = 0;
    co_await StartCoroutine(user.SetcalculatorLevel(furthest + SweepExpBase));

    engine::GameObject* origin = E::Object(*this, ExpOrigin);
    UIEffectManager::Instance().GoodsEffect(UIEffectManager::Experience, static_cast<int>(addExp),
                                            origin ? origin->transform()->position() : engine::Vector3(), 0.5f);
    while (delay <= SweepFillSeconds) {
        delay += engine::Time::deltaTime();
        // The clamped delay doubles as the share of addExp shown, which holds because
        // SweepFillSeconds is 1. On the last pass delay is past 1, and the clamp lands the bar on
        // exactly currentExp + addExp.
        const float fill = (currentExp + engine::Mathf::Clamp(delay, 0.0f, SweepFillSeconds) * addExp) / currentMaxExp;
        if (bar) bar->SetFillAmount(fill);
        // From 80 of 100 with 32 to add, the bar is full at 0.625 s. What is left, 80 + 32 - 100 =
        // 12, fills the next level's bar from 0 over a fresh second. A large amount passes through
        // here once per level.
        if (fill >= 1.0f) {
            ++levelUp;
            if (levelUpEffect) levelUpEffect->Play();
            PlayLevelUpSound();
            ++currentUserLevel;
            E::SetText(*this, LevelText, engine::Format("{0}", currentUserLevel));
            addExp = currentExp + addExp - currentMaxExp;
            currentExp = 0.0f;
            currentMaxExp = static_cast<float>(UserInfo::MaxExp(currentUserLevel));
            if (bar) bar->SetFillAmount(0.0f);
            delay = 0.0f;
        }
        co_await engine::NextFrame{};
    }
    co_await StageEntry::QueueIdle();
    // levelUp is the number of bars filled above, not a difference of the user's levels.
    if (levelUp > 0 && userLevelUpPopup) userLevelUpPopup->SetOpenPopUp(levelUp);
    RefreshTopBar();
}
