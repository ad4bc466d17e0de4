/*
 * Fetches the player's letters on opening, lists them as rows, and turns a taken or deleted row
 * into a server request. Opening runs the GetLetter coroutine, which waits for the network queue,
 * rebuilds the rows from the player state and then calls back to show the screen. Taking and
 * deleting both go through CloseLetter and differ in the callback: taking passes one that grants
 * and shows the reward, deleting passes none. Update derives the badge and the empty text from the
 * row count, so code that adds or drops rows need not touch either.
 */
#include "popups/mail/LetterPopup.h"

#include "common/GameStatic.h"
#include "common/UserData.h"
#include "network/NetWorkManager.h"
#include "popups/mail/Letter.h"
#include "popups/shop/RewardSlot.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <array>

namespace {

using E = ScreenElements;

// Where the flying icons of a letter's reward start.
constexpr engine::Vector3 RewardIconStart{0.0f, 1.0f, 0.0f};

struct Word {
    int textBox;
    const char* key;
};
constexpr std::array<Word, 5> Words{{{LetterPopup::TitleText, "Letter"},
                                     {LetterPopup::EmptyText, "LetterEmpty"},
                                     {LetterPopup::RewardDoneText, "Yes"},
                                     {LetterPopup::RewardTitleText, "Letter"},
                                     {LetterPopup::EntryText, "Letter"}}};

bool QueueIdle() {
    return NetWorkManager::Instance().currentLoadCountIsZero();
}

} // namespace

void LetterPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 1, 1, RowGap, RowGap, RowGap);
    ClearScollSlot();
}

void LetterPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    for (const Word& word : Words)
        E::SetText(*this, word.textBox, words.GetWord(GlobalData::WORDNAME::WordUI, word.key));
}

void LetterPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "DoneBtn") {
        SetClosePopUp(0);
    } else if (btnname == "LetterBtn") {
        SetOpenPopUp();
    } else if (btnname == "RewardDoneBtn") {
        E::ShowObject(*this, RewardPanel, false);
    }
}

void LetterPopup::SetOpenPopUp() {
    if (getLetterRoutine.IsRunning()) return;
    const engine::Ref<LetterPopup> self(this);
    getLetterRoutine = StartCoroutine(GetLetter([self] {
        // The qualified call reaches the base opening; the override would go back to the fetch
        // path instead of showing the screen.
        if (self) self->SimpleUI::SetOpenPopUp();
    }));
}

void LetterPopup::Update() {
    const bool letters = LetterRows() > 0;
    GameStatic::notifys[static_cast<std::size_t>(Notifys::Letter)] = letters;
    // Writes just on a mismatch: with 2 rows `letters` is true, so a text still active is hidden,
    // and the next frame finds nothing to change.
    if (const engine::Text* empty = E::Text(*this, EmptyText); empty && empty->gameObject()->activeSelf() == letters)
        E::ShowText(*this, EmptyText, !letters);
}

engine::Routine LetterPopup::GetLetter(CallBack::CallBackVoid callBack) {
    UserData::Request(NetWorkURLType::Get_Mail, HTTPMethods::GET, {});
    // Waits for the whole queue, not for this request alone, so other requests under way delay the
    // rows too.
    co_await engine::WaitUntil{QueueIdle};
    CreateLetter();
    if (callBack) {
        callBack();
        getLetterRoutine = {};
    }
}

void LetterPopup::CreateLetter() {
    ClearScollSlot();
    for (const LetterInfo& letter : UserData::Instance().letterInfoList) {
        AddScrollSlot(RowGap);
        if (auto* row = scrollslots.back() ? scrollslots.back()->GetComponent<Letter>() : nullptr)
            row->SetLetter(this, letter);
    }
}

void LetterPopup::GetLetter(engine::GameObject* g, const RewardInfo& rewardInfo) {
    const engine::Ref<LetterPopup> self(this);
    // The reward is copied into the callback because the reply comes after CloseLetter has removed
    // the row that `rewardInfo` may belong to.
    CloseLetter(g, [self, reward = rewardInfo] {
        if (self) self->ShowReceived(reward);
    });
}

void LetterPopup::DelLetter(engine::GameObject* g) {
    CloseLetter(g, {});
}

// The row goes at once, so a letter cannot be taken twice; the letter stays in the player state
// until the next fetch replaces the list, and a letter the server did not close comes back then.
void LetterPopup::CloseLetter(engine::GameObject* g, CallBack::CallBackVoid accepted) {
    const Letter* row = g ? g->GetComponent<Letter>() : nullptr;
    // A row no longer in the list is ignored, so a second press on it sends no second request.
    if (!row || std::find(scrollslots.begin(), scrollslots.end(), g) == scrollslots.end()) return;
    // Read before DelScrollSlot, since the id lives in the row being removed.
    const int mailId = row->letterInfo.mailId;
    DelScrollSlot(g);
    UserData::Request(NetWorkURLType::POST_Mail, HTTPMethods::POST, {mailId}, std::move(accepted));
}

void LetterPopup::ShowReceived(RewardInfo reward) {
    UserData::Instance().GetReward(reward, RewardIconStart, false, true);
    if (receivedSlot) receivedSlot->SetReward(reward);
    E::ShowObject(*this, RewardPanel, true);
}
