#pragma once

#include "../common/RecordingNetWork.h"
#include "ShippedGame.h"
#include "UiTest.h"

#include "common/DataManager.h"
#include "common/SaveXML.h"
#include "common/SpriteTable.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/SceneManager.h"
#include "scenes/CommonUITemplate.h"
#include "scenes/StageScreens.h"
#include "ui/CampaignParty.h"
#include "ui/LevelUpNotice.h"
#include "ui/LobbyTopBar.h"
#include "ui/PartyScreen.h"
#include "ui/SceneSystem.h"
#include "ui/SeasonPopup.h"
#include "ui/SimpleUI.h"
#include "ui/StagePopup.h"

#include <memory>
#include <string>
#include <vector>

namespace ui::test {

// The lobby's pieces the stage screens call, recording what they were asked.
class FakeParty : public engine::Component, public CampaignParty {
public:
    void SetEnterUnits() override {
        ++calls;
        UserData::Instance().enterUnits = members;
    }
    std::vector<std::shared_ptr<CommonStatusInfo>> members;
    int calls = 0;
};

class FakeTopBar : public engine::Component, public LobbyTopBar {
public:
    void SetOpenEnterGoods(int type) override { opened.push_back(type); }
    void UserUISetting() override { ++refreshed; }
    std::vector<int> opened;
    int refreshed = 0;
};

class FakeLevelUp : public engine::Component, public LevelUpNotice {
public:
    void SetOpenPopUp(int count) override { opened.push_back(count); }
    std::vector<int> opened;
};

class FakePartyScreen : public engine::Component, public PartyScreen {
public:
    void SetOpenPopUp(StageType stageType) override { opened.push_back(stageType); }
    void SlotChoice(int index) override { chosen.push_back(index); }
    std::vector<StageType> opened;
    std::vector<int> chosen;
};

// A lobby scene holding every stage screen, the notice panel and fakes of the lobby's own pieces,
// with the shipped tables, words and pictures and a fresh player, the request queue answered by a
// recording server, and stand-ins for the battle and story scenes.
class StageScreenTest : public UiTest {
protected:
    static constexpr const char* LobbyScene = "StageLobby";

    StageScreenTest() {
        UserData::SetView(nullptr);
        UserData::Instance().Clear();
        GameStatic::stageType = StageType::CampaignStage;
        GameStatic::chapterIndex = GameStatic::fictionType = GameStatic::fictionStageIndex = 0;
        LoadShippedTables(world);
        FillSpriteZip();
        for (const char* scene : {"InGameScene", "EventScene"})
            engine::SceneManager::RegisterScene(scene, [](engine::Scene&) {});
        engine::SceneManager::RegisterScene(LobbyScene, [this](engine::Scene&) { BuildLobby(); });
    }
    ~StageScreenTest() override {
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        SpriteZip::Instance().Clear();
    }

    // Loads the lobby with the player state as the test set it up.
    void OpenLobby() {
        engine::SceneManager::LoadScene(LobbyScene);
        world.Step(2);
    }

    UserData& data() { return UserData::Instance(); }
    Goodsinfo& goods() { return UserData::Instance().goodsinfo; }

    // Owns hero `index` and puts it at a party place of a stage kind.
    std::shared_ptr<Unit> OwnHero(int index, StageType party = StageType::End, int place = -1) {
        std::shared_ptr<Unit> hero = data().heroList[static_cast<std::size_t>(index)];
        hero->isOwn = true;
        if (party != StageType::End) (*hero->slotIndexs)[static_cast<std::size_t>(party)] = place;
        return hero;
    }

    // The endpoints queued so far, sent and answered in order.
    std::vector<NetWorkURLType> Answered() {
        net.ReplyAll();
        return net.Endpoints();
    }
    // Sends what is queued and fails the request in flight, as a final failure does.
    void FailInFlight() {
        NetWorkManager::Instance().GetServerData();
        NetWorkManager::Instance().FinishRequest(net.sent.back(), false, 500);
    }
    bool SceneRequested(const std::string& scene) const {
        return SceneSystem::Instance().isChanging() && GameStatic::nextSceneName == scene;
    }

    static engine::Text* TextOf(const SimpleUI& screen, int index) {
        return screen.textBoxes.at(static_cast<std::size_t>(index)).textBoxes.get();
    }
    template <class Slot> static Slot* SlotAt(const SimpleUI& screen, int position) {
        return screen.scrollslots.at(static_cast<std::size_t>(position))->GetComponent<Slot>();
    }
    static int ShownSlots(const SimpleUI& screen) {
        int shown = 0;
        for (const auto& slot : screen.scrollslots)
            shown += slot && slot->activeSelf() ? 1 : 0;
        return shown;
    }

    StageScreens screens;
    FakeParty* party = nullptr;
    FakeTopBar* topBar = nullptr;
    FakeLevelUp* levelUp = nullptr;
    FakePartyScreen* partyScreen = nullptr;
    RecordingNetWork net;

private:
    void BuildLobby() {
        engine::GameObject* canvas = UiKit::Canvas("LobbyCanvas", 10);
        UiKit::Image(UiKit::Fill("LobbyBackground", canvas->transform()), {0.25f, 0.4f, 0.3f, 1.0f});
        screens = PlaceStageScreens(canvas->transform());
        BuildCommonUI(canvas->transform());
        party = engine::GameObject::Create("MainPopup")->AddComponent<FakeParty>();
        topBar = engine::GameObject::Create("UserManager")->AddComponent<FakeTopBar>();
        levelUp = engine::GameObject::Create("UserLevelUpPopup")->AddComponent<FakeLevelUp>();
        partyScreen = engine::GameObject::Create("PartyPopup")->AddComponent<FakePartyScreen>();
        screens.stagePopup->mainPopup = engine::Ref<CampaignParty>(party);
        screens.stagePopup->userLevelUpPopup = engine::Ref<LevelUpNotice>(levelUp);
        screens.seasonPopup->partyPopup = engine::Ref<PartyScreen>(partyScreen);
    }
};

} // namespace ui::test
