/*
 * Drives the lobby's guided tutorials as a state machine of step and sub-step, whose rows say what
 * to wait for and what to do. While none is under way, Update tries one pending tutorial a frame;
 * a start row that acts can load a dialogue, which marks the tutorial as playing, locks the
 * screens' controls and stops time. Closing the dialogue runs the step's AfterDialogue row and
 * restarts time, after which later rows act as their waits hold. Control states are recorded at
 * their first change, so ending or skipping can put them back.
 */
#include "tutorial/TutorialUI.h"

#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "common/StageType.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Animation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "login/FirebaseManager.h"
#include "network/NetWorkManager.h"
#include "popups/hero/HeroPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/party/PartyPopup.h"
#include "popups/shop/ShopPopup.h"
#include "tutorial/TutorialStep.h"
#include "ui/ConvenientFunction.h"
#include "ui/DungeonPopup.h"
#include "ui/LobbyTopBar.h"
#include "ui/MainPopup.h"

#include <algorithm>

namespace {

// The position in this array is the tutorial number, and NameOf feeds the logged event name, so
// reordering entries would log tutorials under the wrong names.
constexpr std::array<std::string_view, TutorialUI::TutorialCount> TutorialNames{
    "InGameStart",    "OutGameStart",   "PartySetting",    "CampaignStart",    "CampaignAgain",
    "NameSetting",    "IPDungeon",      "SeasonDungeon",   "WeeklyDungeon",    "EndlessDungeon",
    "DestinyDungeon", "UnitMerge",      "EquipmentWear",   "EquipmentMerge",   "HeroLevelUp",
    "UnitLevelUp",    "HeroTierUp",     "OfflineValue",    "DailyQuestReward", "AchieveMentReward",
    "LetterGet",      "BattlePassReward", "FirstCampaignLose"};

// The exhibition preview's gifts.
constexpr int PreviewHeroes = 10;
constexpr int PreviewPieces = 500;
constexpr int PreviewScrolls = 500;
constexpr int PreviewExperience = 4200;
constexpr int PreviewStories = 12;

bool InRange(int tutorial) {
    return tutorial >= 0 && tutorial < TutorialUI::TutorialCount;
}

} // namespace

int TutorialUI::GetTutorialStartIndex(int nameIndex) {
    return InRange(nameIndex) ? TutorialStartIndex[static_cast<std::size_t>(nameIndex)] : -1;
}

int TutorialUI::TutorialOfStep(int step) {
    if (step < 0 || step > LastStep) return -1;
    // The tutorial is the last one whose start is not past the step, so the starts must ascend.
    // With starts 0, 5 and 9, step 7 finds the 9 at position 2 and gives tutorial 1.
    const auto after = std::upper_bound(TutorialStartIndex.begin(), TutorialStartIndex.end(), step);
    return static_cast<int>(after - TutorialStartIndex.begin()) - 1;
}

std::string_view TutorialUI::NameOf(int tutorial) {
    return InRange(tutorial) ? TutorialNames[static_cast<std::size_t>(tutorial)] : std::string_view();
}

// ---- Life cycle ----

void TutorialUI::Awake() {
    // Attach moves the hand under other controls; its home parent is kept here so that HideHand
    // and PointAt can bring it back.
    if (tutorialObject) tutorialObjectParent = tutorialObject->transform()->parent();
    userInfo = &UserData::Instance().userInfo;
}

void TutorialUI::StartUp() {
    SimpleUI::StartUp();
    if (eventBtn) eventBtn->onClick.AddListener([this] { EventBtn(); });
    if (tutorialBtn) tutorialBtn->onClick.AddListener([this] { TutorialBtn(); });
    if (skipBtn) skipBtn->onClick.AddListener([this] { Skip(); });
    // No dialogue is loaded yet; a false value would make Update feed the empty event instead of
    // testing rows.
    gameEvent.eventEnd = true;
    notCompleteTutorials.clear();
    const auto& cleared = UserData::Instance().tutorialIsClear;
    for (int tutorial = 0; tutorial < TutorialCount; ++tutorial)
        if (!cleared[static_cast<std::size_t>(tutorial)]) notCompleteTutorials.push_back(tutorial);
    currentNotCompleteTutorialIndex = 0;
    Show(skipBtn, false);
    // With nothing pending the object turns itself off, so Update has no work for a player who has
    // cleared the tutorials.
    if (notCompleteTutorials.empty()) {
        SetEnabled(false);
        gameObject()->SetActive(false);
    }
    FindScreens();
}

void TutorialUI::SetLanguage() {
    SimpleUI::SetLanguage();
    if (!textBoxes.empty() && textBoxes.front().textBoxes)
        textBoxes.front().textBoxes->text = GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "Skip");
}

void TutorialUI::Update() {
    // An open dialogue takes the whole frame: neither the rows nor the cursor move until it has
    // ended.
    if (!gameEvent.eventEnd) {
        gameEvent.EventUpdate();
        return;
    }
    // A tutorial under way still runs its last rows (tutorial 5 unlocks after its closing dialogue)
    // when it was the last one pending.
    if (notCompleteTutorials.empty() && !isTutorialPlaying) {
        gameObject()->SetActive(false);
        return;
    }
    // The list may have shrunk under the cursor (tutorials 3 and 4 leave it while under way).
    const int pending = static_cast<int>(notCompleteTutorials.size());
    if (currentNotCompleteTutorialIndex >= pending) currentNotCompleteTutorialIndex = 0;
    // While idle, the step follows the cursor, so each pass tests the start of one pending
    // tutorial. Once a tutorial plays, the step belongs to its rows and must not be overwritten
    // here.
    if (!isTutorialPlaying) tutorialIndex = GetTutorialStartIndex(CursorTutorial());
    // Rows are held back while the network manager still counts loads, so they do not act in the
    // middle of one.
    if (NetWorkManager::Instance().currentLoadCountIsZero()) CheckTutorialProgress();
    // Moves on to the next candidate and wraps: with three pending, position 2 goes back to 0. A
    // tutorial that has just started keeps the cursor where it is.
    if (!isTutorialPlaying && !notCompleteTutorials.empty())
        currentNotCompleteTutorialIndex =
            (currentNotCompleteTutorialIndex + 1) % static_cast<int>(notCompleteTutorials.size());
}

int TutorialUI::CursorTutorial() const {
    // The -1 passes through GetTutorialStartIndex and TutorialOfStep unchanged, and
    // CheckTutorialProgress then returns without acting.
    if (notCompleteTutorials.empty()) return -1;
    const auto at = static_cast<std::size_t>(currentNotCompleteTutorialIndex);
    return at < notCompleteTutorials.size() ? notCompleteTutorials[at] : -1;
}

// ---- The rows ----

namespace {

bool GateHolds(const TutorialUI& ui, const TutorialGate& gate, bool start) {
    // Negative entries name no tutorial and are passed over. The level is tested at the start, and
    // on later steps only if the gate sets levelEveryStep.
    for (int required : gate.done)
        if (required >= 0 && !ui.Done(required)) return false;
    return (!start && !gate.levelEveryStep) || ui.Level(gate.level);
}

} // namespace

void TutorialUI::CheckTutorialProgress() {
    // Opening a dialogue sets the time scale to 0, so this also keeps rows from acting behind it.
    if (MyTime::TimeScale() != 1.0f) return;
    // Recounted before the gates and rows are tested, so that they see the screens open in this
    // pass.
    CountOpenScreens();
    const int tutorial = TutorialOfStep(tutorialIndex);
    // The tutorial battle's steps have no lobby logic.
    if (tutorial < 1) return;
    const TutorialGate& gate = TutorialGates()[static_cast<std::size_t>(tutorial)];
    const bool start = !isTutorialPlaying;
    if (!GateHolds(*this, gate, start)) return;
    // The conditions in needs are tested on every pass, also in the middle of a tutorial, where a
    // failing one only pauses it. Those in also and more count for the start alone.
    if ((gate.needs & TutorialGate::NotDoneItself) && Done(tutorial)) return;
    if ((gate.needs & TutorialGate::NoResultAlways) && GameStatic::gameClear != GameState::None) return;
    if ((gate.needs & TutorialGate::HeroSlot) && !(heroPopup && !heroPopup->Scrollslots().empty())) return;
    if ((gate.needs & TutorialGate::InventorySlot) && !(inventoryPopup && !inventoryPopup->Scrollslots().empty()))
        return;
    // Tells a start row from a later one: it sits at the tutorial's first step with sub-step 0.
    const bool firstStep = tutorialIndex == GetTutorialStartIndex(tutorial) && tutorialSubIndex == 0;
    if (start) {
        if (!firstStep) return;
        // A screen that is not set counts as closed, so its absence does not block a start.
        const auto closed = [](const auto& screen) { return !screen || !screen->popupActive(); };
        const std::uint32_t also = gate.also;
        if ((also & TutorialGate::Idle) && !Idle()) return;
        if ((also & TutorialGate::Main) && !MainOpen()) return;
        if ((also & TutorialGate::NoResult) && GameStatic::gameClear != GameState::None) return;
        if ((also & TutorialGate::NoReturnWait) && ConvenientFunction::Instance().enterFunctionsCount() != 0) return;
        if ((also & TutorialGate::PartyClosed) && !closed(partyPopup)) return;
        if ((also & TutorialGate::DungeonClosed) && !closed(dungeonPopup)) return;
        if ((also & TutorialGate::InventoryClosed) && !closed(inventoryPopup)) return;
        if ((also & TutorialGate::HeroClosed) && !closed(heroPopup)) return;
        if (gate.more && !gate.more(*this)) return;
    } else if (firstStep) {
        // A start row runs once: the tutorial under way waits for its dialogue's close.
        return;
    }
    RunRows(tutorialIndex, tutorialSubIndex);
}

void TutorialUI::SetTutorialFunc() {
    // The step that opened the dialogue decides what follows, because tutorialIndex can have moved
    // on since. It is the fallback when no dialogue step is recorded.
    RunRows(dialogueStep >= 0 ? dialogueStep : tutorialIndex, TutorialStep::AfterDialogue);
}

void TutorialUI::RunRows(int step, int sub) {
    // At most one row acts per call, and table order breaks ties. A row that changes the sub-step
    // therefore does not set off the next row in the same pass. A row without a wait acts at once.
    for (const auto group : TutorialStepGroups)
        for (const TutorialStep& row : group())
            if (row.step == step && row.sub == sub && (!row.wait || row.wait(*this))) {
                row.then(*this);
                return;
            }
}

// ---- The terms of the rows ----

bool TutorialUI::Done(int tutorial) const {
    const auto& cleared = UserData::Instance().tutorialIsClear;
    // A number out of range reads as not done; the range test must come first, as it guards the
    // array access.
    return InRange(tutorial) && cleared[static_cast<std::size_t>(tutorial)];
}

bool TutorialUI::Level(int level) const {
    return userInfo && userInfo->userLevel >= level;
}

bool TutorialUI::MainOpen() const {
    return mainPopup && mainPopup->popupActive();
}

bool TutorialUI::HandShown() const {
    // Asks for the whole hierarchy, so a hand attached to a control on a hidden screen counts as
    // not shown.
    return tutorialObject && tutorialObject->gameObject()->activeInHierarchy();
}

engine::RectTransform* TutorialUI::Target(int target) const {
    if (target < 0 || target >= static_cast<int>(tutorialPositions.size())) {
        engine::Debug::LogError("TutorialUI: the scene has no pointing target P" + std::to_string(target));
        return nullptr;
    }
    return tutorialPositions[static_cast<std::size_t>(target)].get();
}

bool TutorialUI::TargetShown(int target) const {
    const engine::RectTransform* at = Target(target);
    return at && at->gameObject()->activeInHierarchy();
}

engine::Selectable* TutorialUI::TargetControl(int target) const {
    engine::RectTransform* at = Target(target);
    if (!at) return nullptr;
    // A Button wins over a Toggle on the same object. With neither the result is null, which
    // SetInteractable ignores, so the hand can still point at a plain object.
    if (auto* button = at->gameObject()->GetComponent<engine::Button>()) return button;
    return at->gameObject()->GetComponent<engine::Toggle>();
}

// ---- Dialogues ----

void TutorialUI::StartTutorial() {
    LogTutorialEvent();
    Dialogue();
}

void TutorialUI::Dialogue() {
    LoadDialogue(tutorialIndex);
}

void TutorialUI::LoadDialogue(int step) {
    const Event::Lines* lines = Event::StoryLines(StageType::Tutorial, step);
    if (!lines) {
        engine::Debug::LogError("TutorialUI: the story table EventInfo has no tutorial dialogue " +
                                std::to_string(step));
        return;
    }
    gameEvent.SetEventInfo(*lines);
    // This call opens the dialogue rather than answering a click. It must come before
    // dialogueTutorial is set, since the first dialogue of a tutorial gives playingTutorial its
    // value in there.
    EventBtn();
    dialogueStep = step;
    dialogueTutorial = playingTutorial;
}

void TutorialUI::EventBtn() {
    // One handler serves opening, clicking through and closing. While typing, the time scale tells
    // the cases apart: running time means a newly loaded dialogue to open, stopped time means a
    // click that completes the text.
    switch (gameEvent.isNext) {
    case Event::Typing:
        if (MyTime::TimeScale() != 0.0f) {
            // A step has just loaded its dialogue.
            HideHand();
            // The first dialogue of a tutorial starts it.
            if (!isTutorialPlaying) playingTutorial = TutorialOfStep(tutorialIndex);
            isTutorialPlaying = true;
            Show(skipBtn, true);
            OffUIBtns();
            MyTime::SetTimeZero();
            // From here Update passes its frames to the dialogue until the event ends.
            gameEvent.eventEnd = false;
            Show(eventBtn, true);
        } else {
            gameEvent.CompleteText();
            gameEvent.isNext = Event::Advance;
        }
        break;
    case Event::Waiting:
        if (!gameEvent.eventEnd) {
            gameEvent.isNext = Event::Advance;
            break;
        }
        // The close: what the step that opened the dialogue does next, unless its tutorial has ended
        // (finished at once, or skipped) in the meantime.
        if (isTutorialPlaying && playingTutorial == dialogueTutorial) SetTutorialFunc();
        // Cleared only after SetTutorialFunc, which reads dialogueStep to find its row.
        dialogueStep = -1;
        dialogueTutorial = -1;
        Show(eventBtn, false);
        MyTime::SetTimeOne();
        break;
    default:
        break;
    }
}

void TutorialUI::TutorialBtn() {
    MyTime::SetTimeOne();
    Show(tutorialBtn, false);
    if (tutorialObject) tutorialObject->gameObject()->SetActive(false);
}

// ---- Lock-down and unlock ----

std::uint64_t TutorialUI::KeyOf(const engine::Selectable& control) {
    // The instance id alone would merge two controls on one object, so the low 16 bits hold the
    // slot: id 5 with slot 2 gives 5 * 65536 + 2 = 327682.
    return (static_cast<std::uint64_t>(control.gameObject()->GetInstanceID()) << 16) |
           static_cast<std::uint64_t>(control.slot() & 0xffff);
}

void TutorialUI::SetInteractable(engine::Selectable* control, bool interactable) {
    if (!control) return;
    // Only the first change since the last unlock is recorded, before it takes effect. A button
    // that was on, then locked, pointed at and locked again by a second dialogue is thus still
    // restored to on.
    if (recordedKeys.insert(KeyOf(*control)).second)
        recorded.push_back({engine::Ref<engine::Selectable>(control), control->interactable()});
    control->SetInteractable(interactable);
}

void TutorialUI::RestoreInteractable(engine::Selectable* control) {
    if (!control) return;
    // The record is kept, so OnUIBtns still covers this control later. A control never recorded is
    // left as it is.
    for (const Recorded& entry : recorded)
        if (entry.control.get() == control) {
            control->SetInteractable(entry.interactable);
            return;
        }
}

// The screens of the lobby scene only: the network overlay, kept across scenes, is no lobby screen,
// and its notice of a failed request must stay usable in the middle of a tutorial.
void TutorialUI::FindScreens() {
    // Searched anew at each lock and unlock, so screens created since the last search are
    // included.
    simpleUIs = engine::FindObjectsOfType<SimpleUI>();
    const engine::Scene lobby = gameObject()->scene();
    std::erase_if(simpleUIs, [&lobby](const SimpleUI* screen) { return !(screen->gameObject()->scene() == lobby); });
}

void TutorialUI::CountOpenScreens() {
    openScreens = 0;
    for (const SimpleUI* screen : simpleUIs)
        if (screen->popupActive()) ++openScreens;
}

void TutorialUI::OffUIBtns() {
    FindScreens();
    for (SimpleUI* screen : simpleUIs) {
        // Runs for each dialogue that opens, which also locks again whatever an earlier step had
        // unlocked. Empty references are passed over by SetInteractable.
        for (const auto& button : screen->btns)
            SetInteractable(button.get(), false);
        for (const auto& toggle : screen->toggles)
            SetInteractable(toggle.get(), false);
    }
}

void TutorialUI::OnUIBtns() {
    FindScreens();
    // A control destroyed since reads as empty and is skipped.
    for (const Recorded& entry : recorded)
        if (engine::Selectable* control = entry.control.get()) control->SetInteractable(entry.interactable);
    // The list and the key set must be emptied together: a key left behind would keep that control
    // from being recorded in the next tutorial.
    recorded.clear();
    recordedKeys.clear();
}

// ---- The hand ----

void TutorialUI::ShowHand() {
    if (tutorialObject) tutorialObject->gameObject()->SetActive(true);
}

void TutorialUI::HideHand() {
    if (!tutorialObject) return;
    engine::GameObject* hand = tutorialObject->gameObject();
    // Attach may have left the hand under a control. Bringing it home keeps it from depending on
    // that control's screen.
    if (tutorialObjectParent && hand->transform()->parent() != tutorialObjectParent.get())
        hand->transform()->SetParent(tutorialObjectParent.get(), false);
    hand->SetActive(false);
}

void TutorialUI::PointAt(const engine::Transform& at, engine::Selectable* control) {
    if (tutorialObject) {
        engine::Transform* hand = tutorialObject->transform();
        // The parent is put right before the position is set, so the position is applied under the
        // parent the hand will keep.
        if (tutorialObjectParent && hand->parent() != tutorialObjectParent.get())
            hand->SetParent(tutorialObjectParent.get(), false);
        ShowHand();
        hand->SetPosition(at.position());
    }
    // The control is unlocked even when the scene has no hand, so the tutorial can still go on.
    SetInteractable(control, true);
}

void TutorialUI::Point(int target) {
    if (const engine::RectTransform* at = Target(target)) PointAt(*at, TargetControl(target));
}

void TutorialUI::PointChild(int target) {
    const engine::RectTransform* at = Target(target);
    if (!at) return;
    // Only the hand's place comes from the first child; the control to unlock is still looked up
    // on the target itself.
    PointAt(at->childCount() > 0 ? *at->GetChild(0) : static_cast<const engine::Transform&>(*at),
            TargetControl(target));
}

void TutorialUI::Attach(engine::Selectable* control) {
    // Without a control the hand is not shown either. Unlike PointAt, this makes the hand a child
    // of the control, so it follows when the control moves, for example in a scrolling list.
    if (!control) return;
    if (tutorialObject) {
        engine::Transform* hand = tutorialObject->transform();
        ShowHand();
        hand->SetParent(control->transform(), false);
        hand->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    SetInteractable(control, true);
}

// ---- Finishing and skipping ----

void TutorialUI::Report(int tutorial) {
    UserData::Request(NetWorkURLType::POST_TutorialWrite, HTTPMethods::POST, {tutorial});
}

void TutorialUI::MarkCleared(int tutorial) {
    if (!InRange(tutorial)) return;
    // The flag and the pending list change together. Clearing a tutorial twice does no harm, as
    // erasing an absent number changes nothing.
    UserData::Instance().tutorialIsClear[static_cast<std::size_t>(tutorial)] = true;
    std::erase(notCompleteTutorials, tutorial);
}

void TutorialUI::EndTutorial() {
    tutorialSubIndex = 0;
    isTutorialPlaying = false;
    playingTutorial = -1;
    // The search starts over at the first pending tutorial. tutorialIndex needs no reset, since
    // Update sets it from the cursor while nothing plays.
    currentNotCompleteTutorialIndex = 0;
    Show(skipBtn, false);
    OnUIBtns();
    SetShopScrolling(true);
}

void TutorialUI::SetShopScrolling(bool vertical) {
    // The page's parent is the viewport, whose parent scrolls.
    engine::RectTransform* page = shopPopup && !shopPopup->uiObjs.empty() ? shopPopup->uiObjs[0].get() : nullptr;
    engine::Transform* viewport = page ? page->parent() : nullptr;
    engine::Transform* view = viewport ? viewport->parent() : nullptr;
    auto* scroll = view ? view->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
    // Leaves a view that is already in the wanted state alone; otherwise its remaining movement is
    // stopped along with the change.
    if (!scroll || scroll->vertical == vertical) return;
    scroll->vertical = vertical;
    scroll->StopMovement();
}

void TutorialUI::Finish(int tutorial) {
    HideHand();
    // The tutorial leaves the pending list before EndTutorial clears the playing state, so the
    // next search cannot pick it again.
    Report(tutorial);
    MarkCleared(tutorial);
    EndTutorial();
}

void TutorialUI::GoStep(int step) {
    tutorialIndex = step;
    // Sub-steps count from 0 within each step, so the new step's rows begin at their first one.
    tutorialSubIndex = 0;
}

void TutorialUI::Skip() {
    if (!isTutorialPlaying) return;
    // A dialogue still open at this point runs on to its close, where EventBtn sees that the
    // tutorial has ended and runs no row for it.
    const int tutorial = playingTutorial;
    HideHand();
    // Tutorials 3 and 4 are reported and cleared when their dialogue closes; they only end here.
    if (Done(tutorial)) {
        EndTutorial();
        return;
    }
    Report(tutorial);
    MarkCleared(tutorial);
    EndTutorial();
}

void TutorialUI::LogTutorialEvent() {
    const int tutorial = TutorialOfStep(tutorialIndex);
    // Dialogues of later steps pass through without an event, so a tutorial is logged only at its
    // first step.
    if (tutorial < 0 || GetTutorialStartIndex(tutorial) != tutorialIndex) return;
    if (auto* front = engine::FindObjectOfType<FirebaseManager>())
        front->TryLogTutorialEvent(std::string(NameOf(tutorial)) + std::string(EventSuffix), TouchType::PC);
}

// ---- The exhibition preview ----

void TutorialUI::PreviewShow() {
    UserData& data = UserData::Instance();
    // Its routine runs on the frame, which is gone once no tutorial is pending.
    if (!gameObject()->activeInHierarchy()) return;
    // vellmoVer is set further down, which makes a second call return here; the campaign must also
    // be past stage 1.
    if (GameStatic::vellmoVer || data.userInfo.campaignStage <= 1) return;
    // Bounded by the list: with 7 heroes, 7 receive pieces rather than 10.
    const int heroes = std::min(PreviewHeroes, static_cast<int>(data.heroList.size()));
    for (int index = 0; index < heroes; ++index) {
        Unit& hero = *data.heroList[static_cast<std::size_t>(index)];
        hero.GetUnit();
        hero.piece = PreviewPieces;
    }
    data.goodsinfo.experienceScroll[0] = PreviewScrolls;
    data.goodsinfo.experienceScroll[1] = PreviewScrolls;
    ShowVersion();
    data.userInfo.campaignStage += 1;
    data.SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
    GameStatic::vellmoVer = true;
    StartCoroutine(ContentUnLockCheat());
}

void TutorialUI::ShowVersion() {
    // Done() now holds for every tutorial number in range, so gates that require earlier tutorials
    // pass, and those with NotDoneItself stay shut.
    UserData::Instance().tutorialIsClear.fill(true);
}

engine::Routine TutorialUI::ContentUnLockCheat() {
    UserData& data = UserData::Instance();
    // The top bar is refreshed only after this routine has finished, so that it shows the new user
    // data.
    co_await StartCoroutine(data.userInfo.SetcalculatorLevel(PreviewExperience));
    if (LobbyTopBar* topBar = GlobalData::FindObjectScript<LobbyTopBar>("UserManager")) topBar->UserUISetting();
    for (int story = 0; story < PreviewStories; ++story) {
        const std::string key = engine::Format("ip_{0}", story);
        // Looked up with find so that a missing key is not added to the map; the requests for ip_0
        // to ip_11 and destiny_0 to destiny_11 go out either way.
        if (const auto found = data.ipDungeon.find(key); found != data.ipDungeon.end()) found->second += 1;
        UserData::Request(NetWorkURLType::POST_UseIPDungeonInfo, HTTPMethods::POST, {key, story});
        UserData::Request(NetWorkURLType::POST_UseDestinyDungeonInfo, HTTPMethods::POST,
                          {engine::Format("destiny_{0}", story), story});
    }
    if (dungeonPopup) {
        dungeonPopup->SetOpenPopUp();
        dungeonPopup->OpenDungeon(DungeonType::Endless);
    }
}

void TutorialUI::OpenPopupText(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    // The object is activated before its clip is played; one without an Animation just appears.
    if (auto* clips = obj->GetComponent<engine::Animation>()) clips->Play("OpenPopup");
}

void TutorialUI::ClosePopupText(engine::GameObject* obj) {
    if (!obj) return;
    // Only plays the clip: the object is not deactivated here, so one without an Animation stays
    // as it is.
    if (auto* clips = obj->GetComponent<engine::Animation>()) clips->Play("ClosePopup");
}

void TutorialUI::Show(const engine::Ref<engine::Button>& button, bool shown) const {
    if (button) button->gameObject()->SetActive(shown);
}
