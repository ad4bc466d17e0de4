// The mailbox against the local game server, with the mailbox set by the test: a letter of 50 gems
// is listed and taken by clicks, the gems rise after the reply, and the letter is gone at the next
// opening; a second take of the same letter is refused and grants nothing.
#include "LobbyRun.h"

#include "popups/mail/Letter.h"
#include "popups/mail/LetterPopup.h"

namespace gameserver::test::gameserver_MailEndToEndTest {
namespace {

using MailEndToEndTest = LobbyRun;

TEST_F(MailEndToEndTest, ALetterIsTakenOnceAndIsGoneAtTheNextOpening) {
    ASSERT_TRUE(NewPlayerInLobby()) << "the active scene is " << network::test::GameWorld::ActiveScene();
    const Mailbox::Letter letters[] = {{"A gift", "For your first days", "0,1,50"}};
    server->SetMailbox(data().token, letters);
    const int gems = goods().vel;

    OpenSideMenu();
    Click("LetterBtn");
    auto& mailbox = *GlobalData::FindObjectScript<LetterPopup>("LetterPopup");
    ASSERT_TRUE(mailbox.popupActive());
    ASSERT_EQ(mailbox.LetterRows(), 1);
    const Letter& row = *mailbox.scrollslots[0]->GetComponent<Letter>();
    EXPECT_EQ(row.letterInfo.titleInfo, "A gift");
    Click(*row.btns[0]->gameObject());
    EXPECT_EQ(goods().vel, gems + 50);
    EXPECT_EQ(mailbox.LetterRows(), 0);
    EXPECT_TRUE(mailbox.uiObjs[LetterPopup::RewardPanel]->gameObject()->activeSelf());
    ExpectNoFailure();
    Click("RewardDoneBtn");
    Click("DoneBtn");

    // The player state still holds the letter until the next fetch: a row drawn from it again is
    // refused by the server, which grants nothing.
    mailbox.SimpleUI::SetOpenPopUp();
    mailbox.CreateLetter();
    game->Step(2);
    ASSERT_EQ(mailbox.LetterRows(), 1);
    Click(*mailbox.scrollslots[0]->GetComponent<Letter>()->btns[0]->gameObject());
    game->Step(10);
    EXPECT_EQ(goods().vel, gems + 50);
    EXPECT_EQ(game->EventCount("Server_POST_Mail_Fail"), 1);
    EXPECT_FALSE(mailbox.uiObjs[LetterPopup::RewardPanel]->gameObject()->activeSelf());
    Click("NoticeBtn");
    mailbox.SetClosePopUp(0);

    Click("LetterBtn");
    ASSERT_TRUE(mailbox.popupActive());
    EXPECT_EQ(mailbox.LetterRows(), 0);
    EXPECT_TRUE(data().letterInfoList.empty());

    ASSERT_TRUE(Run("MainScene"));
    EXPECT_EQ(goods().vel, gems + 50) << "the server kept the gems";
}

} // namespace
} // namespace gameserver::test::gameserver_MailEndToEndTest
