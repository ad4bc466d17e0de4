/*
 * Runs the exit popup in its scene together with the UI flow and follows the back key: in the
 * lobby it opens the popup, in the popup it quits. The fixture loads the tables, then the scene,
 * then enters the lobby; the scene's translation needs the tables first. The tests press back,
 * click or call the popup and the flow directly, then check the current screen, the quit request
 * and the journal. The last test measures and photographs the texts in six languages.
 */
#include "ExitPopupScene.h"

#include "Runtime/ClassInitializer/ClassInitializer.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/Translate/Translator.h"
#include "Runtime/UI/ExitPopup.h"
#include "Runtime/UIFlow/FlowScreen.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace Runtime_UI_ExitPopupTest {

using engine::GameObject;
using KesUtil::UI::ExitPopup;
using KesUtil::UIFlow::CloseMode;
using KesUtil::UIFlow::OpenMode;

namespace {

class ExitPopupTest : public FlowTest {
protected:
    ExitPopupTest() {
        // The tables are static and outlive a fixture, so they are reset here and again in the
        // destructor to keep tests apart.
        KesDB::Core::TableService::Reset();
        KesDB::Core::TableService::Load([](const KesDB::Result&) {});
        // Chosen before the scene loads, because the tests compare English texts such as "Quit
        // game".
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::SceneManager::RegisterScene("ExitPopupTest", BuildExitPopupScene);
        engine::SceneManager::LoadScene("ExitPopupTest", engine::LoadSceneMode::Additive);
        lobby = GameObject::Find("Lobby")->GetComponent<FlowScreen>();
        lobby->journal = &journal;
        // The popup is hidden, yet the flow knows it, since the scene's class initializer has
        // registered it.
        popup = flow.GetUI<ExitPopup>();
        flow.Enter(lobby, OpenMode::Change);
        // The lobby's back key asks whether to quit.
        lobby->onOpened = [this](FlowScreen&) {
            // Set again at each opening, because the popup puts its own back action in place while
            // it is open.
            flow.SetBackKeyAction([this] { flow.Enter<ExitPopup>(OpenMode::Overlap); });
        };
        // The lobby was entered before the callback was assigned, so it is run once by hand. The
        // journal is then emptied, so that the tests see just their own entries.
        lobby->onOpened(*lobby);
        journal.clear();
    }

    ~ExitPopupTest() override { KesDB::Core::TableService::Reset(); }

    std::string Text(const char* name) const { return GameObject::Find(name)->GetComponent<engine::Text>()->text; }

    FlowScreen* lobby = nullptr;
    ExitPopup* popup = nullptr;
};

TEST_F(ExitPopupTest, TheSceneStartsItHiddenAndRegistered) {
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    KesUtil::ClassInitializer::ClassInitializer::Instance()->Deinitialize();
    EXPECT_THROW(flow.GetUI<ExitPopup>(), std::out_of_range) << "shutting the scene down unregisters it";
}

TEST_F(ExitPopupTest, WhileItIsOpenTheBackKeyQuits) {
    PressBack();
    ASSERT_EQ(flow.CurrentUI(), popup);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Text("Title"), "Quit game") << "the scene's translation";
    EXPECT_EQ(Text("Message"), "Press the back key again\nto quit the game.");
    EXPECT_FALSE(world.engine().isQuitRequested());
    // The first press ran the lobby's action and this one runs the popup's, with the same key.
    PressBack();
    EXPECT_TRUE(world.engine().isQuitRequested());
}

TEST_F(ExitPopupTest, TheQuitButtonQuits) {
    flow.Enter(popup, OpenMode::Overlap);
    world.Click("QuitButton");
    EXPECT_TRUE(world.engine().isQuitRequested());
}

TEST_F(ExitPopupTest, CancelGoesBackToTheScreenBelow) {
    PressBack();
    world.Click("CancelButton");
    EXPECT_EQ(flow.CurrentUI(), lobby);
    // The lobby's reopening is what runs its callback again, and the back press below depends on
    // that.
    EXPECT_EQ(journal, std::vector<std::string>{"Lobby opened from ExitPopup"});
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(flow.IsMoving());
    PressBack();
    EXPECT_EQ(flow.CurrentUI(), popup) << "the lobby's own back key is back";
    EXPECT_FALSE(world.engine().isQuitRequested());
}

TEST_F(ExitPopupTest, CloseWhenItIsNotOnTopOnlyHidesIt) {
    // Opened without the flow, so the lobby is still the current screen and Close has no step back
    // to make.
    popup->Open();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    popup->Close();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(flow.CurrentUI(), lobby);
    EXPECT_TRUE(journal.empty());
}

// The popup's texts in the six languages of the game.
// The shipped scene table's columns, with the device language that picks each one's typeface.
const std::pair<const char*, engine::SystemLanguage> Languages[] = {
    {"Korean", engine::SystemLanguage::Korean},
    {"Japanese", engine::SystemLanguage::Japanese},
    {"English", engine::SystemLanguage::English},
    {"ChineseSimplified", engine::SystemLanguage::ChineseSimplified},
    {"ChineseTraditional", engine::SystemLanguage::ChineseTraditional},
    {"Indonesian", engine::SystemLanguage::Indonesian},
};

TEST_F(ExitPopupTest, TheTranslatedTextsFitTheirBoxesInEveryLanguage) {
    for (const auto& [language, device] : Languages) {
        engine::Application::SetSystemLanguage(device);
        const auto table =
            std::make_shared<KesUtil::Translate::Translator>("translate", "SceneTranslateText", language);
        // The action shares ownership of the table, which keeps it alive as long as the popup
        // holds the translator, beyond this pass of the loop. It is set before Enter because the
        // popup fills its texts on opening.
        popup->translator = [table](const std::string& id) { return table->Get(id); };
        flow.Enter(popup, OpenMode::Overlap);
        EXPECT_EQ(Text("Title"), table->Get("exit")) << language;
        EXPECT_EQ(Text("Message"), table->Get("exit_again")) << language;
        for (const char* name : {"Title", "Message"}) {
            const auto* text = GameObject::Find(name)->GetComponent<engine::Text>();
            const engine::Vector2 box = text->gameObject()->rectTransform()->sizeDelta();
            EXPECT_LE(text->preferredHeight(), box.y) << language << " " << name;
            // The height alone would miss a word too long to wrap, so each line is measured
            // against the box's width as well.
            for (const engine::TextLine& line : text->Lines(box.x))
                EXPECT_LE(line.width, box.x) << language << " " << name;
        }
        world.Step();
        const engine::test::PictureFile shot = Shoot(std::string("exit_popup_") + language + ".png");
        ASSERT_TRUE(shot.loaded());
        // Glyphs drawn in the message box, none beside the panel.
        const auto bright = [](const engine::test::PictureFile::Pixel& p) { return p.r > 200 && p.g > 200; };
        // The area is the message box in pixels: centred at 540 and 960 - 20 = 940 and 800 x 240
        // in size, it spans x 140 to 940 and y 820 to 1060.
        EXPECT_GT(shot.Count(140, 820, 940, 1060, bright), 500) << language;
        // The panel is 900 wide and starts at x 90, so a strip up to 80 stays 10 pixels clear of
        // it.
        EXPECT_EQ(shot.Count(0, 820, 80, 1060, bright), 0) << language;
        // Goes back to the lobby, so that the next language enters the popup afresh with its own
        // translator.
        popup->Close();
    }
}

} // namespace

} // namespace Runtime_UI_ExitPopupTest
