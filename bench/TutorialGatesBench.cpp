// One scheduler frame of the lobby's tutorial frame (TutorialUI::Update) in the assembled "MainScene"
// on the headless backend, while one tutorial waits for its gate, for an account of level 30 that
// owns every hero and 500 normal units and 500 equipment pieces. The searching gates scan everything
// and find nothing, which is their most expensive pass: "Gate/11" the unit synthesis (150 free units,
// two of each kind and tier, the others of the top tier), "Gate/13" the equipment synthesis (130 free
// pieces the same way), "Gate/12" the equipment (every hero wears a piece of both its indexes, last
// in its list), "Gate/15" the unit level-up (every unit at the account level, the inventory listing
// all its items). "Gate15Unlisted" is the unit level-up while the player owns a unit that can level
// up which the inventory's list, built before it arrived, does not show: every slot is read. "Idle"
// is the frame with tutorial 22 waiting, whose gate reads a counter.
// "allocs" counts every operator new during the timed frames.

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/MyTime.h"
#include "common/PlayerData.h"
#include "common/SaveXML.h"
#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "network/NetWorkManager.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene/MainScene.h"
#include "scenes/SoundSystemTemplate.h"
#include "support/TestWorld.h"
#include "tutorial/TutorialUI.h"
#include "ui/ShippedGame.h"

#include "AllocationCount.h"
#include "AnsweringTransport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int AccountLevel = 30;
constexpr int Units = 500;
constexpr int Pieces = 500;
constexpr int UnitKinds = 15;
constexpr int PieceKinds = 13;
constexpr int TopTier = 5;

// Free items of a kind list: two of each tier that merges, the rest of the top tier.
int TierOf(int copy) {
    return copy < 2 * TopTier ? copy / 2 : TopTier;
}

void OwnEverything() {
    UserData::Instance().Clear();
    UserData& data = UserData::Instance();
    data.userInfo.userLevel = AccountLevel;
    data.goodsinfo.experienceScroll = {100, 100};
    for (const std::shared_ptr<Unit>& hero : data.heroList) {
        hero->isOwn = true;
        hero->level = AccountLevel;
    }
    int row = 0;
    for (int i = 0; i < Units; ++i) {
        const int kind = i % UnitKinds;
        auto& list = data.ownItemList[ItemType::Unit][kind];
        const int copy = static_cast<int>(list.size());
        list.push_back(
            std::make_shared<Item>(kind, ++row, copy, AccountLevel, TierOf(copy), CommonStatusInfo::NoSlots));
    }
    for (int i = 0; i < Pieces; ++i) {
        const int kind = i % PieceKinds;
        auto& list = data.ownItemList[ItemType::Equipment][kind];
        const int copy = static_cast<int>(list.size());
        list.push_back(
            std::make_shared<Item>(ItemType::Equipment, kind < 3 ? 0 : 1, kind, ++row, copy, 1, TierOf(copy), -1));
    }
    // Each hero wears the last piece of its weapon and of its armour index that nobody wears yet.
    const auto& rows = *DataManager::Instance().playerDatas;
    for (const std::shared_ptr<Unit>& hero : data.heroList) {
        const PlayerData& player = *rows.at(hero->index);
        for (int index : {player.useAbleAttItemIndex, player.useAbleDefItemIndex}) {
            auto& list = data.ownItemList[ItemType::Equipment][index];
            for (auto piece = list.rbegin(); piece != list.rend(); ++piece)
                if ((*piece)->useState == -1) {
                    (*piece)->useState = hero->index;
                    break;
                }
        }
    }
}

struct Lobby {
    engine::test::TestWorld world;
    AnsweringTransport transport;
    TutorialUI* tutorial = nullptr;

    explicit Lobby(int pending) {
        GameStatic::effectSoundNames = {
            {EffectSoundTypes::Interface, {"ui_click", "ui_open", "ui_close", "ui_reward"}}};
        SaveXML::CreateWordTables();
        MyTime::SetTimeReset();
        RegisterGameScenes();
        ui::test::LoadShippedTables(world);
        ui::test::FillSpriteZip();
        engine::Instantiate(BuildSoundSystem);
        world.Step();
        OwnEverything();
        UserData::Instance().tutorialIsClear.fill(true);
        UserData::Instance().tutorialIsClear[static_cast<std::size_t>(pending)] = false;
        GameStatic::gameClear = GameState::None;
        GameStatic::currentSceneName = MainSceneName;
        engine::SceneManager::LoadScene(MainSceneName);
        for (int i = 0; i < 8; ++i) {
            world.Step();
            transport.Pump();
        }
        tutorial = engine::FindObjectOfType<TutorialUI>(true);
    }
    ~Lobby() { UserData::Instance().Clear(); }
};

// `arrive` runs once the lobby has loaded.
void Frames(benchmark::State& state, int pending, void (*arrive)() = nullptr) {
    Lobby lobby(pending);
    if (arrive) arrive();
    if (!lobby.tutorial) {
        state.SkipWithError("the lobby has no tutorial frame");
        return;
    }
    for (int warm = 0; warm < 3; ++warm)
        lobby.tutorial->Update();
    const long long before = allocation::Count();
    for (auto _ : state)
        lobby.tutorial->Update();
    state.counters["allocs"] = static_cast<double>(allocation::Count() - before);
    if (lobby.tutorial->isTutorialPlaying) state.SkipWithError("the tutorial started: its gate found something");
}

void BM_Gate(benchmark::State& state) {
    Frames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Gate)->Arg(11)->Arg(12)->Arg(13)->Arg(15)->Unit(benchmark::kMicrosecond);

// A unit that can level up arrived after the inventory built its list: the list is read to its end.
void BM_Gate15Unlisted(benchmark::State& state) {
    Frames(state, 15, [] {
        auto& list = UserData::Instance().ownItemList[ItemType::Unit][0];
        list.push_back(std::make_shared<Item>(0, 9999, static_cast<int>(list.size()), 1, 0, CommonStatusInfo::NoSlots));
    });
}
BENCHMARK(BM_Gate15Unlisted)->Unit(benchmark::kMicrosecond);

void BM_Idle(benchmark::State& state) {
    Frames(state, 22);
}
BENCHMARK(BM_Idle)->Unit(benchmark::kMicrosecond);

} // namespace
