// The mailbox: the fetch on opening, taking and deleting letters, the reward granted once the
// server accepted the take, and the mail badge.
#include "../LobbyScreenTest.h"

#include "popups/mail/Letter.h"
#include "popups/mail/LetterPopup.h"
#include "popups/shop/RewardSlot.h"

#include <string>
#include <vector>

namespace popups_mail_LetterPopupTest {

namespace {

using T = NetWorkURLType;

LetterInfo MakeLetter(int id, const std::string& title, const std::string& reward) {
    LetterInfo letter;
    letter.SetLetter(id, title, "Thanks for playing", reward, "2026-03-15 12:00:00");
    return letter;
}

class LetterPopupTest : public popups::test::LobbyScreenTest {
protected:
    LetterPopupTest() {
        OpenSettledLobby();
        // The server's mailbox: each fetch's reply replaces the player's letters with it.
        net.replies[T::Get_Mail] = [this] { data().letterInfoList = server; };
    }

    static LetterPopup& mailbox() { return Named<LetterPopup>("LetterPopup"); }
    static Letter& Row(int index) { return *mailbox().scrollslots.at(static_cast<std::size_t>(index))->GetComponent<Letter>(); }
    static bool PanelShown() { return mailbox().uiObjs[LetterPopup::RewardPanel]->gameObject()->activeSelf(); }
    static bool EmptyTextShown() { return TextOf(mailbox(), LetterPopup::EmptyText)->gameObject()->activeSelf(); }
    // Opens the mailbox and lets the fetch come back.
    void Open() {
        mailbox().SetOpenPopUp();
        Queued();
        world.Step(2);
    }

    std::vector<LetterInfo> server{MakeLetter(11, "Welcome", "0,0,100"), MakeLetter(12, "Gift", "0,1,50"),
                                   MakeLetter(13, "Tickets", "2,1,3")};
};

TEST_F(LetterPopupTest, OpeningTwiceQuicklyFetchesOnceAndOpensWithTheServersLetters) {
    mailbox().SetOpenPopUp();
    mailbox().SetOpenPopUp();
    world.Step();
    mailbox().SetOpenPopUp();
    EXPECT_EQ(Endpoints(Queued()), std::vector<T>{T::Get_Mail});
    EXPECT_FALSE(mailbox().popupActive()) << "it opens once the queue is idle, in the next frame";
    world.Step(2);
    ASSERT_TRUE(mailbox().popupActive());
    ASSERT_EQ(mailbox().LetterRows(), 3);
    EXPECT_EQ(TextOf(Row(1), Letter::TitleText)->text, "Gift");
    EXPECT_EQ(TextOf(Row(1), Letter::DateText)->text, "2026-03-15 12:00:00");
    EXPECT_EQ(Row(1).images[Letter::RewardIcon]->sprite, data().GetRewardImage(RewardType::Money, 1, -1));
    EXPECT_FALSE(EmptyTextShown());
    world.Step();
    EXPECT_TRUE(Flag(Notifys::Letter));
    // A second opening fetches again.
    mailbox().SetClosePopUp(0);
    Open();
    EXPECT_EQ(Of(net.sent, T::Get_Mail).size(), 2u);
}

// The row goes at once and the letter is closed on the server; its reward is granted, and the panel
// shows it, after the server's reply. The badge stays on while rows remain.
TEST_F(LetterPopupTest, TakingTheSecondOfThreeLettersGrantsItOnceTheServerAccepted) {
    Open();
    const int gems = goods().vel;
    Press(Row(1), "GetBtn");
    ASSERT_EQ(mailbox().LetterRows(), 2);
    EXPECT_EQ(TextOf(Row(0), Letter::TitleText)->text, "Welcome");
    EXPECT_EQ(TextOf(Row(1), Letter::TitleText)->text, "Tickets");
    EXPECT_EQ(goods().vel, gems) << "nothing before the reply";
    EXPECT_FALSE(PanelShown());

    const auto sent = Queued();
    ASSERT_EQ(Of(sent, T::POST_Mail).size(), 1u);
    EXPECT_EQ(Body(Of(sent, T::POST_Mail)[0]), R"({"mailId":12})");
    EXPECT_EQ(Of(sent, T::POST_UseMoneys).size(), 1u) << "the gems are pushed after the reply";
    EXPECT_EQ(goods().vel, gems + 50);
    EXPECT_TRUE(PanelShown());
    ASSERT_TRUE(mailbox().receivedSlot->ThisRewardInfo());
    EXPECT_EQ(mailbox().receivedSlot->ThisRewardInfo()->rewardCount, 50);
    world.Step();
    EXPECT_TRUE(Flag(Notifys::Letter));
    Press(mailbox(), "RewardDoneBtn");
    EXPECT_FALSE(PanelShown());
}

// A take the server never accepts grants nothing; the server still holds the letter, so the next
// fetch brings it back.
TEST_F(LetterPopupTest, ATakeThatFailsForGoodGrantsNothingAndTheLetterComesBack) {
    Open();
    const int gold = goods().gold;
    net.fails = FailsFor(T::POST_Mail);
    Press(Row(0), "GetBtn");
    Queued();
    world.Step();
    EXPECT_EQ(goods().gold, gold);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(mailbox().LetterRows(), 2) << "the row went at once";

    net.fails = {};
    mailbox().SetClosePopUp(0);
    Open();
    ASSERT_EQ(mailbox().LetterRows(), 3);
    EXPECT_EQ(TextOf(Row(0), Letter::TitleText)->text, "Welcome");
}

TEST_F(LetterPopupTest, DeletingTheLastRowTurnsTheBadgeOff) {
    server.resize(1);
    Open();
    world.Step();
    ASSERT_TRUE(Flag(Notifys::Letter));
    const int gold = goods().gold;
    Press(Row(0), "DelBtn");
    EXPECT_EQ(mailbox().LetterRows(), 0);
    const auto sent = Queued();
    EXPECT_EQ(Endpoints(sent), std::vector<T>{T::POST_Mail});
    EXPECT_EQ(Body(sent[0]), R"({"mailId":11})");
    world.Step();
    EXPECT_FALSE(Flag(Notifys::Letter));
    EXPECT_TRUE(EmptyTextShown());
    EXPECT_EQ(goods().gold, gold) << "a deleted letter grants nothing";
    EXPECT_FALSE(PanelShown());
}

TEST_F(LetterPopupTest, AnEmptyMailboxOpensEmptyWithTheBadgeOff) {
    world.Step();
    EXPECT_FALSE(Flag(Notifys::Letter)) << "nothing is shown before the first opening";
    server.clear();
    Open();
    EXPECT_TRUE(mailbox().popupActive());
    EXPECT_EQ(mailbox().LetterRows(), 0);
    EXPECT_TRUE(EmptyTextShown());
    EXPECT_FALSE(Flag(Notifys::Letter));
}

// A fetch that fails still opens the mailbox, with the letters held before.
TEST_F(LetterPopupTest, AFailedFetchOpensWithThePreviousLetters) {
    Open();
    mailbox().SetClosePopUp(0);
    server.clear();
    net.fails = FailsFor(T::Get_Mail);
    Open();
    EXPECT_TRUE(mailbox().popupActive());
    EXPECT_EQ(mailbox().LetterRows(), 3);
}

// The server's texts are shown as they stand, markup and all.
TEST_F(LetterPopupTest, TheServersTextsAreShownAsTheyStand) {
    server = {MakeLetter(21, "<color=#FF0000>Free</color> <b>gems</b>", "0,1,5")};
    Open();
    const engine::Text& title = *TextOf(Row(0), Letter::TitleText);
    EXPECT_EQ(title.text, "<color=#FF0000>Free</color> <b>gems</b>");
    EXPECT_FALSE(title.richText);
    EXPECT_FALSE(TextOf(Row(0), Letter::ContentText)->richText);
}

} // namespace

} // namespace popups_mail_LetterPopupTest
