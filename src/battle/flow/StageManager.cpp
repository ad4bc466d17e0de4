/*
 * Runs a stage from set-up to result. Awake loads the stage row and hands it to InGameData, Start
 * prepares the stage kind and opens play, and Update tests for a loss before a win. In a campaign
 * stage the first loss brings the revival offer, which returns to play or ends in OverGame; other
 * endings go straight to OverGame, a coroutine that plays the result, the fades and the reward
 * popup in sequence. GameStatic::isPlayGame is the gate: Update clears it before a routine starts,
 * so the next frame cannot start a second one.
 */
#include "battle/flow/StageManager.h"

#include "battle/core/BattleSound.h"
#include "battle/core/SceneLink.h"
#include "battle/enemy/Enemy.h"
#include "battle/flow/InGameData.h"
#include "battle/flow/StageAnalytics.h"
#include "battle/flow/StageRow.h"
#include "battle/hud/InGameUI.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"
#include "common/BaseSave.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "common/UserData.h"
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/SoundSystem.h"
#include "ui/UiAnalytics.h"

#include <algorithm>

namespace {

using engine::Ref;

// The words of the add-life panel, in the order of its texts.
constexpr std::array<const char*, 7> AddLifeWords{
    "Resurrection", "ResurrectionDesc", "OneResurrection", "ADBResurrection", "FiveResurrection", "SuperResurrection",
    "Free"};

constexpr int ClearSound = 6;
constexpr int FailSound = 7;
constexpr const char* KillSlimeSave = "KillSlime";

// These kinds get their boss in Start, so StageCheck skips the threat threshold for them.
bool HasBossFromStart(StageType type) {
    return type == StageType::DestinyStage || type == StageType::IPStage;
}

void SendEvent(const char* name) {
    if (UiAnalytics* analytics = UiAnalytics::Current()) analytics->Event(name, {}, 1);
}

engine::Vector3 BossPoint() {
    const float x = engine::Random::Range(-5.0f, 5.0f);
    const float y = engine::Random::Range(6.0f, 10.0f);
    return {x, y, 0.0f};
}

// Searches from the back because the spawn call's result is not used here. It relies on a new
// enemy standing at the end of the list, so it must be called right after the spawn.
Enemy* LastEnemy() {
    const auto& enemys = UnitManager::Instance().enemys;
    for (auto it = enemys.rbegin(); it != enemys.rend(); ++it)
        if (Enemy* enemy = it->get()) return enemy;
    return nullptr;
}

} // namespace

void StageManager::Awake() {
    MyTime::SetTimeReset();
    GameStatic::stageValue = 0.0f;
    GameStatic::gameClear = GameState::None;
    stage = StageRow::ChosenIndex();
    // Without a matching row stageInfo keeps the values it already has, and those go to
    // InGameData.
    if (const StageInfo* row = StageRow::Find(GameStatic::stageType, stage)) stageInfo.SetTageInfo(*row);
    InGameData::Instance().SetStageData(stageInfo);
    // The listeners hold a reference that is tested at each click, not a bare this pointer, so a
    // click does nothing once the reference is empty.
    const Ref<StageManager> self(this);
    // Paired with addLifeBtns by position: revive one, revive several, give up. Another button
    // needs another entry here.
    const std::array<void (StageManager::*)(), 3> choices{&StageManager::OneResurrection,
                                                          &StageManager::FiveResurrection, &StageManager::CloseBtn};
    for (std::size_t i = 0; i < addLifeBtns.size(); ++i) {
        if (!addLifeBtns[i]) continue;
        addLifeBtns[i]->onClick.AddListener([self, choice = choices[i]] {
            if (StageManager* manager = self.get()) (manager->*choice)();
        });
    }
}

void StageManager::Start() {
    SetLanguege();
    if (!enemyManager) enemyManager = SceneLink<IEnemyManager>::Find();
    if (!itemManager) itemManager = SceneLink<IItemManager>::Find();
    if (!cardManager) cardManager = SceneLink<ICardManager>::Find();
    if (!stageRewardPopup) stageRewardPopup = SceneLink<IStageRewardPopup>::Find();
    if (!inGameUI) inGameUI = SceneLink<InGameUI>::Find();
    InGameData& data = InGameData::Instance();
    UserData& user = UserData::Instance();
    switch (GameStatic::stageType) {
    case StageType::CampaignStage:
        user.DailyQuestClear(DailyQuestType::CampaignPlay);
        // The same value that StageCheck compares with totalRatio to bring in the boss.
        if (enemyManager) enemyManager->SetLimitRatio(stageInfo.bossRatio);
        if (StageAnalytics* analytics = StageAnalytics::Current()) analytics->TryLogStageBegin(stage);
        break;
    case StageType::DestinyStage:
    case StageType::IPStage: {
        if (enemyManager) enemyManager->FindBossAndCreate(stageInfo.bossIndex);
        const engine::Vector3 point = BossPoint();
        if (enemyManager) enemyManager->SpawnEnemy(stageInfo.bossIndex, point);
        bossUnit = LastEnemy();
        // Adds the boss's value to the budget as well as to the total earned.
        data.AddRatio(stageInfo.bossRatio);
        data.isCreateBoss = true;
        // The flag means that the revival offer is used up. Setting it here makes the first loss
        // final; the campaign case leaves it alone and so gets one offer.
        openAddLifePopup = true;
        break;
    }
    case StageType::Season:
        user.DailyQuestClear(DailyQuestType::SeasonPlay);
        user.AchievemnetClear(AchieveMentType::SeasonPlay, 1);
        openAddLifePopup = true;
        break;
    case StageType::Weekly:
        if (limitTimeObj) limitTimeObj->SetActive(true);
        limitTime = WeeklyLimitTime;
        if (limitTimeText) limitTimeText->text = engine::Format("{0}", limitTime);
        user.DailyQuestClear(DailyQuestType::WeeklyPlay);
        user.AchievemnetClear(AchieveMentType::WeeklyPlay, 1);
        openAddLifePopup = true;
        break;
    case StageType::Endless:
        user.DailyQuestClear(DailyQuestType::EndlessPlay);
        user.AchievemnetClear(AchieveMentType::EndlessPlay, 1);
        openAddLifePopup = true;
        break;
    default:
        break;
    }
    if (!playerManager) playerManager = SceneLink<IPlayerManager>::Find();
    players = &UnitManager::Instance().players;
    // The two flags open different gates: this one the Update here, playGame the Update of
    // InGameData. They are set after the managers and the boss are in place, so no frame is
    // counted on a half-prepared stage.
    GameStatic::isPlayGame = true;
    data.playGame = true;
    SoundSystem::Instance().SetBgm(engine::Format("battle{0}", engine::Random::Range(1, 3)));
    if (StageAnalytics* analytics = StageAnalytics::Current())
        analytics->TryLogPlayCount(static_cast<int>(GameStatic::stageType));
}

void StageManager::Update() {
    if (!GameStatic::isPlayGame) return;
    // A loss is tested first, so if the squad falls in the same frame as the boss, the stage
    // counts as lost.
    if (!overCheck()) {
        StageCheck();
        return;
    }
    GameStatic::isPlayGame = false;
    if (openAddLifePopup) {
        StartCoroutine(OverGame(false));
    } else {
        // The handle is kept so that a choice on the panel can stop the countdown.
        addLifeRoutine = StartCoroutine(AddLife());
    }
}

Enemy* StageManager::BossUnit() const {
    return bossUnit.get();
}

// Gives 0 when there is no boss, the same as for a boss without health.
float StageManager::EnemyHp() const {
    return bossUnit ? bossUnit->HpFill() : 0.0f;
}

void StageManager::SetLanguege() {
    const GlobalData& words = GlobalData::Instance();
    for (std::size_t i = 0; i < addLifeTexts.size(); ++i)
        if (addLifeTexts[i]) addLifeTexts[i]->text = words.GetWord(GlobalData::WORDNAME::WordUI, AddLifeWords[i]);
}

std::string StageManager::LimitTimer() const {
    const int seconds = std::max(static_cast<int>(limitTime), 0);
    return engine::Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
}

void StageManager::ShowLimitTime() {
    const int seconds = std::max(static_cast<int>(limitTime), 0);
    // The text is rebuilt when the whole second changes, not every frame.
    if (!limitTimeText || seconds == shownLimitSeconds) return;
    limitTimeText->text = LimitTimer();
    shownLimitSeconds = seconds;
}

bool StageManager::SquadEmpty() const {
    const auto& squad = players ? *players : UnitManager::Instance().players;
    // An empty list counts as an empty squad, as does a list whose references are all empty.
    return std::none_of(squad.begin(), squad.end(), [](const Ref<Player>& unit) { return unit.get() != nullptr; });
}

// Finds a squad member that has die set while its object is still active; one such unit is enough.
bool StageManager::liveUnitCheck() const {
    const auto& squad = players ? *players : UnitManager::Instance().players;
    return std::any_of(squad.begin(), squad.end(),
                       [](const Ref<Player>& unit) { return unit && unit->die && unit->gameObject()->activeSelf(); });
}

// In a weekly run this also counts the time down, so it must be called exactly once per frame.
// Kinds not listed, such as the tutorial, are never lost here.
bool StageManager::overCheck() {
    switch (GameStatic::stageType) {
    case StageType::CampaignStage:
    case StageType::DestinyStage:
    case StageType::IPStage:
    case StageType::Season:
    case StageType::Endless:
        return Wiped();
    case StageType::Weekly:
        limitTime -= engine::Time::deltaTime() * MyTime::TimeScale();
        ShowLimitTime();
        if (!SquadEmpty() && limitTime > 0.0f && !liveUnitCheck()) return false;
        // Puts the clock at 00:00 even when the run ended because of the squad and time was left.
        limitTime = 0.0f;
        ShowLimitTime();
        return true;
    default:
        return false;
    }
}

void StageManager::SpawnBoss() {
    if (bossAlert) bossAlert->SetActive(true);
    const engine::Vector3 point = BossPoint();
    if (enemyManager) enemyManager->SpawnEnemy(stageInfo.bossIndex, point);
    bossUnit = LastEnemy();
    if (bossUnit) bossUnit->MainTargetBoss();
}

// Looks for a win. Season, weekly and endless stages return at once, as they have no boss to beat
// here. A campaign stage first waits for its boss, and its defeat is looked for from the next
// frame on.
void StageManager::StageCheck() {
    const StageType type = GameStatic::stageType;
    InGameData& data = InGameData::Instance();
    if (!HasBossFromStart(type)) {
        if (type != StageType::CampaignStage) return;
        if (!data.isCreateBoss) {
            // Compares what was earned, not what is left, so the spawner's spending does not delay
            // the boss.
            if (data.totalRatio < stageInfo.bossRatio) return;
            if (!bossUnit) SpawnBoss();
            // Takes the boss's cost out of the spendable budget, which stops at 0. With a boss
            // value of 100 and 60 left, the budget becomes 0 and the total is unchanged.
            data.AddRatio(-static_cast<double>(stageInfo.bossRatio));
            data.isCreateBoss = true;
            SoundSystem::Instance().SetBgm("boss");
            ShowBossGroup(true);
            return;
        }
    }
    if (bossUnit && bossUnit->die) {
        GameStatic::isPlayGame = false;
        StartCoroutine(OverGame(true));
    }
}

// Stops the game clock and counts down on engine time, which goes on running. The gauge fills from
// 0 to 1 once per step, so a step lasts about 1 / AddLifeStepRate seconds. If no choice stops the
// routine, it closes the panel and ends the stage as lost.
engine::Routine StageManager::AddLife() {
    openAddLifePopup = true;
    if (addLife) addLife->SetActive(true);
    MyTime::SetTimeZero();
    // Remembers that this routine stopped the clock, so ResumeAfterRevival knows that it has to
    // start it again.
    addLifePauseHeld = true;
    float delay = 0.0f;
    for (int steps = 0; steps < AddLifeSteps;) {
        delay += AddLifeStepRate * engine::Time::deltaTime();
        if (lifeCountGauge) lifeCountGauge->SetFillAmount(delay);
        if (delay > 1.0f) {
            if (lifeCountGauge) lifeCountGauge->SetFillAmount(0.0f);
            delay = 0.0f;
            ++steps;
            if (addLifeTimeText)
                addLifeTimeText->text = engine::FormatNumber(static_cast<float>(AddLifeSteps - steps), "F0");
            if (steps == AddLifeSteps) break;
        }
        co_await engine::NextFrame{};
    }
    if (addLife) addLife->SetActive(false);
    StartCoroutine(OverGame(false));
}

// Returns a copy, so callers can sort it, shorten it and revive from it without touching the
// manager's own list. Empty references are dropped, which the sort in FiveResurrection relies on.
std::vector<Ref<Player>> StageManager::Fallen() const {
    std::vector<Ref<Player>> fallen;
    if (!playerManager) return fallen;
    for (const Ref<Player>& unit : playerManager->PlayUnits())
        if (unit) fallen.push_back(unit);
    return fallen;
}

// Must come before a revival: a countdown left running would still reach OverGame after play has
// resumed.
void StageManager::StopAddLife() {
    if (addLifeRoutine.IsRunning()) addLifeRoutine.Stop();
}

// Reopens the gate last, once the panel is closed and the clock runs again.
void StageManager::ResumeAfterRevival() {
    if (addLife) addLife->SetActive(false);
    if (addLifePauseHeld) {
        addLifePauseHeld = false;
        MyTime::SetTimeOne();
    }
    GameStatic::isPlayGame = true;
}

void StageManager::OneResurrection() {
    const std::vector<Ref<Player>> fallen = Fallen();
    // With nobody to revive the choice does nothing: the offer and its countdown go on.
    if (fallen.empty()) return;
    SendEvent("ResurrectionOne");
    StopAddLife();
    // playerManager needs no test here, because Fallen returns an empty list without it. The last
    // unit of the list is the one revived.
    if (Player* unit = fallen.back().get()) playerManager->PlayerResurrection(*unit);
    ResumeAfterRevival();
}

void StageManager::FiveResurrection() {
    SendEvent("ResurrectionFive");
    StopAddLife();
    std::vector<Ref<Player>> fallen = Fallen();
    // Puts the highest dps first, so that the cut to MostRevivals drops the weakest units. Units
    // with equal dps keep their list order.
    std::stable_sort(fallen.begin(), fallen.end(),
                     [](const Ref<Player>& a, const Ref<Player>& b) { return a->dps > b->dps; });
    if (fallen.size() > MostRevivals) fallen.resize(MostRevivals);
    for (const Ref<Player>& unit : fallen)
        if (unit && playerManager) playerManager->PlayerResurrection(*unit);
    ResumeAfterRevival();
}

// Gives the same result as letting the countdown run out, but at once.
void StageManager::CloseBtn() {
    StopAddLife();
    if (addLife) addLife->SetActive(false);
    StartCoroutine(OverGame(false));
}

// Closes the stage in a fixed order. The result is stored first, because the analytics call, the
// result title and the card offer in InGameData read it. Time scale 1 matters since the waits and
// fades below count engine frame time.
engine::Routine StageManager::OverGame(bool isClear) {
    engine::Time::SetTimeScale(1.0f);
    GameStatic::gameClear = isClear ? GameState::Clear : GameState::Fail;
    InGameData& data = InGameData::Instance();
    // Releases a dash now, because the gauge no longer advances once playGame is false and a
    // running dash would never end.
    data.SetBooster(false);
    data.playGame = false;
    ResetEnterCount();
    FireBaseLog();
    // Keeps the boss's remaining health share; without a boss the 0 from Awake stays.
    if (bossUnit) GameStatic::stageValue = EnemyHp();
    if (cardManager) cardManager->CloseUI();
    if (enemyManager) enemyManager->GameOver(isClear);
    if (isClear) {
        BattleSound::Play(EffectSoundTypes::InGame, ClearSound, transform()->position());
        GameStatic::loseGameCount = 0;
        const Ref<IItemManager> items = itemManager;
        // Lasts 2 seconds while the game clock speeds up again; the items on the field are
        // collected after 0.9 seconds.
        co_await StartCoroutine(WaitTimeEvent(2.0f, 0.9f, [items] {
            if (items) items->GetAllFiledItems();
        }));
    } else {
        BattleSound::Play(EffectSoundTypes::InGame, FailSound, transform()->position());
        ++GameStatic::loseGameCount;
    }
    ShowBossGroup(false);
    ResultAniUI();
    // An event time of 10 is above the limit of 1, so this is a plain pause with no callback.
    co_await StartCoroutine(WaitEvent(0.4f, 10.0f, {}));
    if (resultAni) resultAni->gameObject()->SetActive(false);
    co_await StartCoroutine(FadeEvent(true, 1.0f));
    co_await StartCoroutine(WaitEvent(0.2f, 10.0f, {}));
    // Opened between the two fades, while the screen is black, so the popup is already there when
    // the picture returns.
    if (stageRewardPopup) stageRewardPopup->SetOpenPopUp();
    co_await StartCoroutine(FadeEvent(false, 0.2f));
    if (fadeImage) fadeImage->gameObject()->SetActive(false);
    // Disabling ends the per-frame checks; this routine runs on to its end.
    SetEnabled(false);
    BaseSave::SaveBinary(KillSlimeSave, UserData::Instance().killSlimeCount);
    GameStatic::isPlayGame = false;
    if (playerManager) playerManager->GameOver();
    if (enemyManager) enemyManager->CheckEnemy();
}

// Takes the newest enemy as the boss without spawning one, so that enemy must be in the list
// already; otherwise bossUnit stays empty.
void StageManager::SetTutorial() {
    bossUnit = LastEnemy();
    InGameData::Instance().isCreateBoss = true;
}

void StageManager::ResetEnterCount() {
    for (const auto& unit : UserData::Instance().enterUnits)
        if (unit) unit->enterCheck = false;
}

// Reads gameClear, so it must run after OverGame has stored the result. It covers the campaign
// alone, matching the begin report in Start.
void StageManager::FireBaseLog() {
    if (GameStatic::stageType != StageType::CampaignStage) return;
    if (StageAnalytics* analytics = StageAnalytics::Current())
        analytics->TryLogStageFinish(stage, GameStatic::gameClear == GameState::Clear);
}

// Restarts the game clock from 0 and waits in engine time. The callback runs once, when playEvent
// seconds have passed; a value above 1 means no callback.
engine::Routine StageManager::WaitTimeEvent(float waitTime, float playEvent, CallBack::CallBackVoid callBack) {
    MyTime::SetTimeZero();
    bool armed = playEvent <= 1.0f;
    for (float elapsed = 0.0f; elapsed < waitTime;) {
        // Adds the frame time to the clock's scale, so it climbs from 0 to 1 in about one second
        // and then stays there.
        MyTime::SetTimeScale(std::min(1.0f, std::max(0.0f, MyTime::TimeScale() + engine::Time::deltaTime())));
        elapsed += engine::Time::deltaTime();
        if (armed && elapsed >= playEvent) {
            armed = false;
            if (callBack) callBack();
        }
        co_await engine::NextFrame{};
    }
}

// Waits like WaitTimeEvent but leaves the game clock alone. Because of the <= test, even a wait of
// 0 takes one frame.
engine::Routine StageManager::WaitEvent(float waitTime, float playEvent, CallBack::CallBackVoid callBack) {
    bool armed = playEvent <= 1.0f;
    for (float elapsed = 0.0f; elapsed <= waitTime;) {
        elapsed += engine::Time::deltaTime();
        if (armed && elapsed >= playEvent) {
            armed = false;
            if (callBack) callBack();
        }
        co_await engine::NextFrame{};
    }
}

// Fades to black when rightDir is true and from black when it is false. Without an image it ends
// at once, so OverGame simply goes on.
engine::Routine StageManager::FadeEvent(bool rightDir, float waitTime) {
    const Ref<engine::Image> image = fadeImage;
    if (!image) co_return;
    const engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color from = rightDir ? clear : black;
    const engine::Color to = rightDir ? black : clear;
    image->color = from;
    image->gameObject()->SetActive(true);
    for (float delay = 0.0f; delay <= 1.0f;) {
        const float at = engine::Mathf::Clamp01(delay);
        image->color = engine::Color(from.r + (to.r - from.r) * at, from.g + (to.g - from.g) * at,
                                     from.b + (to.b - from.b) * at, from.a + (to.a - from.a) * at);
        // Progress is a share of waitTime, which must be above 0: with 0.2 seconds, a frame of
        // 0.02 adds 0.1.
        delay += engine::Time::deltaTime() / waitTime;
        co_await engine::NextFrame{};
        // The image may have gone away while the routine was suspended, so it is tested again
        // before the next write.
        if (!image) co_return;
    }
}

void StageManager::ResultAniUI() {
    if (!resultAni) return;
    resultAni->gameObject()->SetActive(true);
    if (GameStatic::gameClear == GameState::Clear) {
        resultAni->Play("ResultTitle1");
        return;
    }
    const StageType type = GameStatic::stageType;
    const bool bossStage = type == StageType::CampaignStage || HasBossFromStart(type);
    // On a loss, stages with a boss get the second title and sprite 1. Season, weekly and endless
    // runs get the first title, the one a win uses, with sprite 0, since they end through this
    // path even after a good run.
    resultAni->Play(bossStage ? "ResultTitle2" : "ResultTitle1");
    const std::size_t title = bossStage ? 1 : 0;
    if (resultImage && title < resultSprites.size()) resultImage->sprite = resultSprites[title];
}

// The boss group is found by its position, so it must stay the first entry of uiObjs. A missing
// HUD or entry is skipped.
void StageManager::ShowBossGroup(bool shown) const {
    if (InGameUI* hud = inGameUI.get(); hud && !hud->uiObjs.empty() && hud->uiObjs[0])
        hud->uiObjs[0]->gameObject()->SetActive(shown);
}
