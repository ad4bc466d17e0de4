/*
 * Drives the request queue from an overlay that outlives scene changes, and shows the queue's
 * state on it. Update calls GetServerData on the manager each frame, while the manager reaches
 * back through the pointer given to SetOverlay to show the loading sign or a notice. StartUp has
 * to bind the two first: Update and LateUpdate do nothing without a manager, and Unbind brings
 * that state back.
 */
#include "login/NetWorkPopup.h"

#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "network/NetWorkManager.h"

namespace {

using Word = GlobalData::WORDNAME;

constexpr std::size_t LoadingElement = 0;
constexpr std::size_t SlowElement = 1;
constexpr std::size_t StatusLine = 2;
constexpr std::size_t NoticeElement = 3;

constexpr std::size_t StatusText = 0;
constexpr std::size_t NoticeText = 1;
constexpr std::size_t SlowText = 2;
constexpr std::size_t NoticeButtonText = 3;

constexpr const char* NoticeButton = "NoticeBtn";

} // namespace

NetWorkPopup& NetWorkPopup::Instance() {
    // Tries the recorded overlay, then one already in the scene, and creates a new object only
    // when both fail.
    if (NetWorkPopup* live = instance.get()) return *live;
    NetWorkPopup* found = engine::FindObjectOfType<NetWorkPopup>();
    if (!found) found = engine::GameObject::Create(ObjectName)->AddComponent<NetWorkPopup>();
    instance = engine::Ref<NetWorkPopup>(found);
    return *found;
}

void NetWorkPopup::Awake() {
    if (!instance) Instance();
}

void NetWorkPopup::StartUp() {
    SimpleUI::StartUp();
    if (instance.get() != this) {
        // A second overlay would pump the queue twice a frame; the first one stays.
        if (instance) {
            engine::Destroy(gameObject());
            // Leaves before SetOverlay, so a duplicate does not take the first overlay's place as
            // the manager's target.
            return;
        }
        instance = engine::Ref<NetWorkPopup>(this);
    }
    netWorkManager = &NetWorkManager::Instance();
    netWorkManager->SetOverlay(this);
    engine::DontDestroyOnLoad(gameObject());
    isGame = true;
    // Built once, since only the frame rate changes on the status line. Version 1.2.3 with code 45
    // reads "1.2.3 (45)", and a missing version reads "0".
    version = engine::Application::version().value_or("0") + " (" +
              std::to_string(GameStatic::GetPlatformVersionCode()) + ")";
}

void NetWorkPopup::SetLanguage() {
    const GlobalData& words = GlobalData::Instance();
    const auto write = [this](std::size_t box, const std::string& text) {
        if (box < textBoxes.size() && textBoxes[box].textBoxes) textBoxes[box].textBoxes->text = text;
    };
    write(SlowText, words.GetWord(Word::WordUI, "SlowNetwork"));
    write(NoticeButtonText, words.GetWord(Word::WordUI, "Yes"));
    // Only the open notice has its text written, so a language change rewrites the right message.
    if (notice == Notice::NetworkError) write(NoticeText, words.GetWord(Word::WordUI, "NetworkError"));
    if (notice == Notice::Maintenance) write(NoticeText, words.GetWord(Word::WordUI, "ServerMaintenance"));
}

void NetWorkPopup::SetShown(std::size_t element, bool shown) const {
    if (element < uiObjs.size() && uiObjs[element]) uiObjs[element]->gameObject()->SetActive(shown);
}

// ---- The request layer's operations ----

void NetWorkPopup::StartNetWorkLoding() {
    SetShown(LoadingElement, true);
}

void NetWorkPopup::EndNetWorkLoding() {
    // The sign stays while other requests are still counted; the last one to end hides it and
    // restarts the slow timer.
    if (!NetWorkManager::Instance().currentLoadCountIsZero()) return;
    SetShown(LoadingElement, false);
    SetShown(SlowElement, false);
    delay = 0.0f;
}

void NetWorkPopup::NetWorkErrorMessage() {
    ShowNotice(Notice::NetworkError);
}

void NetWorkPopup::NetWorkServerMaintenanceMessage() {
    ShowNotice(Notice::Maintenance);
}

engine::RoutineHandle NetWorkPopup::StartNetWorkRoutine(engine::Routine routine) {
    // Request routines run on this object because it is kept across scene changes, which would end
    // them on an ordinary scene object.
    return StartCoroutine(std::move(routine));
}

void NetWorkPopup::ShowNotice(Notice kind) {
    notice = kind;
    SetShown(StatusLine, false);
    SetShown(NoticeElement, true);
    // Maintenance has no way on from the notice: the player comes back later.
    if (engine::Button* close = GetButton(NoticeButton)) close->gameObject()->SetActive(kind == Notice::NetworkError);
    // Fills in the notice text, which depends on `notice` and so has to come after it is set.
    SetLanguage();
}

void NetWorkPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname != NoticeButton) return;
    notice = Notice::None;
    SetShown(NoticeElement, false);
    SetShown(StatusLine, true);
}

// ---- Every frame ----

void NetWorkPopup::Update() {
    if (!isGame || !netWorkManager) return;
    netWorkManager->GetServerData();
    if (StatusText < textBoxes.size() && textBoxes[StatusText].textBoxes)
        textBoxes[StatusText].textBoxes->text = "fps " + engine::FormatNumber(fps, "0.0") + " Ver " + version;
    MeasureFrameRate();
}

void NetWorkPopup::MeasureFrameRate() {
    const float now = engine::Time::realtimeSinceStartup();
    // The first call only records a starting time, as there is no interval to measure yet.
    if (firstTime) {
        firstTime = false;
        lastUpdate = now;
        frames = 0;
        return;
    }
    frames += 1;
    const float elapsed = now - lastUpdate;
    // Both limits must be passed before a new average is taken, so the figure does not jump with
    // each frame: 33 frames in 0.55 seconds give 60.
    if (elapsed > updateInterval && frames > requiredFrames) {
        fps = static_cast<float>(frames) / elapsed;
        lastUpdate = now;
        frames = 0;
    }
}

void NetWorkPopup::LateUpdate() {
    if (!isGame || !netWorkManager || netWorkManager->currentLoadCountIsZero()) return;
    // Adds up the time during which the count is not zero, so a chain of short requests without a
    // gap also brings up the slow sign.
    delay += engine::Time::deltaTime();
    if (delay > SlowSeconds) {
        SetShown(SlowElement, true);
        delay = 0.0f;
    }
}

// ---- Quit ----

void NetWorkPopup::OnApplicationQuit() {
    // Stops the request routines first, then releases the manager, and unbinds last because Unbind
    // clears the pointer that Release is called through.
    StopAllCoroutines();
    if (netWorkManager) netWorkManager->Release();
    Unbind();
    engine::Destroy(gameObject());
}

void NetWorkPopup::OnDestroy() {
    Unbind();
}

void NetWorkPopup::Unbind() {
    // Clearing the pointer makes a second call harmless: quitting unbinds here and then destroys
    // the object, whose OnDestroy unbinds again.
    if (netWorkManager) netWorkManager->SetOverlay(nullptr);
    netWorkManager = nullptr;
}
