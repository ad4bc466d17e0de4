/*
 * Runs the lobby's top bar by copying account data into the scene's elements and turning button
 * names into panel changes, shop moves and purchases. StartUp creates the countdown, paints the
 * bar and starts two coroutines: one for energy recovery, one that waits for the network queue
 * before reading the pass badges. From then on Update drives the countdown, while code that
 * changes the account calls UserUISetting to repaint. Elements are fetched by index at each use
 * and mostly checked for null, so a scene may leave some of them out.
 */
#include "ui/UserManager.h"

#include "common/DailyQuestType.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "network/NetWorkManager.h"
#include "ui/CommonUI.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"
#include "ui/UIEffectManager.h"

#include <array>
#include <string_view>

namespace {

using E = ScreenElements;

// The values are positions in the scene's element lists, not a running count, so renumbering one
// points the code at another element. The enums are unscoped so that they convert to the int index
// the lookups take.
enum Texts {
    IdText = 0,
    LevelText = 1,
    EnergyText = 2,
    EnergyTimeText = 3,
    GoldText = 4,
    JemText = 5,
    Id2Text = 25,
    Level2Text = 26
};
enum Images { ExpBar = 0, EnergyBar = 1 };
enum Panels {
    EnergyPanel = 0,
    NickNamePanel = 1,
    SameNamePanel = 2,
    SideMenu = 3,
    GrowthPanel = 4,
    EventProductPanel = 5
};
enum Buttons { NickNameButton = 8, SameNameButton = 9, SideMenuButton = 21 };

// The shop's first panel at its gem and gold pages.
constexpr float GemPage = 1550.0f;
constexpr float GoldPage = 2010.0f;
constexpr float EnergyIconSeconds = 0.5f;

// The fixed words: text box, word key, what follows the word.
struct FixedWord {
    // Box and word are looked up separately, so one key may serve several boxes, as "Buy" does for
    // 16 and 17.
    int textBox;
    const char* key;
    const char* suffix;
};
// The size must equal the number of rows: a larger one would add zeroed rows with a null key,
// which SetLanguage would then look up for text box 0.
constexpr std::array<FixedWord, 20> FixedWords{{
    {9, "FirstCash", ""},
    {10, "MemberShip", ""},
    {11, "EventProduct", ""},
    {12, "BeginnerPackage", ""},
    {13, "BuyEnergy", ""},
    {14, "RemainingCount", ": 00"},
    {15, "RemainingCount", ": 00"},
    {16, "Buy", ""},
    {17, "Buy", ""},
    {18, "Free", ""},
    {19, "Fund", ""},
    {20, "Event", ""},
    {21, "Packages", ""},
    {22, "Collection", ""},
    {23, "Fund", ""},
    {24, "Event", ""},
    {27, "InputName", ""},
    {28, "Yes", ""},
    {29, "SameName", ""},
    {30, "Yes", ""},
}};

// A plain function, so that both coroutines can hand it to WaitUntil as their condition.
bool QueueIdle() {
    return NetWorkManager::Instance().currentLoadCountIsZero();
}

// Flips the panel's own flag, not its visibility, so a panel under a hidden parent still changes
// state.
void Toggle(engine::GameObject* panel) {
    if (panel) panel->SetActive(!panel->activeSelf());
}

void PlayState(engine::GameObject* object, std::string_view state) {
    if (auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr) animator->Play(state);
}

// A refused name comes back as 201 or 401.
bool Refused(int statusCode) {
    return statusCode == 201 || statusCode == 401;
}

} // namespace

// The countdown must exist before EnergyRecovery starts, because StartCountdown drops the seconds
// it is given while simpleTime is empty.
void UserManager::StartUp() {
    SimpleUI::StartUp();
    simpleTime.emplace();
    UserUISetting();
    UserData& data = UserData::Instance();
    const QuestData* dayLogin =
        data.FindQuest(QuestType::Daily, static_cast<int>(DailyQuestType::DayLogin), "UserManager");
    // The quest and the login achievement are credited together, and only while the quest is found
    // and still uncleared.
    if (dayLogin && dayLogin->isClear == 0) {
        data.DailyQuestClear(DailyQuestType::DayLogin);
        data.AchievemnetClear(AchieveMentType::Login, 1);
    }
    StartCoroutine(
        data.goodsinfo.EnergyRecovery([this](int seconds) { StartCountdown(seconds); }, [this] { UserUISetting(); }));
    StartCoroutine(PassNoticeRoutine());
}

void UserManager::StartCountdown(int seconds) {
    if (simpleTime) simpleTime->StartTimeData(seconds);
}

// Waits for pending requests, then takes over the badge state of the two pass screens. Both flags
// are overwritten, so a value set through SetGrowPassNotice before that moment is replaced. A
// missing screen, or one without notice objects, counts as no notice.
engine::Routine UserManager::PassNoticeRoutine() {
    co_await engine::WaitUntil{QueueIdle};
    const auto badgeShown = [](const engine::Ref<SimpleUI>& pass) {
        const engine::GameObject* badge = pass && !pass->noticeObject.empty() ? pass->noticeObject[0].get() : nullptr;
        return badge != nullptr && badge->activeSelf();
    };
    passNotice[0] = badgeShown(levelPassPopup);
    passNotice[1] = badgeShown(chapterPassPopup);
    SetNotice();
}

// Does nothing at the energy cap, so the countdown stands still there. The text is padded to two
// digits, so m 4 and s 7 read "04:07". When timeStart is 2 one point is added and the next 300
// seconds begin at once.
void UserManager::Update() {
    if (GameStatic::isMaxEnergy || !simpleTime) return;
    simpleTime->UpdateTimeCalcu();
    E::SetText(*this, EnergyTimeText, engine::Format("{0:D2}:{1:D2}", simpleTime->m, simpleTime->s));
    if (simpleTime->timeStart != 2) return;
    UserData::Instance().goodsinfo.AddEnergy(true, 1);
    simpleTime->StartTimeData(EnergyPeriod);
}

void UserManager::UserUISetting() {
    UserData& data = UserData::Instance();
    data.SetText({{"ID", E::Text(*this, IdText)},
                  {"ID2", E::Text(*this, Id2Text)},
                  {"Level", E::Text(*this, LevelText)},
                  {"Level2", E::Text(*this, Level2Text)},
                  {"Energy", E::Text(*this, EnergyText)},
                  {"Gold", E::Text(*this, GoldText)},
                  {"Jem", E::Text(*this, JemText)},
                  {"EnergyTime", E::Text(*this, EnergyTimeText)}});
    const UserInfo& user = data.userInfo;
    // Experience of zero or less empties the bar without asking for the percentage.
    if (engine::Image* exp = E::Image(*this, ExpBar))
        exp->SetFillAmount(user.levelExperience <= 0 ? 0.0f : user.expPercentage());
    // The casts keep the division from being done in integers: 15 of 30 fills 0.5, where integer
    // division would give 0.
    if (engine::Image* energy = E::Image(*this, EnergyBar))
        energy->SetFillAmount(static_cast<float>(data.goodsinfo.nowEnergy) /
                              static_cast<float>(GameDefine::MaxEnergy(user.userLevel)));
}

// An index outside 0 and 1 is logged and changes nothing. Clearing one flag does not hide the
// badges while the other is still set.
void UserManager::SetGrowPassNotice(int index, bool isNotice) {
    if (index < 0 || index >= static_cast<int>(passNotice.size())) {
        engine::Debug::LogWarning("UserManager: no pass badge " + std::to_string(index));
        return;
    }
    passNotice[static_cast<std::size_t>(index)] = isNotice;
    SetNotice();
}

void UserManager::SetNotice() {
    const bool shown = passNotice[0] || passNotice[1];
    // Bounded by the list's size as well, since a scene may wire fewer than two badges.
    for (std::size_t i = 0; i < 2 && i < noticeObject.size(); ++i)
        if (noticeObject[i]) noticeObject[i]->SetActive(shown);
}

// Looks at the whole hierarchy, so a menu under a hidden parent counts as closed. During the
// closing animation it still counts as open, because CloseSideMenu hides the object only at the
// end.
bool UserManager::IsOpenMenu() const {
    const engine::GameObject* menu = E::Object(*this, SideMenu);
    return menu && menu->activeInHierarchy();
}

void UserManager::SetTutorialUserNickName() {
    E::ShowObject(*this, NickNamePanel, true);
    for (int index : {NickNameButton, SameNameButton})
        if (engine::Button* button = E::Button(*this, index)) button->SetInteractable(true);
}

// Type 0 shows the energy panel and type 1 the gem panel if it is wired; other types are ignored.
void UserManager::SetOpenEnterGoods(int type) {
    if (type == 0) {
        E::ShowObject(*this, EnergyPanel, true);
    } else if (type == 1 && buyJemPopup) {
        buyJemPopup->SetActive(true);
    }
}

void UserManager::AllMenu(int index) {
    if (index == 0) {
        // The opening animation belongs to the open button's object, while the closing one is
        // played on the menu itself.
        if (engine::Button* open = E::Button(*this, SideMenuButton)) PlayState(open->gameObject(), "main_side_open");
    } else if (index == 1) {
        StartCoroutine(CloseSideMenu());
    }
}

engine::Routine UserManager::CloseSideMenu() {
    PlayState(E::Object(*this, SideMenu), "main_side_close");
    // Counts frame time up to one second before hiding the menu, since hiding it straight away
    // would cut the animation off. With frames of 0.25 s it waits four frames.
    for (float elapsed = 0.0f; elapsed < SideMenuCloseSeconds; elapsed += engine::Time::deltaTime())
        co_await engine::NextFrame{};
    E::ShowObject(*this, SideMenu, false);
}

// The description is used only in the warning, so a press on an unwired door leaves a trace in the
// log instead of failing.
void UserManager::OpenScreen(const engine::Ref<SimpleUI>& screen, const char* what) const {
    if (screen) {
        screen->SetOpenPopUp();
    } else {
        engine::Debug::LogWarning(std::string("UserManager: no ") + what + " screen is wired");
    }
}

void UserManager::MoveShop(float y) const {
    if (mainPopup) {
        mainPopup->MoveShop({0.0f, y});
    } else {
        engine::Debug::LogWarning("UserManager: no lobby main screen is wired for the shop");
    }
}

void UserManager::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    // The base class sees every press first, also those with names not handled below.
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "CollcetionsBtn") {
        OpenScreen(collectionManager, "collection");
    } else if (btnname == "PackageBtn") {
        if (packagePopup) packagePopup->SetOpenPopUp(0);
    } else if (btnname == "GrowthRewardOpenCloseBtn") {
        Toggle(E::Object(*this, GrowthPanel));
    } else if (btnname == "GrowthRewardBtn1") {
        OpenScreen(levelPassPopup, "level pass");
    } else if (btnname == "GrowthRewardBtn2") {
        OpenScreen(chapterPassPopup, "chapter pass");
    } else if (btnname == "EventBtn1") {
        OpenScreen(eventPassManager, "first event pass");
    } else if (btnname == "EventBtn2") {
        OpenScreen(event2PassManager, "second event pass");
    } else if (btnname == "EventProductBtn") {
        Toggle(E::Object(*this, EventProductPanel));
    } else if (btnname == "AllMenuOpenBtn") {
        Toggle(E::Object(*this, SideMenu));
    } else if (btnname == "Energy") {
        E::ShowObject(*this, EnergyPanel, true);
    } else if (btnname == "CloseEnergyPopup") {
        E::ShowObject(*this, EnergyPanel, false);
    } else if (btnname == "BuyEnergyVel") {
        BuyEnergy();
    } else if (btnname == "Jem") {
        MoveShop(GemPage);
    } else if (btnname == "Gold") {
        MoveShop(GoldPage);
    } else if (btnname == "BuyJemBtn") {
        // The player is taken to the shop's gem page, so the panel that sent them there is closed.
        MoveShop(GemPage);
        if (buyJemPopup) buyJemPopup->SetActive(false);
    } else if (btnname == "CloseBtn") {
        if (buyJemPopup) buyJemPopup->SetActive(false);
    } else if (btnname == "SetNickNameBtn") {
        StartCoroutine(SetNickName());
    } else if (btnname == "SetNickSameNameBtn") {
        E::ShowObject(*this, SameNamePanel, false);
    } else if (btnname == "WelcomeBtn" || btnname == "MembershipBtn" || btnname == "BuyEnergyFree" ||
               btnname == "FirstPurchaseBtn") {
        CommonUI::Instance().OpenNotFunc(0);
    } else if (btnname == "EventMershBtn") {
        CommonUI::Instance().OpenNotFunc(1);
    }
}

// A balance of exactly 30 is enough and leaves 0; with 29 nothing happens. The price is taken and
// the energy added before the save is requested, so both changes are in place by then. The flying
// icons are optional, and the repaint comes last to show the new amounts.
void UserManager::BuyEnergy() {
    UserData& data = UserData::Instance();
    if (data.goodsinfo.vel < BuyEnergyPrice) return;
    data.goodsinfo.vel -= BuyEnergyPrice;
    data.goodsinfo.AddEnergy(false, BuyEnergyAmount);
    data.SaveUserData(NetWorkURLType::POST_UseMoneys);
    if (const engine::RectTransform* from =
            buyEnergyPositionObjects.empty() ? nullptr : buyEnergyPositionObjects[0].get())
        UIEffectManager::Instance().GoodsEffect(UIEffectManager::Energy, BuyEnergyAmount, from->position(),
                                                EnergyIconSeconds);
    UserUISetting();
}

// A missing input field sends an empty name. Only the status of this endpoint decides on the
// refusal notice. If the name was not refused but the account still has no nickname, neither panel
// changes and the entry stays open for another try.
engine::Routine UserManager::SetNickName() {
    UserData::Request(NetWorkURLType::POST_SetNickName, HTTPMethods::POST,
                      {inputField ? inputField->text() : std::string()});
    co_await engine::WaitUntil{QueueIdle};
    co_await engine::NextFrame{};
    // The reply to this very request: a later reply of another endpoint must not decide.
    if (Refused(NetWorkManager::Instance().StatusCodeOf(NetWorkURLType::POST_SetNickName))) {
        E::ShowObject(*this, SameNamePanel, true);
    } else if (!UserData::Instance().userInfo.nickName.empty()) {
        E::ShowObject(*this, NickNamePanel, false);
        UserUISetting();
    }
}

void UserManager::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    // The suffix follows the word directly, so the two "RemainingCount" boxes show the word and
    // then ": 00".
    for (const FixedWord& word : FixedWords)
        E::SetText(*this, word.textBox, words.GetWord(GlobalData::WORDNAME::WordUI, word.key) + word.suffix);
}
