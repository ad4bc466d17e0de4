#pragma once

#include "../popups/PartyLobbyTest.h"

#include "common/MyTime.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "login/FirebaseManager.h"
#include "popups/shop/ShopPopup.h"
#include "tutorial/TutorialUI.h"
#include "ui/StagePopup.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace tutorial::test {

// The lobby "MainScene" as the game builds it with its tutorial frame, the request queue answered by
// a recording server, and every tutorial done unless the test names it pending.
class LobbyTutorialTest : public party::test::PartyLobbyTest {
protected:
    LobbyTutorialTest() { Pending({}); }
    ~LobbyTutorialTest() override { MyTime::SetTimeReset(); }

    // Every tutorial done but the ones given.
    static void Pending(std::initializer_list<int> tutorials) {
        auto& flags = data().tutorialIsClear;
        std::fill(flags.begin(), flags.begin() + TutorialUI::TutorialCount, true);
        for (int tutorial : tutorials)
            flags[static_cast<std::size_t>(tutorial)] = false;
    }
    static bool Done(int tutorial) { return data().tutorialIsClear[static_cast<std::size_t>(tutorial)]; }

    // The pauses the game clock holds: 0, 1, or 2 for more than one. The probe gives back the pause it
    // lets go of.
    static int PausesHeld() {
        if (MyTime::TimeScale() != 0.0f) return 0;
        MyTime::SetTimeOne();
        const bool one = MyTime::TimeScale() != 0.0f;
        MyTime::SetTimeZero();
        return one ? 1 : 2;
    }

    // The lobby opened and what its start asked of the server answered and forgotten; the game clock
    // is held meanwhile, so that no tutorial starts before the test looks.
    void Open() {
        MyTime::SetTimeZero();
        OpenLobby();
        Settle();
        MyTime::SetTimeOne();
        net.sent.clear();
        frame = engine::FindObjectOfType<TutorialUI>(true);
        ASSERT_NE(frame, nullptr);
    }

    // The frame found when the lobby opened, hidden or not.
    TutorialUI& tutorial() const { return *frame; }
    static ShopPopup& shop() { return Named<ShopPopup>("ShopPopup"); }
    static StagePopup& stages() { return Named<StagePopup>("StagePopup"); }

    // The tutorial numbers reported to the server so far, in order (what is queued is sent and
    // answered first).
    std::vector<int> Reports() {
        net.ReplyAll();
        std::vector<int> reported;
        for (const NetWorkServeDatas& packet : net.sent)
            if (packet.netWorkURLType == NetWorkURLType::POST_TutorialWrite)
                reported.push_back(std::get<std::int32_t>(packet.requestValue.at(0)));
        return reported;
    }

    // Steps frames, the server answering every request as it comes, until `done` holds; false when it
    // does not within `frames`.
    bool Serve(const std::function<bool()>& done, int frames = 600) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            net.ReplyAll();
            world.Step();
        }
        return done();
    }

    bool DialogueShown() const { return tutorial().eventBtn->gameObject()->activeInHierarchy(); }
    bool HandShown() const { return tutorial().HandShown(); }
    // The first dialogue line has appeared and no tutorial waits for the clock.
    bool UntilDialogue() {
        return Serve([this] { return DialogueShown(); });
    }
    // Presses "next" until the dialogue has closed.
    bool CloseDialogue() {
        for (int press = 0; press < 40 && DialogueShown(); ++press) {
            finger.Click("EventBtn");
            world.Step(2);
        }
        world.Step();
        return !DialogueShown();
    }
    // Lets the dialogue run by itself until its last line is shown in full; it then waits for its
    // last press.
    bool ShowAllLines() {
        return world.StepUntil([this] { return tutorial().gameEvent.eventEnd; }, 3000) && DialogueShown();
    }
    // Clicks an object by name, then answers what it sent.
    void Tap(const std::string& name) {
        finger.Click(name);
        world.Step();
        Settle();
    }
    void TapOn(const engine::GameObject& object) {
        finger.Click(engine::test::UiDriver::ScreenPoint(object));
        world.Step();
        Settle();
    }

    // Tutorial 2 played by clicks from the shop, as tutorial 1 leaves the player there, up to its
    // closing dialogue (shown, the tutorial already finished). The player owns hero 0.
    void PlayPartyTutorialToItsClose() {
        OwnHero(0);
        MyTime::SetTimeZero();
        Open();
        Tap("StoreTogle");
        ASSERT_TRUE(shop().popupActive());
        MyTime::SetTimeOne();
        ASSERT_TRUE(UntilDialogue());
        ASSERT_EQ(tutorial().playingTutorial, 2);
        ASSERT_TRUE(CloseDialogue());
        Tap("MainTogle");
        ASSERT_TRUE(Serve([this] { return HandShown(); }));
        Tap("ParttySettingBtn");
        ASSERT_TRUE(UntilDialogue()) << "the party screen's dialogue";
        ASSERT_TRUE(CloseDialogue());
        ASSERT_TRUE(Serve([this] { return HandShown(); }));
        TapOn(*party().Scrollslots().front());
        ASSERT_TRUE(details().popupActive());
        Tap("EnterBtn");
        ASSERT_TRUE(party().choiceParty->activeInHierarchy());
        Tap("PartySettingSlot1");
        ASSERT_TRUE(Serve([this] { return DialogueShown(); }));
    }

    // The analytics front, ready to send, so that the once-per-device tutorial events are recorded.
    void PlaceAnalyticsFront() {
        front = engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        front->SetEnabled(false);
        front->firebaseReady = true;
    }
    static bool Logged(const std::string& tutorialName) {
        return engine::Prefs::HasKey("QV_Tutorial_" + tutorialName + "_UI");
    }

    FirebaseManager* front = nullptr;
    TutorialUI* frame = nullptr;
};

} // namespace tutorial::test
