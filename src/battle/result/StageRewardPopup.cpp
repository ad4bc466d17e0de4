/*
 * Settles a finished battle and shows the result. SetOpenPopUp locks the buttons, picks the
 * failure or clear layout, stores the bonus multiple and writes the title, then SetClearReward
 * starts the experience routine, reports the score, passes any clear rewards to the item manager
 * and grants everything that manager holds. The routine UserLevelUp runs on over later frames and
 * unlocks the buttons at its end. ButtonFuntion then takes a single press and leaves through
 * Leave. The order matters: the bonus, the clearReward row and the list of granted rewards are
 * members that one step sets and a later one reads.
 */
#include "battle/result/StageRewardPopup.h"

#include "battle/core/BattleSound.h"
#include "battle/flow/InGameData.h"
#include "battle/loot/ItemManager.h"
#include "battle/result/TipPopup.h"
#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/MathfGraph.h"
#include "common/MyTime.h"
#include "common/UserData.h"
#include "common/UserInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "network/NetWorkManager.h"
#include "ui/RewardIcon.h"
#include "ui/SceneSystem.h"
#include "ui/ScreenElements.h"
#include "ui/SoundSystem.h"

namespace {

using Word = GlobalData::WORDNAME;

constexpr int FrameObject = 0;
constexpr int FailButton = 1;
constexpr int ClearButton = 2;
constexpr int ExpBar = 0;
constexpr int LevelText = 2;
// The last campaign stage: its first clear completes the campaign.
constexpr int LastStage = GameDefine::MaxStageIndex - 1;
constexpr const char* RecentScoreName = "최근 점수";

std::string WordOf(Word table, const std::string& key) {
    return GlobalData::Instance().GetWord(table, key);
}

int Round(float value) {
    return engine::Mathf::RoundToInt(value);
}

// The stage row of a kind, or none (logged as a table error).
std::shared_ptr<StageInfo> StageRowOf(StageType type, int index) {
    if (const auto& stages = DataManager::Instance().stageInfos) {
        const auto kind = stages->find(static_cast<int>(type));
        if (kind != stages->end() && index >= 0 && index < static_cast<int>(kind->second.size()))
            return kind->second[static_cast<std::size_t>(index)];
    }
    engine::Debug::LogError("StageRewardPopup: the stage table has no row " + std::to_string(index) + " of kind " +
                            std::to_string(static_cast<int>(type)));
    return nullptr;
}

} // namespace

// Multiples are multiplied, not added: units in use with 1.5 and 2 give 3, and a unit not in use
// changes nothing.
float StageRewardPopup::BonusMultiple() {
    float product = 1.0f;
    for (const BonusUnitInfo& unit : GlobalData::Instance().bonusUnits)
        if (unit.isUse) product *= unit.bonusMultiple;
    return product;
}

void StageRewardPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 1, 3, 15.0f, 20.0f, 10.0f);
    ClearScollSlot();
}

void StageRewardPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    ScreenElements::SetText(*this, 4, WordOf(Word::WordUI, "result32"));
    ScreenElements::SetText(*this, 5, WordOf(Word::WordUI, "Yes"));
    // The labels of UpgradeBtn, NextBtn and AddRewardBtn.
    ScreenElements::SetText(*this, 6, WordOf(Word::WordUI, "ResultUpgrade"));
    ScreenElements::SetText(*this, 7, WordOf(Word::WordUI, "ResultNext"));
    ScreenElements::SetText(*this, 8, WordOf(Word::WordUI, "ResultDouble"));
}

// Once a press has been claimed, a call with true still leaves the buttons locked.
void StageRewardPopup::SetButtons(bool interactable) {
    for (const engine::Ref<engine::Button>& button : btns)
        if (button) button->SetInteractable(interactable && !claimed);
}

void StageRewardPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    // Every button waits for the experience routine: leaving before it has queued the experience
    // would lose it.
    SetButtons(false);
    // Only Fail gets the failure layout. Any other state shows the clear one, although
    // SetClearReward gives clear rewards for Clear alone.
    const bool failed = GameStatic::gameClear == GameState::Fail;
    if (btns.size() > FailButton && btns[FailButton]) btns[FailButton]->gameObject()->SetActive(failed);
    if (btns.size() > ClearButton && btns[ClearButton]) btns[ClearButton]->gameObject()->SetActive(!failed);
    if (failed && tipPopup) tipPopup->SetResultTip();
    if (uiObjs.size() > FrameObject && uiObjs[FrameObject])
        uiObjs[FrameObject]->SetSizeDelta(failed ? FailFrame : ClearFrame);
    // Must be set before ShowStage and SetClearReward, since the shown and the reported scores are
    // both multiplied by it.
    bonus = BonusMultiple();
    // Comes before SetClearReward because a first campaign clear moves choiceStage on, and the
    // title has to name the stage just played.
    ShowStage();
    ScreenElements::SetText(*this, 3, UserData::Instance().userInfo.nickName);
    SetClearReward();
}

void StageRewardPopup::ShowStage() {
    const UserData& user = UserData::Instance();
    const int runScore = InGameData::Instance().GetEndlessScore();
    const float distance = InGameData::Instance().moveDistance;
    const auto titled = [this](const std::string& title, const std::string& score) {
        ScreenElements::SetText(*this, 0, title);
        ScreenElements::SetText(*this, 1, score);
    };
    const auto multiplied = [this](int dungeon) {
        return engine::Format("{0} x{1}배", WordOf(Word::DungeonWord, engine::Format("DungeonTitle{0}", dungeon)),
                              engine::ToString(bonus));
    };
    switch (GameStatic::stageType) {
    case StageType::CampaignStage:
        // choiceStage counts from 0, so stage 0 is titled 1. The score line is the share of
        // stageValue already used up: 0.25 left shows 75%.
        titled(engine::Format("{0}{1}", WordOf(Word::WordUI, "Campaign"), user.choiceStage + 1),
               engine::Format("{0}%", Round((1.0f - GameStatic::stageValue) * 100.0f)));
        break;
    case StageType::DestinyStage:
        titled(WordOf(Word::DungeonWord, "DungeonTitle3"), "");
        break;
    case StageType::IPStage:
        titled(WordOf(Word::DungeonWord, "DungeonTitle4"), "");
        break;
    case StageType::Season:
        // The bonus is applied before rounding, the same way ReportScore does it, so the shown
        // points equal the points added: bonus 1.5 and score 200 give 300P.
        titled(multiplied(0), engine::Format("{0}P", Round(bonus * static_cast<float>(runScore))));
        break;
    case StageType::Weekly:
        titled(multiplied(1), engine::Format("{0}M", Round(bonus * distance)));
        break;
    case StageType::Endless:
        // The endless score is scaled by 100 and takes no bonus: a run score of 42 shows 4200P.
        // ReportScore compares and sends the same scaled number.
        titled(WordOf(Word::DungeonWord, "DungeonTitle2"), engine::Format("{0}P", runScore * 100));
        GlobalData::Instance().recentmyScore.SetRank(RecentScoreName, 0, runScore * 100);
        break;
    default:
        break;
    }
}

void StageRewardPopup::SetClearReward() {
    // The routine waits before it books the experience, so the steps below do not depend on its
    // result.
    StartCoroutine(UserLevelUp(GameStatic::exp));
    // Has to precede DrawClearReward, because it also chooses the clearReward row that the draw
    // uses.
    ReportScore(InGameData::Instance().GetEndlessScore());
    if (GameStatic::gameClear == GameState::Clear) {
        DrawClearReward();
        FirstClear();
    }
    // Comes last so that the clear and first-clear rewards handed to the item manager above are
    // there when its loot is collected. It also runs after a failure, which keeps the loot of the
    // run.
    GrantLoot();
}

void StageRewardPopup::ReportScore(int runScore) {
    UserData& user = UserData::Instance();
    switch (GameStatic::stageType) {
    case StageType::Season:
        clearReward = ClearRewardType::Season;
        // Season and weekly scores add up over runs, unlike the endless one, which counts as a
        // best. The sum is changed first and the record sent afterwards.
        user.dungeonDatas[0].score += Round(bonus * static_cast<float>(runScore));
        user.SendDungeonRecord(0);
        break;
    case StageType::Weekly:
        clearReward = ClearRewardType::Weekly;
        user.dungeonDatas[1].score += Round(bonus * InGameData::Instance().moveDistance);
        user.SendDungeonRecord(1);
        break;
    case StageType::Endless:
        // Only a new best is reported; the stored best changes with the server's reply.
        if (runScore * 100 > user.dungeonDatas[2].score)
            UserData::Request(NetWorkURLType::POST_UseEndlessDungeonInfo, HTTPMethods::POST,
                              {user.seasonData[1].seasonNumber, runScore * 100});
        break;
    case StageType::CampaignStage:
        clearReward = ClearRewardType::Campaign;
        break;
    default:
        // Destiny and side-story clears draw from the row the popup holds (the season row).
        break;
    }
}

void StageRewardPopup::DrawClearReward() {
    const auto& rows = DataManager::Instance().clearRewardInfos;
    const auto row = static_cast<std::size_t>(clearReward);
    // A missing table or a row past its end becomes null, so the single test below covers these
    // cases together with empty weights and empty rewards.
    const ClearRewardInfo* info = rows && row < rows->size() ? (*rows)[row].get() : nullptr;
    if (!info || info->clearRewardPercentage.empty() || info->rewardInfos.empty()) {
        engine::Debug::LogError("StageRewardPopup: the clear-reward table has no row " +
                                std::to_string(static_cast<int>(clearReward)) + " with weights");
        return;
    }
    // The drawn position in the weight list is also the position in the reward list, so the two
    // lists must keep the same order.
    const int index = MathfGraph::RandPattenValue(info->clearRewardPercentage.front());
    // More weights than rewards can yield a position without a reward. That is logged and the
    // player gets no clear reward, but the rest of the result goes on.
    if (index >= static_cast<int>(info->rewardInfos.size())) {
        engine::Debug::LogError("StageRewardPopup: clear-reward row " + std::to_string(static_cast<int>(clearReward)) +
                                " has more weights than rewards");
        return;
    }
    if (itemManager) itemManager->GetReawrd(info->rewardInfos[static_cast<std::size_t>(index)]);
}

void StageRewardPopup::FirstClear() {
    UserData& user = UserData::Instance();
    switch (GameStatic::stageType) {
    case StageType::IPStage:
        DungeonFirstClear(user.ipDungeon, engine::Format("ip_{0}", GameStatic::fictionType), StageType::IPStage,
                          NetWorkURLType::POST_UseIPDungeonInfo);
        break;
    case StageType::DestinyStage:
        DungeonFirstClear(user.destinyDungeon, engine::Format("destiny_{0}", GameStatic::fictionType),
                          StageType::DestinyStage, NetWorkURLType::POST_UseDestinyDungeonInfo);
        break;
    case StageType::CampaignStage: {
        // A replayed stage grants no first-clear reward and sends nothing.
        if (!user.CheckFirstStage()) break;
        // The row is looked up while choiceStage still names the stage just cleared. A missing row
        // costs only the reward; the progress below still advances.
        if (const auto row = StageRowOf(StageType::CampaignStage, user.choiceStage); row && itemManager)
            itemManager->GetReawrd(row->firstClearRewardInfo);
        // Raised before SaveUserData, so that the request is made with the new progress.
        user.userInfo.campaignStage += 1;
        user.SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
        user.AchievemnetClear(AchieveMentType::CampaignStageClear, 1);
        // After the last stage the campaign is complete: the chosen stage stays the last one and
        // there is no next stage to enter.
        if (user.userInfo.campaignStage <= LastStage) {
            // This is what makes NextBtn lead to the following stage: the button only loads the
            // battle scene, and the stage comes from choiceStage.
            user.choiceStage = user.userInfo.campaignStage;
        } else if (btns.size() > ClearButton && btns[ClearButton]) {
            btns[ClearButton]->gameObject()->SetActive(false);
        }
        break;
    }
    default:
        break;
    }
}

void StageRewardPopup::DungeonFirstClear(std::map<std::string, int>& progress, const std::string& key, StageType type,
                                         NetWorkURLType request) {
    const auto entry = progress.find(key);
    // Only the stage next in line counts as a first clear. With progress 3, clearing stage 3
    // passes, while a replay of stage 1 stops here. A story without an entry is ignored as well.
    if (entry == progress.end() || entry->second != GameStatic::fictionStageIndex) return;
    // The reward is the one of the stage row played, which the stage list showed: the progress is
    // the stage's place within its story, and only the first story's rows start at 0.
    if (const auto row = StageRowOf(type, UserData::Instance().dungeonStage); row && itemManager)
        itemManager->GetReawrd(row->firstClearRewardInfo);
    // The request carries the progress after the step, so clearing stage 3 sends 4.
    entry->second += 1;
    UserData::Request(request, HTTPMethods::POST, {key, entry->second});
}

void StageRewardPopup::GrantLoot() {
    rewardInfos.clear();
    if (itemManager) {
        // Empty rewards are left out, except units, which are kept whatever their count. The
        // result list shares the reward objects with the item manager instead of copying them.
        for (const auto& [type, list] : itemManager->Rewards())
            for (const std::shared_ptr<RewardInfo>& reward : list)
                if (reward && (reward->rewardCount > 0 || reward->rewardType == RewardType::Unit))
                    rewardInfos.push_back(reward);
    }
    // Everything is granted here, before a button can be pressed, so the choice of button cannot
    // lose any loot.
    UserData& user = UserData::Instance();
    for (const std::shared_ptr<RewardInfo>& reward : rewardInfos)
        user.GetReward(*reward, engine::Vector3::zero, false, true);
    ClearScollSlot();
    for (const std::shared_ptr<RewardInfo>& reward : rewardInfos) {
        // The new slot is expected at the back of scrollslots. If it is absent or has no
        // RewardIcon, the reward is merely not drawn; it has already been granted.
        AddScrollSlot(10.0f);
        engine::GameObject* slot = scrollslots.empty() ? nullptr : scrollslots.back().get();
        if (RewardIcon* icon = slot ? slot->GetComponent<RewardIcon>() : nullptr) icon->SetReward(*reward);
    }
    DelayShowScrollSlot(SlotInterval);
}

// Animates from a local copy of the level, experience and maximum, taken before SetcalculatorLevel
// is run on the account. The bar can therefore climb from the old state while the account is
// updated separately.
engine::Routine StageRewardPopup::UserLevelUp(float exp) {
    UserInfo& account = UserData::Instance().userInfo;
    int level = account.userLevel;
    float current = static_cast<float>(account.levelExperience);
    float most = static_cast<float>(account.maxExp());
    float add = exp;
    engine::Image* bar = images.size() > ExpBar ? images[ExpBar].get() : nullptr;
    const engine::Ref<engine::Image> fill(bar);
    if (fill) fill->SetFillAmount(current / most);
    // Holds the starting bar for about one second of game time before anything moves.
    for (float timer = 0.0f; timer <= 1.0f;) {
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
    }
    ScreenElements::SetText(*this, LevelText, engine::FormatNumber(level, "D2"));
    // The experience is booked only once no network load is pending, so it follows the requests
    // that SetClearReward has already started.
    co_await engine::WaitUntil{[] { return NetWorkManager::Instance().currentLoadCountIsZero(); }};
    co_await StartCoroutine(account.SetcalculatorLevel(Round(exp)));

    int gained = 0;
    float timer = 0.0f;
    // Each pass of up to one second fills the bar towards the experience still to add, and a
    // level-up starts a new pass. The body runs at least once, so a gain of 0 also draws the bar.
    do {
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
        // The clamp makes the last frame land exactly on the final value even when the timer
        // overshoots 1. With 80 of 100 and 50 to add, the bar starts at 0.8 and is full at timer
        // 0.4.
        float shown = (current + engine::Mathf::Clamp01(timer) * add) / most;
        if (shown >= 1.0f) {
            ++gained;
            SoundSystem::Instance().PlayUISound(BattleSound::Name(EffectSoundTypes::Interface, LevelUpSound));
            if (lvUpEffect) lvUpEffect->Play();
            ++level;
            ScreenElements::SetText(*this, LevelText, std::to_string(level));
            // The remainder must be worked out before current and most are overwritten: 80 + 50 -
            // 100 leaves 30 for the next level. If that level needs 120, the bar ends at 0.25.
            add = current + add - most;
            current = 0.0f;
            most = static_cast<float>(UserInfo::MaxExp(level));
            shown = 0.0f;
            // Gives the remainder a full second of its own and keeps the loop going, so one gain
            // can pass through several levels.
            timer = 0.0f;
        }
        if (fill) fill->SetFillAmount(shown);
    } while (timer <= 1.0f);
    // Opened once with the total number of levels, not once for each level.
    if (gained > 0 && userLevelUpPopup) userLevelUpPopup->SetOpenPopUp(gained);
    // The run's experience is spent, so it is cleared before the buttons can lead into another
    // battle.
    GameStatic::exp = 0.0f;
    // The only unlock in this class; until the routine gets here, the player cannot leave through
    // the buttons.
    SetButtons(true);
}

void StageRewardPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    // One press claims; a second one (a double press) is not a second claim.
    if (claimed) return;
    if (btnname == "AddRewardBtn") {
        // Set before any granting, so a repeated press returns above without adding the money
        // again.
        claimed = true;
        UserData& user = UserData::Instance();
        // Grants the money rewards of kind 0 a second time on top of GrantLoot. Other kinds and
        // other reward types are not repeated.
        for (const std::shared_ptr<RewardInfo>& reward : rewardInfos)
            if (reward->rewardType == RewardType::Money && reward->rewardKind == 0)
                user.GetReward(*reward, engine::Vector3::zero, true, true);
        Leave("MainScene");
    } else if (btnname == "DoneBtn" || btnname == "UpgradeBtn") {
        claimed = true;
        Leave("MainScene");
    } else if (btnname == "NextBtn") {
        // Grants nothing more, since the loot was already given when the popup opened.
        claimed = true;
        Leave("InGameScene");
    }
}

void StageRewardPopup::Leave(const char* scene) {
    // Locks the buttons for the time until the scene has changed, and the game time is reset
    // before the next scene is requested.
    SetButtons(false);
    MyTime::SetTimeReset();
    SceneSystem::Instance().ChangeScene(scene);
}
