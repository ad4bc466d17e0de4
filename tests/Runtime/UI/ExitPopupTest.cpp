#include "ExitPopupScene.h"

#include "Runtime/ClassInitializer/ClassInitializer.h"
#include "Runtime/UI/ExitPopup.h"
#include "Runtime/UIFlow/FlowScreen.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using engine::GameObject;
using KesUtil::UI::ExitPopup;
using KesUtil::UIFlow::CloseMode;
using KesUtil::UIFlow::OpenMode;

namespace {

class ExitPopupTest : public FlowTest {
protected:
    ExitPopupTest() {
        engine::SceneManager::RegisterScene("ExitPopupTest", BuildExitPopupScene);
        engine::SceneManager::LoadScene("ExitPopupTest", engine::LoadSceneMode::Additive);
        lobby = GameObject::Find("Lobby")->GetComponent<FlowScreen>();
        lobby->journal = &journal;
        popup = flow.GetUI<ExitPopup>();
        flow.Enter(lobby, OpenMode::Change);
        // The lobby's back key asks whether to quit.
        lobby->onOpened = [this](FlowScreen&) {
            flow.SetBackKeyAction([this] { flow.Enter<ExitPopup>(OpenMode::Overlap); });
        };
        lobby->onOpened(*lobby);
        journal.clear();
    }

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
    EXPECT_EQ(Text("Title"), "exit") << "without a translation an id reads as itself";
    EXPECT_EQ(Text("Message"), "exit_again");
    EXPECT_FALSE(world.engine().isQuitRequested());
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
    EXPECT_EQ(journal, std::vector<std::string>{"Lobby opened from ExitPopup"});
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(flow.IsMoving());
    PressBack();
    EXPECT_EQ(flow.CurrentUI(), popup) << "the lobby's own back key is back";
    EXPECT_FALSE(world.engine().isQuitRequested());
}

TEST_F(ExitPopupTest, CloseWhenItIsNotOnTopOnlyHidesIt) {
    popup->Open();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    popup->Close();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(flow.CurrentUI(), lobby);
    EXPECT_TRUE(journal.empty());
}

// The popup's texts in the six languages of the game.
const std::map<std::string, std::map<std::string, std::string>> Translations = {
    {"kr", {{"exit", "게임 종료"}, {"exit_again", "뒤로 버튼을 한 번 더 누르면 게임이 종료됩니다."}}},
    {"jp", {{"exit", "ゲーム終了"}, {"exit_again", "もう一度戻るボタンを押すとゲームを終了します。"}}},
    {"en", {{"exit", "Quit game"}, {"exit_again", "Press back once more to quit the game."}}},
    {"cn", {{"exit", "退出游戏"}, {"exit_again", "再按一次返回键即可退出游戏。"}}},
    {"tc", {{"exit", "退出遊戲"}, {"exit_again", "再按一次返回鍵即可退出遊戲。"}}},
    {"id",
     {{"exit", "Keluar permainan"}, {"exit_again", "Tekan tombol kembali sekali lagi untuk keluar dari permainan."}}},
};

TEST_F(ExitPopupTest, TheTranslatedTextsFitTheirBoxesInEveryLanguage) {
    for (const auto& [language, texts] : Translations) {
        popup->translator = [&texts = texts](const std::string& id) { return texts.at(id); };
        flow.Enter(popup, OpenMode::Overlap);
        EXPECT_EQ(Text("Title"), texts.at("exit")) << language;
        EXPECT_EQ(Text("Message"), texts.at("exit_again")) << language;
        for (const char* name : {"Title", "Message"}) {
            const auto* text = GameObject::Find(name)->GetComponent<engine::Text>();
            const engine::Vector2 box = text->gameObject()->rectTransform()->sizeDelta();
            EXPECT_LE(text->preferredHeight(), box.y) << language << " " << name;
            for (const engine::TextLine& line : text->Lines(box.x))
                EXPECT_LE(line.width, box.x) << language << " " << name;
        }
        world.Step();
        const engine::test::PictureFile shot = Shoot("exit_popup_" + language + ".png");
        ASSERT_TRUE(shot.loaded());
        // Glyphs drawn in the message box, none beside the panel.
        const auto bright = [](const engine::test::PictureFile::Pixel& p) { return p.r > 200 && p.g > 200; };
        EXPECT_GT(shot.Count(140, 820, 940, 1060, bright), 500) << language;
        EXPECT_EQ(shot.Count(0, 820, 80, 1060, bright), 0) << language;
        popup->Close();
    }
}

} // namespace
