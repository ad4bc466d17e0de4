// The lobby "MainScene" with the shipped tables on the headless backend, its start-up requests
// answered, and the cost of one lobby frame in four states: the unit details closed; closed with
// both preview worlds (the details' and the inventory's) taken out of the lobby, as if they had
// never been built; the details open on a hero's battle page with its preview hidden; and the same
// page with the hero's live preview firing in its own world. The drawn frame (every camera with its
// render texture, then the screen, through the software renderer as a screenshot draws it) is
// timed in the same states. A frame at 60 fps is 16.7 ms.
// "allocs" counts every operator new per timed frame.

#include "battle/squad/MIniInGameInfo.h"
#include "common/GameStatic.h"
#include "common/MyTime.h"
#include "common/RecordingNetWork.h"
#include "common/UserData.h"
#include "engine/backend/FrameRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene/MainScene.h"
#include "support/TestWorld.h"
#include "ui/ShippedGame.h"

#include "AllocationCount.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

enum class Details { Closed, ClosedWithoutPreviewWorlds, BattlePageWithoutPreview, BattlePage };

struct Lobby {
    engine::test::TestWorld world;
    RecordingNetWork net;
    CharacterInfoPopup* details = nullptr;

    explicit Lobby(Details shown) {
        ui::test::LoadShippedTables(world);
        ui::test::FillSpriteZip();
        RegisterGameScenes();
        UserData& data = UserData::Instance();
        data.userInfo.userLevel = 20;
        data.tutorialIsClear.fill(true);
        const std::shared_ptr<Unit> hero = data.heroList[0];
        hero->isOwn = true;
        hero->level = 12;
        hero->tier = 3;
        MyTime::SetTimeReset();
        GameStatic::currentSceneName = MainSceneName;
        engine::SceneManager::LoadScene(MainSceneName);
        Settle();
        details = engine::FindObjectOfType<CharacterInfoPopup>();
        if (shown == Details::ClosedWithoutPreviewWorlds)
            for (MIniInGameInfo* preview : engine::FindObjectsOfType<MIniInGameInfo>(true))
                engine::Destroy(preview->gameObject());
        if (shown == Details::BattlePage || shown == Details::BattlePageWithoutPreview) details->Open(hero, false);
        if (shown == Details::BattlePageWithoutPreview) Preview()->gameObject()->SetActive(false);
        // Past the first salvos and skills, so that the pools hold what the unit fires.
        for (int frame = 0; frame < 600; ++frame)
            world.Step();
    }
    ~Lobby() { UserData::Instance().Clear(); }

    void Settle() {
        for (int frame = 0; frame < 30; ++frame) {
            net.ReplyAll();
            world.Step();
        }
    }

    MIniInGameInfo* Preview() const { return dynamic_cast<MIniInGameInfo*>(details->mIniInGameInfo.get()); }
    bool PreviewShown() const { return Preview() && Preview()->gameObject()->activeInHierarchy(); }
};

void LobbyFrame(benchmark::State& state, Details shown) {
    Lobby lobby(shown);
    if (lobby.PreviewShown() != (shown == Details::BattlePage)) state.SkipWithError("the preview is not as asked");
    const long long before = allocation::Count();
    for (auto _ : state)
        lobby.world.Step();
    state.counters["allocs"] =
        static_cast<double>(allocation::Count() - before) / static_cast<double>(state.iterations());
}
void BM_LobbyFrameDetailsClosed(benchmark::State& state) {
    LobbyFrame(state, Details::Closed);
}
void BM_LobbyFrameWithoutPreviewWorlds(benchmark::State& state) {
    LobbyFrame(state, Details::ClosedWithoutPreviewWorlds);
}
void BM_LobbyFrameBattlePagePreviewHidden(benchmark::State& state) {
    LobbyFrame(state, Details::BattlePageWithoutPreview);
}
void BM_LobbyFrameBattlePagePreviewShown(benchmark::State& state) {
    LobbyFrame(state, Details::BattlePage);
}
BENCHMARK(BM_LobbyFrameDetailsClosed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LobbyFrameWithoutPreviewWorlds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LobbyFrameBattlePagePreviewHidden)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LobbyFrameBattlePagePreviewShown)->Unit(benchmark::kMicrosecond);

void DrawnFrame(benchmark::State& state, Details shown) {
    Lobby lobby(shown);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, engine::Screen::width(), engine::Screen::height(), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    {
        engine::FrameRenderer frame(renderer);
        frame.Draw();
        for (auto _ : state) {
            lobby.world.Step();
            frame.Draw();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
void BM_DrawnLobbyFrameDetailsClosed(benchmark::State& state) {
    DrawnFrame(state, Details::Closed);
}
void BM_DrawnLobbyFrameWithoutPreviewWorlds(benchmark::State& state) {
    DrawnFrame(state, Details::ClosedWithoutPreviewWorlds);
}
void BM_DrawnLobbyFrameBattlePagePreviewHidden(benchmark::State& state) {
    DrawnFrame(state, Details::BattlePageWithoutPreview);
}
void BM_DrawnLobbyFrameBattlePagePreviewShown(benchmark::State& state) {
    DrawnFrame(state, Details::BattlePage);
}
BENCHMARK(BM_DrawnLobbyFrameDetailsClosed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnLobbyFrameWithoutPreviewWorlds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnLobbyFrameBattlePagePreviewHidden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnLobbyFrameBattlePagePreviewShown)->Unit(benchmark::kMillisecond);

} // namespace
