/*
 * Takes the player from the login screen into the game by queueing requests in batches, suspending
 * until the queue is idle, and then reading UserData. StartUp launches CheckUser, which finishes
 * by pressing Play itself through ButtonFuntion or by revealing the button for the player; both
 * ways reach PlayPressed, which picks the next scene. ResetStart runs the same download with a
 * forced guest login and enters through FirstTest_8_22. The batches must keep their order, since
 * the second sends season numbers read after the first.
 */
#include "login/LoginManager.h"

#include "Runtime/Analytics/Analytics.h"
#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "login/FirebaseManager.h"
#include "login/LoginToken.h"
#include "login/TutorialCompletion.h"
#include "network/NetWorkManager.h"
#include "network/SeverStatus.h"
#include "ui/SceneSystem.h"
#include "ui/SoundSystem.h"

#include <initializer_list>

namespace {

namespace analytics = KesUtil::Analytics;
using T = NetWorkURLType;
using Word = GlobalData::WORDNAME;

// Positions in three separate lists: the first two index btns, the Caption and Text ones
// textBoxes, and the last uiObjs. They must match the order in which the scene fills those lists.
constexpr std::size_t PlayIndex = 0;
constexpr std::size_t ResetIndex = 2;
constexpr std::size_t PlayCaption = 0;
constexpr std::size_t ResetCaption = 1;
constexpr std::size_t NickNameCaption = 2;
constexpr std::size_t NickNameText = 3;
constexpr std::size_t NickNamePanel = 0;

// The server is asked for one entry at a time, with indices 0 to 8 for the quests and 0 to 13 for
// the achievements.
constexpr int DailyQuestCount = 9;
constexpr int AchievementCount = 14;
// The campaign stage the content unlock clears up to.
constexpr int UnlockedStage = 100;

// Goes on at the first frame on which no request is queued or in flight.
engine::WaitUntil Idle() {
    // The condition already holds when nothing is queued, so a caller has to queue its requests
    // first and wait afterwards.
    return engine::WaitUntil{[] { return NetWorkManager::Instance().currentLoadCountIsZero(); }};
}

void Get(T type, std::vector<RequestValue> values = {}) {
    UserData::Request(type, HTTPMethods::GET, std::move(values));
}

void Post(T type, std::vector<RequestValue> values = {}) {
    UserData::Request(type, HTTPMethods::POST, std::move(values));
}

void SendWithSessionTime(const std::string& eventName) {
    analytics::Analytics::Event(eventName, {{"sessionTime", FirebaseManager::Instance().SessionTime()}}, 1);
}

void Send(const std::string& eventName, analytics::EventData data = {}) {
    analytics::Analytics::Event(eventName, std::move(data), 1);
}

const FirebaseConstant& Remote() {
    return FirebaseManager::Constant();
}

// The number the content unlock draws for a nickname.
std::string NickNameNumber() {
    return std::to_string(engine::Random::Range(0, LoginManager::NickNameNumbers));
}

} // namespace

// Gives null both for an index past the end and for an empty reference, so callers need one test
// before they use the button.
engine::Button* LoginManager::Button(std::size_t index) const {
    return index < btns.size() ? btns[index].get() : nullptr;
}

void LoginManager::SetResetInteractable(bool interactable) const {
    if (engine::Button* reset = Button(ResetIndex)) reset->SetInteractable(interactable);
}

// ---- Screen ----

void LoginManager::StartUp() {
    SimpleUI::StartUp();
    SendWithSessionTime("Login_Start");
    // The upper end is excluded, so this picks "town1" or "town2".
    SoundSystem::Instance().SetBgm("town" + std::to_string(engine::Random::Range(1, 3)));
    if (engine::Button* play = Button(PlayIndex)) {
        // Besides blocking an early press, switching the button's own object off leaves the flag
        // that CheckUser later tests before it presses Play by itself.
        play->SetInteractable(false);
        play->gameObject()->SetActive(false);
    }
    if (engine::Button* reset = Button(ResetIndex)) reset->gameObject()->SetActive(Remote().ShowResetOnLogin->AsBool());
    if (NickNamePanel < uiObjs.size() && uiObjs[NickNamePanel]) uiObjs[NickNamePanel]->gameObject()->SetActive(false);
    StartCoroutine(CheckUser(false));
}

void LoginManager::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    // Skips a box the scene does not have. The nickname box is not written here, since its text is
    // player data and not a word of the tables; ShowNickName fills it.
    const auto write = [this](std::size_t box, const std::string& text) {
        if (box < textBoxes.size() && textBoxes[box].textBoxes) textBoxes[box].textBoxes->text = text;
    };
    write(PlayCaption, words.GetWord(Word::WordUI, "GameStart"));
    write(ResetCaption, words.GetWord(Word::WordUI, "Reset"));
    write(NickNameCaption, words.GetWord(Word::WordUI, "NickName"));
}

void LoginManager::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    // Runs for the player's presses and also for the one CheckUser makes, so both take the same
    // path.
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == PlayButton) PlayPressed();
    if (btnname == ResetButton) StartCoroutine(ResetStart());
}

void LoginManager::ShowNickName() {
    const std::string& name = UserData::Instance().userInfo.nickName;
    if (NickNamePanel >= uiObjs.size() || !uiObjs[NickNamePanel]) return;
    if (NickNameText < textBoxes.size() && textBoxes[NickNameText].textBoxes) {
        // A name the player chose: shown as it stands, never as markup.
        textBoxes[NickNameText].textBoxes->richText = false;
        textBoxes[NickNameText].textBoxes->text = name;
    }
    uiObjs[NickNamePanel]->gameObject()->SetActive(!name.empty());
}

// ---- Login and download ----

engine::Routine LoginManager::CheckUser(bool ResetStart) {
    bool guestLogin = false;
    // A reset in the middle of the download would start a second one into the same queue.
    SetResetInteractable(false);

    Get(T::Get_SeverStatus);
    co_await Idle();
    SendWithSessionTime("Login_ServerData_01");

    // A status other than Online ends the routine before an account request goes out; Offline and
    // Inspection also raise the maintenance notice.
    switch (NetWorkManager::Instance().severStatus) {
    case static_cast<int>(SeverStatus::Online): {
        const std::optional<std::string> stored = LoginToken::Load();
        // A forced reset takes the guest branch even when a token is stored. Otherwise the stored
        // token is put into UserData as well as into the request.
        if (!stored || ResetStart) {
            guestLogin = true;
            Post(T::POST_GuestLogin);
        } else {
            UserData::Instance().token = *stored;
            Post(T::POST_TokenLogin, {*stored});
        }
        break;
    }
    case static_cast<int>(SeverStatus::Offline):
    case static_cast<int>(SeverStatus::Inspection):
        NetWorkManager::Instance().SetNetworkServerMaintenanceMsg();
        co_return;
    default:
        co_return;
    }

    co_await Idle();
    // The account replies may have set a new token, so it is registered as a secret before the
    // next analytics event is sent.
    LoginToken::Protect();
    SendWithSessionTime("Login_ServerData_02");
    GameStatic::isDataLoadSucces = true;

    // The first wave goes out alone because the nickname and the season numbers are read right
    // after it, and the second wave needs those numbers.
    for (T type : {T::Get_UserInformationInquiry, T::Get_MainStageInfo, T::Get_HeroCharacts, T::Get_NormalCharacts,
                   T::Get_EventData, T::Get_TutorialRead})
        Get(type);
    co_await Idle();
    ShowNickName();

    const UserData& data = UserData::Instance();
    // Entry 0 supplies the number for the season requests and entry 1 the one for the weekly and
    // endless dungeon requests. Both are copied here, so all the requests below carry the same
    // values.
    const int season = data.seasonData[0].seasonNumber;
    const int week = data.seasonData[1].seasonNumber;
    for (T type : {T::Get_Energy, T::Get_Moneys, T::Get_ExpAndTickets, T::Get_ClearTiket_NotUse, T::Get_DungeonTiket})
        Get(type);
    // Sent only after a guest login, and queued ahead of the endless dungeon info request for the
    // same week.
    if (guestLogin) Post(T::POST_UseEndlessDungeonInfo, {week, 0});
    Post(T::POST_BattlePass, {season});
    Post(T::POST_BattlePassInfo, {season});
    Post(T::POST_EndlessDungeonInfo, {week});
    Post(T::POST_WeeklyDungeonInfo, {week});
    Post(T::Post_SeasonDungeonInfo, {season});
    for (T type : {T::Get_IPDungeonInfo, T::Get_DestinyDungeonInfo, T::Get_Equipments})
        Get(type);
    for (int quest = 0; quest < DailyQuestCount; ++quest)
        Get(T::Get_DailyQuest, {quest});
    for (int achievement = 0; achievement < AchievementCount; ++achievement)
        Get(T::Get_Achievement, {achievement});
    // Queued before the wait below, so these extra requests are finished too by the time Play can
    // be pressed.
    if (Remote().ShowSoftTestVersion->AsInt() == 1) FirstSoftNetwork();
    co_await Idle();
    SendWithSessionTime("Login_ServerData_03");

    // The voice download that shares the scene shows the play button's parent once the voice clips
    // are in (at once when there is nothing to download): the press waits for it, since leaving the
    // scene would cut the download short.
    const engine::Button* shown = Button(PlayIndex);
    // Without a play button or a parent the reference stays empty, and the wait below ends at once
    // instead of holding the login forever.
    const engine::Transform* parent = shown ? shown->transform()->parent() : nullptr;
    const engine::Ref<engine::GameObject> frame(parent ? parent->gameObject() : nullptr);
    const engine::WaitUntil frameShown{[frame] { return !frame || frame->activeSelf(); }};
    co_await frameShown;
    // The button is looked up again after each wait, since a raw pointer taken before a suspension
    // may point to a destroyed object.
    engine::Button* play = Button(PlayIndex);
    // The test reads the button's own flag, which StartUp switched off, and not the parent's,
    // which the voice download has just switched on. The press comes before the button is shown
    // further down.
    if (!Remote().ShowResetOnLogin->AsBool() && play && !play->gameObject()->activeSelf()) {
        // A quick download can end while the change into this scene still fades in; the press
        // waits for it, as a press during a change leads nowhere.
        co_await engine::WaitUntil{
            [] { return engine::SceneManager::sceneCount() == 1 && !SceneSystem::Instance().isChanging(); }};
        play = Button(PlayIndex);
        if (play) ButtonFuntion(PlayButton, "0");
    }
    if (play) {
        play->gameObject()->SetActive(true);
        play->SetInteractable(true);
    }
    SetResetInteractable(true);
}

void LoginManager::FirstSoftNetwork() {
    UserData& data = UserData::Instance();
    // A player with the first tutorial flag set gets nothing from here, so a later login does not
    // repeat these requests.
    if (data.tutorialIsClear[0]) return;
    bool unitsAdded = false;
    if (data.userInfo.campaignStage == 0) {
        for (int unit = 0; unit < GameDefine::NormalUnitSize; ++unit) {
            // Skips a unit the player already owns, so a login that was cut short and run again
            // adds only the units still lacking.
            if (!data.ownItemList[ItemType::Unit][unit].empty()) continue;
            data.AddUnit(unit, 0, 1);
            unitsAdded = true;
        }
    }
    // Queued whether or not units were added: a player past stage 0 who lacks the flag needs no
    // units but still gets this.
    TutorialCompletion::QueueFirstTutorialDone();
    // The new units reach the owned lists only through a fetch of the lists, and the play press
    // that follows the download puts the first three of them into the party.
    if (unitsAdded) Get(T::Get_NormalCharacts);
}

// ---- Play ----

void LoginManager::PlayPressed() {
    Send("PlayBtnOnLogin");
    switch (Remote().ShowSoftTestVersion->AsInt()) {
    case 1:
        FirstTest_8_22();
        break;
    case 0: {
        UserData& data = UserData::Instance();
        // There are three outcomes. With flag 0 unset and ShouldTutorialFirst off, the tutorial is
        // completed without being played; with flag 0 set, the lobby opens; with flag 0 unset and
        // ShouldTutorialFirst on, the tutorial battle starts.
        if (!data.tutorialIsClear[0] && !Remote().ShouldTutorialFirst->AsBool()) {
            TutorialCompletion::CompleteTutorial();
        } else if (data.tutorialIsClear[0]) {
            GameStatic::stageType = StageType::CampaignStage;
            SceneSystem::Instance().ChangeScene("MainScene");
        } else {
            // The stage and its type are set before the change, because ChangeScene is given only
            // a scene name and the rest travels in shared state.
            data.dungeonStage = 0;
            GameStatic::stageType = StageType::Tutorial;
            SceneSystem::Instance().ChangeScene("TutorialScene");
        }
        break;
    }
    default:
        break;
    }
}

void LoginManager::FirstTest_8_22() {
    // A scene count other than 1 means that a scene change is still under way, so the press is
    // reported and dropped.
    if (engine::SceneManager::sceneCount() != 1) {
        Send("FirstTest_8_22_FAIL");
        return;
    }
    const engine::Button* play = Button(PlayIndex);
    // The value is false for the press CheckUser makes by itself, which comes before it shows the
    // button, and true for a press by the player.
    Send("FirstTest_8_22", {{"ButtonActive", play && play->gameObject()->activeSelf()}});
    UserData& data = UserData::Instance();
    // Sets flags 2 to 5 in local state only; no request goes out from here, and flags 0 and 1 stay
    // as they are.
    for (int tutorial = 2; tutorial <= 5; ++tutorial)
        data.tutorialIsClear[static_cast<std::size_t>(tutorial)] = true;
    std::string target = "MainScene";
    // A player at stage 0 goes straight into battle with normal units 0, 1 and 2 in the party
    // slots of the same number, using the first copy of each. Someone owning only units 0 and 2
    // starts with slot 1 empty. From stage 1 on the party is left alone and the lobby opens.
    if (data.userInfo.campaignStage == 0) {
        for (int slot = 0; slot < 3; ++slot) {
            const UserData::ItemList& copies = data.ownItemList[ItemType::Unit][slot];
            if (copies.empty()) {
                engine::Debug::LogWarning("Login: the player owns no normal unit " + std::to_string(slot) +
                                          "; campaign party slot " + std::to_string(slot) + " stays empty");
                continue;
            }
            const std::shared_ptr<Item> unit = copies.front();
            unit->SetEnterSlot(StageType::CampaignStage, slot);
            data.enterUnits.push_back(unit);
        }
        target = "InGameScene";
    }
    GameStatic::stageType = StageType::CampaignStage;
    SceneSystem::Instance().ChangeScene(target);
}

engine::Routine LoginManager::ResetStart() {
    Send("ResetStart");
    GameStatic::vellmoVer = false;
    // The old account's state is dropped before the download starts, so the new account's replies
    // do not mix with it.
    UserData::Instance().Clear();
    // Blocks every button while the new account downloads; CheckUser enables Play and reset again
    // at its end.
    for (const engine::Ref<engine::Button>& button : btns)
        if (button) button->SetInteractable(false);
    co_await StartCoroutine(CheckUser(true));
    UserData::Instance().dungeonStage = 0;
    FirstTest_8_22();
}

// ---- Developer shortcuts ----

engine::Routine LoginManager::PassTutorial() {
    co_await StartCoroutine(CheckUser(true));
    const auto& stages = DataManager::Instance().stageInfos;
    // Counts as many stages cleared as the stage table holds, or 0 when the table is not loaded.
    // ContentUnLockCheat reads this value, so it has to be set first.
    UserData::Instance().userInfo.campaignStage = stages ? static_cast<int>(stages->size()) : 0;
    TutorialPass();
    co_await StartCoroutine(ContentUnLockCheat());
    co_await Idle();
    UserData::Instance().dungeonStage = 0;
    SceneSystem::Instance().ChangeScene("MainScene");
}

void LoginManager::TutorialPass() {
    // Covers flags 0 to 22 except 9, which keeps its value. Only local state changes.
    std::array<bool, 50>& cleared = UserData::Instance().tutorialIsClear;
    for (int tutorial = 0; tutorial <= 22; ++tutorial)
        if (tutorial != 9) cleared[static_cast<std::size_t>(tutorial)] = true;
}

engine::Routine LoginManager::ContentUnLockCheat() {
    co_await StartCoroutine(UserData::Instance().userInfo.SetcalculatorLevel(4200));

    UserData& data = UserData::Instance();
    // Takes at most the first ten heroes, fewer when the list is shorter, and skips empty entries.
    for (int hero = 0; hero < 10 && hero < static_cast<int>(data.heroList.size()); ++hero)
        if (data.heroList[static_cast<std::size_t>(hero)]) data.heroList[static_cast<std::size_t>(hero)]->GetUnit();
    data.goodsinfo.experienceScroll = {500, 500};
    data.goodsinfo.tiket = {500, 500, 500, 500};
    data.goodsinfo.vel = 500000;
    data.goodsinfo.gold = 500000;

    nickName = "ORVANTIS_FES_" + NickNameNumber();
    // The start is copied once, so the number of turns is fixed before the first request. From
    // stage 98 the loop runs for 98, 99 and 100; from 100 on it is skipped.
    const int firstStage = data.userInfo.campaignStage;
    if (firstStage < UnlockedStage) {
        for (int stage = firstStage; stage <= UnlockedStage; ++stage) {
            UserData::Instance().SaveUserData(T::POST_ClearMainStageInfo);
            // Waits inside the loop, so one clear request is finished before the next is queued.
            co_await Idle();
        }
    }

    Post(T::POST_SetNickName, {nickName});
    co_await Idle();
    const int status = NetWorkManager::Instance().statusCode();
    if (status == 201 || status == 401) nickName += NickNameNumber();
    UserData::Instance().userInfo.nickName = nickName;

    co_await engine::NextFrame{};
    UserData& after = UserData::Instance();
    for (int dungeon = 0; dungeon < 12; ++dungeon) {
        const std::string key = "ip_" + std::to_string(dungeon);
        // Looks the key up with find, since indexing the map would create a missing dungeon. Only
        // a known dungeon has its local count raised, while both requests go out for all twelve,
        // "ip_0" to "ip_11" and "destiny_0" to "destiny_11".
        if (auto found = after.ipDungeon.find(key); found != after.ipDungeon.end()) found->second += 1;
        Post(T::POST_UseIPDungeonInfo, {key, dungeon});
        Post(T::POST_UseDestinyDungeonInfo, {"destiny_" + std::to_string(dungeon), dungeon});
    }
    co_await Idle();
}

void LoginManager::TutorialPassBtn() {}
