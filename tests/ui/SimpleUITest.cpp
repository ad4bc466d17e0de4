/*
 * Drives a `SimpleUI` screen through taps, direct `onClick.Invoke()` calls, language changes and
 * timed coroutines, and checks what comes out. A button press is held for one frame with `istouch`
 * set and only then reaches `ButtonFuntion`, so the press tests step the world before they look at
 * `presses`. Toggles skip that wait. Language changes go through the `GlobalData` singleton, which
 * keeps count of the registered screens and texts. Each test builds its screens first and then
 * steps the world before using them.
 */
#include "UiTest.h"

#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "ui/SimpleUI.h"

namespace ui_SimpleUITest {

namespace {

using engine::GameObject;
using Word = GlobalData::WORDNAME;

// A screen that records what reaches it.
class RecordingScreen : public SimpleUI {
public:
    // The frame is kept beside the name so that a test can prove the one-frame delay and not
    // merely that the press arrived.
    struct Press {
        std::string button;
        int frame;
    };
    std::vector<Press> presses;
    std::vector<std::pair<std::string, bool>> toggled;
    int languages = 0;
    // Makes the screen close itself from inside its own dispatch, the case that must work although
    // a close during the wait is ignored.
    bool closeOnPress = false;

    void ButtonFuntion(const std::string& btnname, const std::string&) override {
        presses.push_back({btnname, engine::Time::frameCount()});
        // Runs while the press is being delivered, so this close takes effect in the same step.
        if (closeOnPress) SetClosePopUp(0);
    }
    void ToggleFuntion(const std::string& togglename, const std::string&, bool ison) override {
        toggled.emplace_back(togglename, ison);
    }
    void SetLanguage() override {
        ++languages;
        // Writes only the first record. Whatever the other records show afterwards is therefore
        // the work of `SimpleUI` itself. The checks allow for a screen with no records or with an
        // unset text.
        if (!textBoxes.empty() && textBoxes[0].textBoxes)
            textBoxes[0].textBoxes->text = GlobalData::Instance().GetWord(Word::WordUI, "Yes");
    }
};

class SimpleUITest : public ui::test::UiTest {
protected:
    // A screen on its own canvas: an open panel with two buttons, a toggle and three texts.
    RecordingScreen* MakeScreen(const std::string& name, float y) {
        // Every object's name starts with `name`, so two screens can live in one world and be
        // tapped or looked up separately: "Shop" gives "ShopOk", "Mail" gives "MailOk".
        GameObject* canvas = UiKit::Canvas(name + "Canvas", 0);
        GameObject* object = UiKit::Fill(name, canvas->transform());
        auto* screen = object->AddComponent<RecordingScreen>();
        GameObject* panel = UiKit::Fill(name + "Panel", object->transform());
        screen->popuppanel = panel;
        screen->btns = {UiKit::Button(name + "Ok", panel->transform(), {-200.0f, y}, {300.0f, 120.0f}, "OK"),
                        UiKit::Button(name + "Close", panel->transform(), {200.0f, y}, {300.0f, 120.0f}, "X")};
        // The toggle sits 300 below the buttons and the bound texts 300 above them. With screens
        // at y = 500 and y = -500 the first spans roughly 140 to 850 and the second -860 to -150,
        // so their controls don't overlap.
        screen->toggles = {UiKit::Toggle(name + "Sound", panel->transform(), {0.0f, y - 300.0f}, {120.0f, 120.0f})};
        // Record 0 is bound to a real word table and record 1 to `END`; the tests rely on this
        // order when they index `textBoxes`.
        for (Word table : {Word::WordUI, Word::END}) {
            GameObject* label = UiKit::Rect(name + "Text", panel->transform(), {0.0f, y + 300.0f}, {600.0f, 100.0f});
            SimpleUI::TextBoxes record;
            record.textBoxes = UiKit::Label(label, "from the scene", 40);
            record.wordType = {table};
            screen->textBoxes.push_back(record);
        }
        // Record 2 has no `wordType` at all, which must be treated like `END`: its text stays.
        SimpleUI::TextBoxes unbound;
        unbound.textBoxes =
            UiKit::Label(UiKit::Rect(name + "Title", panel->transform(), {0, 0}, {600, 100}), "Title", 40);
        screen->textBoxes.push_back(unbound);
        return screen;
    }

    std::size_t Clicks() { return static_cast<std::size_t>(audio().Starts("ui_click")); }
};

TEST_F(SimpleUITest, TwoTapsInOneFrameGiveOneClickAndOneDispatchInTheNextFrame) {
    PlaceSoundSystem();
    RecordingScreen* screen = MakeScreen("Shop", 0.0f);
    world.Step();
    engine::Vector2 ok;
    ASSERT_TRUE(engine::test::UiDriver::FindPoint("ShopOk", ok));
    // Both fingers go down in one frame and up in another, so the two clicks land in the same
    // frame and the second meets a press already pending.
    finger.TouchDown(0, ok);
    finger.TouchDown(1, ok);
    world.Step();
    finger.TouchUp(0);
    finger.TouchUp(1);
    world.Step();
    // Taken after the step that saw the release, so this is the frame of the click; the dispatch
    // must carry the number after it.
    const int tapped = engine::Time::frameCount();
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(screen->istouch);
    EXPECT_TRUE(screen->presses.empty()) << "the dispatch waits for the next frame";
    world.Step();
    ASSERT_EQ(screen->presses.size(), 1u);
    EXPECT_EQ(screen->presses[0].button, "ShopOk");
    EXPECT_EQ(screen->presses[0].frame, tapped + 1);
    EXPECT_FALSE(screen->istouch);
}

TEST_F(SimpleUITest, TapsOnTwoScreensInOneFrameBothDispatch) {
    RecordingScreen* shop = MakeScreen("Shop", 500.0f);
    RecordingScreen* mail = MakeScreen("Mail", -500.0f);
    world.Step();
    shop->GetButton("ShopOk")->onClick.Invoke();
    mail->GetButton("MailOk")->onClick.Invoke();
    // The shop already has "ShopOk" pending, so this press is dropped. The mail press above went
    // through because each screen holds its own pending state.
    shop->GetButton("ShopClose")->onClick.Invoke();
    world.Step();
    ASSERT_EQ(shop->presses.size(), 1u);
    EXPECT_EQ(shop->presses[0].button, "ShopOk");
    EXPECT_EQ(mail->presses.size(), 1u);
}

TEST_F(SimpleUITest, ACloseWhileAPressIsPendingIsIgnoredButOneFromTheDispatchCloses) {
    RecordingScreen* screen = MakeScreen("Shop", 0.0f);
    world.Step();
    screen->GetButton("ShopOk")->onClick.Invoke();
    // Comes between the press and its dispatch, so the popup must stay open, and the next step
    // must not carry out the close late.
    screen->SetClosePopUp(0);
    EXPECT_TRUE(screen->popupActive()) << "closed from outside while the press is on its way";
    world.Step();
    EXPECT_TRUE(screen->popupActive());
    screen->closeOnPress = true;
    screen->GetButton("ShopClose")->onClick.Invoke();
    world.Step();
    EXPECT_FALSE(screen->popupActive());
}

TEST_F(SimpleUITest, HidingAScreenWithAPressPendingLetsTheNextPressThrough) {
    RecordingScreen* screen = MakeScreen("Shop", 0.0f);
    world.Step();
    screen->GetButton("ShopOk")->onClick.Invoke();
    screen->gameObject()->SetActive(false);
    EXPECT_FALSE(screen->istouch);
    screen->gameObject()->SetActive(true);
    // Two steps, one more than a dispatch needs, show that the press is gone and not just delayed
    // by the hiding.
    world.Step(2);
    EXPECT_TRUE(screen->presses.empty()) << "the hidden press is lost";
    screen->GetButton("ShopOk")->onClick.Invoke();
    world.Step();
    EXPECT_EQ(screen->presses.size(), 1u);
}

TEST_F(SimpleUITest, TogglesReachTheScreenAtOnceAndTheirCheckpicFollows) {
    RecordingScreen* screen = MakeScreen("Option", 0.0f);
    world.Step();
    engine::Toggle* sound = screen->toggles[0].get();
    GameObject* checkpic = sound->transform()->Find("Background/Checkmark/checkpic")->gameObject();
    sound->SetIsOn(false);
    // Compared with no step in between, and against the whole list, so this also shows that
    // setting up the screen reported no toggle of its own.
    EXPECT_EQ(screen->toggled, (std::vector<std::pair<std::string, bool>>{{"OptionSound", false}}));
    EXPECT_FALSE(checkpic->activeSelf());
    // A real tap flips the toggle from off back to on, taking the same route to the screen as
    // `SetIsOn`.
    finger.Click("OptionSound");
    EXPECT_EQ(screen->toggled.back(), (std::pair<std::string, bool>{"OptionSound", true}));
    EXPECT_TRUE(checkpic->activeSelf());
    EXPECT_EQ(Clicks(), 0u) << "toggles play no sound";
}

TEST_F(SimpleUITest, TextsBoundToWordsAreClearedBeforeSetLanguageAndRefilledOnALanguageChange) {
    LoadShippedWords();
    RecordingScreen* screen = MakeScreen("Shop", 0.0f);
    world.Step();
    EXPECT_EQ(screen->languages, 1);
    EXPECT_EQ(screen->textBoxes[0].textBoxes->text, "OK");
    EXPECT_EQ(screen->textBoxes[1].textBoxes->text, "from the scene") << "END keeps the scene's text";
    EXPECT_EQ(screen->textBoxes[2].textBoxes->text, "Title") << "no word table keeps it too";
    // Refills the screen within the call: the checks below follow without a step.
    GlobalData::Instance().ChangeLangue(GlobalData::LanguegeType::kr);
    EXPECT_EQ(screen->languages, 2);
    EXPECT_EQ(screen->textBoxes[0].textBoxes->text, "확인");
    EXPECT_EQ(GlobalData::Instance().registeredScreenCount(), 1);
    // All three texts are registered, including the two that no word table fills.
    EXPECT_EQ(GlobalData::Instance().registeredTextCount(), 3);
}

TEST_F(SimpleUITest, ALanguageChangeRefillsLiveScreensAndDropsDestroyedOnes) {
    LoadShippedWords();
    RecordingScreen* shop = MakeScreen("Shop", 500.0f);
    RecordingScreen* mail = MakeScreen("Mail", -500.0f);
    world.Step();
    ASSERT_EQ(GlobalData::Instance().registeredScreenCount(), 2);
    // Destroys the whole canvas, so the mail screen goes together with its three texts. The step
    // lets the destruction finish before the language changes.
    engine::Destroy(mail->gameObject()->transform()->root()->gameObject());
    world.Step();
    GlobalData::Instance().ChangeLangue(GlobalData::LanguegeType::jp);
    EXPECT_EQ(shop->textBoxes[0].textBoxes->text, "確認");
    EXPECT_EQ(GlobalData::Instance().registeredScreenCount(), 1);
    GlobalData::Instance().SetChangeLanguage();
    // Three of the six texts are left, all of them the shop's.
    EXPECT_EQ(GlobalData::Instance().registeredTextCount(), 3);
}

TEST_F(SimpleUITest, TwoButtonsWithOneNameBothDispatchItAndGetButtonGivesTheLater) {
    RecordingScreen* screen = MakeScreen("Shop", 0.0f);
    engine::Button* twin =
        UiKit::Button("ShopOk", screen->popuppanel->transform(), {0.0f, -700.0f}, {300.0f, 120.0f}, "OK");
    // Added before the first step, so the screen sets itself up with both buttons.
    screen->btns.emplace_back(twin);
    world.Step();
    EXPECT_EQ(screen->GetButton("ShopOk"), twin);
    EXPECT_EQ(screen->GetButton("Nowhere"), nullptr);
    // Reached by index because `GetButton` now answers with the twin.
    screen->btns[0]->onClick.Invoke();
    // Without this step the first press would still be pending and the twin's would be dropped.
    world.Step();
    twin->onClick.Invoke();
    world.Step();
    ASSERT_EQ(screen->presses.size(), 2u);
    EXPECT_EQ(screen->presses[1].button, "ShopOk");
}

TEST_F(SimpleUITest, TimedRoutinesFollowFrameTime) {
    RecordingScreen* screen = MakeScreen("Shop", 0.0f);
    world.Step();
    GameObject* badge = UiKit::Rect("Badge", screen->transform(), {0, 0}, {10, 10});
    engine::Text* counter = screen->textBoxes[2].textBoxes.get();
    engine::Image* gauge =
        UiKit::Image(UiKit::Rect("Gauge", screen->transform(), {0, 0}, {10, 10}), engine::Color::white);
    bool waited = false;
    screen->StartCoroutine(screen->ActiveObject(badge, 0.5f));
    screen->StartCoroutine(screen->TextLerf(counter, 0, 100, 1.0f));
    screen->StartCoroutine(screen->ImageLerf(gauge, 0, 1, 1.0f));
    screen->StartCoroutine(screen->WaitNextTime(0.5f, [&] { waited = true; }));
    EXPECT_TRUE(badge->activeSelf());
    // Just short of the half-second mark: the one-second runs are about halfway (50 of 100, fill
    // 0.5), while the half-second waits have not yet ended.
    world.Step(29);
    EXPECT_NEAR(std::stoi(counter->text), 50, 1);
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(waited);
    // Two more frames carry both half-second waits past their limit.
    world.Step(2);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_TRUE(waited) << "once the time is exceeded";
    world.Step(30);
    EXPECT_TRUE(waited);
    EXPECT_EQ(counter->text, "100");
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);

    // A coroutine runs up to its first wait inside `StartCoroutine`, so a time of zero is over
    // before the call returns.
    screen->StartCoroutine(screen->ActiveObject(badge, 0.0f));
    EXPECT_FALSE(badge->activeSelf()) << "shown and hidden in the same call";
}

TEST_F(SimpleUITest, ShakingJoltsWithinSixteenUnitsAndPutsTheObjectBack) {
    RecordingScreen* screen = MakeScreen("Shop", 0.0f);
    world.Step();
    engine::Transform* panel = screen->popuppanel->transform();
    const engine::Vector3 rest = panel->localPosition();
    screen->StartCoroutine(screen->ShakeObject(panel, 0.5f));
    float farthest = 0.0f;
    // These 20 frames fall within the half-second shake, and the largest distance is kept because
    // any single frame may lie close to rest.
    for (int i = 0; i < 20; ++i) {
        world.Step();
        farthest = std::max(farthest, (panel->localPosition() - rest).magnitude());
    }
    EXPECT_GT(farthest, 0.0f);
    EXPECT_LE(farthest, 16.0f);
    // Brings the total to 40 frames, past the end of the shake, so the panel must be back where it
    // began.
    world.Step(20);
    EXPECT_EQ(panel->localPosition(), rest);
}

TEST_F(SimpleUITest, OpenAndCloseTextPlayTheirClips) {
    RecordingScreen* screen = MakeScreen("Shop", 0.0f);
    GameObject* banner = UiKit::Rect("Banner", screen->transform(), {0, 0}, {10, 10});
    auto* animation = banner->AddComponent<engine::Animation>();
    animation->clips = {{"OpenUI", 0.5f}, {"CloseUI", 0.5f}};
    // Keeps activation from starting a clip by itself, so a playing "OpenUI" can only come from
    // `OpenText`.
    animation->playAutomatically = false;
    banner->SetActive(false);
    world.Step();
    SimpleUI::OpenText(banner);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(animation->IsPlaying("OpenUI"));
    SimpleUI::CloseText(banner);
    EXPECT_TRUE(animation->IsPlaying("CloseUI"));
    EXPECT_TRUE(banner->activeSelf()) << "closing does not hide it";
}

TEST_F(SimpleUITest, HoverReachesEnterAndExitPointer) {
    struct HoverScreen : SimpleUI {
        int enters = 0, exits = 0;
        void EnterPointer() override { ++enters; }
        void ExitPointer() override { ++exits; }
    };
    GameObject* canvas = UiKit::Canvas("Canvas", 0);
    GameObject* object = UiKit::Rect("Hover", canvas->transform(), {0, 0}, {400, 400});
    // Gives the object a graphic for the pointer to hit.
    UiKit::Image(object, engine::Color::white);
    auto* screen = object->AddComponent<HoverScreen>();
    screen->SetHoverOnEventTrigger();
    world.Step();
    // One tap both enters and leaves the object, hence exactly one call of each handler.
    finger.Click("Hover");
    EXPECT_EQ(screen->enters, 1);
    EXPECT_EQ(screen->exits, 1);
}

} // namespace

} // namespace ui_SimpleUITest
