#pragma once

// Plays one stage of the shipped game headless under auto play from a seed and hands back how it
// ended as a value. Every run starts from a fresh engine world and fresh game state, so the same
// setup and seed give the same end state in every run.

#include "BattlePopups.h"

#include "battle/attack/Attack.h"
#include "battle/attack/AttackPool.h"
#include "battle/enemy/Enemy.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/flow/InGameData.h"
#include "battle/hud/ResurrectionPopup.h"
#include "battle/loot/CardManager.h"
#include "battle/result/StageRewardPopup.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"
#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/Item.h"
#include "common/MyTime.h"
#include "common/RecordingNetWork.h"
#include "common/SaveXML.h"
#include "common/SpriteZip.h"
#include "common/Unit.h"
#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "login/IntroManager.h"
#include "scenes/GameScenes.h"
#include "scenes/InGame/InGameScene.h"
#include "scenes/SoundSystemTemplate.h"
#include "support/TestWorld.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace battle::test {

// One member of the party that enters the battle.
struct PartyMember {
    UnitType type = UnitType::Hero;
    int index = 0;
    int tier = 0;
    int level = 1;
};

struct BattleSetup {
    StageType kind = StageType::CampaignStage;
    // The row within the kind's list: the campaign stage, or the dungeon stage of the other kinds.
    int stage = 0;
    int seed = 1;
    // The party; an endless run enters with its first member alone.
    std::vector<PartyMember> party;
    // Seconds of frames after which a run that has not ended is given up.
    float limitSeconds = 600.0f;
    // The battle scene: the tutorial stage plays in the tutorial scene.
    const char* scene = InGameSceneName;
};

// How a run ended: what the battle wrote at its end, the field's counters, and the squad as it
// stood when the stage ended.
struct BattleEnd {
    struct Member {
        int playerIndex = 0;
        int tier = 0;
        int level = 0;
        bool operator==(const Member&) const = default;
    };
    struct Reward {
        RewardType type = RewardType::Money;
        int kind = 0;
        int count = 0;
        bool operator==(const Reward&) const = default;
    };

    GameState result = GameState::None;
    // Frames from the stage's start up to the one in which it ended.
    int frames = 0;
    float distance = 0.0f;
    // The endless and season score of the run, and the share of the boss's health left.
    int score = 0;
    float stageValue = 0.0f;
    int kills = 0;
    float exp = 0.0f;
    // What the result popup granted, in grant order.
    std::vector<Reward> rewards;
    std::vector<Member> squad;

    bool operator==(const BattleEnd&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const BattleEnd& end) {
    out << "{result " << static_cast<int>(end.result) << ", frames " << end.frames << ", distance " << end.distance
        << ", score " << end.score << ", stageValue " << end.stageValue << ", kills " << end.kills << ", exp "
        << end.exp << ", rewards [";
    for (const BattleEnd::Reward& reward : end.rewards)
        out << " " << static_cast<int>(reward.type) << "/" << reward.kind << "x" << reward.count;
    out << " ], squad [";
    for (const BattleEnd::Member& member : end.squad)
        out << " " << member.playerIndex << " t" << member.tier << " lv" << member.level;
    return out << " ]}";
}

// A runner holds the world of one run: create one per run. Begin loads the battle scene with the
// setup's stage and party; then the caller steps the world itself (screenshots, input) or lets
// Play run it to the end.
class BattleRunner {
public:
    explicit BattleRunner(int seed) : world(seed) {
        ResetGameState();
        RegisterGameScenes();
        engine::GameObject::Create("SaveXML")->AddComponent<SaveXML>();
        world.Step(13);
        IntroManager::FillSpriteZip(IntroManager::LoadSpriteTables());
        engine::DontDestroyOnLoad(engine::Instantiate(BuildSoundSystem));
        world.Step();
    }
    ~BattleRunner() {
        GameStatic::isAutoMode = false;
        GameStatic::isPlayGame = false;
        engine::Time::SetTimeScale(1.0f);
        MyTime::SetTimeReset();
    }
    BattleRunner(const BattleRunner&) = delete;
    BattleRunner& operator=(const BattleRunner&) = delete;

    // The party joins the stage of the setup, auto play on, and the battle's first frame runs.
    void Begin(const BattleSetup& setup) {
        UserData& user = UserData::Instance();
        GameStatic::stageType = setup.kind;
        (setup.kind == StageType::CampaignStage ? user.choiceStage : user.dungeonStage) = setup.stage;
        user.userInfo.campaignStage = setup.kind == StageType::CampaignStage ? setup.stage : 0;
        for (const PartyMember& member : setup.party)
            Enter(member);
        if (!setup.party.empty()) {
            const PartyMember& first = setup.party.front();
            user.endlessEnterUnit = {first.type, first.index, first.tier};
        }
        GameStatic::isAutoMode = true;
        limitFrames = static_cast<int>(setup.limitSeconds / engine::test::TestWorld::FrameStep);
        engine::SceneManager::LoadScene(setup.scene);
        Step();
    }

    // One frame of the battle: the requests it sends are answered, an offered reward card is taken
    // and an offered revival chosen (the first, as a player who taps at once), the kills counted,
    // the end seen.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step();
            network.ReplyAll();
            if (CardManager* cards = popups.CardChoice()) cards->ChoiceCard(0);
            if (ResurrectionPopup* revival = popups.RevivalChoice()) revival->ReviveUnit(0);
            Watch();
        }
    }
    // Steps until the result popup has opened, tapping the stage's opening tip away as a player does
    // (it holds the game clock, and auto play leaves it); false when the run had not ended within the
    // setup's limit.
    bool PlayToEnd() {
        for (int frame = 0; frame < limitFrames && !popups.ResultOpen(); ++frame) {
            if (popups.StartTipWaiting()) world.Click("StartTipBtn");
            Step();
        }
        return popups.ResultOpen();
    }

    BattleEnd End() const {
        BattleEnd end = ended;
        if (const StageRewardPopup* popup = engine::FindObjectOfType<StageRewardPopup>())
            for (const std::shared_ptr<RewardInfo>& reward : popup->rewardInfos)
                if (reward) end.rewards.push_back({reward->rewardType, reward->rewardKind, reward->rewardCount});
        return end;
    }

    // The shots in flight (shown attack objects), the squad's or the enemies' and traps'.
    static int ShotsInFlight(bool squadSide) {
        const int layer = static_cast<int>(squadSide ? LayerName::Player : LayerName::Enemy);
        const AttackPool* pool = engine::FindObjectOfType<AttackPool>();
        if (!pool) return 0;
        int count = 0;
        for (const auto& [image, list] : pool->attackCase)
            for (const engine::Ref<Attack>& attack : list)
                count += attack && attack->gameObject()->activeInHierarchy() && attack->gameObject()->layer == layer;
        return count;
    }
    static int LiveEnemies() {
        int count = 0;
        for (const engine::Ref<Enemy>& enemy : UnitManager::Instance().enemys)
            count += enemy && !enemy->die ? 1 : 0;
        return count;
    }

    // A whole run: a fresh world, the setup's stage played to its end.
    static BattleEnd Run(const BattleSetup& setup) {
        BattleRunner runner(setup.seed);
        runner.Begin(setup);
        runner.PlayToEnd();
        return runner.End();
    }

    // The requests the battle sent, answered as they came.
    const RecordingNetWork& Network() const { return network; }

    engine::test::TestWorld world;

private:
    // The game's process-wide state as a new process has it.
    static void ResetGameState() {
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        DataManager::Instance().Clear();
        SpriteZip::Instance().Clear();
        UnitManager::Instance().Clear();
        GameStatic::currentSceneName.clear();
        GameStatic::nextSceneName.clear();
        GameStatic::exp = 0.0f;
        GameStatic::gameClear = GameState::None;
        GameStatic::loseGameCount = 0;
        GameStatic::stageValue = 0.0f;
        GameStatic::fictionType = 0;
        GameStatic::fictionStageIndex = 0;
        GameStatic::isPlayGame = false;
        GameStatic::isAutoMode = false;
        GameStatic::isOpenUnitSlot = true;
        GameStatic::InGameSpeed = 1.0f;
        GameStatic::isQuality = false;
        engine::Time::SetTimeScale(1.0f);
        MyTime::SetTimeReset();
    }

    static void Enter(const PartyMember& member) {
        UserData& user = UserData::Instance();
        if (member.type == UnitType::Hero) {
            auto hero = std::make_shared<Unit>(UnitType::Hero, member.index, member.level, member.tier, 0, true);
            user.heroList.push_back(hero);
            user.enterUnits.push_back(hero);
        } else {
            auto unit =
                std::make_shared<Item>(member.index, 0, 0, member.level, member.tier, CommonStatusInfo::NoSlots);
            user.ownItemList[ItemType::Unit][member.index].push_back(unit);
            user.enterUnits.push_back(unit);
        }
    }

    // Counts the enemies that fall on the field while the stage is played (those that walk off its
    // bottom edge do not count; of the frame that ends the stage, only the boss of a clear, since the
    // clear itself fells the rest) and keeps the squad as the stage ends.
    void Watch() {
        if (ended.result != GameState::None) return;
        if (GameStatic::isPlayGame) playing = true;
        if (!playing) return;
        if (GameStatic::gameClear == GameState::None) {
            for (const engine::Ref<Enemy>& enemy : lastEnemies)
                if (enemy && enemy->die && enemy->MyPosition().y >= EnemyManager::CullYpos) ++ended.kills;
            lastEnemies = UnitManager::Instance().enemys;
            std::erase_if(lastEnemies, [](const engine::Ref<Enemy>& enemy) { return !enemy || enemy->die; });
            ++ended.frames;
            return;
        }
        ++ended.frames;
        ended.result = GameStatic::gameClear;
        if (ended.result == GameState::Clear) ++ended.kills;
        for (const engine::Ref<Player>& unit : UnitManager::Instance().players)
            if (unit && !unit->die) ended.squad.push_back({unit->playerData.playerIndex, unit->myTier, unit->level});
        const InGameData& run = InGameData::Instance();
        ended.distance = run.moveDistance;
        ended.score = run.GetEndlessScore();
        ended.stageValue = GameStatic::stageValue;
        ended.exp = GameStatic::exp;
    }

    RecordingNetWork network;
    BattlePopups popups;
    int limitFrames = 0;
    bool playing = false;
    std::vector<engine::Ref<Enemy>> lastEnemies;
    BattleEnd ended;
};

} // namespace battle::test
