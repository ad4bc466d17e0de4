// Every stage kind from the lobby into its battle and back, against the local game server, with the
// game's own scenes: the kind's screen opened and its entry pressed as a player does it, the battle
// played by auto play from a seed to its kind's end, the result's button back to the lobby, and what
// the entry and the result changed read from the server's own endpoints: the energy and the
// dungeon entry spent, the score or progress recorded, and each reward the result granted, with
// the lobby holding the same as the server.
#include "BattlePlay.h"
#include "LobbyRun.h"

#include "battle/flow/InGameData.h"
#include "battle/flow/StageManager.h"
#include "common/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "popups/party/PartyPopup.h"
#include "popups/party/PartySlot.h"
#include "popups/party/UnitSlot.h"
#include "ui/DungeonPopup.h"
#include "ui/DungeonSlot.h"
#include "ui/EndlessPopup.h"
#include "ui/SeasonPopup.h"
#include "ui/SideStagePopup.h"
#include "ui/SideStageSlot.h"
#include "ui/SideStorySlot.h"
#include "ui/StageEntry.h"
#include "ui/StoryChooser.h"

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <tuple>
#include <vector>

namespace gameserver::test::gameserver_StageKindEndToEndTest {
namespace {

using T = NetWorkURLType;
using network::test::GameWorld;

// The story both story kinds play (heroes 3 to 5), its stage the player is at (a battle naming
// heroes 3 and 4), and that stage's row in the kind's stage table.
constexpr int Story = 1;
constexpr int StoryPosition = 1;
constexpr int StoryStageRow = 11;
// The strong heroes of the story stages, and the one weak hero the score dungeons are entered
// with, so that their runs end soon in a wipe.
constexpr std::array<int, 2> StoryHeroes{3, 4};
constexpr int WeakHero = 0;
// Long enough for the weekly run's 120 s and the slow motion, fades and requests of its end.
constexpr int BattleFrames = 60 * 60 * 4;

// What a battle's entry and result change, as the game holds it or as the server does.
struct Holdings {
    int gold = 0;
    int gems = 0;
    int energy = 0;
    int level = 0;
    int exp = 0;
    // The experience scrolls, then the draw tickets.
    std::array<int, GameDefine::scrollSize + GameDefine::tictketSize> scrolls{};
    // Hero pieces, by hero.
    std::vector<int> pieces;
    // The day's entries of each dungeon.
    std::array<int, static_cast<std::size_t>(DungeonType::None)> entries{};
    int campaignStage = 0;
    // The season and weekly totals and the endless best.
    std::array<int, 3> scores{};
    // The progress of the story played, in each story kind.
    int destiny = 0;
    int sideStory = 0;

    bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
    const auto list = [&out](const auto& values) {
        for (const int value : values)
            out << " " << value;
    };
    out << "{gold " << h.gold << ", gems " << h.gems << ", energy " << h.energy << ", level " << h.level << ", exp "
        << h.exp << ", scrolls";
    list(h.scrolls);
    out << ", pieces";
    list(h.pieces);
    out << ", entries";
    list(h.entries);
    out << ", campaign " << h.campaignStage << ", scores";
    list(h.scores);
    return out << ", destiny " << h.destiny << ", side story " << h.sideStory << "}";
}

std::string StoryKey(const char* prefix) {
    return prefix + std::to_string(Story);
}

// A reward the result granted, as the game's grant applies it to what the holdings count.
void Grant(Holdings& h, const RewardInfo& reward) {
    const auto kind = static_cast<std::size_t>(reward.rewardKind);
    switch (reward.rewardType) {
    case RewardType::Money: {
        // Gold, gems and energy; the fourth kind grants nothing.
        const std::array<int*, 3> goods{&h.gold, &h.gems, &h.energy};
        if (kind < goods.size()) *goods[kind] += reward.rewardCount;
        break;
    }
    case RewardType::Scroll:
        h.scrolls.at(kind) += reward.rewardCount;
        break;
    case RewardType::Tiket:
        h.scrolls.at(GameDefine::scrollSize + kind) += reward.rewardCount;
        break;
    case RewardType::Piece:
        h.pieces.at(static_cast<std::size_t>(reward.rewardRandKind >= 0 ? reward.rewardRandKind : reward.rewardKind)) +=
            reward.rewardCount;
        break;
    default:
        break;
    }
}

// How a kind is entered and how its battle may end.
struct Case {
    const char* name;
    StageType kind;
    // The dungeon whose entry it spends; None for the campaign.
    DungeonType dungeon;
    int seed;
    // A clear or a failure; otherwise a failure only: a wipe, or for the weekly dungeon also its
    // 120 s run out.
    bool mayClear;
};

const Case Cases[] = {
    {"campaign", StageType::CampaignStage, DungeonType::None, 201, true},
    {"season", StageType::Season, DungeonType::Season, 202, false},
    {"weekly", StageType::Weekly, DungeonType::Week, 203, false},
    {"endless", StageType::Endless, DungeonType::Endless, 204, false},
    {"destiny", StageType::DestinyStage, DungeonType::Destiny, 205, true},
    {"side story", StageType::IPStage, DungeonType::IP, 206, true},
};

class StageKindEndToEndTest : public LobbyRun {
protected:
    // The device lives in the server's time, so the day of the entries the server sends is its
    // today too.
    StageKindEndToEndTest() {
        engine::Clock::SetSource(clock);
        engine::Clock::SetLocalOffset(engine::TimeSpan(0));
    }
    ~StageKindEndToEndTest() override {
        GameStatic::isAutoMode = false;
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
    }

    // A player some way into the game: account level 12, the two story heroes strong and the weak
    // hero owned, one stage into story 1 of both story kinds, energy for every entry. All of it is
    // sent to the server the way the game sends it; the next start reads it back.
    void PlayerWithEveryKindOpen() {
        ASSERT_TRUE(NewPlayerInLobby()) << "the active scene is " << GameWorld::ActiveScene();
        UserData::Request(T::POST_UserLevelAndExpProcess, HTTPMethods::POST, {2500});
        for (const auto& [hero, level, tier] :
             {std::tuple{StoryHeroes[0], 30, 3}, std::tuple{StoryHeroes[1], 30, 3}, std::tuple{WeakHero, 1, 0}}) {
            Unit& unit = *data().heroList.at(static_cast<std::size_t>(hero));
            unit.isOwn = true;
            unit.level = level;
            unit.tier = tier;
            data().SendHero(unit);
        }
        UserData::Request(T::POST_UseDestinyDungeonInfo, HTTPMethods::POST, {StoryKey("destiny_"), StoryPosition});
        UserData::Request(T::POST_UseIPDungeonInfo, HTTPMethods::POST, {StoryKey("ip_"), StoryPosition});
        goods().nowEnergy = 200;
        data().SaveUserData(T::POST_UseEnergy);
        ASSERT_TRUE(Idle());
        ASSERT_GE(data().userInfo.userLevel, 10) << "every dungeon shows from level 10";
    }

    static Holdings Game() {
        const UserData& user = data();
        const Goodsinfo& g = user.goodsinfo;
        Holdings h;
        h.gold = g.gold;
        h.gems = g.vel;
        h.energy = g.nowEnergy;
        h.level = user.userInfo.userLevel;
        h.exp = user.userInfo.levelExperience;
        for (int i = 0; i < GameDefine::scrollSize; ++i)
            h.scrolls.at(static_cast<std::size_t>(i)) = g.experienceScroll.at(static_cast<std::size_t>(i));
        for (int i = 0; i < GameDefine::tictketSize; ++i)
            h.scrolls.at(static_cast<std::size_t>(GameDefine::scrollSize + i)) =
                g.tiket.at(static_cast<std::size_t>(i));
        for (const auto& hero : user.heroList)
            h.pieces.push_back(hero->piece);
        for (std::size_t i = 0; i < h.entries.size(); ++i)
            h.entries[i] = g.dungeonEntryScroll[i].useCount;
        h.campaignStage = user.userInfo.campaignStage;
        for (std::size_t i = 0; i < h.scores.size(); ++i)
            h.scores[i] = user.dungeonDatas[i].score;
        const auto progress = [](const std::map<std::string, int>& stories, const std::string& key) {
            const auto entry = stories.find(key);
            return entry == stories.end() ? -1 : entry->second;
        };
        h.destiny = progress(user.destinyDungeon, StoryKey("destiny_"));
        h.sideStory = progress(user.ipDungeon, StoryKey("ip_"));
        return h;
    }

    Holdings Server() const {
        const int season = data().seasonData[0].seasonNumber;
        const int week = data().seasonData[1].seasonNumber;
        const engine::Json moneys = Ask(T::Get_Moneys).body;
        const engine::Json level = Ask(T::Get_UserInformationInquiry).body;
        Holdings h;
        h.gold = moneys.GetInt("gold");
        h.gems = moneys.GetInt("vel");
        h.energy = Ask(T::Get_Energy).body.GetInt("nowEnergy");
        h.level = level.GetInt("level");
        h.exp = level.GetInt("exp");
        const engine::Json scrolls = Ask(T::Get_ExpAndTickets).body;
        std::size_t at = 0;
        for (const char* key : {"nScroll", "hScroll", "gTicket0", "gTicket1", "gTicket2", "gTicket3"})
            h.scrolls.at(at++) = scrolls.GetInt(key);
        h.pieces.assign(data().heroList.size(), 0);
        const engine::Json heroes = Ask(T::Get_HeroCharacts).body.GetArray("heros");
        for (std::size_t i = 0; i < heroes.Size(); ++i) {
            const engine::Json hero = heroes.At(i).GetObject("heroData");
            h.pieces.at(static_cast<std::size_t>(hero.GetInt("heroN"))) = hero.GetInt("hPiece");
        }
        const engine::Json entries = Ask(T::Get_DungeonTiket).body;
        for (std::size_t i = 0; i < h.entries.size(); ++i)
            h.entries[i] = entries.GetObject("dungeonTicket" + std::to_string(i)).GetInt("useCount");
        h.campaignStage = Ask(T::Get_MainStageInfo).body.GetInt("nowStage");
        h.scores = {Ask(T::Post_SeasonDungeonInfo, {season}).body.GetInt("score"),
                    Ask(T::POST_WeeklyDungeonInfo, {week}).body.GetInt("score"),
                    Ask(T::POST_EndlessDungeonInfo, {week}).body.GetInt("score")};
        h.destiny = Ask(T::Get_DestinyDungeonInfo).body.GetObject("destinyDungeons").GetInt(StoryKey("destiny_"));
        h.sideStory = Ask(T::Get_IPDungeonInfo).body.GetObject("ipDungeons").GetInt(StoryKey("ip_"));
        return h;
    }

    template <typename Screen> static Screen& Find() {
        Screen* screen = engine::FindObjectOfType<Screen>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    static const engine::GameObject& ButtonOf(const SimpleUI& screen, std::string_view name) {
        const engine::Button* button = screen.GetButton(name);
        EXPECT_NE(button, nullptr) << name;
        return *button->gameObject();
    }
    // The list slot of a screen whose component passes `match`.
    template <typename Slot, typename Match> static Slot* SlotWhere(const SimpleUI& list, Match match) {
        for (const auto& slot : list.scrollslots)
            if (Slot* found = slot && slot->activeInHierarchy() ? slot->GetComponent<Slot>() : nullptr;
                found && match(*found))
                return found;
        return nullptr;
    }

    // The weak hero joins the party of the season or weekly screen: its first place, then the hero
    // in the party screen's list, then the party screen's done button back to the dungeon screen.
    void ChooseWeakHero(SeasonPopup& screen) {
        Click(ButtonOf(screen, "Hero1Btn"));
        auto& party = Find<PartyPopup>();
        ASSERT_TRUE(party.popupActive());
        const PartySlot* hero = SlotWhere<PartySlot>(party, [](const PartySlot& slot) {
            return slot.unit && slot.unit->unitType == UnitType::Hero && slot.unit->index == WeakHero;
        });
        ASSERT_NE(hero, nullptr);
        Click(*hero->btns.at(0)->gameObject());
        Click(ButtonOf(party, "DoneBtn"));
        ASSERT_TRUE(screen.popupActive()) << "the party's done button goes back to the dungeon screen";
    }

    // Drags a list up, as a finger does, until `target` lies in the middle part of its viewport.
    void ScrollIntoView(const SimpleUI& list, const engine::GameObject& target) {
        const engine::GameObject& viewport = *list.scrollcontent->transform()->parent()->gameObject();
        const engine::Vector2 centre = engine::test::UiDriver::ScreenPoint(viewport);
        const float reach = viewport.rectTransform()->rect().height / 4.0f;
        for (int drag = 0; drag < 10 && engine::test::UiDriver::ScreenPoint(target).y < centre.y - reach; ++drag) {
            game->finger.Drag(centre, centre + engine::Vector2{0.0f, reach * 2.0f}, 10);
            game->Step(60);
        }
        ASSERT_GE(engine::test::UiDriver::ScreenPoint(target).y, centre.y - reach) << target.name << " in view";
    }

    // From the lobby to the kind's battle button, pressed after the engine's random source is seeded.
    void Enter(const Case& test) {
        if (test.kind == StageType::CampaignStage) {
            engine::Random::InitState(test.seed);
            game->finger.Click("BattleBtn");
            return;
        }
        Click("DungeonTogle");
        auto& menu = Find<DungeonPopup>();
        ASSERT_TRUE(menu.popupActive()) << "the dungeon tab shows the dungeon menu";
        const DungeonSlot* dungeon = menu.GetDungeon(test.dungeon);
        ASSERT_TRUE(dungeon && dungeon->dungeonType == test.dungeon && dungeon->gameObject()->activeInHierarchy());
        Click(*dungeon->btns.at(0)->gameObject());
        const engine::GameObject* battle = nullptr;
        switch (test.kind) {
        case StageType::Season:
        case StageType::Weekly: {
            auto& screen = Find<SeasonPopup>();
            ASSERT_TRUE(screen.popupActive());
            ChooseWeakHero(screen);
            battle = &ButtonOf(screen, "BATTLEBtn");
            break;
        }
        case StageType::Endless: {
            auto& screen = Find<EndlessPopup>();
            ASSERT_TRUE(screen.popupActive());
            const UnitSlot* hero = SlotWhere<UnitSlot>(
                screen, [](const UnitSlot& slot) { return std::get<1>(slot.unitInfo) == WeakHero; });
            ASSERT_NE(hero, nullptr);
            Click(*hero->toggles.at(0)->gameObject());
            ASSERT_EQ(std::get<1>(data().endlessEnterUnit), WeakHero) << "the toggle chose the endless hero";
            battle = &ButtonOf(screen, "BATTLEBtn");
            break;
        }
        default: {
            // The story chooser of the kind, then the story's stage list.
            const SideStorySlot* story = nullptr;
            for (auto* chooser : engine::FindObjectsOfType<StoryChooser>())
                if (chooser->popupActive())
                    story = SlotWhere<SideStorySlot>(
                        *chooser, [](const SideStorySlot& slot) { return slot.fictionType == Story; });
            ASSERT_NE(story, nullptr) << "the chooser shows story " << Story;
            Click(*story->btns.at(0)->gameObject());
            auto& stages = Find<SideStagePopup>();
            ASSERT_TRUE(stages.popupActive());
            const SideStageSlot* stage = SlotWhere<SideStageSlot>(
                stages, [](const SideStageSlot& slot) { return slot.dungeonShowStageIndex == StoryPosition; });
            ASSERT_NE(stage, nullptr);
            ASSERT_EQ(stage->stageIndex, StoryStageRow);
            battle = &ButtonOf(*stage, "StartBtn");
            ScrollIntoView(stages, *battle);
            break;
        }
        }
        engine::Random::InitState(test.seed);
        game->finger.Click(engine::test::UiDriver::ScreenPoint(*battle));
    }

    // The screen the lobby comes back to after a dungeon battle.
    static bool KindScreenShown(StageType kind) {
        switch (kind) {
        case StageType::Season:
        case StageType::Weekly:
            return Find<SeasonPopup>().popupActive();
        case StageType::Endless:
            return Find<EndlessPopup>().popupActive();
        case StageType::DestinyStage:
        case StageType::IPStage:
            return Find<SideStagePopup>().popupActive();
        default:
            return true;
        }
    }

    static int LiveSquad() {
        int live = 0;
        for (const auto& unit : UnitManager::Instance().players)
            live += unit && !unit->die ? 1 : 0;
        return live;
    }
};

TEST_F(StageKindEndToEndTest, EachKindGoesFromTheLobbyThroughItsBattleBackToTheLobbyWithTheServerHoldingItsResult) {
    PlayerWithEveryKindOpen();
    GameStatic::isAutoMode = true;
    for (const Case& test : Cases) {
        SCOPED_TRACE(test.name);
        engine::LogCapture log;
        // Each kind is entered from a fresh start of the app, in the lobby's home tab.
        ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
        const Holdings before = Server();
        ASSERT_EQ(Game(), before) << "the lobby holds what the server holds";

        Enter(test);
        ASSERT_TRUE(game->ArriveIn("InGameScene", 3000) && Idle())
            << "the active scene is " << GameWorld::ActiveScene();
        EXPECT_EQ(GameStatic::stageType, test.kind);
        Holdings expected = before;
        expected.energy -= StageEntry::EntryEnergy;
        if (test.dungeon != DungeonType::None) expected.entries.at(static_cast<std::size_t>(test.dungeon)) += 1;
        const Holdings entered = Server();
        EXPECT_EQ(entered, expected) << "the entry spent its energy and the dungeon's entry of the day";
        EXPECT_EQ(Game(), entered);

        const StageRewardPopup* result = PlayToResult(*game, BattleFrames);
        ASSERT_NE(result, nullptr);
        const GameState outcome = GameStatic::gameClear;
        ASSERT_NE(outcome, GameState::None);
        if (!test.mayClear) {
            EXPECT_EQ(outcome, GameState::Fail);
        }
        if (outcome == GameState::Fail && test.kind != StageType::Weekly) {
            EXPECT_EQ(LiveSquad(), 0) << "a failure is a wipe";
        }
        if (test.kind == StageType::Weekly && LiveSquad() > 0) {
            EXPECT_LE(Find<StageManager>().limitTime, 0.0f)
                << "a weekly run with a live squad ends when its time is out";
        }

        // The granted list and the kind's record, as the result sends them.
        for (const auto& reward : result->rewardInfos)
            Grant(expected, *reward);
        const int runScore = InGameData::Instance().GetEndlessScore();
        const bool cleared = outcome == GameState::Clear;
        switch (test.kind) {
        case StageType::CampaignStage:
            expected.campaignStage += cleared ? 1 : 0;
            break;
        case StageType::Season:
            expected.scores[0] +=
                engine::Mathf::RoundToInt(StageRewardPopup::BonusMultiple() * static_cast<float>(runScore));
            break;
        case StageType::Weekly:
            expected.scores[1] +=
                engine::Mathf::RoundToInt(StageRewardPopup::BonusMultiple() * InGameData::Instance().moveDistance);
            break;
        case StageType::Endless:
            expected.scores[2] = std::max(expected.scores[2], runScore * 100);
            break;
        case StageType::DestinyStage:
        case StageType::IPStage: {
            (test.kind == StageType::DestinyStage ? expected.destiny : expected.sideStory) += cleared ? 1 : 0;
            // A first clear grants the first-clear reward of the stage played, the one its slot shows.
            const RewardInfo& first = *DataManager::Instance()
                                           .stageInfos->at(static_cast<int>(test.kind))
                                           .at(StoryStageRow)
                                           ->firstClearRewardInfo;
            int granted = 0;
            for (const auto& reward : result->rewardInfos)
                granted += reward->rewardType == first.rewardType && reward->rewardKind == first.rewardKind
                               ? reward->rewardCount
                               : 0;
            EXPECT_TRUE(cleared) << "the strong heroes clear the story stage";
            if (cleared) {
                EXPECT_GE(granted, first.rewardCount) << "the first-clear reward of the stage played";
            }
            break;
        }
        default:
            break;
        }

        Click(ButtonOf(*result, "DoneBtn"));
        ASSERT_TRUE(game->ArriveIn("MainScene", 3000) && Idle()) << "the active scene is " << GameWorld::ActiveScene();
        // The lobby takes the result once the server has answered its ticket request, so the wait
        // allows as many frames as a wait for an idle queue does.
        ASSERT_TRUE(game->StepUntil([] { return GameStatic::gameClear == GameState::None; }, 2000));
        ASSERT_TRUE(Idle());
        EXPECT_TRUE(KindScreenShown(test.kind)) << "the lobby goes back to the kind's screen";

        const Holdings after = Server();
        EXPECT_EQ(Game(), after) << "the lobby holds what the server holds";
        // Levels the result's experience gained grant their energy; the level and experience
        // themselves are the server's to count.
        expected.energy += 10 * (after.level - before.level);
        expected.level = after.level;
        expected.exp = after.exp;
        EXPECT_EQ(after, expected) << "outcome " << static_cast<int>(outcome) << ", run score " << runScore;
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
        ExpectNoFailure();
    }
}

} // namespace
} // namespace gameserver::test::gameserver_StageKindEndToEndTest
