// The mailbox in every language: with letters (the server's texts in any script), empty, and with
// the reward-received panel. Each shown text fits its box, everything drawn outside the list's view
// lies on the screen, and a few texts' glyphs are read back from the picture. The pictures (Korean
// and English) are for a person to look at, in the build folder's "screenshots/mail".
#include "../LobbyScreenTest.h"

#include "../PictureChecks.h"
#include "popups/mail/Letter.h"
#include "popups/mail/LetterPopup.h"

namespace popups_mail_LetterPictureTest {

namespace {

using popups::test::PictureChecks;
using T = NetWorkURLType;

class LetterPictureTest : public popups::test::LobbyScreenTest {
protected:
    LetterPictureTest() {
        OpenSettledLobby();
        net.replies[T::Get_Mail] = [this] { data().letterInfoList = letters; };
    }
    static LetterPopup& mailbox() { return Named<LetterPopup>("LetterPopup"); }
    void Open(std::vector<LetterInfo> shown) {
        letters = std::move(shown);
        mailbox().SetOpenPopUp();
        Queued();
    }
    static LetterInfo MakeLetter(int id, const std::string& title, const std::string& content,
                                 const std::string& reward) {
        LetterInfo letter;
        letter.SetLetter(id, title, content, reward, "2026-03-15 12:00:00");
        return letter;
    }

    std::vector<LetterInfo> letters;
};

TEST_F(LetterPictureTest, TheMailboxFitsItsTextsOnTheScreenInEveryLanguage) {
    const std::vector<LetterInfo> inbox{
        MakeLetter(1, "Welcome, commander", "A small gift for your first days.", "0,1,100"),
        MakeLetter(2, "점검 보상", "점검에 협조해 주셔서 감사합니다.", "0,0,5000"),
        MakeLetter(3, "イベント報酬", "イベントへの参加ありがとうございます。", "2,2,3"),
        MakeLetter(4, "赛季奖励", "感谢您参加本赛季。", "3,4,10"),
    };
    const PictureChecks::View views[] = {
        {"Letters", [&] { Open(inbox); }, [] { mailbox().SetClosePopUp(0); }, "LetterPopup",
         [] {
             const auto& row = *mailbox().scrollslots.at(1)->GetComponent<Letter>();
             return std::vector<const engine::Text*>{TextOf(mailbox(), LetterPopup::TitleText),
                                                     TextOf(row, Letter::TitleText)};
         }},
        {"Empty", [this] { Open({}); }, [] { mailbox().SetClosePopUp(0); }, "LetterPopup",
         [] { return std::vector<const engine::Text*>{TextOf(mailbox(), LetterPopup::TitleText)}; }},
        {"Received",
         [&] {
             Open(inbox);
             world.Step(2);
             mailbox().GetLetter(mailbox().scrollslots.at(0).get(), inbox[0].rewardInfo);
             Queued();
         },
         [] {
             mailbox().ButtonFuntion("RewardDoneBtn", "");
             mailbox().SetClosePopUp(0);
         },
         "LetterPopup",
         [] { return std::vector<const engine::Text*>{TextOf(mailbox(), LetterPopup::RewardTitleText)}; }},
    };
    PictureChecks::TakeViews(views, [this](int frames) { world.Step(frames); }, 60, ScreenshotFolder("mail"), "Mail");
}

} // namespace

} // namespace popups_mail_LetterPictureTest
