#pragma once

#include "../common/RecordingNetWork.h"
#include "ShippedGame.h"
#include "UiTest.h"

#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/core/SceneManager.h"
#include "scenes/MainScene/MainScene.h"
#include "ui/IconExplainPopup.h"
#include "ui/MainPopup.h"
#include "ui/OptionPopup.h"
#include "ui/UserLevelUpPopup.h"
#include "ui/UserManager.h"

#include <string>

namespace ui::test {

// The lobby scene "MainScene" as the game builds it, with the shipped tables, words and pictures, a
// fresh level-1 player who has done the guided tutorials (so that none starts over the screens a
// test drives; tests/tutorial plays them), the sound system of the first scene and the request queue
// answered by a recording server.
class LobbyTest : public UiTest {
protected:
    LobbyTest() {
        UserData::SetView(nullptr);
        UserData::Instance().Clear();
        UserData::Instance().userInfo.userLevel = 1;
        UserData::Instance().tutorialIsClear.fill(true);
        GameStatic::stageType = StageType::CampaignStage;
        GameStatic::gameClear = GameState::None;
        GameStatic::isMaxEnergy = false;
        GameStatic::notifys.fill(false);
        LoadShippedTables(world);
        FillSpriteZip();
        PlaceSoundSystem();
    }
    ~LobbyTest() override {
        UserData::SetView(nullptr);
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        SpriteZip::Instance().Clear();
        GameStatic::notifys.fill(false);
        GameStatic::gameClear = GameState::None;
        GameStatic::isMaxEnergy = false;
    }

    // Loads the lobby with the player state as the test set it up; its Starts have run.
    void OpenLobby() {
        GameStatic::currentSceneName = MainSceneName;
        engine::SceneManager::LoadScene(MainSceneName);
        world.Step(2);
    }

    // Answers what the lobby asks of the server until the queue stays idle.
    void Settle() {
        for (int i = 0; i < 6; ++i) {
            net.ReplyAll();
            world.Step();
        }
    }

    template <class T> static T& Named(const char* name) {
        T* found = GlobalData::FindObjectScript<T>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static MainPopup& main() { return Named<MainPopup>("MainPopup"); }
    static UserManager& topBar() { return Named<UserManager>("UserManager"); }
    static OptionPopup& options() { return Named<OptionPopup>("OptionPopup"); }
    static UserLevelUpPopup& levelUp() { return Named<UserLevelUpPopup>("UserLevelUpPopup"); }

    static UserData& data() { return UserData::Instance(); }
    static Goodsinfo& goods() { return UserData::Instance().goodsinfo; }
    static engine::Text* TextOf(const SimpleUI& screen, int index) {
        return screen.textBoxes.at(static_cast<std::size_t>(index)).textBoxes.get();
    }

    RecordingNetWork net;
};

} // namespace ui::test
