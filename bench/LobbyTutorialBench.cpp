// The guided tutorials' frame in the assembled lobby "MainScene" with the shipped tables, on the
// headless backend, the lobby's start-up requests answered: one scheduler frame with no tutorial under way (the idle test and the whole gate of
// tutorial 22, which fails only at its last condition, the first campaign defeat), and one lock-down
// of every lobby screen with its unlock. A frame at 60 fps is 16.7 ms.
// "allocs" counts every operator new during the timed runs.

#include "common/GameStatic.h"
#include "common/MyTime.h"
#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "common/RecordingNetWork.h"
#include "network/NetWorkManager.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene/MainScene.h"
#include "support/TestWorld.h"
#include "tutorial/TutorialUI.h"
#include "ui/ShippedGame.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

namespace {

struct Lobby {
    engine::test::TestWorld world;
    // The server answers the lobby's start-up, so that the queue is idle and the scheduler tests gates.
    RecordingNetWork net;
    TutorialUI* tutorial = nullptr;

    Lobby() {
        ui::test::LoadShippedTables(world);
        ui::test::FillSpriteZip();
        RegisterGameScenes();
        UserData& data = UserData::Instance();
        data.userInfo.userLevel = 11;
        data.tutorialIsClear.fill(true);
        data.tutorialIsClear[22] = false;
        GameStatic::loseGameCount = 0;
        GameStatic::gameClear = GameState::None;
        MyTime::SetTimeReset();
        GameStatic::currentSceneName = MainSceneName;
        engine::SceneManager::LoadScene(MainSceneName);
        for (int frame = 0; frame < 30; ++frame) {
            net.ReplyAll();
            world.Step();
        }
        tutorial = engine::FindObjectOfType<TutorialUI>();
    }
    ~Lobby() { UserData::Instance().Clear(); }
};

void BM_SchedulerFrameWithNoTutorialUnderWay(benchmark::State& state) {
    Lobby lobby;
    TutorialUI& tutorial = *lobby.tutorial;
    for (int warm = 0; warm < 10; ++warm)
        tutorial.Update();
    const long long before = allocation::Count();
    for (auto _ : state) {
        tutorial.Update();
        benchmark::DoNotOptimize(tutorial.tutorialIndex);
    }
    state.counters["allocs"] = static_cast<double>(allocation::Count() - before);
    state.counters["screens"] = static_cast<double>(tutorial.simpleUIs.size());
    if (!NetWorkManager::Instance().currentLoadCountIsZero()) state.SkipWithError("the request queue is busy");
    if (tutorial.isTutorialPlaying) state.SkipWithError("a tutorial started");
}
BENCHMARK(BM_SchedulerFrameWithNoTutorialUnderWay)->Unit(benchmark::kMicrosecond);

void BM_LockDownAndUnlockOfTheWholeLobby(benchmark::State& state) {
    Lobby lobby;
    TutorialUI& tutorial = *lobby.tutorial;
    int controls = 0;
    for (const SimpleUI* screen : engine::FindObjectsOfType<SimpleUI>())
        controls += static_cast<int>(screen->btns.size() + screen->toggles.size());
    const long long before = allocation::Count();
    for (auto _ : state) {
        tutorial.OffUIBtns();
        tutorial.OnUIBtns();
    }
    state.counters["allocs"] = static_cast<double>(allocation::Count() - before) / static_cast<double>(state.iterations());
    state.counters["controls"] = static_cast<double>(controls);
    state.counters["screens"] = static_cast<double>(tutorial.simpleUIs.size());
}
BENCHMARK(BM_LockDownAndUnlockOfTheWholeLobby)->Unit(benchmark::kMicrosecond);

} // namespace
